/*
 * Walks the nozzle round four corners as a small state machine driven by homing callbacks, a
 * polling timer and the OK button. The constructor starts a homing; checkReturnHomeDone then sends
 * the nozzle to the first corner, and checkMove polls until the board reports the motion ended.
 * From there OK starts the next move or, after the fourth corner, the closing homing. homeMode
 * tells the two homings apart (0 opening, 1 closing), pointIndex counts the corners reached, and
 * moving turns OK away while the machine travels.
 */
#include "UI/platformlevel.h"
#include "UI/iconpath.h"
#include "ui_platformlevel.h"

#include "Config/config.h"
#include "Dialog/onelabledialog.h"
#include "Execute/executegetserialobject.h"
#include "Execute/onetimesclicked.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "buzzer/buzzer.h"
#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

const char* const kPlatformlevelTrace = "UI/PlatformLevel";

constexpr buzzerPlay::TuneId kTunePrintDone = 2;
constexpr int kLastCorner = 4;
constexpr int kFinishSteps = 3;

}  // namespace

PlatformLevel* PlatformLevel::instPlatformLevel = nullptr;

PlatformLevel::PlatformLevel(QWidget* parent)
    : QDialog(parent), ui(new Ui_PlatformLevel), serialObject(nullptr), homeMode(0), pointIndex(0), moving(false)
{
    qCritical() << kPlatformlevelTrace << "PlatformLevel";
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, true);
    // The instruction's line breaks suit the English text; where a line of a
    // translation is wider than the label, the label wraps the whole text
    // instead (else a word would stand alone on a line of its own).
    {
        QLabel* label = ui->label;
        // The style sheet's font must be applied before the text is measured, or the widths would
        // belong to another font.
        label->ensurePolished();
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        const int room = label->contentsRect().width() - 2 * label->margin();
        for (const QString& line : lines)
            if (label->fontMetrics().horizontalAdvance(line.trimmed()) > room) {
                QStringList words;
                for (const QString& l : lines)
                    words << l.trimmed();
                label->setText(words.join(QLatin1Char(' ')));
                break;
            }
    }

    serialObject = ExecuteGetSerialObject()->serial();
    if (serialObject) {
        serialObject->serialCheckCode(QStringLiteral("M112"));
        serialObject->serialSendCode(QStringLiteral("M17"));
        // The stored angle is forced into 0 to 255, so 300 is sent as T255.
        const int stow = std::clamp(getConfigFile()->configFile()->getSteeringEngineOffsetAngle1(), 0, 255);
        serialObject->serialCheckCode(QStringLiteral("M142 T%1").arg(stow));
    }
    // Set before homing starts, so OK does nothing until checkMove finds the first corner reached.
    moving = true;
    ui->ok->setText(tr("Next"));
    ui->label_logo->hide();
    showWait(tr("Pre-adjusting, please wait..."));
    homeMode = 0;
    pointIndex = 0;
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(false);
}

PlatformLevel::~PlatformLevel()
{
    qCritical() << kPlatformlevelTrace << "~PlatformLevel";
    // Unregistered first, so a homing still under way cannot call back into a deleted page.
    ExecuteReturnHome()->setObject(nullptr);
    if (serialObject) {
        serialObject->serialCheckCode(QStringLiteral("M112"));
        serialObject->serialSendCode(QStringLiteral("M18"));
    }
    // The overlay was created without a parent, so deleting the page would leave it on the screen.
    if (OneLableDialog::instOneLableDialog) {
        OneLableDialog::instOneLableDialog->close();
        OneLableDialog::instOneLableDialog = nullptr;
    }
    if (MainWindow::instMainWindow) {
        MainWindow::instMainWindow->machineStatus = 0;
        MainWindow::instMainWindow->moveMode = 0;
    }
    if (instPlatformLevel == this)
        instPlatformLevel = nullptr;
    delete ui;
}

void PlatformLevel::showWait(const QString& text)
{
    if (OneLableDialog::instOneLableDialog)
        return;
    // Back stays within reach: a move or homing that never ends may be left.
    OneLableDialog* overlay = new OneLableDialog(text, nullptr);
    overlay->leaveBottomBar();
    overlay->show();
}

void PlatformLevel::moveToCorner(const char* move)
{
    if (!serialObject)
        return;
    // The nozzle rises to Z 10 before it travels, so it does not drag across the bed, and comes
    // down to Z 0 over the corner.
    serialObject->serialSendCode(QStringLiteral("G1 Z10 F300"));
    serialObject->serialSendCode(QString::fromLatin1(move));
    serialObject->serialSendCode(QStringLiteral("G1 Z0 F300"));
}

void PlatformLevel::checkReturnHomeDone()
{
    qCritical() << kPlatformlevelTrace << "checkReturnHomeDone" << homeMode;
    moving = false;
    if (homeMode == 0) {
        ExecuteReturnHome()->setObject(nullptr);
        if (serialObject) {
            serialObject->serialCheckCode(QStringLiteral("M112"));
            // The homed position becomes the origin and G90 selects absolute coordinates; the
            // corner positions in the G1 moves count from there.
            serialObject->serialSendCode(QStringLiteral("G92 X0 Y0 Z0 A0"));
            serialObject->serialSendCode(QStringLiteral("G90"));
        }
        moveToCorner("G1 X18 Y12 F2000");
        pointIndex = 0;
        moving = true;
        // With the page as context the pending check is dropped if the page is deleted first.
        QTimer::singleShot(timings().levelFirstMotionCheckMs, this, &PlatformLevel::checkMove);
    } else if (homeMode == 1) {
        if (serialObject) {
            serialObject->serialSendCode(QStringLiteral("G92 X0 Y0 Z0 A0"));
            serialObject->serialSendCode(QStringLiteral("G90"));
        }
        ui->label->setText(tr("Leveling completed!"));
        // processEvents may handle a close that deletes the page, and the loop must then leave
        // without touching a member.
        QPointer<PlatformLevel> self(this);
        for (int i = 0; i < kFinishSteps; ++i) {
            repaint();
            QCoreApplication::processEvents();
            if (!self)
                return;
            QThread::msleep(static_cast<unsigned long>(timings().levelFinishStepMs));
        }
        close();
    }
}

// moving stays true here, so OK is still refused after a failed homing. During the opening homing
// the text goes into the overlay, if one is up, instead of the page's own label.
void PlatformLevel::returnHomeFailed()
{
    qCritical() << kPlatformlevelTrace << "returnHomeFailed" << homeMode;
    ExecuteReturnHome()->setObject(nullptr);
    if (homeMode == 0 && OneLableDialog::instOneLableDialog) {
        // Back stays in reach below the wait.
        OneLableDialog::instOneLableDialog->setLabelText(CExecuteReturnHome::failedText());
        return;
    }
    // The closing run: the calibration is stored, Back comes back.
    ui->label->setText(CExecuteReturnHome::failedText());
    ui->widget->show();
}

void PlatformLevel::checkMove()
{
    const QString reply = serialObject ? serialObject->serialCheckCode(QStringLiteral("M121")) : QString();
    if (!boardreply::motionEnded(reply)) {
        QTimer::singleShot(timings().levelMotionCheckMs, this, &PlatformLevel::checkMove);
        return;
    }
    moving = false;
    if (pointIndex >= kLastCorner)
        return;
    // pointIndex has not been raised yet: 3 means that the nozzle has just arrived at the fourth
    // corner, where OK becomes Complete and Back is hidden.
    if (pointIndex == kLastCorner - 1) {
        ui->ok->setText(tr("Complete"));
        ui->label_logo->show();
        ui->widget->hide();
    }
    ++pointIndex;
    // The corner tune sounds whatever the buzzer setting says.
    buzzerPlay* buzzer = buzzerPlay::getInstance("pwm1");
    buzzer->start();
    buzzer->play(kTunePrintDone);
    if (OneLableDialog::instOneLableDialog) {
        OneLableDialog::instOneLableDialog->close();
        OneLableDialog::instOneLableDialog = nullptr;
    }
}

void PlatformLevel::on_ok_clicked()
{
    qCritical() << kPlatformlevelTrace << "on_ok_clicked" << pointIndex << moving;
    // Both tests come before the lock: a tap while moving takes no guard, and
    // a tap that arrives while the handler lets events run finds the lock
    // held and returns instead of blocking the GUI thread on it.
    if (moving || OneTimesClicked()->isHasClicked())
        return;
    if (!m_lock.tryLock())
        return;
    QPointer<PlatformLevel> self(this);
    OneTimesClicked()->setOneTimesClicked(ui->ok, "TOOLBUTTON_DIALOG_YES_STYLE");
    QCoreApplication::processEvents();
    // Returning on a deleted page skips the unlock, as the lock was a member and went with it.
    if (!self)
        return;
    static const char* const corners[] = {"G1 X210 Y12 F2000", "G1 X210 Y212 F2000", "G1 X18 Y212 F2000"};
    // The first corner was reached straight from the homing, so the tables start with the second:
    // at pointIndex 1 the entries at 0 are used, X210 Y12 and the text for point 2.
    if (pointIndex >= 1 && pointIndex <= 3 && !moving) {
        static const char* const texts[] = {QT_TR_NOOP("Moving to point 2.\nPlease wait..."),
                                            QT_TR_NOOP("Moving to point 3.\nPlease wait..."),
                                            QT_TR_NOOP("Moving to point 4.\nPlease wait...")};
        showWait(tr(texts[pointIndex - 1]));
        moving = true;
        moveToCorner(corners[pointIndex - 1]);
        QTimer::singleShot(timings().levelFirstMotionCheckMs, this, &PlatformLevel::checkMove);
    } else if (pointIndex == kLastCorner && !moving) {
        if (serialObject)
            serialObject->serialSendCode(QStringLiteral("G1 Z10 F300"));
        moving = true;
        // homeMode changes before the homing starts, as it decides which branch
        // checkReturnHomeDone takes. The listener is set again because the end of the opening
        // homing cleared it.
        homeMode = 1;
        ExecuteReturnHome()->setObject(this);
        ExecuteReturnHome()->returnHome(false);
        if (self)
            extruderCalibrationDone();
    }
    if (self)
        m_lock.unlock();
}

void PlatformLevel::on_back_clicked()
{
    qCritical() << kPlatformlevelTrace << "on_back_clicked";
    if (PageFrame::takeClickGuard(this))
        close();
}

void PlatformLevel::hiddenUI()
{
    qCritical() << kPlatformlevelTrace << "hiddenUI";
    ui->label->hide();
    ui->widget->hide();
    ui->ok->hide();
}

// hiddenUI also hides the label, so it is shown again once moved and given its new text.
void PlatformLevel::extruderCalibrationDone()
{
    hiddenUI();
    ui->label->move(0, 112);
    ui->label->setText(tr("Calibration is stored. Extruder is homing..."));
    ui->label->show();
}

void PlatformLevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(QColor(QStringLiteral("#e5e5e5")), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawLine(0, 0, 272, 0);
}
