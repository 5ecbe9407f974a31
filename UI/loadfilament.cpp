/*
 * Heats the nozzle, homes the axes and feeds filament in a fast and then a slow stage, while the
 * page shows progress. The constructor starts heating and homing and, after a delay, the worker,
 * whose ticks run performFilamentFeedingProcess() as a state machine on m_step. Homing reports
 * back through m_homed, and the worker reaches the widgets only by emitting signals. On the ways
 * out the worker is stopped before the heating, so that no feed command can follow the stop.
 */
#include "UI/loadfilament.h"
#include "UI/iconpath.h"
#include "ui_loadfilament.h"

#include "Config/config.h"
#include "Execute/executegetserialobject.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "UI/unloadfilament.h"
#include "buzzer/buzzer.h"
#include "UI/filamentheat.h"
#include "UI/filamentpage.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"

#include <QDebug>
#include <QPainter>
#include <QTimer>

namespace {

const char* const kLoadfilamentTrace = "UI/loadfilament";

constexpr buzzerPlay::TuneId kTuneFilamentStart = 5;

}  // namespace

// Degrees Celsius, as the label shows. Being static, the value outlives the page and applies to
// the next one too.
int LoadFilament::extruderSetTemp = 230;
LoadFilament* LoadFilament::instLoadFilament = nullptr;

LoadFilament::LoadFilament(bool paused, QWidget* parent)
    : QWidget(parent),
      ui(new Ui_LoadFilament),
      m_serial(ExecuteGetSerialObject()->serial()),
      m_link(m_serial, m_worker),
      m_step(0),
      m_currentTemp(0),
      m_abnormal(false),
      m_homed(false),
      m_closing(false),
      m_paused(paused)
{
    qCritical() << kLoadfilamentTrace << "LoadFilament" << paused;
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, true);

    instLoadFilament = this;

    if (m_serial)
        m_serial->Heating(extruderSetTemp);

    ui->label->setText(tr("Extruder heating..."));
    MainWindow* main = MainWindow::instMainWindow;
    ui->extruderTemp->setText(QString::number(main ? main->getCurrentExtruderTemp() : 0));
    ui->extruderTargetTemp->setText(QStringLiteral("/") + QString::number(extruderSetTemp) + QStringLiteral("℃"));

    // The page is registered before homing starts. It is withdrawn with null when homing ends or
    // fails, on cancel and in the destructor, so no pointer to a destroyed page stays behind.
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(m_paused);

    // These connections pick their type at each emit: from the worker's thread the slots are
    // queued to the page's thread, where widgets may be touched, while an emit from
    // on_close_pressed() runs closePage() directly.
    connect(this, &LoadFilament::sig_preheatCompleted, this, &LoadFilament::preheatCompleted);
    connect(this, &LoadFilament::sig_abnormalTemperature, this, &LoadFilament::abnormalTemperature);
    connect(this, &LoadFilament::sig_closePage, this, &LoadFilament::closePage);
    connect(this, &LoadFilament::sig_showTemperatures, this, &LoadFilament::showTemperatures);
    connect(this, &LoadFilament::sig_loadingStarted, this, &LoadFilament::loadingStarted);
    connect(this, &LoadFilament::sig_slowFeedStarted, this, &LoadFilament::slowFeedStarted);

    // With the page as context, the timer does nothing if the page is destroyed before it fires.
    QTimer::singleShot(timings().filamentWorkerStartMs, this, &LoadFilament::performingLoadOperations);
}

LoadFilament::~LoadFilament()
{
    qCritical() << kLoadfilamentTrace << "~LoadFilament";
    ExecuteReturnHome()->setObject(nullptr);
    // The worker ends first, so no feed of a tick under way follows the stop.
    m_worker.stop();
    // "M112" empties the board's buffer: heaters-off queued before it (behind
    // a feed, or a move that never ends) would be lost, so they follow it.
    filamentpage::stopHeating(m_serial);
    if (m_serial)
        m_serial->serialSendCode(QStringLiteral("M18"));
    if (instLoadFilament == this)
        instLoadFilament = nullptr;
    delete ui;
}

void LoadFilament::performingLoadOperations()
{
    qCritical() << kLoadfilamentTrace << "performingLoadOperations";
    // The page joins the worker when it closes: its exchanges are bounded as
    // the screen's are, so a silent board never holds the way out.
    if (!m_worker.start(
            [this] {
                // Lives until the tick returns, so it covers the exchanges made inside the call
                // below.
                SerialObject::ScreenWait bounded;
                return performFilamentFeedingProcess();
            },
            timings().filamentTickMs))
        qCritical() << kLoadfilamentTrace << "performingLoadOperations" << __LINE__ << "creare pthread error.";
}

// One tick of the load. It handles at most one step, and a step whose condition or command fails
// keeps m_step, so the next tick tries it again. Returns 0 to carry on, 1 when the nozzle reading
// ended the tick early, and -1 after the last step.
int LoadFilament::performFilamentFeedingProcess()
{
    // Comes before the steps because step 0 judges the m_currentTemp filled in here; a true result
    // skips the steps for this tick.
    if (filamentheat::readNozzle(
            extruderSetTemp, &m_currentTemp, &m_abnormal,
            [this](int current, int target) { emit sig_showTemperatures(current, target); },
            [this] { emit sig_abnormalTemperature(); }))
        return 1;

    switch (m_step) {
    case 0:
        if (filamentheat::classify(m_currentTemp, extruderSetTemp) == filamentheat::Reading::Hot) {
            qDebug() << kLoadfilamentTrace << "performFilamentFeedingProcess" << "preheatCompleted";
            emit sig_preheatCompleted();
            m_step = 1;
        }
        break;
    case 1:
        // Homing may finish before the nozzle is hot; m_homed stays set, so this step then passes
        // on its first tick.
        if (m_homed) {
            qDebug() << kLoadfilamentTrace << "performFilamentFeedingProcess" << "home completed";
            m_step = 2;
        }
        break;
    case 2:
        m_step = 3;
        break;
    case 3:
        // Waits for the moves that checkReturnHomeDone() queued, since the M112 below would empty
        // them from the buffer.
        if (m_link.motionEnded()) {
            qDebug() << kLoadfilamentTrace << "performFilamentFeedingProcess" << "fast loading";
            emit sig_loadingStarted();
            // G92 E0 makes the present extruder position zero, so E350 feeds 350 from here. If one
            // command fails the rest are skipped and the whole sequence starts over on the next
            // tick.
            if (m_link.ask(QStringLiteral("M112")) && m_link.send(QStringLiteral("G92 E0"))
                && m_link.send(QStringLiteral("G1 E350 F2000")))
                m_step = 4;
        }
        break;
    case 4:
        if (m_link.motionEnded()) {
            qDebug() << kLoadfilamentTrace << "performFilamentFeedingProcess" << "slow loading";
            // The button reads "ok" only once the step it ends has begun.
            if (m_link.send(QStringLiteral("G1 E900 F180"))) {
                // Set before the signal, so that once the button reads "ok" a press already takes
                // the branch for steps above 4.
                m_step = 5;
                emit sig_slowFeedStarted();
            }
        }
        break;
    case 5:
        if (m_link.motionEnded()) {
            qDebug() << kLoadfilamentTrace << "performFilamentFeedingProcess" << "slow loading completed";
            m_step = 6;
        }
        break;
    case 6:
        // The page closes even if this fails, because the destructor stops the heating again.
        if (m_link.ask(QStringLiteral("M112")) && m_serial)
            m_serial->stopTolvaneHeating();
        emit sig_closePage();
        return -1;
    default:
        break;
    }
    return 0;
}

void LoadFilament::checkReturnHomeDone()
{
    qCritical() << kLoadfilamentTrace << "checkReturnHomeDone";
    if (m_serial) {
        m_serial->serialCheckCode(QStringLiteral("M112"));
        if (!m_paused) {
            // Declares the homed position to be zero, so the absolute Z100 that follows ends 100
            // above it.
            m_serial->serialSendCode(QStringLiteral("G92 X0 Y0 Z0"));
            m_serial->serialSendCode(QStringLiteral("G90"));
            m_serial->serialSendCode(QStringLiteral("G1 Z100 F400"));
            m_serial->serialSendCode(QStringLiteral("G1 X10 F2000"));
        } else {
            // A paused print keeps its coordinates: the lift is relative, 10 up from the present
            // height, and G90 then restores absolute positions for what follows.
            m_serial->serialSendCode(QStringLiteral("G91"));
            m_serial->serialSendCode(QStringLiteral("G1 Z10 F400"));
            m_serial->serialSendCode(QStringLiteral("G90"));
        }
    }
    // Set after the moves are sent. Earlier, the worker could reach step 3 and start feeding
    // before the lift was queued.
    m_homed = true;
    ExecuteReturnHome()->setObject(nullptr);
}

// The page stays open with the message. As m_homed was never set, m_step is at most 1, so the
// button still acts as Cancel.
void LoadFilament::returnHomeFailed()
{
    qCritical() << kLoadfilamentTrace << "returnHomeFailed";
    ExecuteReturnHome()->setObject(nullptr);
    // Nothing is loaded without homed axes: the heater goes off and the
    // page's button leaves it.
    m_worker.stop();
    filamentpage::stopHeating(m_serial);
    ui->label->setText(CExecuteReturnHome::failedText());
}

void LoadFilament::showTemperatures(int current, int target)
{
    ui->extruderTemp->setText(QString::number(current));
    ui->extruderTargetTemp->setText(QStringLiteral("/") + QString::number(target) + QStringLiteral("℃"));
}

void LoadFilament::loadingStarted()
{
    ui->label->setText(tr("Preheat completed.\n Begin loading..."));
    if (getConfigFile()->configFile()->getBuzzerStatus()) {
        buzzerPlay* buzzer = buzzerPlay::getInstance("pwm1");
        buzzer->start();
        buzzer->play(kTuneFilamentStart);
    }
}

void LoadFilament::slowFeedStarted()
{
    ui->label->setText(tr("Loading,about 1-2 minute\nPress ok when new color appears"));
    ui->close->setText(tr("ok"));
}

void LoadFilament::preheatCompleted()
{
}

void LoadFilament::abnormalTemperature()
{
    qCritical() << kLoadfilamentTrace << "abnormalTemperature";
    filamentpage::stopHeating(m_serial);
    ui->label->setText(tr("Abnormal temperature,\nplease check the extruder."));
}

void LoadFilament::on_close_pressed()
{
    qCritical() << kLoadfilamentTrace << "on_close_pressed" << m_step;
    // After an abnormal reading there is no load left to cancel, so the page closes without
    // asking.
    if (m_abnormal) {
        emit sig_closePage();
        return;
    }
    // Taken at the press: the worker keeps running while the question is open, and a yes cancels
    // whatever step it has reached by then. A no leaves the load going.
    const int step = m_step;
    if (step <= 4) {
        // Heating, homing, the lift or the fast feed: the button is Cancel.
        if (!filamentpage::confirmCancel(this, tr("Cancel load"), tr("Are you sure to\n cancel load?")))
            return;
        ExecuteReturnHome()->setObject(nullptr);
        // Nothing of the load follows the stop.
        m_worker.stop();
        filamentpage::stopHeating(m_serial);
        closeOperation();
    } else {
        // "ok": the feed stops first; heaters-off sent before the stop would
        // wait behind the feed and be emptied from the buffer with it.
        m_worker.stop();
        filamentpage::stopHeating(m_serial);
        emit sig_closePage();
    }
}

void LoadFilament::closePage()
{
    qCritical() << kLoadfilamentTrace << "closePage" << " close page: " << (m_closing ? "true" : "false");
    // Closing can be requested twice, by the worker's last step and by a press of "ok"; m_closing
    // is the page's record that it has begun.
    filamentpage::closeOnce(this, ui->close, &m_closing, [this] { closeOperation(); });
}

void LoadFilament::closeOperation()
{
    qCritical() << kLoadfilamentTrace << "closeOperation";
    // In a paused print the unload page may still be open, and it goes together with this one.
    if (m_paused && UnloadFilament::instUnloadFilament)
        UnloadFilament::instUnloadFilament->close();
    close();
}

void LoadFilament::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(rect(), QPixmap(ICON_PATH + QStringLiteral("bg.png")));
}
