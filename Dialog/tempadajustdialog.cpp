/*
 * Changes a bed temperature while a button is held and hands it over only on confirmation. A press
 * sets the direction and starts the repeat timer, a tick moves the value one step within its
 * limits and rewrites the label, and the release stops the timer. OK sends the final value as one
 * command, while cancel sends nothing. A press shorter than one timer interval leaves the value as
 * it was.
 */
#include "Dialog/tempadajustdialog.h"
#include "UI/iconpath.h"
#include "ui_tempbuttondialog.h"

#include "Dialog/screenbackdrop.h"
#include "UI/pageframe.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"

#include <QDebug>

namespace {

const char* const kTempadajustdialogTrace = "Dialog/tempadajustdialog";

constexpr int kStartTemp = 60;
constexpr int kMinTemp = 20;
constexpr int kMaxTemp = 110;
constexpr int kSmallStep = 1;
constexpr int kBigStep = 10;
constexpr int kBigStepAfterTicks = 29;  // from the 30th tick of one hold
constexpr int kMinus = 0, kPlus = 1, kIdle = 2;

}  // namespace

TempAdjustDialog* TempAdjustDialog::instTempAdjustDialog = nullptr;

TempAdjustDialog::TempAdjustDialog(QWidget* parent)
    : QDialog(parent),
      form(new Ui_TempButtonDialog),
      platformSetTemp(kStartTemp),
      repeatCount(0),
      platformDirection(kIdle),
      platformBaseTemp(kStartTemp),
      platformValueMarked(false)
{
    qCritical() << kTempadajustdialogTrace << "TempAdjustDialog";
    form->setupUi(this);
    ScreenBackdrop::install(this);
    PageFrame::placeAt(this, 0, 0, true);
    instTempAdjustDialog = this;
    // Set once here; the press handlers call start() without an argument and so reuse this
    // interval.
    platformCountTimer.setInterval(timings().holdRepeatMs);
    connect(&platformCountTimer, &QTimer::timeout, this, &TempAdjustDialog::slotPlatformCountTimeout);
}

TempAdjustDialog::~TempAdjustDialog()
{
    qCritical() << kTempadajustdialogTrace << "~TempAdjustDialog";
    if (instTempAdjustDialog == this)
        instTempAdjustDialog = nullptr;
    delete form;
}

void TempAdjustDialog::on_btnPlateDec_pressed()
{
    platformCountTimer.start();
    // Each hold counts from zero, so it begins with small steps again.
    repeatCount = 0;
    platformDirection = kMinus;
    // Plus may have been disabled at the upper limit; moving down makes it usable again.
    form->btnPlateInc->setEnabled(true);
}

void TempAdjustDialog::on_btnPlateInc_pressed()
{
    platformCountTimer.start();
    repeatCount = 0;
    platformDirection = kPlus;
    form->btnPlateDec->setEnabled(true);
}

void TempAdjustDialog::on_btnPlateDec_released()
{
    releaseButtons();
}

void TempAdjustDialog::on_btnPlateInc_released()
{
    releaseButtons();
}

void TempAdjustDialog::releaseButtons()
{
    platformCountTimer.stop();
    platformDirection = kIdle;
    repeatCount = 0;
}

// Holding plus from 60 reaches 89 after 29 ticks, then 99 and 109; the next tick would give 119
// and is held at 110.
void TempAdjustDialog::slotPlatformCountTimeout()
{
    ++repeatCount;
    const int step = repeatCount > kBigStepAfterTicks ? kBigStep : kSmallStep;
    if (platformDirection == kMinus) {
        platformSetTemp -= step;
        // A big step can jump past the limit, so the value is clamped before it is shown or sent.
        if (platformSetTemp <= kMinTemp) {
            platformSetTemp = kMinTemp;
            form->btnPlateDec->setEnabled(false);
            platformCountTimer.stop();
        }
    } else if (platformDirection == kPlus) {
        platformSetTemp += step;
        if (platformSetTemp >= kMaxTemp) {
            platformSetTemp = kMaxTemp;
            form->btnPlateInc->setEnabled(false);
            platformCountTimer.stop();
        }
    }
    form->platformTemp->setText(QString::number(platformSetTemp) + QStringLiteral("℃"));
    platformValueStyleChange();
}

void TempAdjustDialog::platformValueStyleChange()
{
    // The value keeps the look its form gives it.
    platformValueMarked = platformSetTemp != platformBaseTemp;
}

void TempAdjustDialog::on_ok_clicked()
{
    // Logged before the guard, so a refused click leaves a trace too.
    qCritical() << kTempadajustdialogTrace << "on_ok_clicked" << platformSetTemp;
    if (!PageFrame::takeClickGuard(this))
        return;
    SerialObject* link = SerialObject::getInstance(QString(), 131);
    // Without a link no command goes out, but the prompt is still accepted.
    if (link)
        link->serialSendCode(QStringLiteral("M140 S") + QString::number(platformSetTemp));
    // The result must be set first: close() on a dialog still visible would reject it.
    accept();
    close();
}

void TempAdjustDialog::on_cancel_clicked()
{
    qCritical() << kTempadajustdialogTrace << "on_cancel_clicked";
    if (!PageFrame::takeClickGuard(this))
        return;
    reject();
    close();
}
