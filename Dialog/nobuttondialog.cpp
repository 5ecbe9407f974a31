/*
 * Fills a frameless notice at the screen's top left corner, with ScreenBackdrop painting the
 * dimmed page behind it, and keeps it registered as the newest notice until it is destroyed.
 */
#include "Dialog/nobuttondialog.h"

#include "Dialog/screenbackdrop.h"
#include "ui_nobuttondialog.h"

#include <QDebug>

NoButtonDialog* NoButtonDialog::instNoButtonDialog = nullptr;

NoButtonDialog::NoButtonDialog(QString title, QString message, QWidget* parent)
    : QDialog(parent), ui(nullptr)
{
    qCritical() << "Dialog/nobuttondialog" << "NoButtonDialog";
    ui = new Ui_NoButtonDialog;
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ScreenBackdrop::install(this);
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 0);

    instNoButtonDialog = this;

    ui->title->setText(title);
    ui->label->setText(message);
}

NoButtonDialog::~NoButtonDialog()
{
    qCritical() << "Dialog/nobuttondialog" << "~NoButtonDialog";
    // When two notices overlap, the older one's end leaves the pointer on the newer.
    if (instNoButtonDialog == this)
        instNoButtonDialog = nullptr;
    delete ui;
}
