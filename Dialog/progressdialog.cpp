/*
 * Turns a running count into whole percent on a bar and lets the user cancel by closing the
 * overlay. The copying code calls setMax() first, then setValue() as work proceeds.
 */
#include "Dialog/progressdialog.h"

#include "Dialog/screenbackdrop.h"
#include "UI/pageframe.h"
#include "ui_progressdialog.h"

#include <QDebug>

ProgressDialog* ProgressDialog::instProgressDialog = nullptr;

ProgressDialog::ProgressDialog(QString title, QString message, QWidget* parent)
    : QDialog(parent), ui(nullptr), m_max(1)
{
    qCritical() << "Dialog/progressdialog" << "ProgressDialog";
    ui = new Ui_ProgressDialog;
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ScreenBackdrop::install(this);
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 0);

    // Until setMax() is called, a value of 1 or more fills the bar.
    m_max = 1;
    instProgressDialog = this;

    ui->title->setText(title);
    ui->label->setText(message);

    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(m_max);
    ui->progressBar->setVisible(true);
}

ProgressDialog::~ProgressDialog()
{
    qCritical() << "Dialog/progressdialog" << "~ProgressDialog";
    if (instProgressDialog == this)
        instProgressDialog = nullptr;
    delete ui;
}

void ProgressDialog::setValue(int value)
{
    // Nothing counts as 100 % yet: there is nothing to show.
    if (m_max <= 0)
        return;

    int percent;
    // With a maximum of 2000, value 500 gives 25, while value 10 gives 0.5, cut to 0, and the bar
    // stays as it is. Dividing as integers would give 0 for both.
    if (m_max > value) {
        percent = static_cast<int>(static_cast<float>(value) / static_cast<float>(m_max) * 100.0f);
        if (percent < 1)
            return;
    } else {
        // The work is done, or more was done than announced: full bar.
        percent = 100;
    }
    ui->progressBar->setValue(percent);
    // Draws at once, so the bar moves even while the caller keeps the event loop waiting.
    ui->progressBar->repaint();
}

void ProgressDialog::setMax(int max)
{
    qCritical() << "Dialog/progressdialog" << "setMax" << max;
    m_max = max;
}

void ProgressDialog::setLabelText(QString text)
{
    ui->label->setText(text);
}

void ProgressDialog::setButtonText(QString text)
{
    ui->ok->setText(text);
}

void ProgressDialog::setTitle(QString text)
{
    ui->title->setText(text);
}

void ProgressDialog::on_ok_clicked()
{
    if (!PageFrame::takeClickGuard())
        return;
    // The cancel shows in instProgressDialog once the deferred deletion has run the destructor.
    close();
}
