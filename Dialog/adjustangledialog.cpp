#include "Dialog/adjustangledialog.h"

#include "Dialog/screenbackdrop.h"
#include "Execute/onetimesclicked.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

AdjustAngleDialog* AdjustAngleDialog::instAdjustAngleDialog = nullptr;

AdjustAngleDialog::AdjustAngleDialog(QString title, QString text, QString buttonText, QWidget* parent)
    : QDialog(parent), m_title(nullptr), m_text(nullptr), m_ok(nullptr)
{
    qCritical() << "Dialog/adjustangledialog" << "AdjustAngleDialog";
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    ScreenBackdrop::install(this);
    setFixedSize(272, 480);
    move(0, 0);
    setStyleSheet(QStringLiteral("QDialog{background-color: rgba(0, 0, 0, 76);}"));

    QWidget* box = new QWidget(this);
    box->setObjectName(QStringLiteral("widget"));
    box->setGeometry(24, 160, 225, 160);
    box->setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);border:0px;border-radius:5px;"));

    m_title = new QLabel(title, box);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setGeometry(1, 6, 223, 30);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("background:transparent;color:#C2172D;font:bold 16px;"));

    m_text = new QLabel(text, box);
    m_text->setObjectName(QStringLiteral("label"));
    m_text->setGeometry(1, 36, 223, 70);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setStyleSheet(QStringLiteral("background:transparent;color:rgb(0,0,0);font:14px;"));

    m_ok = new QToolButton(box);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setGeometry(62, 114, 100, 33);
    m_ok->setText(buttonText.isEmpty() ? tr("OK") : buttonText);
    m_ok->setStyleSheet(QStringLiteral("QToolButton{color:#FFFFFF;font:16px;border-radius:5px;"
                                       "background-color:#000000;}\n"
                                       "QToolButton::pressed{color:#FFFFFF;background-color:#C2172D;}"));

    QMetaObject::connectSlotsByName(this);
}

AdjustAngleDialog::~AdjustAngleDialog()
{
    qCritical() << "Dialog/adjustangledialog" << "~AdjustAngleDialog";
    if (instAdjustAngleDialog == this)
        instAdjustAngleDialog = nullptr;
}

void AdjustAngleDialog::on_ok_clicked()
{
    qCritical() << "Dialog/adjustangledialog" << "on_ok_clicked";
    if (OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    QCoreApplication::processEvents();
    emit sig_closed();
    close();
}
