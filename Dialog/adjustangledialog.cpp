/*
 * Shows a frameless message dialog with a title, a text and one button, and reports an accepted
 * button press through sig_closed before it closes and deletes itself.
 */
#include "Dialog/adjustangledialog.h"
#include "ui_adjustangledialog.h"

#include "Dialog/screenbackdrop.h"
#include "UI/pageframe.h"

#include <QDebug>

AdjustAngleDialog* AdjustAngleDialog::instAdjustAngleDialog = nullptr;

AdjustAngleDialog::AdjustAngleDialog(QString title, QString text, QString btnText, QWidget* parent)
    : QDialog(parent), m_title(title), m_text(text), m_btnText(btnText), ui(new Ui_AdjustAngle)
{
    qCritical() << "Dialog/adjustangledialog" << "AdjustAngleDialog";
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    ScreenBackdrop::install(this);
    instAdjustAngleDialog = this;
    move(0, 0);

    ui->title->setText(m_title);
    ui->label->setText(m_text);
    ui->ok->setText(m_btnText.isEmpty() ? tr("OK") : m_btnText);
}

AdjustAngleDialog::~AdjustAngleDialog()
{
    qCritical() << "Dialog/adjustangledialog" << "~AdjustAngleDialog";
    // A newer dialog may already have taken the pointer, which must then stay.
    if (instAdjustAngleDialog == this)
        instAdjustAngleDialog = nullptr;
    delete ui;
}

void AdjustAngleDialog::setLabelText(QString text)
{
    m_text = text;
    ui->label->setText(text);
}

void AdjustAngleDialog::setBtnText(QString text)
{
    m_btnText = text;
    ui->ok->setText(text);
}

void AdjustAngleDialog::on_ok_clicked()
{
    qCritical() << "Dialog/adjustangledialog" << "on_ok_clicked";
    if (!PageFrame::takeClickGuard())
        return;
    // Sent before close, because WA_DeleteOnClose has the dialog destroyed once it is closed, and
    // receivers called directly still find it alive here.
    emit sig_closed();
    close();
}
