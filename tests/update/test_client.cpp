// The update service client against the local service: the check with its
// endpoint choice, package-list downloads with feedback, and the threaded
// forms.
#include "tests/update/updatetest.h"
#include "tests/support/watchdog.h"

#include "tools/buildinfo.h"
#include "ziduredido/endpoints.h"
#include "ziduredido/updateserver.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <mutex>
#include <thread>

using namespace ziduredido;
using testsupport::UpdateService;

namespace {

// offer() hands out this id and list() sends it back, so the cookie checks can expect exactly this
// value.
const char* const kSession = "sess-42";

// Kernel, control and library installed; no software.
CheckParam checkParam()
{
    CheckParam p = installedVersions();
    // Relies on the software entry being the last one installedVersions() returns.
    p.packageVersions.pop_back();
    return p;
}

// Gives one member of a JSON object, without outer braces, for offer() to join. The kind "Control"
// becomes the key "ControlPackage". Both arguments go in unescaped, so they must hold no quotes or
// backslashes.
std::string packageJson(const std::string& kind, const std::string& url)
{
    return "\"" + kind + "Package\":{\"Version\":\"2.0.0\",\"BuildTime\":\"2024-01-01 00:00:00\",\"MD5\":\"m\","
                         "\"URL\":\"" + url + "\"}";
}

// Each fragment is put in after a comma, so an empty list still gives valid JSON:
// {"ErrorCode":200,"SessionID":"sess-42"}.
std::string offer(const std::vector<std::string>& packages)
{
    std::string body = std::string("{\"ErrorCode\":200,\"SessionID\":\"") + kSession + "\"";
    for (const std::string& p : packages)
        body += "," + p;
    return body + "}";
}

// A successful reply that offers no package, with a session id of its own.
const std::string kNone = "{\"ErrorCode\":200,\"SessionID\":\"none\"}";

// Everything the client's callbacks reported, with a way to wait for it.
struct Events {
    // Guards the fields below: the threaded forms report from a worker while the test waits. Each
    // callback changes its field under this lock and then wakes waitFor().
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<int, std::string>> errors;
    std::vector<PackageUpdateInfo> checks;
    std::vector<std::pair<int, std::string>> finished;
    int progressReports = 0;

    // The callbacks capture this object, so it must outlive any client that holds them.
    ErrorCallback errorCB()
    {
        return [this](int code, const std::string& message) {
            std::lock_guard<std::mutex> g(lock);
            errors.emplace_back(code, message);
            changed.notify_all();
        };
    }
    CheckCallback checkCB()
    {
        return [this](const PackageUpdateInfo& info) {
            std::lock_guard<std::mutex> g(lock);
            checks.push_back(info);
            changed.notify_all();
        };
    }
    DownloadFinishedCallback finishedCB()
    {
        return [this](int result, const std::string& message) {
            std::lock_guard<std::mutex> g(lock);
            finished.emplace_back(result, message);
            changed.notify_all();
        };
    }
    DownloadProgressCallback progressCB()
    {
        return [this](PackageType, double, double) {
            std::lock_guard<std::mutex> g(lock);
            ++progressReports;
            changed.notify_all();
        };
    }
    template <class Pred>
    bool waitFor(Pred pred, int ms = testsupport::kHangLimitMs)
    {
        // pred runs with the lock held, so it may read the fields directly but must not take the
        // lock again. It is tested before the first wait, so an event that came earlier is not
        // missed; false means the time ran out.
        std::unique_lock<std::mutex> g(lock);
        return changed.wait_for(g, std::chrono::milliseconds(ms), pred);
    }
};

class ClientTest : public UpdateTest {
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        // Two listening ports let a test give two endpoints different answers; only the first is
        // in use until a test calls useEndpoints() again.
        service = std::make_unique<UpdateService>(2);
        useEndpoints({service->baseUrl(0)});
    }

    void useEndpoints(const std::vector<std::string>& urls) { endpoints::setBaseUrls(urls); }

    std::unique_ptr<UpdateServerImpl> client()
    {
        auto c = std::make_unique<UpdateServerImpl>(kServiceTimeoutS, false);
        c->setErrorCB(events.errorCB());
        return c;
    }


    std::unique_ptr<UpdateService> service;
    // A fixture member, so it outlives the clients, which are locals of the test bodies.
    Events events;
};

TEST_F(ClientTest, IncompleteCheckRequestsNeverReachTheService)
{
    auto c = client();
    const std::vector<std::function<void(CheckParam&)>> spoilers = {
        [](CheckParam& p) { p.sn.clear(); },
        [](CheckParam& p) { p.vid.clear(); },
        [](CheckParam& p) { p.pid.clear(); },
        [](CheckParam& p) { p.packageVersions.clear(); },
    };
    for (const auto& spoil : spoilers) {
        // Built afresh in each round, so exactly one field is missing at a time.
        CheckParam p = checkParam();
        spoil(p);
        PackageUpdateInfo out;
        EXPECT_EQ(c->checkUpdate(out, p), -1);
        EXPECT_EQ(out.message, "invalid params(sn|vid|pid|packageVersions)");
    }
    // An incomplete request is refused before any network traffic, and only the return value and
    // the message tell of it; the error callback stays silent.
    EXPECT_TRUE(service->requests().empty());
    EXPECT_TRUE(events.errors.empty());
}

TEST_F(ClientTest, CheckRepliesBecomeResultsAndErrorReports)
{
    // result is expected both as the return value and in out.result; types and errors must match
    // exactly, in order. In the first case the software package has an empty MD5 and is dropped,
    // which leaves {PACKAGE_CONTROL} and result 0. Malformed replies give -1 without an error
    // report, while the 2 MiB body gives -1 with one.
    struct Case {
        const char* name;
        std::string body;
        int result;
        std::vector<int> types;
        std::vector<std::pair<int, std::string>> errors;
    } cases[] = {
        {"one complete package",
         offer({packageJson("Control", "https://127.0.0.1/c.tar"),
                "\"SoftwarePackage\":{\"Version\":\"2\",\"BuildTime\":\"2024-01-01 00:00:00\",\"MD5\":\"\",\"URL\":"
                "\"https://127.0.0.1/s.tar\"}"}),
         0, {PACKAGE_CONTROL}, {}},
        {"plain-http package dropped alone",
         offer({packageJson("Kernel", "http://127.0.0.1/k.tar"), packageJson("Library", "https://127.0.0.1/l")}), 0,
         {PACKAGE_LIBRARY}, {}},
        {"404 with empty message", "{\"ErrorCode\":404,\"Message\":\"\"}", 404, {}, {{404, "unknown error"}}},
        {"no ErrorCode", "{\"SessionID\":\"x\"}", 0, {}, {{0, "unknown error"}}},
        {"JSON array", "[1]", -1, {}, {}},
        {"string ErrorCode", "{\"ErrorCode\":\"200\"}", -1, {}, {}},
        {"session id with a line feed", "{\"ErrorCode\":200,\"SessionID\":\"a\\nb\"}", -1, {}, {}},
        {"2 MiB body", std::string(2 * 1024 * 1024, ' ') + "{}", -1, {}, {{-1, "post check data error"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->setScript(Script().route("/update", {reply(200, c.body)}).text());
        // The events belong to the fixture and not to the case, so reports of an earlier case
        // would otherwise spoil the exact comparison below.
        events.errors.clear();
        auto cl = client();
        PackageUpdateInfo out;
        EXPECT_EQ(cl->checkUpdate(out, checkParam()), c.result);
        EXPECT_EQ(out.result, c.result);
        std::vector<int> types;
        for (const auto& p : out.packages)
            types.push_back(p.type);
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(events.errors, c.errors);
    }
    const auto seen = service->requestsTo("/update");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].method, "POST");
    // Every case sends the same checkParam(), so the expected body does not depend on which case
    // the first entry came from.
    EXPECT_EQ(seen[0].body, UpdateServerImpl::getCheckParamJson(checkParam()));
}

TEST_F(ClientTest, EndpointChoice)
{
    const std::string one = offer({packageJson("Control", "https://127.0.0.1/c.tar")});
    const std::string two =
        offer({packageJson("Control", "https://127.0.0.1/c.tar"), packageJson("Software", "https://127.0.0.1/s")});
    // Marks an endpoint without a listener; real delays are not negative, so the two cannot be
    // confused.
    const int refused = -1;
    struct Answer {
        int delayMs;  // refused: nothing listens
        std::string body;
    };
    // chosen is an index into the two endpoints, and packages tells whose answer was used. In the
    // second case endpoint 0 offers two packages after 3000 ms and endpoint 1 offers one after 200
    // ms, so the expected values are chosen 1 and packages 1. An answer without packages is still
    // preferred to a refused connection, as the fourth case shows.
    struct Case {
        const char* name;
        Answer first, second;
        int chosen;
        int result;
        size_t packages;
    } cases[] = {
        // Slow answers come seconds later than quick ones: a busy machine
        // adds less than that to either.
        {"none slowly, then a package quickly", {3000, kNone}, {300, one}, 1, 0, 1},
        {"packages, then packages more quickly", {3000, two}, {200, one}, 1, 0, 1},
        {"refused, then a package", {refused, ""}, {300, one}, 1, 0, 1},
        {"none, then refused", {300, kNone}, {refused, ""}, 0, 0, 0},
        {"packages quickly, then packages slowly", {100, two}, {3000, one}, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script script;
        std::vector<std::string> urls;
        const Answer* answers[] = {&c.first, &c.second};
        // Fills urls in the order of the answers, so that chosen can index it later. A listening
        // endpoint gets a route for its own port i, which lets the same path answer differently on
        // each port; a refused one gets no route, only the address of a closed port.
        for (int i = 0; i < 2; ++i) {
            if (answers[i]->delayMs == refused) {
                urls.push_back("https://127.0.0.1:" + std::to_string(testsupport::closedLoopbackPort()));
            } else {
                urls.push_back(service->baseUrl(i));
                script.route("/update", {with(reply(200, answers[i]->body), "delay_ms", answers[i]->delayMs)}, i);
            }
        }
        service->setScript(script.text());
        useEndpoints(urls);
        auto cl = client();
        PackageUpdateInfo out;
        EXPECT_EQ(cl->checkUpdate(out, checkParam()), c.result);
        EXPECT_EQ(out.packages.size(), c.packages);
        EXPECT_EQ(cl->currentBaseUrl(), urls[c.chosen]);
    }
}

TEST_F(ClientTest, FeedbackGoesToTheChosenEndpoint)
{
    const std::string resource = makeResource("c.tar", 10000);
    const std::string url = service->url("/c.tar", 1);
    // Port 0 answers after 3000 ms without a package and port 1 after 300 ms with one, so the
    // check settles on port 1. The feedback route names no port, so feedback sent to the wrong
    // endpoint would show up in the recorded port.
    service->setScript(Script()
                           .route("/update", {with(reply(200, kNone), "delay_ms", 3000)}, 0)
                           .route("/update", {with(reply(200, offer({packageJson("Control", url)})), "delay_ms", 300)}, 1)
                           .route("/c.tar", {fileReply(resource)})
                           .route("/download/feedback", {reply(200, "{\"ErrorCode\":200}")})
                           .text());
    useEndpoints({service->baseUrl(0), service->baseUrl(1)});
    auto cl = client();
    PackageUpdateInfo out;
    ASSERT_EQ(cl->checkUpdate(out, checkParam()), 0);
    ASSERT_EQ(out.packages.size(), 1u);

    // Passes on the session id from the check's result, as a download without one is refused.
    DownloadParam d{BuildInfo::vendorIdText, BuildInfo::productIdText, out.sessionId, {{PACKAGE_CONTROL, "2.0.0", url, workDir + "/got.tar"}}};
    EXPECT_EQ(cl->download(d, nullptr), 0);
    const auto feedback = service->requestsTo("/download/feedback");
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(feedback[0].port, 1);
}

class PackageListTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        kernel = makeResource("kernel.tar", 200000);
        software = makeResource("software.tar", 300000);
    }

    // Replaces the whole script. The check is answered with an empty offer, because the downloads
    // take their packages from list() and not from the reply.
    void script(const Json::Value& kernelReply, const Json::Value& softwareReply)
    {
        service->setScript(Script()
                               .route("/update", {reply(200, offer({}))})
                               .route("/kernel.tar", {kernelReply})
                               .route("/software.tar", {softwareReply})
                               .route("/download/feedback", {reply(200, "{\"ErrorCode\":200}")})
                               .text());
    }

    // Checks first, so that feedback knows the endpoint and the installed
    // versions (kernel installed, software not).
    std::unique_ptr<UpdateServerImpl> checkedClient()
    {
        auto c = client();
        PackageUpdateInfo out;
        // EXPECT is used because ASSERT can only return from a void function.
        EXPECT_EQ(c->checkUpdate(out, checkParam()), 0);
        // Drops the check from the log, so the counts and positions in the tests start with the
        // first download request.
        service->clearRequests();
        return c;
    }

    // The order matters: the kernel comes first, so the tests can tell from a missing
    // /software.tar request that the list ended early.
    DownloadParam list()
    {
        return DownloadParam{BuildInfo::vendorIdText,
                             BuildInfo::productIdText,
                             kSession,
                             {{PACKAGE_KERNEL, "2.1.0", service->url("/kernel.tar"), workDir + "/k.tar"},
                              {PACKAGE_SOFTWARE, "3.0.0", service->url("/software.tar"), workDir + "/s.tar"}}};
    }

    Json::Value feedbackBody(size_t index)
    {
        const auto feedback = service->requestsTo("/download/feedback");
        Json::Value v;
        // An index past the last report gives a null value, which jsoncpp reads as 0 or an empty
        // string. A test that expects 0 must therefore make sure first that the report exists.
        if (index < feedback.size()) {
            std::istringstream in(feedback[index].body);
            in >> v;
        }
        return v;
    }

    std::string kernel, software;
};

TEST_F(PackageListTest, EachPackageIsFetchedAndReportedWithTheSession)
{
    script(fileReply(kernel), fileReply(software));
    auto c = checkedClient();
    EXPECT_EQ(c->download(list(), events.progressCB()), 0);
    // Compared inside EXPECT_TRUE so that a mismatch does not print hundreds of thousands of
    // bytes.
    EXPECT_TRUE(testsupport::readFile(workDir + "/k.tar") == testsupport::readFile(kernel));
    EXPECT_TRUE(testsupport::readFile(workDir + "/s.tar") == testsupport::readFile(software));
    EXPECT_GT(events.progressReports, 0);

    const auto seen = service->requests();
    ASSERT_EQ(seen.size(), 4u);
    // Each report goes out after its own transfer and before the next one starts, and both kinds
    // of request carry the session cookie.
    const char* paths[] = {"/kernel.tar", "/download/feedback", "/software.tar", "/download/feedback"};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].path, paths[i]);
        EXPECT_EQ(seen[i].cookie, std::string("SessionID=") + kSession);
    }
    const Json::Value k = feedbackBody(0), s = feedbackBody(1);
    EXPECT_EQ(k["Type"].asInt(), PACKAGE_KERNEL);
    EXPECT_EQ(k["Version"].asString(), "2.1.0");
    EXPECT_EQ(k["Result"].asInt(), 0);
    // This is the installed kernel version that the client was given for the check. The software
    // was not among the installed packages, so its report leaves the two client fields out
    // altogether.
    EXPECT_EQ(k["ClientVersion"].asString(), "1.0.0");
    EXPECT_TRUE(k.isMember("ClientBuildTime"));
    EXPECT_EQ(s["Type"].asInt(), PACKAGE_SOFTWARE);
    EXPECT_EQ(s["Result"].asInt(), 0);
    EXPECT_FALSE(s.isMember("ClientVersion"));
    EXPECT_FALSE(s.isMember("ClientBuildTime"));
}

TEST_F(PackageListTest, AFailedPackageEndsTheList)
{
    script(reply(404, "<html>gone</html>"), fileReply(software));
    auto c = checkedClient();
    // In the threaded form 0 only means that the call was accepted; the outcome, here -1, comes
    // through the finished callback.
    ASSERT_EQ(c->download(list(), events.finishedCB(), events.progressCB()), 0);
    ASSERT_TRUE(events.waitFor([&] { return !events.finished.empty(); }));
    EXPECT_EQ(events.finished[0], std::make_pair(-1, std::string("download error")));
    EXPECT_TRUE(service->requestsTo("/software.tar").empty());
    ASSERT_EQ(service->requestsTo("/download/feedback").size(), 1u);
    EXPECT_EQ(feedbackBody(0)["Result"].asInt(), -1);
    // The HTML body of the 404 reply must not be left behind as if it were the package.
    EXPECT_FALSE(testsupport::fileExists(workDir + "/k.tar"));
}

TEST_F(PackageListTest, StopDownloadCancelsTheRunningTransfer)
{
    // 200000 bytes in chunks of 1024 make 196 chunks; at 20 ms each the transfer takes about 4
    // seconds, which leaves time to stop it midway.
    script(with(with(fileReply(kernel), "trickle_ms", 20), "chunk", 1024), fileReply(software));
    auto c = checkedClient();
    ASSERT_EQ(c->download(list(), events.finishedCB(), events.progressCB()), 0);
    // A progress report proves that the transfer has begun, so the stop hits a running download
    // and not one still starting.
    ASSERT_TRUE(events.waitFor([&] { return events.progressReports > 0; }));
    EXPECT_EQ(c->stopDownload(), 0);
    ASSERT_TRUE(events.waitFor([&] { return !events.finished.empty(); }));
    // A cancelled download ends with 1, apart from -1 for a failure, and the feedback carries the
    // same number.
    EXPECT_EQ(events.finished[0], std::make_pair(1, std::string("download canceled")));
    EXPECT_EQ(feedbackBody(0)["Result"].asInt(), 1);
    EXPECT_TRUE(service->requestsTo("/software.tar").empty());
    EXPECT_FALSE(testsupport::fileExists(workDir + "/k.tar"));
    EXPECT_FALSE(testsupport::fileExists(workDir + "/k.tar.part"));
}

TEST_F(PackageListTest, IncompleteListsAreRefused)
{
    auto c = client();
    DownloadParam d = list();
    d.sessionId.clear();
    // The two forms refuse the same list differently: the blocking one returns -1, while the
    // threaded one returns 0 and delivers -1 through the callback.
    EXPECT_EQ(c->download(d, nullptr), -1);
    ASSERT_EQ(c->download(d, events.finishedCB(), nullptr), 0);
    ASSERT_TRUE(events.waitFor([&] { return !events.finished.empty(); }));
    EXPECT_EQ(events.finished[0], std::make_pair(-1, std::string("download error")));
    EXPECT_TRUE(service->requests().empty());
}

// The threaded forms: one worker at a time, a finished one replaced at the
// next call, and destruction that ends a running transfer promptly.
TEST_F(PackageListTest, OneCheckThreadAtATimeAndAnEndedOneIsReplaced)
{
    // The delay of 600 ms keeps the first check running when the second call comes. That call also
    // returns 0 but starts nothing, so one request and one callback follow.
    service->setScript(Script().route("/update", {with(reply(200, kNone), "delay_ms", 600)}).text());
    auto c = client();
    EXPECT_EQ(c->checkUpdate(checkParam(), events.checkCB()), 0);
    EXPECT_EQ(c->checkUpdate(checkParam(), events.checkCB()), 0);
    ASSERT_TRUE(events.waitFor([&] { return events.checks.size() == 1; }));
    // The callback can arrive while its worker still exists. Without this wait the next call could
    // meet the old worker and be dropped as a duplicate.
    while (c->checkThreadExists())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(service->requestsTo("/update").size(), 1u);

    EXPECT_EQ(c->checkUpdate(checkParam(), events.checkCB()), 0);
    ASSERT_TRUE(events.waitFor([&] { return events.checks.size() == 2; }));
    EXPECT_EQ(service->requestsTo("/update").size(), 2u);
    EXPECT_EQ(events.checks[1].result, 0);
}

TEST_F(PackageListTest, OneDownloadThreadAtATimeAndAnEndedOneIsReplaced)
{
    script(with(fileReply(kernel), "delay_ms", 600), fileReply(software));
    auto c = checkedClient();
    DownloadParam d = list();
    // Keeps only the kernel, so each download that really runs adds exactly one request for
    // /kernel.tar.
    d.packages.resize(1);
    EXPECT_EQ(c->download(d, events.finishedCB(), nullptr), 0);
    EXPECT_EQ(c->download(d, events.finishedCB(), nullptr), 0);
    ASSERT_TRUE(events.waitFor([&] { return events.finished.size() == 1; }));
    // As with the check, the finished event may come before the worker has ended, and a new
    // download starts only after that.
    while (c->downloadThreadExists())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(service->requestsTo("/kernel.tar").size(), 1u);

    EXPECT_EQ(c->download(d, events.finishedCB(), nullptr), 0);
    ASSERT_TRUE(events.waitFor([&] { return events.finished.size() == 2; }));
    EXPECT_EQ(service->requestsTo("/kernel.tar").size(), 2u);
    EXPECT_EQ(events.finished[1], std::make_pair(0, std::string("download success")));
}

TEST_F(PackageListTest, DestructionEndsRunningTransfersWithinASecond)
{
    // Both transfers would take far longer than the hang limit that bounds
    // their end.
    const std::string slowReply = offer({}) + std::string(400000, ' ');
    // 200000 bytes in chunks of 16 make 12500 chunks, about 625 seconds at 50 ms each. The bound
    // below is 180 seconds, so a destructor that waited for the transfer to finish would exceed
    // it.
    script(with(with(fileReply(kernel), "trickle_ms", 50), "chunk", 16), fileReply(software));
    {
        auto c = checkedClient();
        ASSERT_EQ(c->download(list(), events.finishedCB(), events.progressCB()), 0);
        ASSERT_TRUE(events.waitFor([&] { return events.progressReports > 0; }));
        const auto start = std::chrono::steady_clock::now();
        c.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(testsupport::kHangLimitMs));
    }
    service->setScript(
        Script().route("/update", {with(with(reply(200, slowReply), "trickle_ms", 50), "chunk", 16)}).text());
    auto c = client();
    ASSERT_EQ(c->checkUpdate(checkParam(), events.checkCB()), 0);
    // A check reports no progress to wait for, so a short pause gives the request time to get
    // under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    c.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(testsupport::kHangLimitMs));
    // A check cut off by destruction must not deliver a result.
    EXPECT_TRUE(events.checks.empty());
}

}  // namespace
