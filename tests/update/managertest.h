/*
 * Supplies a polling wait and a fixture that runs an UpdateManager against a local HTTPS service.
 * Set-up prepares the folders, the endpoint and the shortened timings before it constructs the
 * manager, whose signals then feed two counters. Tear-down destroys the manager before it restores
 * the global timings.
 */
#ifndef TESTS_UPDATE_MANAGERTEST_H
#define TESTS_UPDATE_MANAGERTEST_H

#include "tests/update/updatetest.h"

#include "UpdateManager/updatemanager.h"
#include "tools/timings.h"
#include "ziduredido/endpoints.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

// An update manager in a fresh installed-software tree, its client pointed
// at the local service, the check loop on a short tick.
// Waits up to ms for pred.
template <class Pred>
inline bool eventually(Pred pred, int ms = testsupport::kHangLimitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        // pred is tested before the clock, so it runs at least once, and a change during the last
        // sleep still counts.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class ManagerTest : public UpdateTest {
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        std::filesystem::remove_all(UpdateManager::programRoot());
        testsupport::makeDirs(testsupport::sandboxPath("/opt"));
        service = std::make_unique<testsupport::UpdateService>();
        // The address and the timings below are global, so they are set before the manager exists;
        // even its constructor then sees the test values.
        ziduredido::endpoints::setBaseUrls({service->baseUrl()});
        saved = timings();
        mutableTimings().updateCheckTickUs = 20;
        mutableTimings().updateCheckRetryMs = 20;
        mutableTimings().updateServiceTimeoutS = kServiceTimeoutS;
        manager = std::make_unique<UpdateManager>();
        // Connected without a context object, the lambdas run in whichever thread emits the
        // signal; the counters are atomic for that reason.
        QObject::connect(manager.get(), &UpdateManager::sig_findNewVersion, [this] { ++newVersion; });
        QObject::connect(manager.get(), &UpdateManager::sig_isTheLatestVersion, [this] { ++latest; });
    }

    void TearDown() override
    {
        // Destroyed while the service still runs and the counters its signals touch still exist.
        manager.reset();
        mutableTimings() = saved;
        UpdateTest::TearDown();
    }

    update_firmware_process state()
    {
        update_firmware_process s;
        manager->getCurrentFirmwareUpdateProcess(s);
        return s;
    }


    static ziduredido::PackageInfo package(int type, const std::string& version, const std::string& md5,
                                           const std::string& url)
    {
        ziduredido::PackageInfo p;
        p.type = type;
        p.version = version;
        p.md5 = md5;
        p.url = url;
        return p;
    }

    static ziduredido::PackageUpdateInfo offer(std::vector<ziduredido::PackageInfo> packages)
    {
        ziduredido::PackageUpdateInfo info;
        info.sessionId = "sess-1";
        info.packages = std::move(packages);
        return info;
    }

    std::unique_ptr<testsupport::UpdateService> service;
    std::unique_ptr<UpdateManager> manager;
    std::atomic<int> newVersion{0};
    std::atomic<int> latest{0};
    Timings saved;
};

#endif
