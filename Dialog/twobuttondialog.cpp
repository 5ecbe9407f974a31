/*
 * Asks for a confirmation and reports the answer through the dialog result that exec() returns.
 * Both buttons pass the click guard first, and a refused click leaves the question open.
 */
#include "Dialog/twobuttondialog.h"

#include "Dialog/screenbackdrop.h"
#include "UI/pageframe.h"
#include "ui_twobuttondialog.h"

#include <QDebug>
#include <QPalette>
#include <QPixmap>

TwoButtonDialog* TwoButtonDialog::instTwoButtonDialog = nullptr;

TwoButtonDialog::TwoButtonDialog(QString title, QString message, QString okText, QString backText,
                                 QWidget* parent)
    : QDialog(parent), ui(nullptr)
{
    qCritical() << "Dialog/twobuttondialog" << "TwoButtonDialog";
    ui = new Ui_TwoButtonDialog;
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ScreenBackdrop::install(this);
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 0);

    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(":/Resource/icon/bg.png")));
    setPalette(pal);

    instTwoButtonDialog = this;

    ui->title->setText(title);
    ui->label->setText(message);
    // An empty text keeps the button's caption from the form; the same holds for the back button.
    if (!okText.isEmpty())
        ui->ok->setText(okText);
    if (!backText.isEmpty())
        ui->cancel->setText(backText);
}

TwoButtonDialog::~TwoButtonDialog()
{
    qCritical() << "Dialog/twobuttondialog" << "~TwoButtonDialog";
    // An older dialog going away must not forget a newer one.
    if (instTwoButtonDialog == this)
        instTwoButtonDialog = nullptr;
    delete ui;
}

void TwoButtonDialog::on_ok_clicked()
{
    if (!PageFrame::takeClickGuard())
        return;
    // Stores Accepted and hides the dialog, so the close() that follows no longer rejects it. In
    // the opposite order the opener would read a refusal.
    accept();
    close();
}

void TwoButtonDialog::on_cancel_clicked()
{
    if (!PageFrame::takeClickGuard())
        return;
    // Closing a visible dialog goes through reject(), so exec() returns Rejected.
    close();
}
