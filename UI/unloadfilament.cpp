/*
 * Heats the extruder and drives the filament out while the page shows the progress. A worker
 * thread calls performChangeFilamentProcess tick by tick: it reads the temperature, waits for
 * heat, feeds a little forward and then pulls back fast. It reports through signals, whose slots
 * change the widgets on the page's own thread. Cancelling and destroying the page both stop the
 * worker before the board is told to stop. When the page was opened as paused, a finished unload
 * also offers loading.
 */
#include "UI/unloadfilament.h"
#include "UI/iconpath.h"
#include "ui_unloadfilament.h"

#include "Config/config.h"
#include "Execute/executegetserialobject.h"
#include "UI/loadfilament.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "buzzer/buzzer.h"
#include "UI/filamentheat.h"
#include "UI/filamentpage.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"

#include <QDebug>
#include <QPainter>

namespace {

const char* const kUnloadfilamentTrace = "UI/unloadfilament";

// No case handles this step, so a tick that still comes after the end falls to the default and
// does nothing.
constexpr int kFinished = 7;
constexpr buzzerPlay::TuneId kTuneFilamentStart = 5;

}  // namespace

// Static, so the target is shared by successive pages; the heating command, the hot test and the
// label shown at opening use it.
int UnloadFilament::extruderSetTemp = 230;
UnloadFilament* UnloadFilament::instUnloadFilament = nullptr;

UnloadFilament::UnloadFilament(bool paused, QWidget* parent)
    : QWidget(parent),
      ui(new Ui_UnloadFilament),
      m_serial(ExecuteGetSerialObject()->serial()),
      m_step(0),
      m_link(m_serial, m_worker),
      m_currentTemp(0),
      m_abnormal(false),
      m_closing(false),
      m_paused(paused)
{
    qCritical() << kUnloadfilamentTrace << "UnloadFilament" << paused;
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, true);
    PageFrame::followBackLook(ui->back);

    instUnloadFilament = this;
    ui->label_2->hide();
    ui->btn_load->hide();

    // Heating is started once, here; the worker's first step then just watches for the target to
    // be reached.
    if (m_serial)
        m_serial->Heating(extruderSetTemp);

    ui->back->hide();
    ui->label->setText(tr("Extruder heating..."));
    MainWindow* main = MainWindow::instMainWindow;
    ui->extruderTemp->setText(QString::number(main ? main->getCurrentExtruderTemp() : 0));
    ui->extruderTargetTemp->setText(QStringLiteral("/") + QString::number(extruderSetTemp) + QStringLiteral("℃"));

    // Connected before the worker starts, so its first signal finds a receiver. The worker emits
    // from another thread than the one the page lives in, so Qt queues these calls and the slots
    // may change widgets.
    connect(this, &UnloadFilament::sig_preheatCompleted, this, &UnloadFilament::preheatCompleted);
    connect(this, &UnloadFilament::sig_unloadFilamentCompleted, this, &UnloadFilament::unloadFilamentCompleted);
    connect(this, &UnloadFilament::sig_abnormalTemperature, this, &UnloadFilament::abnormalTemperature);
    connect(this, &UnloadFilament::sig_closePage, this, &UnloadFilament::closePage);
    connect(this, &UnloadFilament::sig_showTemperatures, this, &UnloadFilament::showTemperatures);
    connect(this, &UnloadFilament::sig_unloadingStarted, this, &UnloadFilament::unloadingStarted);

    // The page joins the worker when it closes: its exchanges are bounded as
    // the screen's are, so a silent board never holds the way out.
    if (!m_worker.start(
            [this] {
                SerialObject::ScreenWait bounded;
                return performChangeFilamentProcess();
            },
            timings().filamentTickMs))
        qCritical() << kUnloadfilamentTrace << "UnloadFilament" << __LINE__ << "create pthread error";
}

UnloadFilament::~UnloadFilament()
{
    qCritical() << kUnloadfilamentTrace << "~UnloadFilament";
    // The worker ends first, so no feed of a tick under way follows the stop.
    m_worker.stop();
    if (m_serial) {
        // After the stop, M18 releases the motors and G92 E0 sets the extruder coordinate to zero,
        // so the position left by the long pull is not carried into later moves.
        m_serial->serialCheckCode(QStringLiteral("M112"));
        m_serial->serialSendCode(QStringLiteral("M18"));
        m_serial->serialSendCode(QStringLiteral("G92 E0"));
    }
    // The load page opened by on_btn_load_clicked does not outlast this one.
    if (LoadFilament::instLoadFilament) {
        LoadFilament::instLoadFilament->close();
        LoadFilament::instLoadFilament = nullptr;
    }
    if (m_serial)
        m_serial->stopTolvaneHeating();
    if (instUnloadFilament == this)
        instUnloadFilament = nullptr;
    delete ui;
}

// One tick on the worker thread. Steps 1 to 3 advance only when their commands succeed, so a
// failed one is tried again on the next tick. Returns 1 when readNozzle ends the tick early, -1
// when the unload has just completed and 0 otherwise.
int UnloadFilament::performChangeFilamentProcess()
{
    if (filamentheat::readNozzle(
            extruderSetTemp, &m_currentTemp, &m_abnormal,
            [this](int current, int target) { emit sig_showTemperatures(current, target); },
            [this] { emit sig_abnormalTemperature(); }))
        return 1;

    switch (m_step) {
    case 0:
        if (filamentheat::classify(m_currentTemp, extruderSetTemp) == filamentheat::Reading::Hot) {
            qDebug() << kUnloadfilamentTrace << "performChangeFilamentProcess" << "preheatCompleted";
            emit sig_preheatCompleted();
            m_step = 1;
        }
        break;
    case 1:
        qDebug() << kUnloadfilamentTrace << "performChangeFilamentProcess" << "prepare loading";
        emit sig_unloadingStarted();
        // The chain stops at the first failure, so the feed is not sent unless the stop and the
        // zeroing went through. From zero, E10 feeds 10 units forward; at F180, a rate per minute,
        // that asks for about 3.3 seconds.
        if (m_link.ask(QStringLiteral("M112")) && m_link.send(QStringLiteral("G92 E0"))
            && m_link.send(QStringLiteral("G1 E10 F180")))
            m_step = 2;
        break;
    case 2:
        // The pull in the other direction is held back until the forward feed has ended.
        if (m_link.motionEnded()) {
            qDebug() << kUnloadfilamentTrace << "performChangeFilamentProcess" << "fast unloading";
            if (m_link.send(QStringLiteral("G1 E-1000 F4000")))
                m_step = 3;
        }
        break;
    case 3:
        if (m_link.motionEnded()) {
            qDebug() << kUnloadfilamentTrace << "performChangeFilamentProcess" << "unloading completed";
            // A refused stop leaves the step at 3, so the next tick asks again. Heating is
            // switched off and completion reported only after the stop has succeeded.
            if (!m_link.ask(QStringLiteral("M112")))
                break;
            m_serial->stopTolvaneHeating();
            m_step = kFinished;
            emit sig_unloadFilamentCompleted();
            return -1;
        }
        break;
    default:
        break;
    }
    return 0;
}

void UnloadFilament::showTemperatures(int current, int target)
{
    ui->extruderTemp->setText(QString::number(current));
    ui->extruderTargetTemp->setText(QStringLiteral("/") + QString::number(target) + QStringLiteral("℃"));
}

void UnloadFilament::preheatCompleted()
{
    qCritical() << kUnloadfilamentTrace << "preheatCompleted";
    // The unload can be left while it runs: the bottom bar with Cancel stays
    // in the place the picture strip would take.
    ui->label_2->hide();
    ui->widget_2->show();
    ui->close->show();
}

void UnloadFilament::unloadingStarted()
{
    ui->label->setText(tr("Unloading the filament\n about 1 minute..."));
    // The tune follows the user's buzzer setting, while the label changes in either case.
    if (getConfigFile()->configFile()->getBuzzerStatus()) {
        buzzerPlay* buzzer = buzzerPlay::getInstance("pwm1");
        buzzer->start();
        buzzer->play(kTuneFilamentStart);
    }
}

// Swaps the ways out: Cancel goes, and Back, hidden since the page was built, appears. The
// temperature labels are hidden, and Load is offered only when the page was opened as paused.
void UnloadFilament::unloadFilamentCompleted()
{
    qCritical() << kUnloadfilamentTrace << "unloadFilamentCompleted";
    ui->label->setText(tr("Unloading completed"));
    ui->label_2->hide();
    ui->widget_2->show();
    ui->close->hide();
    ui->btn_load->setVisible(m_paused);
    ui->labelTip->hide();
    ui->extruderTargetTemp->hide();
    ui->extruderTemp->hide();
    ui->label->move(0, 100);
    ui->back->show();
}

// Heating is stopped here without waiting for the user. The close button then leaves without a
// question once m_abnormal is set, as on_close_pressed tests it first.
void UnloadFilament::abnormalTemperature()
{
    qCritical() << kUnloadfilamentTrace << "abnormalTemperature";
    filamentpage::stopHeating(m_serial);
    ui->label->setText(tr("Abnormal temperature,\nPlease check the extruder."));
    // Whatever the step, the user needs a way out: the bar with its button.
    ui->label_2->hide();
    ui->widget_2->show();
    ui->close->show();
}

void UnloadFilament::on_close_pressed()
{
    qCritical() << kUnloadfilamentTrace << "on_close_pressed" << m_step;
    if (m_abnormal) {
        close();
        return;
    }
    // The worker runs on while the question is open, so declining leaves the unload undisturbed.
    if (!filamentpage::confirmCancel(this, tr("Cancel unload"), tr("Are you sure to\n cancel unload?")))
        return;
    // Nothing of the unload follows the stop.
    m_worker.stop();
    filamentpage::stopHeating(m_serial);
    emit sig_closePage();
}

void UnloadFilament::closePage()
{
    qCritical() << kUnloadfilamentTrace << "closePage" << " close page: " << (m_closing ? "true" : "false");
    filamentpage::closeOnce(this, ui->close, &m_closing, [this] { closeOperation(); });
}

void UnloadFilament::closeOperation()
{
    qCritical() << kUnloadfilamentTrace << "closeOperation";
    close();
}

void UnloadFilament::on_back_clicked()
{
    qCritical() << kUnloadfilamentTrace << "on_back_clicked";
    if (PageFrame::takeClickGuard(this))
        close();
}

// Moves on to the load page, at most one at a time, and hands it the paused state. This page is
// hidden, not closed, because its destructor would close the load page and stop the heating.
void UnloadFilament::on_btn_load_clicked()
{
    qCritical() << kUnloadfilamentTrace << "on_btn_load_clicked";
    if (LoadFilament::instLoadFilament)
        return;
    LoadFilament::instLoadFilament = new LoadFilament(m_paused, nullptr);
    LoadFilament::instLoadFilament->show();
    hide();
}

// Stretches the background picture over the page's whole rectangle; the child widgets are drawn on
// top of it.
void UnloadFilament::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(rect(), QPixmap(ICON_PATH + QStringLiteral("bg.png")));
}
