/*
 * Runs the nozzle and bed heaters as two Panels that go through the same methods and differ in the
 * nozzle flag. A tap on Start goes through startClicked to heat, which sends the set-point, arms
 * the panel's single-shot timer and switches the view; Cancel and the timer lead back through heat
 * to the idle view. Meanwhile showExtruderOrPlatformTemp re-arms itself to refresh the running
 * panels and to resend a target the board has lost. Whether a panel runs is read from its
 * checkable Start button.
 */
#include "UI/preheat.h"
#include "UI/iconpath.h"
#include "ui_preheat.h"

#include "Execute/executegetserialobject.h"
#include "Execute/onetimesclicked.h"
#include "UI/buildprint.h"
#include "UI/holdstepper.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"

#include <QDebug>
#include <QTimer>

namespace {

const char* const kPreheatTrace = "UI/preheat";
// Refreshes with a target of 0 before a running panel sends its target again:
// the status poll may not have read a fresh one yet.
constexpr int kTargetLostTicks = 3;
const QString kDegrees = QStringLiteral("℃");

HoldStepper::Settings stepperSettings(const char* labelName, int maximum)
{
    HoldStepper::Settings s;
    // The set-point stays clear of 0, which means off when sent and a lost target when read back.
    s.minimum = 20;
    s.maximum = maximum;
    s.step = 1;
    s.bigStep = 10;
    s.bigStepFromTick = 30;
    s.clickSteps = true;
    s.suffix = kDegrees;
    s.normalStyle = QStringLiteral("#%1{font:14px;color:#222222;border:0px;}").arg(QLatin1String(labelName));
    s.changedStyle = QStringLiteral("#%1{font:14px;color:#C2172D;border:0px;}").arg(QLatin1String(labelName));
    return s;
}

}  // namespace

Preheat* Preheat::instPreheat = nullptr;
// Being static, the set-points keep their values after the dialog is deleted.
int Preheat::extruderSetTemp = 200;
int Preheat::platformSetTemp = 60;

Preheat::Preheat(int extruderTemp, int platformTemp, QWidget* parent)
    : QDialog(parent), ui(new Ui_Preheat), serialObject(nullptr)
{
    qCritical() << kPreheatTrace << "Preheat";
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, true);
    PageFrame::followBackLook(ui->back);

    serialObject = ExecuteGetSerialObject()->serial();
    if (serialObject)
        serialObject->serialSendCode(QStringLiteral("M18"));

    m_extruder = makePanel(true, extruderTemp);
    m_platform = makePanel(false, platformTemp);
    connect(m_extruder.offTimer, SIGNAL(timeout()), this, SLOT(slot_timerOutExtruder()));
    connect(m_platform.offTimer, SIGNAL(timeout()), this, SLOT(slot_timerOutPlatform()));
    // This first call starts the refresh chain; each run arms the next.
    showExtruderOrPlatformTemp();
}

Preheat::~Preheat()
{
    qCritical() << kPreheatTrace << "~Preheat";
    m_extruder.offTimer->stop();
    m_platform.offTimer->stop();
    if (instPreheat == this)
        instPreheat = nullptr;
    delete ui;
}

Preheat::Panel Preheat::makePanel(bool nozzle, int setTemp)
{
    Panel p;
    p.nozzle = nozzle;
    p.start = nozzle ? ui->nozzleStart : ui->plateStart;
    p.minus = nozzle ? ui->extruderTempMinus : ui->platformTempMinus;
    p.plus = nozzle ? ui->extruderTempPlus : ui->platformTempPlus;
    p.value = nozzle ? ui->extruderTemperature : ui->platformTemperature;
    p.current = nozzle ? ui->showCurrentExtruder : ui->showCurrentPlatform;
    p.target = nozzle ? ui->showTargetExtruder : ui->showTargetPlatform;
    p.bar = nozzle ? ui->extruderProgressBar : ui->platformProgressBar;
    p.stepper = new HoldStepper(p.minus, p.plus, p.value,
                                nozzle ? stepperSettings("extruderTemperature", 260)
                                       : stepperSettings("platformTemperature", 110),
                                this);
    // The reference names a static member, so the lambda may use it after makePanel has returned.
    // It must not capture p, which is copied out to the caller.
    int& stored = nozzle ? extruderSetTemp : platformSetTemp;
    connect(p.stepper, &HoldStepper::valueChanged, this, [&stored](int value) { stored = value; });
    p.stepper->reset(setTemp);
    p.offTimer = new QTimer(this);
    p.offTimer->setSingleShot(true);
    p.bar->setValue(p.stepper->value());
    showState(p, false);
    return p;
}

// A temp of 0 switches the heater off. Without a serial object nothing is sent, though the panel
// still changes its view.
void Preheat::sendTarget(const Panel& panel, int temp)
{
    if (!serialObject)
        return;
    if (panel.nozzle)
        serialObject->Heating(temp);
    else
        serialObject->HeatingPlatform(temp);
}

int Preheat::currentTemp(const Panel& panel) const
{
    MainWindow* main = MainWindow::instMainWindow;
    if (!main)
        return 0;
    return panel.nozzle ? main->getCurrentExtruderTemp() : main->getCurrentPlatformTemp();
}

void Preheat::showState(Panel& panel, bool heating)
{
    panel.current->setVisible(heating);
    panel.target->setVisible(heating);
    panel.bar->setVisible(heating);
    panel.value->setVisible(!heating);
    panel.minus->setVisible(!heating);
    panel.plus->setVisible(!heating);
}

// Going idle sends nothing: the caller sends the 0 itself, or leaves it out as autoOff does when a
// print runs.
void Preheat::heat(Panel& panel, bool on)
{
    const int setTemp = panel.stepper->value();
    if (on) {
        sendTarget(panel, setTemp);
        panel.start->setText(tr("Cancel"));
        // The bar runs from 0 to the set-point: with 200 set and 50 measured it stands at a
        // quarter.
        panel.bar->setRange(0, setTemp);
        panel.offTimer->start(timings().preheatAutoOffMs);
        const int current = currentTemp(panel);
        panel.current->setText(QString::number(current));
        panel.bar->setValue(current);
        panel.target->setText(QLatin1Char('/') + panel.value->text());
        panel.stepper->markReference();
    } else {
        panel.start->setText(tr("Start"));
        panel.bar->setValue(setTemp);
        panel.offTimer->stop();
    }
    // A new run starts counting lost targets from zero again.
    panel.targetLostTicks = 0;
    showState(panel, on);
}

void Preheat::startClicked(Panel& panel, const char* slotName)
{
    if (OneTimesClicked()->isHasClicked()) {
        // The tap is refused: the button keeps the state it had before it.
        panel.start->setChecked(!panel.start->isChecked());
        return;
    }
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    // The button has already toggled when its clicked signal arrives, so checked is the state the
    // user wants.
    const bool checked = panel.start->isChecked();
    qCritical() << kPreheatTrace << slotName << (panel.nozzle ? "ui->nozzleStart->isChecked()" : "ui->plateStart->isChecked()")
                << checked;
    if (!checked)
        sendTarget(panel, 0);
    heat(panel, checked);
}

void Preheat::on_nozzleStart_clicked()
{
    startClicked(m_extruder, "on_nozzleStart_clicked");
}

void Preheat::on_plateStart_clicked()
{
    startClicked(m_platform, "on_plateStart_clicked");
}

void Preheat::autoOff(Panel& panel, const char* slotName)
{
    qCritical() << kPreheatTrace << slotName;
    // setChecked does not emit clicked, so startClicked is not run by this.
    panel.start->setChecked(false);
    // A print started meanwhile owns the heaters: only the panel goes idle.
    if (BuildPrint::instBuildPrint)
        qCritical() << kPreheatTrace << slotName << "a print runs, heater left to it";
    else
        sendTarget(panel, 0);
    heat(panel, false);
}

void Preheat::slot_timerOutExtruder()
{
    autoOff(m_extruder, "slot_timerOutExtruder");
}

void Preheat::slot_timerOutPlatform()
{
    autoOff(m_platform, "slot_timerOutPlatform");
}

void Preheat::showExtruderOrPlatformTemp()
{
    for (Panel* panel : {&m_extruder, &m_platform}) {
        // An idle panel is skipped: its bar shows the set-point, and a target of 0 is expected
        // there.
        if (!panel->start->isChecked())
            continue;
        const int temp = currentTemp(*panel);
        panel->current->setText(QString::number(temp));
        panel->bar->setValue(temp);
        resendLostTarget(*panel);
    }
    // The timer is armed even when both panels are idle, so a later Start finds the refresh
    // running. It is dropped when the dialog is deleted.
    QTimer::singleShot(timings().preheatRefreshMs, this, SLOT(showExtruderOrPlatformTemp()));
}

void Preheat::resendLostTarget(Panel& panel)
{
    MainWindow* main = MainWindow::instMainWindow;
    // -1 stands for no main window; being non-zero, it clears the count just as a real target
    // does.
    const int target = !main ? -1 : panel.nozzle ? main->getTargetExtruderTemp() : main->getTargetPlatformTemp();
    // A print started meanwhile owns the heaters (it switches them off before
    // it heats); so does a board that is not answering, until it answers.
    if (target != 0 || BuildPrint::instBuildPrint || !serialObject || !serialObject->boardAnswering()) {
        panel.targetLostTicks = 0;
        return;
    }
    // The count must reach 3 without a break: the first two zeros return here, the third sends the
    // set-point and starts the count over.
    if (++panel.targetLostTicks < kTargetLostTicks)
        return;
    panel.targetLostTicks = 0;
    qCritical() << kPreheatTrace << "resendLostTarget" << (panel.nozzle ? "nozzle" : "bed")
                << "the board's target is 0, sent again:" << panel.stepper->value();
    sendTarget(panel, panel.stepper->value());
}

void Preheat::on_back_clicked()
{
    qCritical() << kPreheatTrace << "on_back_clicked";
    if (!PageFrame::takeClickGuard())
        return;
    // Both heaters are switched off, whichever panels were running.
    if (serialObject) {
        serialObject->HeatingPlatform(0);
        serialObject->Heating(0);
    }
    close();
}
