/*
 * Shows the state of a firmware update and starts its installation. A worker thread polls the
 * update manager and reports through signals, which Qt queues to the GUI thread, so the slots
 * alone touch the widgets. Once a version is ready, findNewFirmware asks the user, or skips the
 * question with autoInstall, and stateUpgrade hands over to the manager. Closing the page has to
 * stop and join the worker before the widgets are deleted.
 */
#include "UI/update.h"
#include "UI/iconpath.h"
#include "ui_update.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/twobuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "UI/buildprint.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "UpdateManager/updatemanager.h"
#include "buzzer/buzzer.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include <chrono>
#include <memory>

namespace {

const char* const kUpdateTrace = "UI/update";
const int kCompletionTune = 2;

}  // namespace

Update* Update::instUpdate = nullptr;

// The signals are connected before the worker starts, so even its first report reaches the slots.
// instUpdate is not set here, and the destructor clears it only if it points at this page.
Update::Update(bool autoInstall, QWidget* parent)
    : QDialog(parent), ui(new Ui_Update), autoInstall(autoInstall), serial(nullptr)
{
    qCritical() << kUpdateTrace << "Update";
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, true);
    PageFrame::followBackLook(ui->back);

    ui->progressBar->hide();
    ui->progress->hide();
    ui->updateOk->hide();
    ui->labelMessage->setText(tr("Checking version \n information..."));

    serial = ExecuteGetSerialObject()->serial();
    connect(this, SIGNAL(sig_updateProgress()), this, SLOT(updateProgress()));
    connect(this, SIGNAL(sig_showProgressBar()), this, SLOT(showProgressBar()));
    connect(this, SIGNAL(sig_hideProgressBar()), this, SLOT(hideProgressBar()));
    connect(this, SIGNAL(sig_findNewFirmware()), this, SLOT(findNewFirmware()));
    connect(this, SIGNAL(sig_showMessage(QString)), this, SLOT(showMessage(QString)));
    connect(this, SIGNAL(sig_showUpdateOk()), this, SLOT(showUpdateOk()));

    // std::thread throws std::system_error when no thread can be started. The page then stays open
    // without polling, and worker stays unjoinable, which the destructor checks for.
    try {
        worker = std::thread([this] { workerLoop(); });
    } catch (const std::system_error&) {
        qCritical() << kUpdateTrace << "Update" << "-" << "create pthread error";
    }
}

Update::~Update()
{
    qCritical() << kUpdateTrace << "~Update";
    // Closing the question ends the nested exec() in findNewFirmware, which then finds its
    // QPointer null and leaves the deleted page alone.
    if (TwoButtonDialog* confirm = TwoButtonDialog::instTwoButtonDialog) {
        TwoButtonDialog::instTwoButtonDialog = nullptr;
        confirm->close();
    }
    {
        // The flag is set under the lock that the sleeping worker waits with. Otherwise the worker
        // could test it, miss the notification and sleep for the full interval while join() blocks
        // the GUI thread.
        std::lock_guard<std::mutex> lock(stopLock);
        stopRequested = true;
    }
    stopWake.notify_all();
    if (worker.joinable())
        worker.join();
    if (instUpdate == this)
        instUpdate = nullptr;
    delete ui;
}

UpdateManager* Update::manager()
{
    MainWindow* window = MainWindow::instMainWindow;
    return window ? window->updateManager : nullptr;
}

bool Update::networkUp()
{
    MainWindow* window = MainWindow::instMainWindow;
    return window && window->getNetworkConnectedStatus();
}

// wait_for returns the value of its predicate, hence the negation: with ms = 1000, a stop after
// 200 ms ends the wait at once and gives false, while an undisturbed wait gives true after the
// full second.
bool Update::sleepUnlessStopped(int ms)
{
    std::unique_lock<std::mutex> lock(stopLock);
    return !stopWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopRequested; });
}

void Update::workerLoop()
{
    UpdateManager* updates = manager();
    // A result left from an earlier check, error or latest, is reset so that the page starts with
    // a new check. Any other state is kept, so a download already under way is simply followed.
    if (updates && networkUp()) {
        update_firmware_process state = UPDATE_CHECKING;
        updates->getCurrentFirmwareUpdateProcess(state);
        if (state == UPDATE_DOWNLOAD_ERROR || state == UPDATE_LATEST) {
            updates->setCheckUpdateStatus(true);
            updates->setCurrentFirmwareUpdateProcess(UPDATE_CHECKING);
        }
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(stopLock);
            if (stopRequested)
                return;
        }
        // A negative result ends only the worker; the page stays open with the last message.
        if (updateProcess() < 0)
            return;
        if (!sleepUnlessStopped(timings().updatePagePollMs))
            return;
    }
}

int Update::updateProcess()
{
    // Returning 0 keeps the worker polling, so the page picks up the manager's state again once
    // the network is back.
    if (!networkUp()) {
        emit sig_showMessage(tr("Poor network, please\ncheck the network and\ntry again !"));
        return 0;
    }
    UpdateManager* updates = manager();
    if (!updates)
        return 0;
    update_firmware_process state = UPDATE_CHECKING;
    updates->getCurrentFirmwareUpdateProcess(state);
    qCritical() << kUpdateTrace << "updateProcess" << static_cast<int>(state);

    switch (state) {
    case UPDATE_CHECKING:
        emit sig_showMessage(tr("Checking version \n information..."));
        break;
    case UPDATE_DOWNLOAD_START:
        emit sig_showMessage(tr("Downloading..."));
        // exchange() returns the old value, so the bar is shown on the first report only. Showing
        // it again would set it back to 0%.
        if (!progressBarShown.exchange(true))
            emit sig_showProgressBar();
        break;
    case UPDATE_DOWNLOADING:
        // A page opened in the middle of a download never sees the start state, so the bar has to
        // be shown from here too.
        if (!progressBarShown.exchange(true))
            emit sig_showProgressBar();
        emit sig_updateProgress();
        break;
    case UPDATE_READY:
        if (progressBarShown.exchange(false))
            emit sig_hideProgressBar();
        // The ready state is seen again at each poll while the question is open; the flag lets it
        // through once.
        if (!newVersionPrompted.exchange(true))
            emit sig_findNewFirmware();
        break;
    case UPDATE_DOWNLOAD_ERROR:
        emit sig_showMessage(tr("Upgrade Error"));
        return -1;
    case UPDATE_UNPACKING:
    case UPDATE_INSTALLING:
        emit sig_showMessage(tr("Installing..."));
        break;
    case UPDATE_COMPLETED: {
        emit sig_showMessage(tr("Upgrade completed, \nPlease restart the machine！"));
        emit sig_showUpdateOk();
        buzzerPlay* buzzer = buzzerPlay::getInstance("pwm1");
        buzzer->start();
        for (int i = 0; i < 3; ++i) {
            // The tune plays three times with two gaps. Closing the page during a gap ends the
            // loop, so the destructor's join does not wait for the rest.
            if (i > 0 && !sleepUnlessStopped(timings().updateTuneGapMs))
                break;
            buzzer->play(kCompletionTune);
        }
        return -1;
    }
    case UPDATE_LATEST:
        emit sig_showMessage(tr("It's the latest version."));
        break;
    }
    return 0;
}

void Update::showMessage(QString text)
{
    ui->labelMessage->setText(text);
}

void Update::showUpdateOk()
{
    ui->updateOk->show();
}

void Update::updateProgress()
{
    UpdateManager* updates = manager();
    if (!updates)
        return;
    ziduredido::PackageType kind = ziduredido::PACKAGE_KERNEL;
    int percent = 0;
    // The values are read here, on the GUI thread, and not carried by the signal, so a delayed
    // signal still shows the current progress.
    updates->getCurrentPacketDownloadProgress(kind, percent);
    switch (kind) {
    case ziduredido::PACKAGE_KERNEL:
        ui->labelMessage->setText(tr("kernel downloading..."));
        break;
    case ziduredido::PACKAGE_CONTROL:
        ui->labelMessage->setText(tr("control downloading..."));
        break;
    case ziduredido::PACKAGE_LIBRARY:
        ui->labelMessage->setText(tr("library downloading..."));
        break;
    case ziduredido::PACKAGE_SOFTWARE:
        ui->labelMessage->setText(tr("software downloading..."));
        break;
    default:
        break;
    }
    ui->progress->setText(QString::number(percent) + QStringLiteral("%"));
    ui->progressBar->setValue(percent);
    QCoreApplication::processEvents();
}

void Update::showProgressBar()
{
    // Nothing is downloaded until the first report says otherwise.
    ui->progressBar->setValue(0);
    ui->progress->setText(QStringLiteral("0%"));
    ui->progressBar->show();
    ui->progress->show();
}

void Update::hideProgressBar()
{
    ui->progressBar->hide();
    ui->progress->hide();
}

void Update::findNewFirmware()
{
    ui->labelMessage->setText(tr("A new version is found."));
    if (autoInstall) {
        stateUpgrade();
        return;
    }
    if (TwoButtonDialog::instTwoButtonDialog)
        return;
    qCritical() << kUpdateTrace << "findNewFirmware";
    // exec() runs a nested event loop in which the page can be deleted. The QPointer turns null
    // then, and no member may be used before it is tested.
    QPointer<Update> self(this);
    TwoButtonDialog* confirm =
        new TwoButtonDialog(tr("Confirm"), tr("A new version is found.\n Upgrade firmware?"), tr("Yes"), tr("No"));
    TwoButtonDialog::instTwoButtonDialog = confirm;
    const int result = confirm->exec();
    // The page may have been closed meanwhile.
    if (!self)
        return;
    if (result == QDialog::Accepted)
        stateUpgrade();
    else if (result == QDialog::Rejected)
        close();
}

void Update::stateUpgrade()
{
    if (BuildPrint::instBuildPrint) {
        // The running job keeps its link and its watched heaters.
        showNewVersionNote();
        return;
    }
    UpdateManager* updates = manager();
    if (!updates)
        return;
    ui->labelMessage->setText(tr("Installing..."));
    QCoreApplication::processEvents();

    // Only once every package has been verified does the board lose its
    // link: a refused installation leaves the poll and the link running.
    SerialObject* link = serial;
    // Tells a failure before the commit, where nothing was stopped, from one after it, where link
    // and poll must be restored. The flag is shared so that it lives as long as the callback
    // holding it.
    auto committed = std::make_shared<bool>(false);
    updates->setBeforeInstallCommit([link, committed] {
        *committed = true;
        if (MainWindow* window = MainWindow::instMainWindow)
            window->cancelUpdateStatus();
        if (link)
            link->serialClose();
    });
    // A failed installation leaves the old version running: the board's
    // link and the status poll come back for it.
    if (updates->startInstallUpdatePackets() != 0 && *committed) {
        if (link)
            link->serialReopen();
        if (MainWindow* window = MainWindow::instMainWindow)
            window->resumeUpdateStatus();
    }
}

void Update::on_back_clicked()
{
    qCritical() << kUpdateTrace << "on_back_clicked";
    // Without a network the page closes in whatever state the manager is.
    if (!networkUp()) {
        close();
        return;
    }
    UpdateManager* updates = manager();
    update_firmware_process state = UPDATE_CHECKING;
    if (updates)
        updates->getCurrentFirmwareUpdateProcess(state);
    // Back is ignored from unpacking onwards, including after completion, when the page asks for a
    // restart. Without a manager the state stays at checking and the page closes.
    if (state == UPDATE_UNPACKING || state == UPDATE_INSTALLING || state == UPDATE_COMPLETED)
        return;
    close();
}

void showNewVersionNote()
{
    // A free function has no tr() of its own, so the text is looked up in the MainWindow context.
    const QString text = QCoreApplication::translate("MainWindow", "A new version is found.");
    if (OneButtonDialog* open = OneButtonDialog::instOneButtonDialog) {
        open->setLabelText(text);
        return;
    }
    OneButtonDialog* note = new OneButtonDialog(QString(), text, QString());
    note->show();
}
