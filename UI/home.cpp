/*
 * Runs one homing cycle from a dialog. The constructor locks the leave button, registers the page
 * as listener and starts the run; the outcome comes back through checkReturnHomeDone or
 * returnHomeFailed, and either one unlocks the button. The destructor detaches the listener before
 * it releases the machine.
 */
#include "UI/home.h"
#include "UI/iconpath.h"
#include "ui_home.h"

#include "Config/config.h"
#include "Execute/executegetserialobject.h"
#include "UI/pageframe.h"
#include "buzzer/buzzer.h"
#include "serial/SerialObject.h"

#include <QDebug>

namespace {

const char* const kHomeTrace = "UI/home";

}  // namespace

Home* Home::instHome = nullptr;

Home::Home(QWidget* parent)
    : QDialog(parent), ui(new Ui_Home), m_serial(nullptr)
{
    qCritical() << kHomeTrace << "Home";
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, true);
    PageFrame::followBackLook(ui->yes);

    ui->label->setText(tr("Homing, please wait..."));
    ui->yes->setEnabled(false);

    m_serial = ExecuteGetSerialObject()->serial();
    if (m_serial)
        m_serial->serialSendCode(QStringLiteral("M17"));
    // The listener is set before the run starts, so an early result already has a page to go to.
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(false);
}

Home::~Home()
{
    qCritical() << kHomeTrace << "~Home";
    // Ends a run still under way: the sequencer stops the board at its next poll.
    ExecuteReturnHome()->setObject(nullptr);
    PageFrame::releaseMachine(m_serial);
    // Cleared only while it still points here, so closing an older page does not unregister a
    // newer one.
    if (instHome == this)
        instHome = nullptr;
    delete ui;
}

void Home::checkReturnHomeDone()
{
    qCritical() << kHomeTrace << "checkReturnHomeDone";
    // G90 selects absolute positioning, then G92 declares the place reached to be zero without
    // moving any axis.
    if (m_serial) {
        m_serial->serialSendCode(QStringLiteral("G90"));
        m_serial->serialSendCode(QStringLiteral("G92 X0 Y0 Z0 A0 B0"));
    }
    ui->label->setText(tr("Homing completed"));
    ui->yes->setEnabled(true);
    if (getConfigFile()->configFile()->getBuzzerStatus()) {
        buzzerPlay* buzzer = buzzerPlay::getInstance("pwm1");
        buzzer->start();
        buzzer->play(1);  // the start-up tune
    }
}

void Home::returnHomeFailed()
{
    qCritical() << kHomeTrace << "returnHomeFailed";
    // Back stops the board and switches the motors off.
    ui->label->setText(CExecuteReturnHome::failedText());
    ui->yes->setEnabled(true);
}

void Home::on_yes_clicked()
{
    qCritical() << kHomeTrace << "on_yes_clicked";
    if (PageFrame::takeClickGuard())
        close();
}
