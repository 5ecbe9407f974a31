/*
 * Drives the firmware update cycle from one background thread and from callbacks that the update
 * client makes. The loop in checkLoop starts a check when its flag is set; a reply then goes
 * through checkCB to the download, the checksum pass and finally a new process state. checkUpdate
 * has to fill checkParam before the thread is started, because the loop reads it without a lock.
 * Process state, download progress and the check flag have separate mutexes, so values read one
 * after another may belong to different moments.
 */
#include "UpdateManager/updatemanager.h"

#include "tools/buildinfo.h"
#include "tools/devicepaths.h"
#include "tools/timings.h"

#include <QDebug>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <sys/stat.h>

namespace {

// Indexed by package type, so the order must follow PACKAGE_KERNEL to PACKAGE_SOFTWARE. The words
// are also directory names under the program root.
const char* const kKindWords[] = {"kernel", "control", "library", "software"};

}  // namespace

std::string UpdateManager::programRoot()
{
    return DevicePaths::path(std::string("/opt/PROGRAM/"));
}

std::string UpdateManager::kindDirectory(int type)
{
    // An unknown type gives an empty string instead of reading past the table, so test the result
    // before appending a file name to it.
    if (type < ziduredido::PACKAGE_KERNEL || type > ziduredido::PACKAGE_SOFTWARE)
        return std::string();
    return programRoot() + kKindWords[type] + "/";
}

UpdateManager::UpdateManager()
    : QObject(nullptr), updateServer(timings().updateServiceTimeoutS, false)
{
    qCritical() << "UpdateManager/UpdateManager" << "UpdateManager" << "update server url: test-env = false";
    updateServer.setErrorCB([this](int code, const std::string& message) { errorOccured(code, message); });

    // The tree holds installers that run as root: writable by the owner only.
    std::vector<std::string> dirs = {programRoot()};
    for (int type = ziduredido::PACKAGE_KERNEL; type <= ziduredido::PACKAGE_SOFTWARE; ++type)
        dirs.push_back(kindDirectory(type));
    // The root is first in the list because mkdir creates one level at a time.
    for (const std::string& dir : dirs) {
        struct stat st;
        if (::stat(dir.c_str(), &st) != 0)
            ::mkdir(dir.c_str(), 0755);
    }
    // Runs while no check thread exists yet, so no download can write into the tree during a
    // rollback.
    recoverInterruptedInstallation();
}

UpdateManager::~UpdateManager()
{
    qCritical() << "UpdateManager/UpdateManager" << "~UpdateManager";
    // The loop uses this object's members, so it has to be joined before they are destroyed.
    stopCheckUpdatePthread();
}

// Only prepares the request; nothing is sent until the loop performs a check.
void UpdateManager::checkUpdate(current_version& versions)
{
    checkParam.sn = versions.SN.toStdString();
    checkParam.vid = BuildInfo::vendorIdText;
    checkParam.pid = BuildInfo::productIdText;
    checkParam.name = "Merrow Pro";
    checkParam.oemName = "None";
    checkParam.hardware = ziduredido::PkgVersionInfo{ziduredido::PACKAGE_KERNEL, 1, 0, 0, 0};
    // Without this, a second call would append four more entries to the old ones.
    checkParam.packageVersions.clear();
    // Same order as the package types, since the loop below uses the type as index.
    const QString* texts[] = {&versions.kernel, &versions.control, &versions.library, &versions.software};
    for (int type = ziduredido::PACKAGE_KERNEL; type <= ziduredido::PACKAGE_SOFTWARE; ++type) {
        ziduredido::PkgVersionInfo info{type, 0, 0, 0, 0};
        versionDetail(*texts[type], info.major, info.minor, info.patch);
        checkParam.packageVersions.push_back(info);
    }
}

// Missing or non-numeric parts become 0 and a fourth part is ignored: "2.5" gives 2, 5, 0 and
// "1.2.3-beta" gives 1, 2, 0.
void UpdateManager::versionDetail(const QString& text, int& major, int& minor, int& patch)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    int values[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        values[i] = parts.at(i).toInt();
    major = values[0];
    minor = values[1];
    patch = values[2];
}

void UpdateManager::startCheckUpdatePthread()
{
    if (checkThreadStarted)
        return;
    {
        // A restart after a stop would otherwise find the old request and leave the loop on its
        // first pass.
        std::lock_guard<std::mutex> guard(stopLock);
        stopRequested = false;
    }
    // On failure checkThreadStarted stays false, so a later stop joins nothing and a start can be
    // tried again.
    if (::pthread_create(&checkThread, nullptr, &checkUpdatePthread, this) != 0) {
        qDebug() << "UpdateManager/UpdateManager" << "startCheckUpdatePthread" << __LINE__ << "create pthread error";
        return;
    }
    checkThreadStarted = true;
}

void UpdateManager::stopCheckUpdatePthread()
{
    if (!checkThreadStarted)
        return;
    {
        std::lock_guard<std::mutex> guard(stopLock);
        stopRequested = true;
    }
    // Cuts a sleep short, but a check already in progress is waited for, as the loop looks at the
    // flag only between checks.
    stopWake.notify_all();
    ::pthread_join(checkThread, nullptr);
    checkThreadStarted = false;
}

// Returns true after the full time and false once a stop is requested, at once if it already was.
// The predicate absorbs spurious wake-ups.
bool UpdateManager::sleepUnlessStopped(long microseconds)
{
    std::unique_lock<std::mutex> guard(stopLock);
    stopWake.wait_for(guard, std::chrono::microseconds(microseconds), [this] { return stopRequested; });
    return !stopRequested;
}

void* checkUpdatePthread(void* manager)
{
    static_cast<UpdateManager*>(manager)->checkLoop();
    return nullptr;
}

void UpdateManager::checkLoop()
{
    qDebug() << "UpdateManager/UpdateManager" << "checkUpdatePthread";
    // Counts ticks, 12 hours if a tick lasts one second. After a check at tick 0 the state is
    // examined at tick 43200, and a check that this triggers runs at tick 43201.
    long countdown = 43200;
    for (long tick = 0;; ++tick) {
        {
            std::lock_guard<std::mutex> guard(stopLock);
            if (stopRequested)
                return;
        }
        if (getCheckUpdateStatus()) {
            {
                std::lock_guard<std::mutex> guard(historyLock);
                checkTicks.push_back(tick);
            }
            if (checkUpdateFromUpdateSever() != 0) {
                // The flag stays set, so the next pass checks again after the retry delay, with
                // the countdown untouched.
                if (!sleepUnlessStopped(long(timings().updateCheckRetryMs) * 1000))
                    return;
                continue;
            }
            setCheckUpdateStatus(false);
            // One less than after an examination, because the check itself used a tick. The next
            // examination after tick 43200 is thus at 86401, whether or not a check ran between.
            countdown = 43199;
        } else if (countdown <= 0) {
            {
                std::lock_guard<std::mutex> guard(historyLock);
                examinedTicks.push_back(tick);
            }
            update_firmware_process state;
            getCurrentFirmwareUpdateProcess(state);
            // Other states, such as UPDATE_READY or UPDATE_INSTALLING, start no new check, so an
            // update under way is not reset to UPDATE_CHECKING.
            if (state == UPDATE_LATEST || state == UPDATE_DOWNLOAD_ERROR)
                setCheckUpdateStatus(true);
            countdown = 43200;
        } else {
            --countdown;
        }
        if (!sleepUnlessStopped(timings().updateCheckTickUs))
            return;
    }
}

std::list<long> UpdateManager::checkStartTicks()
{
    std::lock_guard<std::mutex> guard(historyLock);
    return checkTicks;
}

std::list<long> UpdateManager::stateExaminedTicks()
{
    std::lock_guard<std::mutex> guard(historyLock);
    return examinedTicks;
}

int UpdateManager::checkUpdateFromUpdateSever()
{
    // Set before the request, so that it cannot overwrite a state set by checkCB.
    setCurrentFirmwareUpdateProcess(UPDATE_CHECKING);
    const int rc = updateServer.checkUpdate(checkParam,
                                            [this](const ziduredido::PackageUpdateInfo& info) { checkCB(info); });
    if (rc != 0) {
        std::printf("check download error: %d\n", rc);
        std::fflush(stdout);
    }
    return rc;
}

void UpdateManager::setCurrentFirmwareUpdateProcess(update_firmware_process state)
{
    std::lock_guard<std::mutex> guard(processMutex);
    currentFirmwareUpdateProcess = state;
}

void UpdateManager::getCurrentFirmwareUpdateProcess(update_firmware_process& state)
{
    std::lock_guard<std::mutex> guard(processMutex);
    state = currentFirmwareUpdateProcess;
}

void UpdateManager::setCheckUpdateStatus(bool status)
{
    std::lock_guard<std::mutex> guard(checkStatusMutex);
    checkUpdateStatus = status;
}

bool UpdateManager::getCheckUpdateStatus()
{
    std::lock_guard<std::mutex> guard(checkStatusMutex);
    return checkUpdateStatus;
}

void UpdateManager::setCurrentPacketDownloadProgress(ziduredido::PackageType type, int percent)
{
    // One lock covers both values, so a reader never pairs one package's percentage with another's
    // type.
    std::lock_guard<std::mutex> guard(progressMutex);
    currentPacketType = type;
    currentPacketProgress = percent;
}

void UpdateManager::getCurrentPacketDownloadProgress(ziduredido::PackageType& type, int& percent)
{
    std::lock_guard<std::mutex> guard(progressMutex);
    type = currentPacketType;
    percent = currentPacketProgress;
}

void UpdateManager::stopDownloadVersion()
{
    std::printf("stop download\n");
    std::fflush(stdout);
    updateServer.stopDownload();
}

void UpdateManager::errorOccured(int code, const std::string& message)
{
    std::printf("error occured: code (%d), message (%s)\n", code, message.c_str());
    std::fflush(stdout);
}

void UpdateManager::checkCB(ziduredido::PackageUpdateInfo info)
{
    packageUpdateInfo = info;
    std::printf("updated package: result(%d), message(%s), package count(%u)\n", info.result, info.message.c_str(),
                unsigned(info.packages.size()));
    if (info.packages.empty()) {
        std::fflush(stdout);
        setCurrentFirmwareUpdateProcess(UPDATE_LATEST);
        emit sig_isTheLatestVersion();
        return;
    }
    for (const ziduredido::PackageInfo& p : info.packages) {
        const char* word = p.type >= 0 && p.type <= 3 ? kKindWords[p.type] : "";
        std::printf("%s\n%s\n%s\n%s\n....................\n", word, p.version.c_str(), p.md5.c_str(), p.url.c_str());
    }
    std::fflush(stdout);
    downloadLatestVersion();
}

void UpdateManager::downloadProgressCB(ziduredido::PackageType type, double total, double received)
{
    // Avoids dividing by a zero or unknown size; the last stored progress stays.
    if (total <= 1.0)
        return;
    // Rounds to the nearest percent, so 199 of 200 already shows 100; completion is decided in
    // downloadFinishedCB.
    const int percent = int(received * 100.0 / total + 0.5);
    setCurrentPacketDownloadProgress(type, percent);
    qDebug() << "UpdateManager/UpdateManager" << "downloadProgressCB" << percent;
}

void UpdateManager::downloadFinishedCB(int result, const std::string& message)
{
    qDebug() << "download completed";
    if (result != 0) {
        setCurrentFirmwareUpdateProcess(UPDATE_DOWNLOAD_ERROR);
        std::printf("download error.  %s\n", message.c_str());
        std::fflush(stdout);
        return;
    }
    // The state is set before the signal, so a slot that polls it sees UPDATE_READY. A failed
    // checksum ends like a failed download, and the loop's next examination turns either into a
    // new check.
    if (checkAllPacketDamage() == 0) {
        setCurrentFirmwareUpdateProcess(UPDATE_READY);
        emit sig_findNewVersion();
        qDebug() << "download success";
    } else {
        setCurrentFirmwareUpdateProcess(UPDATE_DOWNLOAD_ERROR);
    }
}

// Replaces any earlier hook; an empty function leaves none to call.
void UpdateManager::setBeforeInstallCommit(std::function<void()> hook)
{
    std::lock_guard<std::mutex> guard(hookLock);
    beforeInstallCommit = std::move(hook);
}
