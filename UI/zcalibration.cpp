/*
 * Takes the bed through a nine-point height measurement, from the heating prompt to the parked
 * head. The prompt, the wait for the bed and the homing come first; a homing that succeeds starts
 * a worker, whose ticks advance two counters, calibrationStep for the point and pointStep for the
 * stage within it. The worker reports progress and the finished heights through signals, and a
 * separate store object writes the configuration, so the result does not depend on the page
 * staying open. Closing the page stops the worker before the last board commands go out.
 */
#include "UI/zcalibration.h"
#include "UI/iconpath.h"
#include "ui_zcalibration.h"

#include "Config/config.h"
#include "Dialog/tempadajustdialog.h"
#include "Execute/executegetserialobject.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

const char* const kZcalibrationTrace = "UI/zcalibration";

// The nine probe points in the order they are visited: back row rising X,
// middle row falling X, front row rising X. The bed mesh relies on it.
const char* const kPointMoves[9] = {
    "G1 X54 Y235 F4000", "G1 X160 Y235 F4000", "G1 X245 Y235 F4000",
    "G1 X245 Y140 F4000", "G1 X160 Y140 F4000", "G1 X54 Y140 F4000",
    "G1 X54 Y40 F4000", "G1 X160 Y40 F4000", "G1 X245 Y40 F4000",
};

constexpr int kPoints = 9;
// One past the ninth point: calibrationStep is 0 before the run, 1 to 9 while that point is
// probed, and 10 for the closing moves.
constexpr int kFinishing = 10;
// The value of pointStep once a height is filed; 0, 1 and 2 are travel, descent and reading.
constexpr int kPointDone = 3;

const QString kMarkedStyle = QStringLiteral(
    "background-color:#FFFFFF;border:1px solid #C2172D;border-radius:5px;color:#C2172D;font:22px;");

// Limits a configured angle to what the servo commands are given here: 300 becomes 255 and -5
// becomes 0.
int servoAngle(int angle)
{
    return std::clamp(angle, 0, 255);
}

}  // namespace

// ---- the store ----

ZCalibrationStore* ZCalibrationStore::instance()
{
    static ZCalibrationStore store;
    return &store;
}

ZCalibrationStore::ZCalibrationStore()
{
    // The signal is emitted on the worker, so the queued connection moves the configuration write
    // to the thread the store was created on and lets the worker carry on at once.
    connect(this, &ZCalibrationStore::sig_storeCalibration, this, &ZCalibrationStore::storeCalibration,
            Qt::QueuedConnection);
}

void ZCalibrationStore::storeCalibration(QVector<float> heights)
{
    qCritical() << kZcalibrationTrace << "storeCalibration" << heights;
    // The copy below fills a fixed array of nine, so a list of any other length is dropped before
    // it could overrun the array or leave zeros in it.
    if (heights.size() != kPoints)
        return;
    std::array<float, kPoints> points{};
    std::copy(heights.begin(), heights.end(), points.begin());
    getConfigFile()->configFile()->setAutoCalibration(points, true, 0);
}

// ---- the page ----

ZCalibration* ZCalibration::instZCalibration = nullptr;

ZCalibration::ZCalibration(QWidget* parent)
    : QWidget(parent),
      calibrationStep(0),
      pointStep(0),
      currentPointButton(nullptr),
      ui(new Ui_ZCalibration),
      m_serial(ExecuteGetSerialObject()->serial()),
      m_link(m_serial, m_worker),
      steeringEngineAngle(0),
      stowAngle(0),
      m_heights{},
      m_meshSwitchBefore(false),
      m_meshSwitchedOff(false)
{
    qCritical() << kZcalibrationTrace << "ZCalibration";
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, true);
    PageFrame::followBackLook(ui->back, QStringLiteral("#000000"));

    currentPointButton = ui->showCalibrationposition_1;
    instZCalibration = this;
    // Called for its side effect: the store belongs to the thread that first asks for it. Without
    // this call the first use would be the worker's emit, and the queued write would be bound to
    // the worker thread.
    ZCalibrationStore::instance();
    connect(this, &ZCalibration::sig_showMessage, ui->showMessage, &QLabel::setText);

    if (m_serial)
        m_serial->serialCheckCode(QStringLiteral("M112"));
    Config* config = getConfigFile()->configFile();
    steeringEngineAngle = config->getSteeringEngineOffsetAngle();
    stowAngle = config->getSteeringEngineOffsetAngle1();
    // Read before startHoming switches the mesh off, since afterwards the configuration no longer
    // holds the user's choice.
    m_meshSwitchBefore = config->getAutoSwitch();

    // The prompt blocks in its own event loop, so it is started from a timer after the constructor
    // has returned. With the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(timings().zCalibrationPromptDelayMs, this, &ZCalibration::slot_tempTip);
}

ZCalibration::~ZCalibration()
{
    qCritical() << kZcalibrationTrace << "~ZCalibration";
    // Unregistered first, so that a homing still in progress has no half-destroyed page to report
    // to.
    ExecuteReturnHome()->setObject(nullptr);
    // The run ends before the closing commands, so none of it follows them.
    m_worker.stop();
    if (m_serial) {
        m_serial->serialCheckCode(QStringLiteral("M18"));
        m_serial->serialCheckCode(QStringLiteral("M112"));
        m_serial->serialSendCode(QStringLiteral("M140 S0"));
        m_serial->serialSendCode(QStringLiteral("M142 T") + QString::number(servoAngle(stowAngle)));
    }
    disconnect(this, &ZCalibration::sig_calibrationOnePoint, this, &ZCalibration::slot_updateOnePointUI);
    // Left without a new calibration: the next print uses the mesh as before.
    if (m_meshSwitchedOff && !m_calibrationStored.load() && m_meshSwitchBefore)
        getConfigFile()->configFile()->setAutoSwitch(true);
    delete ui;
    if (instZCalibration == this)
        instZCalibration = nullptr;
}

void ZCalibration::slot_tempTip()
{
    qCritical() << kZcalibrationTrace << "slot_tempTip";
    // The dialog runs a nested event loop in which the page can be deleted. The guarded pointer
    // turns null in that case, and no member may be touched after it.
    QPointer<ZCalibration> self(this);
    TempAdjustDialog* prompt = new TempAdjustDialog(nullptr);
    TempAdjustDialog::instTempAdjustDialog = prompt;
    const int answer = prompt->exec();
    if (!self)
        return;
    if (answer == QDialog::Accepted)
        slot_checkTemp();
    else
        startHoming();
}

// Polls by re-arming a single-shot timer until the bed is within one degree of its target: with a
// target of 60, 59 starts the homing and 58 waits. A target of 0 keeps waiting; without the lower
// bound of 1, a cold bed would pass at once. The timer has the page as context, so closing the
// page ends the polling.
void ZCalibration::slot_checkTemp()
{
    MainWindow* main = MainWindow::instMainWindow;
    const int current = main ? main->getCurrentPlatformTemp() : 0;
    const int target = main ? main->getTargetPlatformTemp() : 0;
    if (target >= 1 && current >= target - 1) {
        ui->showMessage->setText(tr("Calibrating, please wait..."));
        startHoming();
        return;
    }
    ui->showMessage->setText(tr("Heating, please wait...!") + QString::number(current) + QStringLiteral("/")
                             + QString::number(target) + QStringLiteral("℃"));
    QTimer::singleShot(timings().zCalibrationHeatCheckMs, this, &ZCalibration::slot_checkTemp);
}

void ZCalibration::startHoming()
{
    qCritical() << kZcalibrationTrace << "startHoming";
    getConfigFile()->configFile()->setAutoSwitch(false);
    // Tells the destructor that there is a switch to put back; a page closed at the prompt leaves
    // the configuration alone.
    m_meshSwitchedOff = true;
    connect(this, &ZCalibration::sig_calibrationOnePoint, this, &ZCalibration::slot_updateOnePointUI,
            Qt::UniqueConnection);
    // The listener is registered before the homing starts, so its outcome finds the page.
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(false);
}

// Continues after a successful homing: the position reached becomes the origin and absolute
// positioning is selected, which the fixed coordinates of the nine moves depend on.
void ZCalibration::checkReturnHomeDone()
{
    qCritical() << kZcalibrationTrace << "checkReturnHomeDone";
    if (!m_serial)
        return;
    m_serial->serialCheckCode(QStringLiteral("M112"));
    m_serial->serialSendCode(QStringLiteral("G92 X0 Y0 Z0 A0 B0"));
    m_serial->serialSendCode(QStringLiteral("G90"));
    m_serial->serialCheckCode(QStringLiteral("M17"));
    // Only the first homing starts a run; a repeated report stops here instead of starting the
    // worker again in mid-run.
    if (calibrationStep != 0)
        return;
    // The head is raised before the probe is deployed.
    m_serial->serialSendCode(QStringLiteral("G1 Z20 F300"));
    steeringEngineMove(steeringEngineAngle);
    // Set before the worker starts, because its first tick already reads it; a tick that saw 0
    // would do nothing.
    calibrationStep = 1;
    // The worker announces only the points after the first, so the first marker is lit here.
    emit sig_calibrationOnePoint(currentPointButton);
    if (!m_worker.start([this] { return performAutoCalibrationProcess(); }, timings().zCalibrationTickMs))
        qCritical() << "UI/ZCalibration" << "checkReturnHomeDone" << "creare pthread error.";
}

// The worker has not been started at this point, so the page merely shows the failure; the mesh
// switch is restored when the page closes.
void ZCalibration::returnHomeFailed()
{
    qCritical() << kZcalibrationTrace << "returnHomeFailed";
    ExecuteReturnHome()->setObject(nullptr);
    ui->showMessage->setText(CExecuteReturnHome::failedText());
}

void ZCalibration::steeringEngineMove(int angle)
{
    if (m_serial)
        m_serial->serialSendCode(QStringLiteral("M141 T") + QString::number(servoAngle(angle)));
}

// Each tick does one small piece and returns, so a stop request never has to wait for a whole
// point. Points 1 to 9 use kPointMoves[calibrationStep - 1]; step 10 sends the closing moves and
// ends the run with -1.
int ZCalibration::performAutoCalibrationProcess()
{
    if (calibrationStep >= 1 && calibrationStep <= kPoints) {
        if (onePointProcess(QString::fromLatin1(kPointMoves[calibrationStep - 1])) != kPointDone)
            return 0;
        if (calibrationStep < kPoints) {
            qDebug() << kZcalibrationTrace << QStringLiteral("Point%1").arg(calibrationStep + 1);
            QToolButton* const markers[kPoints] = {
                ui->showCalibrationposition_1, ui->showCalibrationposition_2, ui->showCalibrationposition_3,
                ui->showCalibrationposition_4, ui->showCalibrationposition_5, ui->showCalibrationposition_6,
                ui->showCalibrationposition_7, ui->showCalibrationposition_8, ui->showCalibrationposition_9,
            };
            // Indexed before the increment, so it already names the next point: when point 3 is
            // done, markers[3] is showCalibrationposition_4.
            currentPointButton = markers[calibrationStep];
            emit sig_calibrationOnePoint(currentPointButton);
            ++calibrationStep;
            // Without this reset onePointProcess would still report the point as done, and the
            // next one would be passed over without a measurement.
            pointStep = 0;
        } else {
            qDebug() << kZcalibrationTrace << "Completed!";
            emit sig_showMessage(tr("Completed!"));
            calibrationStep = kFinishing;
            pointStep = 0;
            // Set before the signal, so that a page closing right after does not restore the old
            // switch over the new result.
            m_calibrationStored = true;
            // The nine heights, the mesh switch and the Z offset 0 in one write.
            emit ZCalibrationStore::instance()->sig_storeCalibration(
                QVector<float>(m_heights.begin(), m_heights.end()));
        }
        return 0;
    }
    if (calibrationStep == kFinishing) {
        if (!m_link.send(QStringLiteral("G1 Z5 F400")))
            return -1;
        // The whole adjustment record is read, changed in one field and written back, which keeps
        // its other values.
        PrintingAdjust adjust;
        m_serial->getPrintingAdjust(adjust);
        adjust.zOffset = 0;
        m_serial->setPrintingAdjust(adjust);
        // Each command goes out only if the one before it was sent: stow the probe, travel to X0
        // Y0, then lower to Z0. The run ends here whether or not they succeed.
        if (m_link.send(QStringLiteral("M142 T") + QString::number(servoAngle(stowAngle))))
            if (m_link.send(QStringLiteral("G1 X0 Y0 F2000")))
                m_link.send(QStringLiteral("G1 Z0 F300"));
        return -1;
    }
    return 0;
}

// Advances at most one stage per call, and only when its commands succeeded; otherwise pointStep
// stays and the next tick repeats the stage.
int ZCalibration::onePointProcess(QString moveCommand)
{
    switch (pointStep) {
    case 0:
        // Raised to Z20 before the sideways travel, so the deployed probe is clear of the bed. If
        // the travel command fails, the next tick sends both again.
        if (m_link.send(QStringLiteral("G1 Z20 F300")) && m_link.send(moveCommand))
            pointStep = 1;
        break;
    case 1:
        // The descent waits for the travel to end, so the probe comes down at the intended X and
        // Y.
        if (!returnMotorMoveStatus() && m_link.send(QStringLiteral("G1 Z0 F200")))
            pointStep = 2;
        break;
    case 2:
        if (!returnMotorMoveStatus()) {
            QString reply;
            // The position is asked for only after the descent has ended, as an earlier answer
            // would give a height from mid-move.
            if (!m_link.ask(QStringLiteral("M114"), &reply))
                break;
            float height = 0.0f;
            // A reply without a height files nothing: the point is asked again.
            if (!boardreply::zPosition(reply, &height)) {
                qDebug() << kZcalibrationTrace << "point: " << reply << "no height, asked again";
                break;
            }
            qDebug() << kZcalibrationTrace << "point: " << reply << "Z: " << height;
            setAutoPoint(moveCommand, height);
            pointStep = kPointDone;
        }
        break;
    default:
        break;
    }
    return pointStep;
}

// Once the motion has ended this also sends a command to the board, so it is more than a query;
// the callers therefore act on a false result in the same tick.
bool ZCalibration::returnMotorMoveStatus()
{
    if (!m_link.motionEnded())
        return true;
    m_link.ask(QStringLiteral("M112"));
    return false;
}

// Nothing here resets a style, so the markers of earlier points stay lit and show the progress.
void ZCalibration::slot_updateOnePointUI(QToolButton* marker)
{
    if (marker)
        marker->setStyleSheet(kMarkedStyle);
}

void ZCalibration::on_back_clicked()
{
    qCritical() << kZcalibrationTrace << "on_back_clicked";
    close();
}

// Finds the point by comparing the whole command text, so callers must pass the string from
// kPointMoves unchanged. "G1 X245 Y140 F4000" matches index 3 and is filed as the fourth height.
bool ZCalibration::setAutoPoint(QString position, float height)
{
    qCritical() << kZcalibrationTrace << "setAutoPoint" << position << height;
    for (int i = 0; i < kPoints; ++i) {
        if (position == QLatin1String(kPointMoves[i])) {
            m_heights[static_cast<std::size_t>(i)] = height;
            return true;
        }
    }
    return false;
}
