/*
 * Drives the pop-up actions of a running print: light, print detail and material replacement.
 * Replacement spans several events: the button sets m_replaceMaterial and asks for a pause if
 * needed, then slotPrintPauseToHome() opens the unload page and clears the flag. Going to the
 * detail page or pressing outside the panel withdraws the request. These paths hide the pop-up
 * instead of closing it, so instBuildSetting stays valid until the destructor, which also closes
 * the detail, unload and question windows still registered in their static pointers.
 */
#include "UI/buildsetting.h"
#include "UI/iconpath.h"
#include "ui_buildsetting.h"

#include "Config/config.h"
#include "Dialog/screenbackdrop.h"
#include "Dialog/twobuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "UI/buildprint.h"
#include "UI/pageframe.h"
#include "UI/printdetail.h"
#include "UI/unloadfilament.h"
#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPointer>

namespace {

const char* const kBuildsettingTrace = "UI/buildsetting";

constexpr int kPrintPaused = 2;

}  // namespace

BuildSetting* BuildSetting::instBuildSetting = nullptr;

BuildSetting::BuildSetting(bool isGxFile, int materialUsed, QWidget* parent)
    : QWidget(parent),
      ui(new Ui_BuildSetting),
      m_serial(nullptr),
      m_isGxFile(isGxFile),
      m_materialUsed(materialUsed),
      m_replaceMaterial(false)
{
    qCritical() << kBuildsettingTrace << "BuildSetting" << isGxFile << materialUsed;
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The print page shows through where the panel is not.
    ScreenBackdrop::install(this);
    raise();
    m_serial = ExecuteGetSerialObject()->serial();
    instBuildSetting = this;
    ui->btn_light->setChecked(getConfigFile()->configFile()->getLedStatus());
    m_replaceMaterial = false;
    // The detail page is built hidden in advance, because on_btn_printDetail_clicked() shows an
    // existing page and does not create one.
    if (!PrintDetail::instPrintDetail) {
        PrintDetail::instPrintDetail = new PrintDetail(true, m_isGxFile, m_materialUsed, nullptr);
        PrintDetail::instPrintDetail->hide();
    }
}

BuildSetting::~BuildSetting()
{
    qCritical() << kBuildsettingTrace << "~BuildSetting";
    // Each shared pointer is cleared right after close(), so later code finds null instead of a
    // page that may be gone.
    if (PrintDetail::instPrintDetail) {
        PrintDetail::instPrintDetail->close();
        PrintDetail::instPrintDetail = nullptr;
    }
    if (UnloadFilament::instUnloadFilament) {
        UnloadFilament::instUnloadFilament->close();
        UnloadFilament::instUnloadFilament = nullptr;
    }
    if (TwoButtonDialog::instTwoButtonDialog) {
        TwoButtonDialog::instTwoButtonDialog->close();
        TwoButtonDialog::instTwoButtonDialog = nullptr;
    }
    m_replaceMaterial = false;
    delete ui;
    // Another pop-up may have registered itself since; its pointer must survive this destructor.
    if (instBuildSetting == this)
        instBuildSetting = nullptr;
}

void BuildSetting::on_btn_light_clicked()
{
    // The button has already toggled when the click arrives, so this is the state being asked for:
    // checked sends M145, unchecked M144.
    const bool on = ui->btn_light->isChecked();
    qCritical() << kBuildsettingTrace << "on_btn_light_clicked" << on;
    // The button flips back when the board did not take the command.
    if (!m_serial || !boardreply::commandTaken(m_serial->serialCheckCode(on ? QStringLiteral("M145")
                                                                             : QStringLiteral("M144")))) {
        ui->btn_light->setChecked(!on);
        return;
    }
    // Saved after the board took the command, since the next pop-up sets its button from this
    // value.
    getConfigFile()->configFile()->setLedStatus(on);
}

void BuildSetting::on_btn_printDetail_clicked()
{
    qCritical() << kBuildsettingTrace << "on_btn_printDetail_clicked";
    if (!PageFrame::takeClickGuard(this))
        return;
    if (PrintDetail::instPrintDetail) {
        PrintDetail::instPrintDetail->show();
        PrintDetail::instPrintDetail->raise();
    }
    hide();
    // Drops a pending replacement, so a pause that comes to rest later does not open the unload
    // page over the detail page.
    m_replaceMaterial = false;
}

void BuildSetting::on_btn_replaceMaterial_clicked()
{
    qCritical() << kBuildsettingTrace << "on_btn_replaceMaterial_clicked";
    m_replaceMaterial = true;
    BuildPrint* page = BuildPrint::instBuildPrint;
    if (page && page->getPrintState() == kPrintPaused) {
        // A pause still under way keeps the request: the page's report that
        // the pause has come to rest opens the unload page.
        if (page->pauseAtRest())
            slotPrintPauseToHome();
        return;
    }
    // exec() runs a nested event loop in which this pop-up can be deleted. The guarded pointer is
    // then null, and no member may be touched afterwards.
    QPointer<BuildSetting> self(this);
    TwoButtonDialog* question =
        new TwoButtonDialog(tr("Pause print job"), tr("Pause print job?"), QString(), QString(), nullptr);
    TwoButtonDialog::instTwoButtonDialog = question;
    const int answer = question->exec();
    if (!self || answer != 1)
        return;
    // Pause only a print page that is still there after the question.
    if (BuildPrint* still = BuildPrint::instBuildPrint)
        still->printPause();
}

void BuildSetting::slotPrintPauseToHome()
{
    qCritical() << kBuildsettingTrace << "slotPrintPauseToHome" << m_replaceMaterial;
    // With no request pending, or with an unload page already registered, a report of the pause
    // changes nothing, so repeated reports open one page.
    if (!m_replaceMaterial || UnloadFilament::instUnloadFilament)
        return;
    UnloadFilament::instUnloadFilament = new UnloadFilament(true, nullptr);
    UnloadFilament::instUnloadFilament->show();
    m_replaceMaterial = false;
    hide();
}

void BuildSetting::mousePressEvent(QMouseEvent* event)
{
    if (!ui->widget_btn->geometry().contains(event->pos())) {
        // Hiding this way also withdraws the replacement request.
        m_replaceMaterial = false;
        hide();
    }
}
