// The update manager: its tree, the check request, the 12-hour check loop and
// the download stage against the local service.
#include "tests/update/managertest.h"
#include "tests/support/watchdog.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using testsupport::UpdateService;

namespace {

TEST_F(ManagerTest, TreeIsCreatedOwnerWritableAndTheCheckReportsInstalledVersions)
{
    for (const std::string& dir : {UpdateManager::programRoot(), UpdateManager::kindDirectory(0),
                                   UpdateManager::kindDirectory(1), UpdateManager::kindDirectory(2),
                                   UpdateManager::kindDirectory(3)}) {
        struct stat st;
        ASSERT_EQ(::stat(dir.c_str(), &st), 0) << dir;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0755u) << dir;
    }

    service->setScript(Script().route("/update", {reply(200, "{\"ErrorCode\":200,\"SessionID\":\"s\"}")}).text());
    current_version versions{"SN77", "1.0.0", "1.0.0", "1.0.0", "1.4.5"};
    manager->checkUpdate(versions);
    manager->startCheckUpdatePthread();
    manager->startCheckUpdatePthread();
    ASSERT_TRUE(eventually([&] { return latest == 1; }));
    EXPECT_EQ(state(), UPDATE_LATEST);
    const auto checks = service->requestsTo("/update");
    ASSERT_EQ(checks.size(), 1u);
    Json::Value body;
    std::istringstream(checks[0].body) >> body;
    const char* keys[] = {"KernelVersion", "ControlVersion", "LibraryVersion", "SoftwareVersion"};
    const char* versionsSeen[] = {"1.0.0", "1.0.0", "1.0.0", "1.4.5"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(body[keys[i]]["Version"].asString(), versionsSeen[i]);
        EXPECT_EQ(body[keys[i]]["BuildTime"].asString(), "1970-01-01 00:00:00");
    }
    EXPECT_EQ(body["SN"].asString(), "SN77");
    EXPECT_EQ(body["Name"].asString(), "Merrow Pro");
    EXPECT_EQ(body["OEMName"].asString(), "None");
    EXPECT_EQ(body["HardwareVersion"]["Version"].asString(), "1.0.0");
}

TEST_F(ManagerTest, CheckLoopKeepsItsTwelveHourRhythm)
{
    service->setScript(Script().route("/update", {reply(200, "{\"ErrorCode\":200}")}).text());
    current_version versions{"SN77", "1.0.0", "1.0.0", "1.0.0", "1.0.0"};
    manager->checkUpdate(versions);
    manager->startCheckUpdatePthread();
    ASSERT_TRUE(eventually([&] { return latest == 2; }));
    EXPECT_EQ(manager->checkStartTicks(), (std::list<long>{0, 43201}));
    // Packages waiting to be installed: nothing is asked, the state is looked
    // at again 43,201 ticks later.
    manager->setCurrentFirmwareUpdateProcess(UPDATE_READY);
    ASSERT_TRUE(eventually([&] { return manager->stateExaminedTicks().size() == 3; }));
    EXPECT_EQ(manager->stateExaminedTicks(), (std::list<long>{43200, 86401, 129602}));
    EXPECT_EQ(manager->checkStartTicks().size(), 2u);

    manager->setCheckUpdateStatus(true);
    ASSERT_TRUE(eventually([&] { return latest == 3; }));
    EXPECT_EQ(service->requestsTo("/update").size(), 3u);
    EXPECT_LT(manager->checkStartTicks().back(), 129602 + 43200);

    // With ticks of half an hour, stopping still returns at once.
    manager->stopCheckUpdatePthread();
    mutableTimings().updateCheckTickUs = 1800000000;
    manager->startCheckUpdatePthread();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    manager->stopCheckUpdatePthread();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(testsupport::kHangLimitMs));
}

TEST_F(ManagerTest, AnswersWithoutPackagesMeanLatestAndProgressIsRounded)
{
    for (int result : {0, -1}) {
        ziduredido::PackageUpdateInfo info;
        info.result = result;
        manager->setCurrentFirmwareUpdateProcess(UPDATE_CHECKING);
        manager->checkCB(info);
        EXPECT_EQ(state(), UPDATE_LATEST);
    }
    EXPECT_EQ(latest, 2);

    struct Case {
        double total, received;
        int percent;
    } cases[] = {{200, 199, 100}, {200, 1, 1}, {0, 50, 1}, {1, 1, 1}, {1000, 500, 50}};
    manager->setCurrentPacketDownloadProgress(ziduredido::PACKAGE_KERNEL, 0);
    for (const Case& c : cases) {
        manager->downloadProgressCB(ziduredido::PACKAGE_CONTROL, c.total, c.received);
        ziduredido::PackageType type;
        int percent;
        manager->getCurrentPacketDownloadProgress(type, percent);
        EXPECT_EQ(percent, c.percent) << c.received << "/" << c.total;
        EXPECT_EQ(type, ziduredido::PACKAGE_CONTROL);
    }

    struct Version {
        const char* text;
        int major, minor, patch;
    } versions[] = {{"1.4.5", 1, 4, 5}, {"2.0", 2, 0, 0}, {"", 0, 0, 0}, {"1.x.3.9", 1, 0, 3}};
    for (const Version& v : versions) {
        int a = -1, b = -1, c = -1;
        UpdateManager::versionDetail(QString::fromLatin1(v.text), a, b, c);
        EXPECT_EQ(std::make_tuple(a, b, c), std::make_tuple(v.major, v.minor, v.patch)) << v.text;
    }
}

TEST_F(ManagerTest, DownloadStageFetchesOnlyWhatIsMissingAndVerifiesIt)
{
    const std::string resource = makeResource("software.tar.gz", 100000);
    const std::string md5 = testsupport::md5Hex(testsupport::readFile(resource));
    const std::string dest = UpdateManager::kindDirectory(3) + "software.tar.gz";
    service->setScript(Script()
                           .route("/software.tar.gz", {with(fileReply(resource), "delay_ms", 300)})
                           .route("/download/feedback", {reply(200, "{\"ErrorCode\":200}")})
                           .text());

    // A stale archive goes before the request is made.
    testsupport::writeFile(dest, "stale");
    manager->checkCB(offer({package(3, "2.0.0", md5, service->url("/software.tar.gz"))}));
    EXPECT_FALSE(testsupport::fileExists(dest));
    // The state changes just before the signal is sent.
    ASSERT_TRUE(eventually([&] { return state() == UPDATE_READY && newVersion > 0; }));
    EXPECT_EQ(newVersion, 1);
    EXPECT_TRUE(testsupport::readFile(dest) == testsupport::readFile(resource));
    EXPECT_EQ(service->requestsTo("/software.tar.gz").size(), 1u);

    // Already on disk and valid: no request, ready at once.
    manager->checkCB(offer({package(3, "2.0.0", md5, service->url("/software.tar.gz"))}));
    EXPECT_EQ(state(), UPDATE_READY);
    EXPECT_EQ(newVersion, 2);
    EXPECT_EQ(service->requestsTo("/software.tar.gz").size(), 1u);

    // The MD5 of the service does not match what arrives.
    std::remove(dest.c_str());
    manager->checkCB(offer({package(3, "2.0.0", std::string(32, 'a'), service->url("/software.tar.gz"))}));
    ASSERT_TRUE(eventually([&] { return state() == UPDATE_DOWNLOAD_ERROR; }));
    EXPECT_EQ(newVersion, 2);
    EXPECT_FALSE(testsupport::fileExists(dest));
}

TEST_F(ManagerTest, OffersWithUnusableNamesOrVersionsFetchNothing)
{
    const std::string good = service->url("/pkg.tar.gz");
    const std::vector<ziduredido::PackageInfo> refused = {
        package(1, "1.2.0", "m", service->url("/dir/")),
        package(1, "1.2", "m", good),
        package(1, "1.2.3.4", "m", good),
        package(1, "1/2.3", "m", good),
        package(1, "1.2.3", "m", service->url("/..")),
    };
    for (const ziduredido::PackageInfo& p : refused) {
        // A good package beside it changes nothing.
        manager->checkCB(offer({package(0, "1.1.0", "m", good), p}));
        EXPECT_EQ(state(), UPDATE_DOWNLOAD_ERROR) << p.version << " " << p.url;
    }
    EXPECT_TRUE(service->requests().empty());
    for (int type = 0; type < 4; ++type)
        EXPECT_TRUE(std::filesystem::is_empty(UpdateManager::kindDirectory(type)));
}

TEST_F(ManagerTest, CancelledDownloadEndsInError)
{
    const std::string resource = makeResource("control.tar.gz", 200000);
    service->setScript(Script()
                           .route("/control.tar.gz", {with(with(fileReply(resource), "trickle_ms", 20), "chunk", 1024)})
                           .route("/download/feedback", {reply(200, "{\"ErrorCode\":200}")})
                           .text());
    testing::internal::CaptureStdout();
    manager->checkCB(offer({package(1, "1.2.0", testsupport::md5Hex(testsupport::readFile(resource)),
                                    service->url("/control.tar.gz"))}));
    ASSERT_TRUE(eventually([&] {
        ziduredido::PackageType type;
        int percent;
        manager->getCurrentPacketDownloadProgress(type, percent);
        return percent > 0;
    }));
    manager->stopDownloadVersion();
    const bool ended = eventually([&] { return state() == UPDATE_DOWNLOAD_ERROR; });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ended);
    EXPECT_NE(out.find("download error.  download canceled"), std::string::npos);
    EXPECT_EQ(newVersion, 0);
    EXPECT_FALSE(testsupport::fileExists(UpdateManager::kindDirectory(1) + "control.tar.gz"));
}

}  // namespace
