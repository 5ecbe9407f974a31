/*
 * Runs one print job from file check to closing: heat and home, hand the file to a detached sender
 * thread, then follow pause, resume, abort and end. printState is 1 while running, 2 while paused
 * and 3 once the job is ending. A re-armed timer drives the checks, and a flag says whether the
 * page or the streamer behind the serial link must carry out a request. The streamer's reports
 * come back as signals, and polled "M121" replies tell when the head is at rest. Slots that run a
 * nested event loop must check afterwards that the page still exists.
 */
#include "UI/buildprint.h"
#include "UI/iconpath.h"
#include "ui_buildprint.h"

#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/twobuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "Execute/onetimesclicked.h"
#include "Files/CalibrationAlgorithm.h"
#include "Files/ResumePrintConfigSaveFile.h"
#include "UI/buildsetting.h"
#include "UI/jobfile.h"
#include "UI/loadfilament.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "UI/preheat.h"
#include "UI/unloadfilament.h"
#include "UI/zcalibration.h"
#include "buzzer/buzzer.h"
#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"
#include "wifiDevice/myserver.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace {

const char* const kBuildprintTrace = "UI/buildprint";
// A nozzle reading at or above this ends the print at once.
constexpr int kNozzleLimit = 291;
// Loop ticks with a target of 0 before the heat wait sends the targets again.
constexpr int kTargetLostTicks = 3;
// The screen, which the status overlay covers.
constexpr int kScreenWidth = 272;
constexpr int kScreenHeight = 480;
// The rounding of the bar's buttons (Abort, Pause, Settings).
constexpr int kBarButtonRadius = 10;

// Both heaters off for sure after a stop that did not come to rest. The
// heaters-off sent then wait in the board's buffer behind the move that never
// ends, and the next "M112" (any page's stop) empties them unrun. So until
// the status poll reads both targets 0, they are sent again each time the
// board reports its buffer empty and at rest. A page that heats, opened
// meanwhile, owns the heaters: the watch ends.
void keepHeatersOff(SerialObject* serial, BuildPrint* closingPage)
{
    // The application owns the timer, not the page, because the watch has to outlive the page that
    // starts it.
    QTimer* poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(QStringLiteral("keepHeatersOff"));
    poll->setInterval(timings().printPageMotionPollMs);
    // While the old page waits for its deletion, instBuildPrint may still point to it, which must
    // not count as a new print. Once it is gone this pointer reads null, so whatever page is then
    // registered does count.
    const QPointer<BuildPrint> closing(closingPage);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, serial, closing] {
        // Runs inside the timer's own timeout, so the timer is stopped at once but deleted only
        // later, from the event loop.
        const auto end = [poll](const char* why) {
            qCritical() << kBuildprintTrace << "keepHeatersOff" << why;
            poll->stop();
            poll->deleteLater();
        };
        const bool newPrint = BuildPrint::instBuildPrint && BuildPrint::instBuildPrint != closing.data();
        if (newPrint || Preheat::instPreheat || LoadFilament::instLoadFilament
            || UnloadFilament::instUnloadFilament || ZCalibration::instZCalibration)
            return end("a page that heats is open: the heaters are left to it");
        // A silent board is neither asked nor sent anything; the next tick tries again, so the
        // watch lasts until the board answers or a heating page opens.
        if (!serial->boardAnswering())
            return;
        MainWindow* main = MainWindow::instMainWindow;
        if (main && main->getTargetExtruderTemp() == 0 && main->getTargetPlatformTemp() == 0)
            return end("the board's targets are 0");
        // Sent during a motion, the heaters-off would queue behind it again, which is the very
        // case this watch exists for.
        if (serial->isMoving())
            return;
        // Sending does not end the watch: a later tick has to read both targets as 0 first, and
        // until then the command is repeated.
        serial->stopTolvaneHeating();
        // Without the status poll there is no reading of the targets.
        if (!main)
            end("heaters off sent at rest");
    });
    poll->start();
}

#ifdef SIMULATED_DEVICE
// Read with exchange(false), so one request makes exactly one thread creation fail.
std::atomic<bool> g_failNextThreadCreation{false};

// The simulated build's hold of the next sender thread before its first line.
struct SenderHold {
    // Guards both flags. armed is set and cleared by the test side, held is set by the sender
    // thread while it waits.
    std::mutex lock;
    std::condition_variable changed;
    bool armed = false;
    bool held = false;
};
SenderHold g_senderHold;

// Called on the sender thread. Returns at once unless a hold is armed; otherwise it reports itself
// as held and sleeps until the hold is released.
void waitWhileSenderHeld()
{
    std::unique_lock<std::mutex> lock(g_senderHold.lock);
    if (!g_senderHold.armed)
        return;
    g_senderHold.held = true;
    g_senderHold.changed.notify_all();
    // The wait gives up the lock while sleeping, so the releasing side can take it. The predicate
    // covers wake-ups without a release.
    g_senderHold.changed.wait(lock, [] { return !g_senderHold.armed; });
    g_senderHold.held = false;
}
#endif

// What the sender thread owns: its own copy of the path and the link.
struct PrintJob {
    // A copy, because the page and its own path string may be deleted while the thread still runs.
    QString path;
    SerialObject* serial;
};

// "h:m" without leading zeros.
QString hoursMinutes(int seconds)
{
    // Whole minutes, the rest is dropped: 3725 seconds give 1 hour and 125 / 60 = 2 minutes, shown
    // as "1:2".
    return QStringLiteral("%1:%2").arg(seconds / 3600).arg((seconds % 3600) / 60);
}

QString zOffsetText(int hundredths)
{
    // The offset is held in whole hundredths: -5 is shown as "-0.05".
    return QString::number(hundredths / 100.0, 'f', 2);
}

// A height with up to six significant digits, never in exponent notation.
QString liftText(double z)
{
    // The 'g' format turns to an exponent for very small and very large values, so both ends are
    // handled apart. 12.34567 becomes "12.3457", 0.0001 becomes "0".
    if (std::fabs(z) < 0.0005)
        return QStringLiteral("0");
    return QString::number(z, std::fabs(z) < 1e6 ? 'g' : 'f', std::fabs(z) < 1e6 ? 6 : 0);
}

// Z of an "M114" reply: field 6 when split at blanks and colons; nothing
// when that field is not a number.
std::optional<double> replyZ(const QString& reply)
{
    // For a reply such as "ok X:1 Y:2 Z:3.5" the fields are ok, X, 1, Y, 2, Z, 3.5, and field 6 is
    // 3.5. With fewer fields value(6) is an empty string, which fails the conversion and so yields
    // nothing.
    static const QRegularExpression separators(QStringLiteral("[ :]"));
    bool ok = false;
    const double z = reply.split(separators, Qt::SkipEmptyParts).value(6).toDouble(&ok);
    // The conversion also accepts texts such as "nan" and "inf"; neither may reach a move command.
    if (!ok || !std::isfinite(z))
        return std::nullopt;
    return z;
}

// Silent when the buzzer is switched off in the configuration, so callers need not ask.
void playTune(int tune)
{
    if (getConfigFile()->configFile()->getBuzzerStatus())
        buzzerPlay::getInstance("pwm1")->play(tune);
}

}  // namespace

// The page that is open or being opened. openPage refuses while it is set; a refused page clears
// it before closing, other pages in the destructor.
BuildPrint* BuildPrint::instBuildPrint = nullptr;

// Checks the file first and touches the serial link only when it is accepted. A refused page
// returns early with m_serial still null, which the destructor has to allow for. Heating and
// homing do not start here but in doorOpenProcess, after a delay.
BuildPrint::BuildPrint(QString filePath, bool isResume, QWidget* parent)
    : QDialog(parent),
      m_serial(nullptr),
      ui(new Ui_BuildPrint),
      m_filePath(filePath),
      m_isResume(isResume),
      printState(1),
      m_sendThread(),
      m_progress(0.0f),
      m_startPositionReached(false),
      m_printerFileSendStatus(false),
      m_isGxFile(false),
      m_fileValid(true),
      buildTime(0),
      m_buildFileNozzleTemp(0),
      m_buildFilePlatformTemp(0),
      materialUsed(0),
      m_minuteCounter(0),
      timeUsed(0),
      m_pauseNozzleTemp(0),
      m_pausePlatformTemp(0),
      m_buildVolumeX(0),
      m_buildVolumeY(0),
      m_buildVolumeZ(0),
      m_zDeviation(0.0f),
      m_layerHeight(0),
      m_speed(0),
      m_fileAccepted(false),
      m_loopTimer(new QTimer(this)),
      m_runOutPending(false),
      m_homing(false)
{
    qCritical() << kBuildprintTrace << "BuildPrint" << filePath << isResume;
    // Taken at once: the refusal message below runs an event loop, and no
    // other opener may start a second page meanwhile.
    instBuildPrint = this;
    ui->setupUi(this);
    // close() therefore ends the page for good, but through a deferred delete: the object is still
    // usable until control is back in an event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    move(0, 30);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(ICON_PATH + "bg.png")));
    setPalette(palette);
    setAutoFillBackground(true);
    // Single shot on purpose: showExtruderTemp starts it again at its end, so a tick that runs a
    // nested event loop is not entered a second time by its own timer.
    m_loopTimer->setSingleShot(true);
    connect(m_loopTimer, SIGNAL(timeout()), this, SLOT(showExtruderTemp()));

    // Must come before the file check, because it zeroes the very fields the check fills.
    initData();

    // The new dialog is not stored here; the next line relies on its constructor having entered it
    // in instOneLableDialog.
    if (!OneLableDialog::instOneLableDialog) {
        new OneLableDialog(QString(), nullptr);
        OneLableDialog::instOneLableDialog->hide();
    }

    if (!getPrintFileParam() || !m_fileValid) {
        qCritical() << kBuildprintTrace << "BuildPrint" << "File format error";
        OneButtonDialog* message = OneButtonDialog::instOneButtonDialog;
        if (message) {
            message->setLabelText(tr("File format error"));
        } else {
            message = new OneButtonDialog(tr("File format error"), tr("File format error"), QString(), nullptr);
            OneButtonDialog::instOneButtonDialog = message;
        }
        // Blocks in its own event loop until the message is dismissed; the page stays registered
        // during that time.
        message->exec();
        // Given up before the deferred delete runs, so another page can be opened right after the
        // refusal.
        if (instBuildPrint == this)
            instBuildPrint = nullptr;
        close();
        return;
    }
    m_fileAccepted = true;

    m_serial = ExecuteGetSerialObject()->serial();
    initView();

    m_serial->serialSendCode(QStringLiteral("M17"));
    m_serial->stopTolvaneHeating();
    m_serial->setInitPrintingPersent();
    m_serial->slo_printCtlInit();

    Config* config = getConfigFile()->configFile();
    // Brings the configured angle into 0 to 255 before it is sent: -5 goes out as "M142 T0", 300
    // as "M142 T255".
    const int upAngle = std::clamp(config->getSteeringEngineOffsetAngle1(), 0, 255);
    m_serial->serialCheckCode(QStringLiteral("M142 T") + QString::number(upAngle));

    // With the default connection type a signal emitted on another thread is queued to the page's
    // thread, so these slots may touch widgets even when the sender thread reports.
    connect(m_serial, SIGNAL(sendPrintPersent(float)), this, SLOT(showPrintProgress(float)));
    connect(m_serial, SIGNAL(printOver()), this, SLOT(slot_printOver()));
    connect(m_serial, SIGNAL(printPause()), this, SLOT(slot_printPause()));
    connect(m_serial, SIGNAL(printResume()), this, SLOT(slot_printResume()));
    connect(m_serial, SIGNAL(printQuit()), this, SLOT(slot_printQuit()));
    // Shares the button's slot, so it toggles: it pauses a running job, would resume a paused one,
    // and passes the same click guard.
    connect(m_serial, SIGNAL(readM25()), this, SLOT(on_play_pause_pressed()));

    if (MainWindow::instMainWindow && MainWindow::instMainWindow->slicerServer) {
        myServer* server = MainWindow::instMainWindow->slicerServer;
        // Queued, so a remote request is handled from the page's event loop and not in the middle
        // of the server's emit.
        connect(server, SIGNAL(sig_printresume()), this, SLOT(printContinue()), Qt::QueuedConnection);
        connect(server, SIGNAL(sig_printpause()), this, SLOT(printPause()), Qt::QueuedConnection);
        connect(server, SIGNAL(sig_printcancel()), this, SLOT(printStop()), Qt::QueuedConnection);
    }

    // The saved values replace what the file check just found, so the clock goes on from the
    // earlier time and the heaters go to the saved temperatures. They must be in place before
    // doorOpenProcess heats.
    if (m_isResume) {
        buildTime = config->getPowerOffResumePrintTime();
        m_buildFileNozzleTemp = config->getExtruderTemp();
        m_buildFilePlatformTemp = config->getPlateTemp();
        PrintingAdjust adjust;
        adjust.printSpeed = config->getPrintSpeed();
        adjust.zOffset = config->getZOffset();
        adjust.flow = 100;
        ui->speed->setText(QString::number(adjust.printSpeed) + QLatin1Char('%'));
        ui->zValue->setText(zOffsetText(adjust.zOffset));
        m_serial->setPrintingAdjust(adjust);
        qCritical() << kBuildprintTrace << "BuildPrint" << "resume" << buildTime << m_buildFileNozzleTemp
                    << m_buildFilePlatformTemp << adjust.printSpeed << adjust.zOffset;
    } else {
        config->setPowerOffResumePrintTime(0);
    }

    // The shot can only fire from the event loop, hence after the settings window below exists.
    QTimer::singleShot(timings().printPageStartDelayMs, this, SLOT(doorOpenProcess()));
    show();

    if (!BuildSetting::instBuildSetting) {
        BuildSetting::instBuildSetting = new BuildSetting(m_isGxFile, materialUsed, nullptr);
        connect(this, SIGNAL(signalPrintPauseToHome()), BuildSetting::instBuildSetting, SLOT(slotPrintPauseToHome()));
    }
}

// The common end for finished, aborted and refused jobs. It clears the resume record, takes the
// page off the homing object, stops the board and closes the windows that belong to the page.
BuildPrint::~BuildPrint()
{
    qCritical() << kBuildprintTrace << "~BuildPrint";
    Config* config = getConfigFile()->configFile();
    // A page that ends through here leaves no job to resume; if the program dies without reaching
    // this point, the record stays as it was.
    if (config->getPowerOffResumePrintStatus()) {
        config->setPowerOffResumePrintFileName(std::string());
        FILESNAMESPACE::ResumePrintConfigSaveFile()->removeResumePrintConfigFile();
    }
    if (m_fileValid) {
        // The homing object must not keep a pointer to a page that is being deleted.
        ExecuteReturnHome()->setObject(nullptr);
        if (m_serial) {
            m_serial->serialSendCode(QStringLiteral("M18"));
            m_serial->serialCheckCode(QStringLiteral("M112"));
            // The stop empties the board's buffer, heaters-off of the job's
            // end still waiting there (behind a move that never ended) too.
            m_serial->stopTolvaneHeating();
            m_serial->serialSendCode(QStringLiteral("M17 Y"));
            m_serial->serialSendCode(QStringLiteral("G92 E0"));
        }
    }
    if (m_serial)
        m_serial->serialSendCode(QStringLiteral("M18"));
    setStatusPair(0, 0);
    // Closing the question also ends the exec() in on_stop_clicked, which then finds the page gone
    // through its QPointer and does nothing more.
    if (TwoButtonDialog::instTwoButtonDialog) {
        TwoButtonDialog::instTwoButtonDialog->close();
        TwoButtonDialog::instTwoButtonDialog = nullptr;
    }
    if (OneLableDialog::instOneLableDialog) {
        OneLableDialog::instOneLableDialog->close();
        OneLableDialog::instOneLableDialog = nullptr;
    }
    if (BuildSetting::instBuildSetting) {
        disconnect(this, SIGNAL(signalPrintPauseToHome()), BuildSetting::instBuildSetting,
                   SLOT(slotPrintPauseToHome()));
        BuildSetting::instBuildSetting->close();
        BuildSetting::instBuildSetting = nullptr;
    }
    delete ui;
    // A refused page has cleared the pointer already and a newer page may hold it by now; that one
    // must not be unregistered.
    if (instBuildPrint == this)
        instBuildPrint = nullptr;
}

// Returns false both when a page is already open and when the file is refused. In the second case
// the user has already dismissed the message by the time this returns.
bool BuildPrint::openPage(const QString& filePath, bool isResume)
{
    if (instBuildPrint)
        return false;
    BuildPrint* page = new BuildPrint(filePath, isResume, nullptr);
    // A refused page has closed itself and goes with the next event loop pass.
    return page->fileAccepted();
}

// This page uses 3 with 2 while printing, 3 with 1 while paused, and 0 with 0 once it is gone.
// Does nothing without a main window.
void BuildPrint::setStatusPair(int status, int mode)
{
    if (!MainWindow::instMainWindow)
        return;
    MainWindow::instMainWindow->machineStatus = status;
    MainWindow::instMainWindow->moveMode = mode;
}

void BuildPrint::initData()
{
    const jobfile::BuildVolume volume = jobfile::buildVolume();
    m_buildVolumeX = volume.x;
    m_buildVolumeY = volume.y;
    m_buildVolumeZ = volume.z;
    setStatusPair(3, 2);
    m_startPositionReached = false;
    m_printerFileSendStatus = false;
    m_isGxFile = false;
    m_fileValid = true;
    printState = 1;
    buildTime = 0;
    m_minuteCounter = 0;
    timeUsed = 0;
    materialUsed = 0;
    m_buildFileNozzleTemp = 0;
    m_buildFilePlatformTemp = 0;
    m_progress = 0.0f;
    // A zero value marks that no sender thread has been started; printFileNoSendProcess compares
    // against it.
    m_sendThread = pthread_t();
}

// Copies the result of the check into the page. Accepted and valid are separate answers, and the
// constructor requires both.
bool BuildPrint::getPrintFileParam()
{
    const jobfile::CheckResult r = jobfile::checkJobFile(m_filePath);
    m_isGxFile = r.isGx;
    timeUsed = r.timeUsed;
    materialUsed = r.materialUsed;
    m_layerHeight = r.layerHeight;
    m_speed = r.speed;
    m_buildFileNozzleTemp = r.nozzleTemp;
    m_buildFilePlatformTemp = r.platformTemp;
    m_fileValid = r.fileValid;
    // The main window is told only what was really read: the time needs a complete header, the
    // file type a finished scan. Otherwise its former values stay.
    if (MainWindow::instMainWindow) {
        if (r.headerComplete)
            MainWindow::instMainWindow->setPrintTimeUsed(timeUsed);
        if (r.scanned)
            MainWindow::instMainWindow->setprintFileIsGxFile(m_isGxFile);
    }
    qCritical() << kBuildprintTrace << "getPrintFileParam" << r.accepted << "readNum" << r.linesRead << "nozzle"
                << m_buildFileNozzleTemp << "platform" << m_buildFilePlatformTemp << "valid" << m_fileValid;
    return r.accepted;
}

void BuildPrint::initView()
{
    // The buttons stay locked until doorOpenProcess has started heating and homing.
    ui->stop->setEnabled(false);
    ui->play_pause->setEnabled(false);
    ui->buildSetting->setEnabled(false);
    if (OneLableDialog::instOneLableDialog)
        OneLableDialog::instOneLableDialog->hide();

    const std::string language = getConfigFile()->configFile()->getPrinterLanguage();
    const QString font = (language == "german" || language == "french" || language == "spanish")
                             ? QStringLiteral("11px")
                             : QStringLiteral("16px");
    // arg() fills the lowest numbered marker first, so the font goes to %1 and the radius to %2
    // although %2 stands first in the text. Swapping the two calls would swap the values.
    const QString style =
        QStringLiteral("QToolButton{background-color:#222222;border-radius:%2px;padding-top:15px;color:#FFFFFF;"
                       "font: %1;border:0px;}QToolButton:pressed{background-color:#c2172d;color:#FFFFFF;"
                       "border: 0px;}")
            .arg(font)
            .arg(kBarButtonRadius);
    ui->stop->setStyleSheet(style);
    ui->play_pause->setStyleSheet(style);
    ui->buildSetting->setStyleSheet(style);

    const QString name = QFileInfo(m_filePath).fileName().trimmed();
    // Cut to 250 pixels with an ellipsis at the right; the width is measured with the
    // application's font.
    ui->printFileName->setText(QFontMetrics(QApplication::font()).elidedText(name, Qt::ElideRight, 250));

    // The remaining time is only kept up to date for this kind of file, so it is hidden for
    // others.
    ui->remainTime->setVisible(m_isGxFile);
    ui->remainTimelabel->setVisible(m_isGxFile);

    PrintingAdjust adjust;
    m_serial->getPrintingAdjust(adjust);
    ui->zValue->setText(zOffsetText(adjust.zOffset));

    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(1);
    ui->progressBar->repaint();
}

int BuildPrint::getPrintBuildTime()
{
    std::lock_guard<std::mutex> lock(m_timeLock);
    return buildTime;
}

// Tells who carries out a request: the page while false, the streamer once true. It is set just
// before the sender thread starts and stays true after the job has ended; only a failed thread
// start takes it back.
bool BuildPrint::getPrinterFileSendStatus()
{
    std::lock_guard<std::mutex> lock(m_sendLock);
    return m_printerFileSendStatus;
}

void BuildPrint::setPrinterFileSendStatus(bool status)
{
    std::lock_guard<std::mutex> lock(m_sendLock);
    m_printerFileSendStatus = status;
}

// There are two pairs of targets. Before streaming the heat wait uses the file's pair, which may
// have been adjusted since; once the job streams, the pair remembered at the pause counts.
void BuildPrint::resumeTargets(int& nozzle, int& bed)
{
    const bool streaming = getPrinterFileSendStatus();
    nozzle = streaming ? m_pauseNozzleTemp : m_buildFileNozzleTemp;
    bed = streaming ? m_pausePlatformTemp : m_buildFilePlatformTemp;
}

// The counterpart of resumeTargets. While a streamed job is paused, setting 210 and 60 here
// changes the pause pair, which printPlayPauseDo heats to on resume. Nothing is sent to the board
// here.
void BuildPrint::setResumeTargets(int nozzle, int bed)
{
    qCritical() << kBuildprintTrace << "setResumeTargets" << nozzle << bed;
    if (getPrinterFileSendStatus()) {
        m_pauseNozzleTemp = nozzle;
        m_pausePlatformTemp = bed;
    } else {
        m_buildFileNozzleTemp = nozzle;
        m_buildFilePlatformTemp = bed;
    }
}

// Refreshes the labels only; handing the values to the serial link is left to the caller.
void BuildPrint::updateSetParam(PrintingAdjust& adjust)
{
    qCritical() << kBuildprintTrace << "updateSetParam" << adjust.printSpeed << adjust.zOffset;
    ui->zValue->setText(zOffsetText(adjust.zOffset));
    ui->speed->setText(QString::number(adjust.printSpeed) + QLatin1Char('%'));
    update();
}

// Takes the progress as a fraction. The bar shows at least 1 and cuts decimals: 0.004 gives 1,
// 0.456 gives 45. m_progress keeps the exact fraction, because the remaining time is worked out
// from it.
void BuildPrint::showPrintProgress(float f)
{
    if (f > 1.0f) {
        m_progress = 1.0f;
        ui->progressBar->setValue(100);
    } else {
        m_progress = f;
        ui->progressBar->setValue(std::max(1, static_cast<int>(f * 100.0f)));
    }
    ui->progressBar->repaint();
}

// ---- heat, home and start ----

void BuildPrint::doorOpenProcess()
{
    qCritical() << kBuildprintTrace << "doorOpenProcess" << m_buildFileNozzleTemp << m_buildFilePlatformTemp;
    // Heating starts before homing so that both run side by side; printFileNoSendProcess later
    // waits for whichever takes longer.
    m_serial->HeatingTolvane(m_buildFileNozzleTemp, m_buildFilePlatformTemp);
    // While this is set, a pause sends no move of its own.
    m_homing = true;
    // Registered before homing starts, so that the outcome finds the page.
    ExecuteReturnHome()->setObject(this);
    if (m_isResume) {
        // A resume may start with the nozzle down at the print, so the head is lifted before any
        // homing: a reported height of 42.3 gives "G1 Z52.3 F300".
        const QString reply = m_serial->serialCheckCode(QStringLiteral("M114"));
        m_serial->serialSendCode(QStringLiteral("G1 Z") + liftText(replyZ(reply).value_or(0.0) + 10.0)
                                 + QStringLiteral(" F300"));
        ExecuteReturnHome()->returnHome(true);
    } else {
        PrintingAdjust adjust;
        m_serial->getPrintingAdjust(adjust);
        getConfigFile()->configFile()->setPrintDetail(m_buildFileNozzleTemp, m_buildFilePlatformTemp,
                                                      adjust.printSpeed, adjust.zOffset);
        ExecuteReturnHome()->returnHome(false);
    }
    m_loopTimer->start(timings().printPageTickMs);
    ui->buildSetting->setEnabled(true);
    ui->play_pause->setEnabled(true);
    ui->stop->setEnabled(true);
}

// Homing succeeded. Sets the coordinates at the home position, moves a fresh job to its start
// position and begins to poll for its arrival. The job itself starts later, from the timer.
void BuildPrint::checkReturnHomeDone()
{
    qCritical() << kBuildprintTrace << "checkReturnHomeDone";
    ExecuteReturnHome()->setObject(nullptr);
    m_homing = false;
    // Stays 0 unless auto switch is on; only then is the deviation taken from the calibration
    // mesh.
    m_zDeviation = 0.0f;
    if (getConfigFile()->configFile()->getAutoSwitch()) {
        CalibrationAlgorithm mesh;
        mesh.initCalibrationAlgorithm();
        m_zDeviation = mesh.getdeviationAbsoluteValue();
    }
    // Goes first because it empties the board's buffer: sent after the coordinate commands it
    // could throw them away.
    m_serial->serialCheckCode(QStringLiteral("M112"));
    m_serial->serialSendCode(QStringLiteral("G90"));
    // The home position gets the mesh deviation as its height instead of 0, rounded to two
    // decimals: 0.126 is sent as "Z0.13".
    m_serial->serialSendCode(QStringLiteral("G92 X0 Y0 Z%1 A0 B0").arg(QString::number(m_zDeviation, 'f', 2)));
    // The job was paused during homing. The stop above may have dropped the pause's heaters-off,
    // so it is sent again, and the state stays paused.
    if (printState == 2)
        m_serial->stopTolvaneHeating();
    else
        printState = 1;
    // A resumed job has a print on the plate and is not sent to the low start position.
    if (!m_isResume) {
        m_serial->serialSendCode(QStringLiteral("G1 Z10 F300"));
        m_serial->serialSendCode(QStringLiteral("G1 X10 Y10 F2000"));
    }
    QTimer::singleShot(timings().printPageHomedWaitMs, this, SLOT(checkSpecifiedLocationMove()));
}

void BuildPrint::returnHomeFailed()
{
    qCritical() << kBuildprintTrace << "returnHomeFailed" << m_serial->boardAnswering();
    // A late report must not disturb a job that is already ending or streaming.
    if (printState == 3 || getPrinterFileSendStatus())
        return;
    if (!m_serial->boardAnswering() && !m_isResume) {
        // A move was lost to a silent board: the page's loop homes again once
        // it answers. Abort stays in reach meanwhile. (A resume's lift above
        // the print may have been lost too: it does not home blind.)
        m_rehomeWhenAnswering = true;
        // m_homing stays set, since the homing is still owed: a pause given meanwhile queues no
        // move.
        return;
    }
    // The axes did not reach their switches (or a resume lost its lift):
    // nothing can start. The start ends as an abort does (stop, heaters off)
    // and says why.
    m_homing = false;
    showMessage(QString(), CExecuteReturnHome::failedText());
    abortBeforeStreaming();
}

// Called on each tick, and does nothing unless returnHomeFailed left a homing open. The flag is
// cleared before homing starts, so that a second failure can set it again. Resumed jobs never set
// it, hence the false.
void BuildPrint::rehomeStep()
{
    if (!m_rehomeWhenAnswering || printState == 3 || !m_serial->boardAnswering())
        return;
    qCritical() << kBuildprintTrace << "rehomeStep" << "the board answers again: homing again";
    m_rehomeWhenAnswering = false;
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(false);
}

// Asks again and again until the second word of the reply is "F", which means the moves to the
// start position are done. Any other reply, an empty one included, counts as still moving. Until
// then printFileNoSendProcess holds the job back.
void BuildPrint::checkSpecifiedLocationMove()
{
    const QString reply = m_serial->serialCheckCode(QStringLiteral("M121"));
    if (reply.section(QLatin1Char(' '), 1, 1).trimmed() == QLatin1String("F")) {
        m_startPositionReached = true;
        qCritical() << kBuildprintTrace << "checkSpecifiedLocationMove" << "start position reached";
        return;
    }
    QTimer::singleShot(timings().printPageMotionPollMs, this, SLOT(checkSpecifiedLocationMove()));
}

// One tick of the page: refresh the readings, run the waiting steps, then either work towards the
// start or count the print time. At the end it arms the timer again, unless the nozzle is too hot.
void BuildPrint::showExtruderTemp()
{
    MainWindow* main = MainWindow::instMainWindow;
    const int nozzle = main ? main->getCurrentExtruderTemp() : 0;
    const int nozzleTarget = main ? main->getTargetExtruderTemp() : 0;
    const int bed = main ? main->getCurrentPlatformTemp() : 0;
    const int bedTarget = main ? main->getTargetPlatformTemp() : 0;
    ui->nozzle_status->setText(QStringLiteral("%1/%2℃").arg(nozzle).arg(nozzleTarget));
    ui->platform_status->setText(QStringLiteral("%1/%2℃").arg(bed).arg(bedTarget));
    // The file's time scaled by what is left: 7200 seconds at a progress of 0.25 leave 5400, shown
    // as "1:30".
    if (m_isGxFile)
        ui->remainTime->setText(hoursMinutes(static_cast<int>(timeUsed * (1.0f - m_progress))));
    ui->buildTime->setText(hoursMinutes(getPrintBuildTime()));

    // runOutStep lets events run, and one of them may delete the page.
    QPointer<BuildPrint> self(this);
    runOutStep();
    if (!self)
        return;
    pauseWaitStep();
    rehomeStep();

    // Until streaming begins, a target changed elsewhere becomes the job's own: with 210 from the
    // file and 220 read from the board, the wait goes on for 220. Targets of 10 or less are not
    // taken over, so a heater switched off is left for heatWaitStep to notice. The nozzle has
    // further exceptions.
    if (!getPrinterFileSendStatus()) {
        if (nozzleTarget != m_buildFileNozzleTemp && nozzleTarget > 10 && nozzleTarget != 235
            && !UnloadFilament::instUnloadFilament) {
            qCritical() << kBuildprintTrace << "m_buildFileNozzleTemp" << m_buildFileNozzleTemp << "tmpExtruderTargetTemp"
                        << nozzleTarget;
            m_buildFileNozzleTemp = nozzleTarget;
        }
        if (bedTarget != m_buildFilePlatformTemp && bedTarget > 10) {
            qCritical() << kBuildprintTrace << "m_buildFilePlatformTemp" << m_buildFilePlatformTemp << "tmpPlatformTargetTemp"
                        << bedTarget;
            m_buildFilePlatformTemp = bedTarget;
        }
        // Runs after the targets are taken over, so that heating again uses the current values.
        heatWaitStep(nozzleTarget, bedTarget);
        printFileNoSendProcess(nozzle);
    } else {
        printFileHasSendProcess();
    }
    if (nozzle >= kNozzleLimit)
        overTemperatureStop(nozzle);
    else
        m_loopTimer->start(timings().printPageTickMs);
}

// Sends the targets again when the board has lost them during the heat wait, as the job would
// otherwise wait for ever. A heater the job does not use, target 0, cannot count as lost.
void BuildPrint::heatWaitStep(int nozzleTarget, int bedTarget)
{
    const bool lost = (m_buildFileNozzleTemp > 0 && nozzleTarget == 0)
                      || (m_buildFilePlatformTemp > 0 && bedTarget == 0);
    // Without the window's poll there is no reading of the board's targets.
    if (printState != 1 || !lost || !MainWindow::instMainWindow || !m_serial->boardAnswering()) {
        // One good reading starts the count afresh; only readings in a row add up.
        m_targetLostTicks = 0;
        return;
    }
    // A few readings in a row: the poll may not have seen a fresh heat-up yet.
    if (++m_targetLostTicks < kTargetLostTicks)
        return;
    m_targetLostTicks = 0;
    qCritical() << kBuildprintTrace << "heatWaitStep" << "the board's targets are off, heating again"
                << m_buildFileNozzleTemp << m_buildFilePlatformTemp;
    m_serial->HeatingTolvane(m_buildFileNozzleTemp, m_buildFilePlatformTemp);
}

// Hands the job over once the head is at its start position and the heaters are up. Two degrees
// short is enough: a nozzle target of 210 passes at 208, a bed target of 60 at 58. A bed target of
// 0 is not waited for, and a paused job does not start.
void BuildPrint::printFileNoSendProcess(int nozzleTemp)
{
    if (printState != 2)
        qCritical() << kBuildprintTrace << "printFileNoSendProcess" << nozzleTemp << m_buildFileNozzleTemp;
    const int bed = MainWindow::instMainWindow ? MainWindow::instMainWindow->getCurrentPlatformTemp() : 0;
    if (!m_startPositionReached || nozzleTemp < m_buildFileNozzleTemp - 2
        || (m_buildFilePlatformTemp > 0 && bed < m_buildFilePlatformTemp - 2) || printState != 1)
        return;

    // The job goes to the link now: what the last job left is cleared here,
    // before the sender thread starts, so a pause, abort or stop given from
    // here on reaches the streamer.
    if (m_sendThread == pthread_t())
        m_serial->clearJobRequests();
    // Set before the thread exists, so that a pause or abort arriving right now already goes to
    // the streamer. The failure path below takes it back.
    setPrinterFileSendStatus(true);
    Config* config = getConfigFile()->configFile();
    // The name is recorded only when the job really starts, so an aborted heat-up leaves no job to
    // resume.
    if (config->getPowerOffResumePrintStatus())
        config->setPowerOffResumePrintFileName(m_filePath.toStdString());
    if (m_sendThread != pthread_t() || startSenderThread())
        return;

    // Nothing streams: leave the printing state instead of heating on.
    setPrinterFileSendStatus(false);
    qCritical() << kBuildprintTrace << "printFileNoSendProcess" << "create pthread error";
    showMessage(QString(), tr("Print failed to start.\nPlease try again."));
    abortBeforeStreaming();
}

// Returns false when no thread could be created; the caller then undoes the handover. The job
// object belongs to the new thread on success and is deleted here on failure.
bool BuildPrint::startSenderThread()
{
    PrintJob* job = new PrintJob{m_filePath, m_serial};
    pthread_t thread;
    int rc = 0;
#ifdef SIMULATED_DEVICE
    if (g_failNextThreadCreation.exchange(false))
        rc = EAGAIN;
#endif
    if (rc == 0)
        rc = pthread_create(&thread, nullptr, startPrintPthread, job);
    // pthread_create returns its error code directly and does not set errno.
    if (rc != 0) {
        delete job;
        return false;
    }
    // Nobody joins the thread, so the page may go while it still runs. For that reason it must use
    // only what is in PrintJob and never the page.
    pthread_detach(thread);
    // After detaching, this serves only as a mark that the job was handed over; it must not be
    // joined.
    m_sendThread = thread;
    return true;
}

#ifdef SIMULATED_DEVICE
void BuildPrint::failNextThreadCreationForTest()
{
    g_failNextThreadCreation = true;
}

// Has to be called before the job is handed over; a thread already past the hold is not caught.
void BuildPrint::holdNextSenderThreadForTest()
{
    std::lock_guard<std::mutex> lock(g_senderHold.lock);
    g_senderHold.armed = true;
}

// True once the sender thread stands at the hold, false when it has not got there within the time
// given.
bool BuildPrint::waitForHeldSenderThreadForTest(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(g_senderHold.lock);
    return g_senderHold.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                         [] { return g_senderHold.held; });
}

void BuildPrint::releaseSenderThreadForTest()
{
    std::lock_guard<std::mutex> lock(g_senderHold.lock);
    g_senderHold.armed = false;
    g_senderHold.changed.notify_all();
}
#endif

// Takes ownership of the job, so it is freed on each way out.
void* startPrintPthread(void* job)
{
    std::unique_ptr<PrintJob> own(static_cast<PrintJob*>(job));
    qCritical() << kBuildprintTrace << "startPrintPthread" << own->path;
#ifdef SIMULATED_DEVICE
    waitWhileSenderHeld();
#endif
    // An exception leaving a thread function would end the whole program, so it stops here and is
    // only logged.
    try {
        own->serial->serialPrint(own->path);
    } catch (...) {
        qCritical() << kBuildprintTrace << "startPrintPthread" << "stream ended by an exception";
    }
    return nullptr;
}

// Counts each tick as one second, so the tick interval has to be a second for the clock to be
// right. Ticks while paused or ending are not counted.
void BuildPrint::printFileHasSendProcess()
{
    if (printState != 1)
        return;
    int seconds = 0;
    {
        // The lock covers the increment only; the window and the configuration are updated from
        // the copy.
        std::lock_guard<std::mutex> lock(m_timeLock);
        seconds = ++buildTime;
    }
    if (MainWindow::instMainWindow)
        MainWindow::instMainWindow->setPrintBuildTime(seconds);
    Config* config = getConfigFile()->configFile();
    // Saved on every tick, so that a resumed job can go on from the last second counted.
    config->setPowerOffResumePrintTime(seconds);
    // Sixty counted ticks add 1 to the printer's total time.
    if (++m_minuteCounter >= 60) {
        m_minuteCounter = 0;
        config->setPrinterTotalTime(1);
    }
}

// ---- pause and resume ----

void BuildPrint::on_play_pause_pressed()
{
    qCritical() << kBuildprintTrace << "on_play_pause_pressed" << printState;
    if (printState == 3)
        return;
    if (OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    // The events let in here may stop the job or delete the page, so both are checked again before
    // the state is changed.
    QPointer<BuildPrint> self(this);
    QCoreApplication::processEvents();
    if (!self || printState == 3)
        return;
    if (printState == 1) {
        printState = 2;
        printPlayPauseDo();
        return;
    }
    MainWindow* main = MainWindow::instMainWindow;
    // With filament detection on and no material present the job stays paused, and the user is
    // told why unless another message is up.
    if (main && getConfigFile()->configFile()->getFilamentDetect() && !main->filamentCheckStatu()) {
        if (!OneButtonDialog::instOneButtonDialog && instBuildPrint) {
            OneButtonDialog::instOneButtonDialog = new OneButtonDialog(
                QString(), tr("Out of material.You can\nload more material to\ncontinue this print."),
                tr("OK"), nullptr);
            OneButtonDialog::instOneButtonDialog->show();
        }
        return;
    }
    printState = 1;
    printPlayPauseDo();
}

// For remote requests. Unlike the button it does not toggle: a second pause request finds state 2
// and is ignored.
void BuildPrint::printPause()
{
    qCritical() << kBuildprintTrace << "printPause" << printState;
    if (printState != 1)
        return;
    printState = 2;
    printPlayPauseDo();
}

void BuildPrint::printContinue()
{
    qCritical() << kBuildprintTrace << "printContinue" << printState;
    if (printState != 2)
        return;
    printState = 1;
    printPlayPauseDo();
}

// Covers the whole screen, so no button beneath can be tapped, except Abort when abortFree is set.
// The caller still has to enable that button.
void BuildPrint::showStatusOverlay(const QString& text, bool abortFree)
{
    if (!OneLableDialog::instOneLableDialog)
        new OneLableDialog(text, nullptr);
    OneLableDialog* overlay = OneLableDialog::instOneLableDialog;
    overlay->setLabelText(text);
    overlay->setGeometry(0, 0, kScreenWidth, kScreenHeight);
    // No finger is on the bar's buttons under an overlay: none stays drawn
    // pressed beneath it (a press that opened the overlay ends there).
    for (QToolButton* button : {ui->stop, ui->play_pause, ui->buildSetting})
        button->setDown(false);
    if (abortFree) {
        // A hole where Abort is: the button shows and takes the tap.
        overlay->leaveHole(ui->stop, kBarButtonRadius);
    } else {
        // An earlier overlay may have left its hole; without this Abort would stay open to taps.
        overlay->clearMask();
    }
    overlay->show();
}

QString BuildPrint::pausingText() const
{
    return tr("Pausing...\nplease wait...");
}

void BuildPrint::hideStatusOverlay()
{
    if (OneLableDialog::instOneLableDialog) {
        OneLableDialog::instOneLableDialog->hide();
        OneLableDialog::instOneLableDialog->clearMask();
    }
}

void BuildPrint::setButtonsEnabled(bool enabled)
{
    ui->buildSetting->setEnabled(enabled);
    ui->play_pause->setEnabled(enabled);
    ui->stop->setEnabled(enabled);
}

// Shows what the next press will do, not the present state: a paused job offers "Print" with the
// resume icon.
void BuildPrint::showPlayPause(bool paused)
{
    ui->play_pause->setIcon(QIcon(ICON_PATH + (paused ? "Resume.png" : "Pause.png")));
    ui->play_pause->setIconSize(QSize(26, 26));
    ui->play_pause->setText(paused ? tr("Print") : tr("Pause"));
}

// Carries out the state just set. Before streaming the page heats, cools and moves by itself;
// afterwards it asks the streamer, and slot_printPause or slot_printResume finishes the change
// when the link reports back.
void BuildPrint::printPlayPauseDo()
{
    qCritical() << kBuildprintTrace << "printPlayPauseDo" << printState;
    const bool streaming = getPrinterFileSendStatus();
    if (printState == 2) {
        MainWindow* main = MainWindow::instMainWindow;
        // Read before anything is switched off, as these are the temperatures a streamed job is
        // brought back to.
        m_pauseNozzleTemp = main ? main->getTargetExtruderTemp() : 0;
        m_pausePlatformTemp = main ? main->getTargetPlatformTemp() : 0;
        qCritical() << kBuildprintTrace << "pause temp:" << m_pauseNozzleTemp << m_pausePlatformTemp;
        setStatusPair(3, 1);
        m_pauseAtRest = false;
        m_pauseWaitsForBoard = false;
        // Starts the clock by which pauseWaitStep decides that the pause is held up.
        m_pauseSince.start();
        showStatusOverlay(pausingText());
        // Locked until checkMove sees the head at rest, or until pauseWaitStep frees Abort.
        setButtonsEnabled(false);
        showPlayPause(true);
        if (!streaming) {
            m_serial->stopTolvaneHeating();
            // A move queued behind a homing approach would carry the head off
            // its end stop before the contact is seen, and homing would never end.
            if (!m_homing)
                m_serial->serialSendCode(QStringLiteral("G1 X20 Y20 Z20"));
            QTimer::singleShot(timings().printPageMotionPollMs, this, SLOT(checkMove()));
        } else {
            m_serial->slo_printingPause();
        }
    } else if (printState == 1) {
        setStatusPair(3, 2);
        showPlayPause(false);
        if (!streaming) {
            // Nothing more to wait for here: the timer's heat wait goes on and starts the job when
            // it is warm.
            m_serial->HeatingTolvane(m_buildFileNozzleTemp, m_buildFilePlatformTemp);
            hideStatusOverlay();
            setButtonsEnabled(true);
        } else {
            // A heater that never reaches its target must not leave the
            // user without a way out: Abort stays in reach while reheating.
            ui->buildSetting->setEnabled(false);
            // Tells on_stop_clicked that an overlay is up which has to make way for its question
            // and come back after a "no".
            m_reheating = true;
            showStatusOverlay(tr("Prepare to resume..."), true);
            ui->play_pause->setEnabled(false);
            ui->stop->setEnabled(true);
            m_serial->HeatingTolvane(m_pauseNozzleTemp, m_pausePlatformTemp);
            m_serial->slo_printingContinue();
        }
    }
}

// Asks up to four times for a height that can be read. Returns nothing when all four fail, and
// liftBy10 then leaves the head where it is.
std::optional<double> BuildPrint::askZ()
{
    // A reply that failed or came garbled must not read as height 0: a lift
    // to "Z10" would drive the head into any taller print.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QString reply = m_serial->serialCheckCode(QStringLiteral("M114"));
        if (const std::optional<double> z = replyZ(reply))
            return z;
        qCritical() << kBuildprintTrace << "askZ" << "no height in" << reply;
    }
    return std::nullopt;
}

// Works with an absolute height: from 12.3 it sends "G1 Z22.3 F300". Sent in relative mode this
// would be a far larger lift, so the end-of-job slots send "G90" first.
void BuildPrint::liftBy10(const std::optional<double>& z)
{
    if (z)
        m_serial->serialSendCode(QStringLiteral("G1 Z") + liftText(*z + 10.0) + QStringLiteral(" F300"));
    else
        qCritical() << kBuildprintTrace << "liftBy10" << "height unknown, the head is not lifted";
}

// The streamer has paused. Lifts the head before moving it to the middle of the build area, so
// that the nozzle does not drag across the print.
void BuildPrint::slot_printPause()
{
    qCritical() << kBuildprintTrace << "slot_printPause" << printState;
    // A stop that came in meanwhile is final; the link's quit report follows.
    if (printState == 3)
        return;
    printState = 2;
    liftBy10(askZ());
    m_serial->serialSendCode(QStringLiteral("G1 X%1 Y%2 F2000").arg(m_buildVolumeX / 2).arg(m_buildVolumeY / 2));
    QTimer::singleShot(timings().printPageMotionPollMs, this, SLOT(checkMove()));
}

// Shared by pause and abort: polls until the head rests, then acts on the state at that moment. An
// abort given while a pause was still waiting therefore takes the closing branch.
void BuildPrint::checkMove()
{
    const QString reply = m_serial->serialCheckCode(QStringLiteral("M121"));
    // A board that does not answer reports no motion to wait for.
    if (m_serial->boardAnswering() && !boardreply::motionEnded(reply)) {
        QTimer::singleShot(timings().printPageMotionPollMs, this, SLOT(checkMove()));
        return;
    }
    qCritical() << kBuildprintTrace << "checkMove" << printState;
    if (printState == 3) {
        // Closed already by the wait's bound: the board came to rest too late.
        if (m_stopAtRest)
            return;
        // Polls from a pause and from a quit can both be running; the first to see the rest sets
        // this, and the other returns above without closing again.
        m_stopAtRest = true;
    }
    playTune(6);
    if (printState == 2) {
        // Ends the watch of pauseWaitStep for this pause.
        m_pauseAtRest = true;
        m_pauseWaitsForBoard = false;
        ui->buildSetting->setEnabled(true);
        hideStatusOverlay();
        ui->play_pause->setEnabled(true);
        ui->stop->setEnabled(true);
        emit signalPrintPauseToHome();
    } else if (printState == 3) {
        // The page is closed after a delay rather than from within the poll.
        QTimer::singleShot(timings().printPageCloseWaitMs, this, SLOT(close()));
    }
}

// The streamer is printing again. Takes away the reheat overlay and unlocks the buttons; after a
// stop it must do neither.
void BuildPrint::slot_printResume()
{
    qCritical() << kBuildprintTrace << "slot_printResume" << printState;
    if (printState == 3)
        return;
    setStatusPair(3, 2);
    printState = 1;
    m_reheating = false;
    hideStatusOverlay();
    setButtonsEnabled(true);
    showPlayPause(false);
}

// Frees Abort when a pause does not come to rest, once for each pause. Otherwise the overlay would
// lock the user out for as long as the wait lasts.
void BuildPrint::pauseWaitStep()
{
    if (printState != 2 || m_pauseAtRest || m_pauseWaitsForBoard)
        return;
    // The streamer's pause cannot get through, or a move never ends: a quit
    // ends the job's wait at once.
    const bool silent = getPrinterFileSendStatus() && !m_serial->boardAnswering();
    const bool heldUp = m_pauseSince.isValid() && m_pauseSince.elapsed() > timings().printPagePauseAbortMs;
    if (!silent && !heldUp)
        return;
    qCritical() << kBuildprintTrace << "pauseWaitStep" << (silent ? "the board does not answer" : "no rest")
                << ": Abort in reach";
    m_pauseWaitsForBoard = true;
    showStatusOverlay(pausingText(), true);
    ui->stop->setEnabled(true);
}

// Warns at the first reading without material and pauses only if a second one, after a wait,
// agrees.
void BuildPrint::runOutStep()
{
    if (printState != 1 || m_runOutPending)
        return;
    MainWindow* main = MainWindow::instMainWindow;
    if (!main || !getConfigFile()->configFile()->getFilamentDetect() || main->filamentCheckStatu())
        return;
    qCritical() << kBuildprintTrace << "runOutStep" << "no material";
    const QString message = tr("No material detected. Please\nload material before resuming\nthe print.");
    showMessage(QString(), message);
    QPointer<BuildPrint> self(this);
    QCoreApplication::processEvents();
    if (!self)
        return;
    playTune(5);
    // Keeps later ticks from starting a second warning while the wait runs.
    m_runOutPending = true;
    // The page is the timer's context object, so the function is not called once the page has been
    // deleted.
    QTimer::singleShot(timings().printPageRunOutWaitMs, this, [this, message] {
        m_runOutPending = false;
        // Paused or ended another way meanwhile: the button would now resume.
        if (printState != 1)
            return;
        // One reading may be a reply misread on a noisy line: the sensor is
        // asked afresh, and only a second "absent" pauses the print.
        MainWindow* main = MainWindow::instMainWindow;
        if (main && getConfigFile()->configFile()->getFilamentDetect() && !main->filamentCheckStatu()) {
            on_play_pause_pressed();
            return;
        }
        qCritical() << kBuildprintTrace << "runOutStep" << "material reported again: the print goes on";
        // Its message goes unless another one has taken its place.
        OneButtonDialog* shown = OneButtonDialog::instOneButtonDialog;
        const QLabel* label = shown ? shown->findChild<QLabel*>(QStringLiteral("label")) : nullptr;
        // The text tells whether the dialog still shows this warning, as the one dialog is reused
        // for other messages.
        if (label && label->text() == message)
            shown->close();
    });
}

// ---- abort and end ----

void BuildPrint::on_stop_clicked()
{
    qCritical() << kBuildprintTrace << "on_stop_clicked";
    if (OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    if (printState == 3)
        return;
    QPointer<BuildPrint> self(this);
    QCoreApplication::processEvents();
    if (!self || TwoButtonDialog::instTwoButtonDialog)
        return;
    // The reheat's or a held-up pause's overlay stays on top of every
    // window: the question needs the screen.
    if (m_reheating || m_pauseWaitsForBoard)
        hideStatusOverlay();
    TwoButtonDialog* question = new TwoButtonDialog(tr("Cancel print job"), tr("Are you sure to\n cancel print job?"),
                                                    tr("YES"), tr("NO"), nullptr);
    TwoButtonDialog::instTwoButtonDialog = question;
    // printStop refuses to act while a question is registered, so the dialog's instance pointer
    // has to be cleared by the time this returns.
    const int answer = question->exec();
    // The page may have ended while the question was open.
    if (!self)
        return;
    if (answer == 1)
        printStop();
    else if (m_reheating && printState == 1)
        showStatusOverlay(tr("Prepare to resume..."), true);
    else if (m_pauseWaitsForBoard && printState == 2 && !m_pauseAtRest)
        showStatusOverlay(pausingText(), true);
}

// Cancels the job, for the button as well as for remote requests. A job not yet streaming is ended
// here at once; otherwise the streamer is asked to quit and slot_printQuit does the rest.
void BuildPrint::printStop()
{
    qCritical() << kBuildprintTrace << "printStop" << printState;
    if (printState == 3 || TwoButtonDialog::instTwoButtonDialog)
        return;
    if (!getPrinterFileSendStatus()) {
        abortBeforeStreaming();
        return;
    }
    // Set before the streamer is told, so that a pause or resume report still on its way is
    // ignored.
    printState = 3;
    m_reheating = false;
    m_pauseWaitsForBoard = false;
    showStatusOverlay(tr("Cancelling Build..."));
    // The streamer's quit report and the page's stop moves are waited for
    // with every button disabled: not for ever.
    boundStopWait();
    slot_printAbort();
    setButtonsEnabled(false);
    QPointer<BuildPrint> self(this);
    QCoreApplication::processEvents();
    if (!self)
        return;
    printAdjustReset();
    m_serial->setPoweroffCancelPrint();
}

// Ends a job that has not reached the streamer, so there is no quit report to wait for.
void BuildPrint::abortBeforeStreaming()
{
    qCritical() << kBuildprintTrace << "abortBeforeStreaming";
    printState = 3;
    m_loopTimer->stop();
    // Otherwise an outcome of the homing could still be reported to a page that is closing.
    ExecuteReturnHome()->setObject(nullptr);
    // The stop goes before the heaters-off because it empties the board's buffer, and the other
    // order could lose the command.
    m_serial->serialCheckCode(QStringLiteral("M112"));
    m_serial->stopTolvaneHeating();
    // Only schedules the deletion, so the two calls below may still use the page.
    close();
    printAdjustReset();
    m_serial->setPoweroffCancelPrint();
}

void BuildPrint::slot_printAbort()
{
    qCritical() << kBuildprintTrace << "slot_printAbort";
    m_serial->slo_printingQuit();
}

// The streamer has quit. Stops the board, switches the heaters off, lifts the head, moves it aside
// and lets checkMove close the page once it rests.
void BuildPrint::slot_printQuit()
{
    qCritical() << kBuildprintTrace << "slot_printQuit";
    printState = 3;
    m_serial->serialCheckCode(QStringLiteral("M112"));
    m_serial->stopTolvaneHeating();
    // Asked after the stop, so the lift starts from where the head was halted.
    const std::optional<double> z = askZ();
    m_serial->serialSendCode(QStringLiteral("G90"));
    liftBy10(z);
    m_serial->serialSendCode(QStringLiteral("G1 X0 F2000"));
    ui->buildSetting->setEnabled(false);
    if (OneLableDialog::instOneLableDialog)
        showStatusOverlay(tr("Cancelling Build..."));
    ui->play_pause->setEnabled(false);
    ui->stop->setEnabled(false);
    QPointer<BuildPrint> self(this);
    QCoreApplication::processEvents();
    if (!self)
        return;
    // The delay lets the moves begin; a poll made too early could take the board for being at rest
    // already.
    QTimer::singleShot(timings().printPageQuitMoveDelayMs, this, SLOT(checkMove()));
}

// The job ran to its end. No "M112" is sent here, unlike after a quit, since that would throw away
// moves still waiting in the board's buffer.
void BuildPrint::slot_printOver()
{
    qCritical() << kBuildprintTrace << "slot_printOver";
    printState = 3;
    boundStopWait();
    m_serial->stopTolvaneHeating();
    const std::optional<double> z = askZ();
    m_serial->serialSendCode(QStringLiteral("G90"));
    liftBy10(z);
    m_serial->serialSendCode(QStringLiteral("G1 X0 Y0 F2000"));
    checkPrintOverMove();
    printAdjustReset();
    m_serial->setPoweroffCancelPrint();
}

void BuildPrint::checkPrintOverMove()
{
    const QString reply = m_serial->serialCheckCode(QStringLiteral("M121"));
    if (m_serial->boardAnswering() && !boardreply::motionEnded(reply)) {
        QTimer::singleShot(timings().printPageMotionPollMs, this, SLOT(checkPrintOverMove()));
        return;
    }
    // stopNotAtRest has already closed the page, so a late rest must not announce a completed
    // build.
    if (m_stopAtRest)
        return;
    m_stopAtRest = true;
    playTune(1);
    qCritical() << kBuildprintTrace << "checkPrintOverMove" << "buildTime=" << getPrintBuildTime();
    m_serial->serialCheckCode(QStringLiteral("G90"));
    // Makes the present position X0 Y0, so the following "Y180" is measured from here.
    m_serial->serialSendCode(QStringLiteral("G92 X0 Y0 A0"));
    m_serial->serialSendCode(QStringLiteral("G1 Y180 F3000"));
    QTimer::singleShot(timings().printPageCloseWaitMs, this, [this] {
        OneButtonDialog::instOneButtonDialog =
            new OneButtonDialog(tr("Build Completed"), tr("Build completed!"), QString(), nullptr);
        OneButtonDialog::instOneButtonDialog->show();
        QPointer<BuildPrint> self(this);
        QCoreApplication::processEvents();
        if (self)
            close();
    });
}

// Starts the time limit for coming to rest. Both printStop and slot_printOver call it, and the
// first call counts; a later one does not extend the limit.
void BuildPrint::boundStopWait()
{
    if (m_stopWaitBounded)
        return;
    m_stopWaitBounded = true;
    QTimer::singleShot(timings().printPageStopRestLimitMs, this, &BuildPrint::stopNotAtRest);
}

// The time limit has run out. Does nothing if the job came to rest in time.
void BuildPrint::stopNotAtRest()
{
    if (printState != 3 || m_stopAtRest)
        return;
    qCritical() << kBuildprintTrace << "stopNotAtRest" << "the board has not come to rest: the page closes";
    // Whatever comes of the moves, nothing of the page waits for them now.
    m_stopAtRest = true;
    m_loopTimer->stop();
    showMessage(QString(), tr("The printer did not\nfinish stopping.\nPlease check the printer."));
    // Started before close(), while this page is still registered; it is passed along so that the
    // watch does not take it for a new print.
    keepHeatersOff(m_serial, this);
    close();
}

// Stops the board first and informs the user second. The full abort follows through printStop,
// which picks the way that fits the state of the job.
void BuildPrint::overTemperatureStop(int nozzle)
{
    qCritical() << kBuildprintTrace << "overTemperatureStop" << nozzle;
    m_loopTimer->stop();
    // The board stops now. While a job streams, the streamer does it right
    // after its line in flight, so that nothing of the job follows the stop;
    // otherwise the page does.
    if (getPrinterFileSendStatus()) {
        m_serial->slo_printingEmergencyStop();
    } else {
        m_serial->serialCheckCode(QStringLiteral("M112"));
        m_serial->stopTolvaneHeating();
    }
    playTune(0);
    showMessage(QString(), tr("Abnormally print.\nPlease check the extruder."));
    // An open question would block the abort below.
    if (TwoButtonDialog* question = TwoButtonDialog::instTwoButtonDialog) {
        // Cleared here at once, because printStop returns without doing anything while a question
        // is registered.
        TwoButtonDialog::instTwoButtonDialog = nullptr;
        question->close();
    }
    repaint();
    update();
    QPointer<BuildPrint> self(this);
    QCoreApplication::processEvents();
    if (self)
        printStop();
}

// Puts the speed back to 100 percent for the next job and clears the saved print time. The Z
// offset is read from the link and written back unchanged, so the user's adjustment survives the
// job.
void BuildPrint::printAdjustReset()

{
    qCritical() << kBuildprintTrace << "printAdjustReset";
    PrintingAdjust adjust;
    m_serial->getPrintingAdjust(adjust);
    adjust.printSpeed = 100;
    m_serial->setPrintingAdjust(adjust);
    Config* config = getConfigFile()->configFile();
    config->setPrintDetail(m_buildFileNozzleTemp, m_buildFilePlatformTemp, 100, adjust.zOffset);
    config->setPowerOffResumePrintTime(0);
}

void BuildPrint::on_buildSetting_pressed()
{
    qCritical() << kBuildprintTrace << "on_buildSetting_pressed";
    // Shares a click guard with other pages, so a press during its hold is dropped.
    if (!PageFrame::takeClickGuard())
        return;
    // The window was created with the page and is only brought to the front here; the destructor
    // closes it.
    if (BuildSetting::instBuildSetting) {
        BuildSetting::instBuildSetting->show();
        BuildSetting::instBuildSetting->raise();
    }
}

// Reuses the dialog that is already there, which keeps its old title: the title given counts only
// for a new one. It uses show() and not exec(), so the caller goes on at once.
void BuildPrint::showMessage(const QString& title, const QString& text)
{
    if (OneButtonDialog::instOneButtonDialog) {
        OneButtonDialog::instOneButtonDialog->setLabelText(text);
    } else {
        OneButtonDialog::instOneButtonDialog = new OneButtonDialog(title, text, QString(), nullptr);
    }
    OneButtonDialog::instOneButtonDialog->show();
}
