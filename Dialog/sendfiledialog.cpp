/*
 * Builds a frameless transfer notice at the screen's top left corner, whose text can be replaced
 * while it is up.
 */
#include "Dialog/sendfiledialog.h"

#include "Dialog/screenbackdrop.h"
#include "ui_sendfiledialog.h"

#include <QDebug>

SendFileDialog::SendFileDialog(QString text, QWidget* parent)
    : QDialog(parent), ui(new Ui_SendFileDialog)
{
    ui->setupUi(this);
    qCritical() << "Dialog/sendfiledialog" << "SendFileDialog";
    setAttribute(Qt::WA_DeleteOnClose);
    ScreenBackdrop::install(this);
    // Staying on top also makes the backdrop include other stay-on-top windows in its picture.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    move(0, 0);
    ui->label->setText(text);
}

SendFileDialog::~SendFileDialog()
{
    delete ui;
}

void SendFileDialog::setLabelText(QString text)
{
    ui->label->setText(text);
}
