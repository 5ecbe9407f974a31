/*
 * Sets the two angles of the probe servo and sends them to the board, M141 T for down and M142 T
 * for up. The constructor reads both from the configuration, lowers the probe, puts up a wait
 * dialog and starts homing with this page as the listener. The run reports back through
 * checkReturnHomeDone or returnHomeFailed, and both unregister the page. Each Start button sends
 * its own angle but saves the pair. The destructor unregisters again, closes the wait dialog and
 * raises the probe.
 */
#include "UI/steeringenginedebug.h"
#include "UI/iconpath.h"
#include "ui_steeringenginedebug.h"

#include "Config/config.h"
#include "Dialog/onelabledialog.h"
#include "Execute/executegetserialobject.h"
#include "UI/holdstepper.h"
#include "UI/pageframe.h"
#include "serial/SerialObject.h"

#include <QDebug>

#include <algorithm>

namespace {

const char* const kSteeringenginedebugTrace = "UI/steeringenginedebug";

constexpr int kMinAngle = 0;
constexpr int kMaxAngle = 255;
const QString kDegrees = QStringLiteral("°");

// Limits an angle to what the servo commands may carry: 300 becomes 255, -5 becomes 0 and 138
// passes unchanged.
int servoAngle(int angle)
{
    return std::clamp(angle, kMinAngle, kMaxAngle);
}

QString shown(int angle)
{
    return QString::number(angle) + kDegrees;
}

// Both rows share the limits and the step of 1; they differ in the label styles alone.
HoldStepper::Settings angleSettings(const QString& normalStyle, const QString& changedStyle)
{
    HoldStepper::Settings s;
    s.minimum = kMinAngle;
    s.maximum = kMaxAngle;
    s.step = 1;
    s.clickSteps = true;
    s.suffix = kDegrees;
    s.normalStyle = normalStyle;
    s.changedStyle = changedStyle;
    return s;
}

}  // namespace

SteeringEngineDebug* SteeringEngineDebug::instSteeringEngineDebug = nullptr;
// Static, so the value outlives the page; the constructor replaces it with the stored angle after
// limiting that.
int SteeringEngineDebug::angle = 138;

SteeringEngineDebug::SteeringEngineDebug(QWidget* parent)
    : QWidget(parent), ui(new Ui_SteeringEngineDebug), m_downward(nullptr), m_upward(nullptr), upAngle(0),
      sentAngle(0), serialObject(nullptr)
{
    qCritical() << kSteeringenginedebugTrace << "SteeringEngineDebug";
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, true);
    move(0, 30);
    instSteeringEngineDebug = this;

    Config* config = getConfigFile()->configFile();
    // The raw number is kept apart from the limited one because the label shows it: with 300
    // stored, angle and sentAngle become 255 while the label reads 300°.
    const int storedDown = config->getSteeringEngineOffsetAngle();
    upAngle = config->getSteeringEngineOffsetAngle1();

    // The downward angle is clamped at once (the button at a limit is
    // disabled); that is the angle sent below, so the label starts dark.
    angle = servoAngle(storedDown);
    sentAngle = angle;
    m_downward = new HoldStepper(ui->angleMinus, ui->anglePlus, ui->angle,
                                 angleSettings(QStringLiteral("#angle{font:14px;color:#222222;border:0px;}"),
                                               QStringLiteral("#angle{font:14px;color:#C2172D;border:0px;}")),
                                 this);
    m_downward->reset(angle);
    connect(m_downward, &HoldStepper::valueChanged, this, [](int value) { angle = value; });

    // The upward angle keeps its own label look.
    m_upward = new HoldStepper(ui->angleMinus_2, ui->anglePlus_2, ui->angle_3, angleSettings(QString(), QString()),
                               this);
    // Loaded before the signal is connected: upAngle may still be out of range, and a change
    // signalled while loading would overwrite it.
    m_upward->reset(upAngle);
    connect(m_upward, &HoldStepper::valueChanged, this, [this](int value) { upAngle = value; });

    // A hand-edited number outside the range shows as stored until it is stepped.
    ui->angle->setText(shown(storedDown));
    ui->angle_3->setText(shown(upAngle));

    serialObject = ExecuteGetSerialObject()->serial();

    // The servo gets the downward angle before homing begins; checkReturnHomeDone sends it again
    // after the parking moves.
    steeringEngineMove(angle);

    if (!OneLableDialog::instOneLableDialog) {
        OneLableDialog::instOneLableDialog = new OneLableDialog(tr("homing, please wait..."), nullptr);
        // Back stays within reach: homing that never ends may be left.
        OneLableDialog::instOneLableDialog->leaveBottomBar();
        OneLableDialog::instOneLableDialog->show();
    }

    // The listener is registered before the run starts, so that even an early result finds the
    // page.
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(false);
}

SteeringEngineDebug::~SteeringEngineDebug()
{
    qCritical() << kSteeringenginedebugTrace << "~SteeringEngineDebug";
    // A newer page may have taken the pointer, so it is cleared only while it still names this
    // one.
    if (instSteeringEngineDebug == this)
        instSteeringEngineDebug = nullptr;
    // Closed while homing: the run ends at its next poll.
    ExecuteReturnHome()->setObject(nullptr);
    if (OneLableDialog::instOneLableDialog) {
        OneLableDialog::instOneLableDialog->close();
        OneLableDialog::instOneLableDialog = nullptr;
    }
    // Raise the probe, saved or not; the servo never gets an angle out of range.
    if (serialObject)
        serialObject->serialSendCode(QStringLiteral("M142 T") + QString::number(servoAngle(upAngle)));
    delete ui;
}

// Ends the wait and parks the head. G92 names the homed position as the origin and G90 makes
// coordinates absolute, so the two moves end at Z 20 and X 115 measured from there. Z goes first,
// so that the distance exists before the sideways travel.
void SteeringEngineDebug::checkReturnHomeDone()
{
    if (OneLableDialog::instOneLableDialog) {
        OneLableDialog::instOneLableDialog->close();
        OneLableDialog::instOneLableDialog = nullptr;
    }
    qCritical() << kSteeringenginedebugTrace << "checkReturnHomeDone";
    if (serialObject) {
        serialObject->serialCheckCode(QStringLiteral("M112"));
        serialObject->serialSendCode(QStringLiteral("G92 X0 Y0 Z0"));
        serialObject->serialSendCode(QStringLiteral("G90"));
        serialObject->serialSendCode(QStringLiteral("G1 Z20 F400"));
        serialObject->serialSendCode(QStringLiteral("G1 X115 F2000"));
    }
    ExecuteReturnHome()->setObject(nullptr);
    steeringEngineMove(angle);
}

// Sends no origin and no parking move, since a failed run establishes no position to measure from.
// The wait dialog stays open and carries the failure text instead.
void SteeringEngineDebug::returnHomeFailed()
{
    qCritical() << kSteeringenginedebugTrace << "returnHomeFailed";
    ExecuteReturnHome()->setObject(nullptr);
    // Back stays in reach below the wait.
    if (OneLableDialog::instOneLableDialog)
        OneLableDialog::instOneLableDialog->setLabelText(CExecuteReturnHome::failedText());
}

// Limits the value itself, so a caller may pass any int. Without a serial object the command is
// just logged. Marking the angle as sent is left to angleValueReset.
void SteeringEngineDebug::steeringEngineMove(int value)
{
    const QString command = QStringLiteral("M141 T") + QString::number(servoAngle(value));
    if (serialObject)
        serialObject->serialSendCode(command);
    qCritical() << kSteeringenginedebugTrace << "steeringEngineMove" << command;
}

void SteeringEngineDebug::angleValueReset()
{
    sentAngle = angle;
    m_downward->markReference();
}

// Either Start button stores both angles, so an edit in the other row is saved along with the one
// being sent.
void SteeringEngineDebug::saveAngles()
{
    Config* config = getConfigFile()->configFile();
    config->setSteeringEngineOffsetAngle(angle);
    config->setSteeringEngineOffsetAngle1(upAngle);
    config->setAdjustAngleStatus(true);
}

void SteeringEngineDebug::on_angleChange_clicked()
{
    steeringEngineMove(angle);
    angleValueReset();
    saveAngles();
}

void SteeringEngineDebug::on_angleChange_2_clicked()
{
    // The limited value is written back before saving, so what is stored equals what was sent: 300
    // goes out and is stored as 255.
    upAngle = servoAngle(upAngle);
    if (serialObject)
        serialObject->serialSendCode(QStringLiteral("M142 T") + QString::number(upAngle));
    saveAngles();
}

void SteeringEngineDebug::on_back_clicked()
{
    // M112 goes out before the page closes, and so ahead of the raise that the destructor sends.
    if (serialObject)
        serialObject->serialCheckCode(QStringLiteral("M112"));
    close();
}

void SteeringEngineDebug::on_back_pressed()
{
    PageFrame::backPressedLook(ui->back);
}

void SteeringEngineDebug::on_back_released()
{
    PageFrame::backReleasedLook(ui->back, QStringLiteral("#000000"));
}
