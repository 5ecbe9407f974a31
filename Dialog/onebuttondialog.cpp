/*
 * Shows a message that its single button closes, either run by the opener with exec() or kept as
 * one shared modeless message through showModeless(). Both ways go through the constructor, which
 * registers the dialog, and the destructor, which unregisters it.
 */
#include "Dialog/onebuttondialog.h"

#include "Dialog/screenbackdrop.h"
#include "UI/pageframe.h"
#include "ui_onebuttondialog.h"

#include <QCoreApplication>
#include <QDebug>

OneButtonDialog* OneButtonDialog::instOneButtonDialog = nullptr;

OneButtonDialog::OneButtonDialog(QString title, QString message, QString buttonText, QWidget* parent)
    : QDialog(parent), ui(nullptr)
{
    qCritical() << "Dialog/onebuttondialog" << "OneButtonDialog";
    ui = new Ui_OneButtonDialog;
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ScreenBackdrop::install(this);
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 0);

    instOneButtonDialog = this;

    ui->title->setText(title);
    ui->label->setText(message);
    // An empty text, as showModeless() passes, keeps the caption set by the form.
    if (!buttonText.isEmpty())
        ui->ok->setText(buttonText);
}

OneButtonDialog::~OneButtonDialog()
{
    qCritical() << "Dialog/onebuttondialog" << "~OneButtonDialog";
    if (instOneButtonDialog == this)
        instOneButtonDialog = nullptr;
    delete ui;
}

void OneButtonDialog::setLabelText(QString text)
{
    ui->label->setText(text);
}

void OneButtonDialog::setBtnText(QString text)
{
    ui->ok->setText(text);
}

void OneButtonDialog::on_ok_clicked()
{
    qCritical() << "Dialog/onebuttondialog" << "on_ok_clicked";
    if (!PageFrame::takeClickGuard())
        return;
    close();
}

void OneButtonDialog::showModeless(const QString& text, const QString& textWhenOpen)
{
    // A dialog opened with exec() counts as open too, since the constructor sets this same
    // pointer.
    if (instOneButtonDialog)
        instOneButtonDialog->setLabelText(textWhenOpen);
    else
        instOneButtonDialog = new OneButtonDialog(QString(), text, QString(), nullptr);
    instOneButtonDialog->show();
    // Runs other pending events as well, so slots may be called before this returns.
    QCoreApplication::processEvents();
}
