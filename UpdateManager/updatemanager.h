#ifndef UPDATEMANAGER_UPDATEMANAGER_H
#define UPDATEMANAGER_UPDATEMANAGER_H

#include "ziduredido/updateserver.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <pthread.h>
#include <string>
#include <vector>

// The installed version texts ("a.b.c") handed to the update manager.
struct current_version {
    QString SN;
    QString kernel;
    QString control;
    QString library;
    QString software;
};

enum update_firmware_process {
    UPDATE_CHECKING = 0,
    UPDATE_DOWNLOAD_START = 1,
    UPDATE_DOWNLOADING = 2,
    UPDATE_READY = 3,
    UPDATE_DOWNLOAD_ERROR = 4,
    UPDATE_UNPACKING = 5,
    UPDATE_INSTALLING = 6,
    UPDATE_COMPLETED = 7,
    UPDATE_LATEST = 8,
};

// The firmware update process: checks the update service every 12 hours,
// downloads and verifies what it offers into the installed-software tree and
// installs it on request. Its state and download progress are polled.
class UpdateManager : public QObject
{
    Q_OBJECT

public:
    struct download_packet_info {
        int type;
        std::string dest;
        std::string version;
        std::string md5;
    };

    UpdateManager();
    ~UpdateManager() override;

    // The installed-software tree: "/opt/PROGRAM/" and a kind's directory.
    static std::string programRoot();
    static std::string kindDirectory(int type);

    void checkUpdate(current_version& versions);
    void startCheckUpdatePthread();
    void stopCheckUpdatePthread();
    int checkUpdateFromUpdateSever();

    void setCurrentFirmwareUpdateProcess(update_firmware_process state);
    void getCurrentFirmwareUpdateProcess(update_firmware_process& state);
    void setCheckUpdateStatus(bool status);
    bool getCheckUpdateStatus();
    void setCurrentPacketDownloadProgress(ziduredido::PackageType type, int percent);
    void getCurrentPacketDownloadProgress(ziduredido::PackageType& type, int& percent);
    void stopDownloadVersion();

    static void versionDetail(const QString& text, int& major, int& minor, int& patch);

    // Callbacks given to the update service client (run on its threads).
    void errorOccured(int code, const std::string& message);
    void checkCB(ziduredido::PackageUpdateInfo info);
    void downloadProgressCB(ziduredido::PackageType type, double total, double received);
    void downloadFinishedCB(int result, const std::string& message);

    // Download stage and installation.
    int downloadLatestVersion();
    int checkAllPacketDamage();
    int checkPacketDamage(std::string& path, std::string& md5);
    // False (and an empty md5) when the file cannot be read to its end.
    bool getFileMD5SUM(std::string& path, std::string& md5);
    int startInstallUpdatePackets();
    int decompressPacketToTempDir();
    int checkDecompressedPacketDamage();
    int renameTempDirToVersionDir();
    int upgradeFirewareToPrinter();

    // Called once by startInstallUpdatePackets when every package has been
    // verified and unpacked, right before the first installed version changes.
    void setBeforeInstallCommit(std::function<void()> hook);
    // Called after each package's unpack ("unpacked") and after each rename
    // into its version directory ("renamed"), with the package's kind.
    void setInstallStepHook(std::function<void(const std::string& step, int type)> hook);

    // The installation journal: written before the first installed version
    // changes, gone once the installation has ended either way.
    static std::string installJournalPath();
    // At start, before anything reads the tree: an installation that was cut
    // off is rolled back package by package, except the packages whose
    // installers had finished; leftover unpack directories go.
    static void recoverInterruptedInstallation();

    // Loop ticks at which checks started and the state was examined (for
    // diagnostics of the 12-hour rhythm).
    std::list<long> checkStartTicks();
    std::list<long> stateExaminedTicks();

signals:
    void sig_findNewVersion();
    void sig_isTheLatestVersion();
    void sig_upgradeCompleted();

private:
    friend void* checkUpdatePthread(void* manager);

    void checkLoop();
    bool sleepUnlessStopped(long microseconds);
    std::string unpackDirectory(const download_packet_info& packet) const;
    std::string versionDirectory(const download_packet_info& packet) const;
    int refuseInstallation(const std::string& why);

    // One package of an installation as the journal records it.
    struct JournalEntry {
        int type;
        std::string version;
        bool hadVersion;  // a directory of that version was installed before
        bool installed;   // its installer has succeeded
    };
    static std::string asideDirectory(int type, const std::string& version);
    bool writeInstallJournal(const std::vector<JournalEntry>& entries);
    static void removeInstallJournal();
    static void rollBack(const JournalEntry& entry);
    void removeUnpackDirectories();
    void stepHook(const std::string& step, int type);

    std::vector<JournalEntry> journal;

    std::list<download_packet_info> packetList;
    ziduredido::PackageUpdateInfo packageUpdateInfo;
    ziduredido::PackageType currentPacketType = ziduredido::PACKAGE_KERNEL;
    ziduredido::CheckParam checkParam;
    update_firmware_process currentFirmwareUpdateProcess = UPDATE_CHECKING;
    std::mutex processMutex;
    std::mutex progressMutex;
    std::mutex checkStatusMutex;
    pthread_t checkThread{};
    bool checkThreadStarted = false;
    bool checkUpdateStatus = true;
    int currentPacketProgress = 0;

    // Ends the check loop: set under stopLock, which its sleeps wait on.
    std::mutex stopLock;
    std::condition_variable stopWake;
    bool stopRequested = false;

    std::mutex historyLock;
    std::list<long> checkTicks;
    std::list<long> examinedTicks;

    std::mutex hookLock;
    std::function<void()> beforeInstallCommit;
    std::function<void(const std::string&, int)> installStepHook;

    // Last, so that it goes first: its threads call back into the members
    // above until it has joined them.
    ziduredido::UpdateServer updateServer;
};

void* checkUpdatePthread(void* manager);

#endif
