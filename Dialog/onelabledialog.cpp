#include "Dialog/onelabledialog.h"

#include "Dialog/screenbackdrop.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QTimer>
#include <QWidget>

OneLableDialog* OneLableDialog::instOneLableDialog = nullptr;

OneLableDialog::OneLableDialog(QString text, QWidget* parent)
    : QDialog(parent), ui(nullptr)
{
    qCritical() << "Dialog/onelabledialog" << "OneLableDialog";

    setObjectName("OneLableDialog");
    setStyleSheet("background-color: rgba(0, 0, 0,76);");
    ui = new Form;
    ui->widget = new QWidget(this);
    ui->widget->setObjectName("widget");
    ui->widget->setGeometry(35, 200, 200, 80);
    ui->widget->setStyleSheet("background-color:rgb(255,255,255);\n"
                              "border:0px solid #596c80;\n"
                              "border-radius:5px;");
    ui->label = new QLabel(ui->widget);
    ui->label->setObjectName("label");
    ui->label->setGeometry(1, 1, 198, 78);
    ui->label->setStyleSheet("font:16px;\ncolor:rgb(0,0,0)");
    ui->label->setAlignment(Qt::AlignCenter);
    ui->label->setWordWrap(false);

    setAttribute(Qt::WA_DeleteOnClose);
    ScreenBackdrop::install(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // As large as the screen and at its top left corner, also on a larger
    // screen (where a dialog would otherwise be centred).
    setGeometry(0, 0, 272, 480);

    instOneLableDialog = this;
    setLabelText(text);

    if (qApp)
        qApp->installEventFilter(this);
}

OneLableDialog::~OneLableDialog()
{
    qCritical() << "Dialog/onelabledialog" << "~OneLableDialog";
    if (instOneLableDialog == this)
        instOneLableDialog = nullptr;
    delete ui;
}

void OneLableDialog::leaveBottomBar()
{
    // The pages' bottom bars take the last 55 pixels of the 480-pixel screen.
    setGeometry(0, 0, 272, 480 - 55);
}

void OneLableDialog::leaveHole(QWidget* button, int radius)
{
    const QRect place(mapFromGlobal(button->mapToGlobal(QPoint(0, 0))), button->size());
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(place), radius, radius);
    setMask(QRegion(rect()).subtracted(QRegion(rounded.toFillPolygon().toPolygon())));
}

void OneLableDialog::setLabelText(QString text)
{
    ui->label->setText(text);
    fitBox();
}

void OneLableDialog::fitBox()
{
    // The white box is 200 x 80 around (135, 240); a longer text (a longer
    // language) widens it up to the screen's margins, wraps there and makes
    // it taller, the box's middle staying where it was.
    const int kMargin = 10;
    const int kPadding = 8;
    const int kMaxWidth = 272 - 2 * kMargin;
    ui->label->ensurePolished();
    const QFontMetrics metrics(ui->label->font());
    const QString text = ui->label->text();
    QRect need = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignCenter, text);
    const bool wrap = need.width() + 2 * kPadding > kMaxWidth;
    if (wrap)
        need = metrics.boundingRect(QRect(0, 0, kMaxWidth - 2 * kPadding, 10000), Qt::AlignCenter | Qt::TextWordWrap, text);
    const int width = qBound(200, need.width() + 2 * kPadding, kMaxWidth);
    const int height = qMax(80, need.height() + 2 * kPadding);
    ui->label->setWordWrap(wrap);
    ui->widget->setGeometry(135 - width / 2, 240 - height / 2, width, height);
    ui->label->setGeometry(1, 1, width - 2, height - 2);
}

bool OneLableDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) && isVisible() &&
        watched->isWidgetType() && watched != this && !qobject_cast<OneLableDialog*>(watched)) {
        QWidget* other = static_cast<QWidget*>(watched);
        const Qt::WindowType type = other->windowType();
        if (other->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
            // The other window reaches the screen after its show event:
            // go back on top once it is there.
            QTimer::singleShot(0, this, [this] {
                if (isVisible())
                    raise();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}
