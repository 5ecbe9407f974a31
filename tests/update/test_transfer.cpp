// The HTTPS transfer layer against the local service: certificate checks,
// schemes, replies without bodies, and downloads that resume, retry and judge
// each reply's status before writing.
#include "tests/update/updatetest.h"

#include "ziduredido/endpoints.h"
#include "ziduredido/networkmanager.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

using ziduredido::NetworkManager;
using ziduredido::RequestParam;
using ziduredido::ResponseResult;

namespace {

class TransferTest : public UpdateTest {
protected:
    void SetUp() override
    {
        // The base class is set up before its workDir is used to build the paths.
        UpdateTest::SetUp();
        dest = workDir + "/package.tar";
        // The name under which the downloader keeps an unfinished file. Tests put leftovers here
        // to be resumed and check that it is gone afterwards.
        part = dest + ".part";
    }

    static RequestParam retrying(int attempts = 5)
    {
        RequestParam param;
        param.timeout = kServiceTimeoutS;
        param.retryCount = attempts;
        return param;
    }

    int download(const std::string& url, const RequestParam& param)
    {
        // A new manager for each call, so whatever one download resumes comes from the partial
        // file on disk and not from the object.
        NetworkManager network;
        return network.download(url, dest, param, result);
    }
    int download(const std::string& url) { return download(url, retrying()); }

    // Lists the range asked for by each request, in the order of arrival; an empty string stands
    // for a request without one.
    std::vector<std::string> ranges(const testsupport::UpdateService& service)
    {
        std::vector<std::string> out;
        for (const auto& r : service.requests())
            out.push_back(r.range);
        return out;
    }

    std::string dest;
    std::string part;
    // Shared by the operations of a test, so it has to be examined before the next call overwrites
    // it.
    ResponseResult result;
};

// Each of the three operations, with the service's certificate trusted or not.
TEST_F(TransferTest, EveryOperationVerifiesPeerAndHostName)
{
    const std::string resource = makeResource("r.bin", 4096);
    struct Case {
        const char* name;
        bool trustTestCa;
        bool otherName;
        bool succeeds;
    } cases[] = {
        {"test CA, matching name", true, false, true},
        {"platform store", false, false, false},
        {"certificate for another name", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::UpdateService service(1, c.otherName);
        service.setScript(Script()
                              .route("/get", {reply(200, "{\"ok\":1}")})
                              .route("/post", {reply(200, "{\"ErrorCode\":200}")})
                              .route("/file", {fileReply(resource)})
                              .text());
        // Set again for every row, because the setting belongs to no single manager and would
        // otherwise carry over from the row before.
        ziduredido::endpoints::setCaFile(c.trustTestCa ? testsupport::testCertificates().caFile : "");
        NetworkManager network;
        RequestParam param;
        param.timeout = kServiceTimeoutS;
        const int expected = c.succeeds ? 0 : -1;
        EXPECT_EQ(network.get(service.url("/get"), param, result), expected);
        EXPECT_EQ(network.post(service.url("/post"), "{}", param, result), expected);
        EXPECT_EQ(download(service.url("/file"), param), expected);
        EXPECT_EQ(testsupport::fileExists(dest), c.succeeds);
        EXPECT_FALSE(testsupport::fileExists(part));
        // A failed certificate check ends the connection before any HTTP request is sent, so the
        // service must have seen nothing. Otherwise the get, the post and the download make three.
        EXPECT_EQ(service.requests().size(), c.succeeds ? 3u : 0u);
        // Without this the file from the first row would still be there when the next row checks
        // that no file was made.
        std::remove(dest.c_str());
    }
}

TEST_F(TransferTest, OnlyHttpsUrlsAreFetched)
{
    testsupport::UpdateService service;
    service.setScript(Script().route("/x", {reply(200, "body")}).text());
    // Points at the port where the service listens, so a request sent in spite of the scheme would
    // have a chance to reach it.
    const std::string plain = "http://127.0.0.1:" + std::to_string(service.port()) + "/x";
    for (const std::string& url : {plain, std::string("file:///etc/hostname")}) {
        SCOPED_TRACE(url);
        NetworkManager network;
        RequestParam param;
        EXPECT_EQ(network.get(url, param, result), -1);
        EXPECT_EQ(network.post(url, "{}", param, result), -1);
        // Three attempts are allowed, but a refused scheme must not lead to a single request.
        EXPECT_EQ(download(url, retrying(3)), -1);
        EXPECT_FALSE(testsupport::fileExists(dest));
        EXPECT_FALSE(testsupport::fileExists(part));
    }
    // This covers the plain http address; a file URL never reaches the service, so for that one
    // the return values and the missing destination are the evidence.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(TransferTest, RedirectIsTheReplyAndNeverFollowed)
{
    testsupport::UpdateService service;
    Json::Value moved = with(reply(302, "moved"), "headers", Json::Value(Json::objectValue));
    moved["headers"]["Location"] = service.url("/elsewhere");
    service.setScript(Script().route("/moved", {moved}).route("/elsewhere", {reply(200, "followed")}).text());

    NetworkManager network;
    RequestParam param;
    // Returns 0 because a complete reply arrived; judging the status is left to the caller for get
    // and post.
    ASSERT_EQ(network.post(service.url("/moved"), "{}", param, result), 0);
    EXPECT_EQ(result.code, 302);
    EXPECT_EQ(result.body, "moved");
    ASSERT_EQ(network.get(service.url("/moved"), param, result), 0);
    EXPECT_EQ(result.code, 302);
    // A download does judge the status, since the redirect's text would otherwise be stored as the
    // package.
    EXPECT_EQ(download(service.url("/moved")), -1);
    EXPECT_EQ(result.code, 302);
    EXPECT_FALSE(testsupport::fileExists(dest));
    for (const auto& r : service.requests())
        EXPECT_EQ(r.path, "/moved");
    // One request per operation: the download may try five times but does not repeat a 302.
    EXPECT_EQ(service.requests().size(), 3u);
}

TEST_F(TransferTest, EmptyRepliesAndOversizedBodies)
{
    testsupport::UpdateService service;
    service.setScript(Script()
                          .route("/empty", {reply(200, "")})
                          .route("/huge", {reply(200, std::string(2 * 1024 * 1024, 'x'))})
                          .route("/limit", {reply(200, std::string(NetworkManager::kMaxReplyBytes, 'y'))})
                          .text());
    NetworkManager network;
    RequestParam param;
    param.timeout = kServiceTimeoutS;

    // A post needs a reply body, while the get of the same address below accepts an empty one.
    EXPECT_EQ(network.post(service.url("/empty"), "{}", param, result), -1);
    // The transfer itself went well, so the error text is curl's wording for success.
    EXPECT_EQ(result.body, curl_easy_strerror(CURLE_OK));
    EXPECT_EQ(network.get(service.url("/empty"), param, result), 0);
    EXPECT_EQ(result.body, "");

    EXPECT_EQ(network.get(service.url("/huge"), param, result), -1);
    EXPECT_EQ(network.post(service.url("/huge"), "{}", param, result), -1);
    // The limit is inclusive: a body of exactly kMaxReplyBytes is delivered whole, and the 2 MiB
    // body above fails for both operations.
    EXPECT_EQ(network.get(service.url("/limit"), param, result), 0);
    EXPECT_EQ(result.body.size(), NetworkManager::kMaxReplyBytes);
}

TEST_F(TransferTest, PostSendsMethodHeadersCookieAndBody)
{
    testsupport::UpdateService service;
    service.setScript(Script().route("/update", {reply(200, "{}")}).text());
    NetworkManager network;
    RequestParam param;
    param.cookie = "SessionID=abc";
    param.headers = {"Content-Type: application/json"};
    // Makes post send its body with the PUT method.
    param.put = true;
    ASSERT_EQ(network.post(service.url("/update"), "{\"a\":1}\n", param, result), 0);
    const auto seen = service.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_EQ(seen[0].cookie, "SessionID=abc");
    EXPECT_EQ(seen[0].body, "{\"a\":1}\n");
}

// Downloads that end with the destination equal to the resource: the ranges
// asked for, attempt by attempt.
TEST_F(TransferTest, InterruptedAndMisansweredDownloadsEndWhole)
{
    const size_t size = 3 * 1024 * 1024;
    const std::string resource = makeResource("r.bin", size);
    const std::string content = testsupport::readFile(resource);
    const std::string html = "<html><body>Service Unavailable</body></html>";
    struct Case {
        const char* name;
        std::string leftover;  // partial file before the call
        // The replies to successive requests on one address, so each list also fixes how many
        // attempts the case takes.
        std::vector<Json::Value> responses;
        // Each range starts at the size of the partial file. After a drop at 1 MiB the next
        // request asks from 1048576, and again from there after a 503, because the error page must
        // not be added to the file. A leftover 13 bytes longer than the resource asks from
        // 3145741, which cannot be served, so the second request starts over without a range. A
        // whole file sent for "bytes=1000-" has to replace the 1000 bytes, not follow them.
        std::vector<std::string> ranges;
    } cases[] = {
        {"drop after 1 MiB, then resumed",
         "",
         {with(fileReply(resource), "drop_after", 1024 * 1024), fileReply(resource)},
         {"", "bytes=1048576-"}},
        {"leftover partial file continued", content.substr(0, 1000), {fileReply(resource)}, {"bytes=1000-"}},
        {"whole file for a range request", content.substr(0, 1000),
         {with(fileReply(resource), "ignore_range", true)}, {"bytes=1000-"}},
        {"drop, error page, good answer",
         "",
         {with(fileReply(resource), "drop_after", 1024 * 1024), reply(503, html), fileReply(resource)},
         {"", "bytes=1048576-", "bytes=1048576-"}},
        {"partial file the server cannot continue", content + "trailing junk",
         {fileReply(resource)}, {"bytes=" + std::to_string(size + 13) + "-", ""}},
        {"error page on the first attempt", "", {reply(503, html), fileReply(resource)}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::UpdateService service;
        service.setScript(Script().route("/pkg", c.responses).text());
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the download looks at it.
        if (!c.leftover.empty())
            std::ofstream(part, std::ios::binary) << c.leftover;
        ASSERT_EQ(download(service.url("/pkg")), 0) << result.body;
        // Compared as a boolean so that a failure does not print two strings of 3 MiB.
        EXPECT_TRUE(testsupport::readFile(dest) == content);
        EXPECT_FALSE(testsupport::fileExists(part));
        EXPECT_EQ(ranges(service), c.ranges);
        std::remove(dest.c_str());
    }
}

// Downloads that fail leave neither the partial file nor a destination.
TEST_F(TransferTest, FailedDownloadsLeaveNoFiles)
{
    const std::string resource = makeResource("r.bin", 64 * 1024);
    struct Case {
        const char* name;
        Json::Value response;
        // Passed as the retry count. It counts all attempts, the first included, and 0 still makes
        // one.
        int attempts;
        int result;
        int code;
        // A 503 uses up its attempts, 4 of 4, while 403 and 404 end after one request even with 50
        // allowed. Dropped transfers are retried up to the limit, even when no byte ever arrives.
        size_t requests;
    } cases[] = {
        {"503 always", reply(503, "<html>busy</html>"), 4, -1, 503, 4},
        {"404", reply(404, "<html>not found</html>"), 50, -1, 404, 1},
        {"403", reply(403, "no"), 50, -1, 403, 1},
        {"always dropped, 0 attempts", with(fileReply(resource), "drop_after", 1000), 0, -1, 200, 1},
        {"always dropped, 1 attempt", with(fileReply(resource), "drop_after", 1000), 1, -1, 200, 1},
        {"always dropped, 50 attempts", with(fileReply(resource), "drop_after", 0), 50, -1, 200, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::UpdateService service;
        service.setScript(Script().route("/pkg", {c.response}).text());
        EXPECT_EQ(download(service.url("/pkg"), retrying(c.attempts)), c.result);
        // For a dropped transfer this is 200: the status line had arrived before the connection
        // broke, so the code alone does not show success.
        EXPECT_EQ(result.code, c.code);
        if (c.code != 200) {
            // The server's error page is replaced by this short text and does not reach the
            // caller.
            EXPECT_EQ(result.body, "HTTP status " + std::to_string(c.code));
        }
        EXPECT_FALSE(testsupport::fileExists(dest));
        EXPECT_FALSE(testsupport::fileExists(part));
        EXPECT_EQ(service.requests().size(), c.requests);
    }
}

struct ProgressLog {
    std::vector<std::pair<double, double>> reports;
    // Returned from every report; 0 lets the transfer go on and 1 cancels it.
    int answer = 0;
    // Static so that it fits a plain function pointer; the log it writes to comes back through the
    // data pointer, which must stay valid for the whole download.
    static int record(void* data, double total, double now)
    {
        auto* log = static_cast<ProgressLog*>(data);
        log->reports.emplace_back(total, now);
        return log->answer;
    }
};

TEST_F(TransferTest, ProgressCountsResumedBytesAndCanCancel)
{
    const size_t size = 512 * 1024;
    const std::string resource = makeResource("r.bin", size);
    testsupport::UpdateService service;
    service.setScript(Script().route("/pkg", {fileReply(resource)}).text());

    // Leaves 100000 of the 524288 bytes in place, so the transfer itself brings only 424288.
    std::ofstream(part, std::ios::binary) << testsupport::readFile(resource).substr(0, 100000);
    ProgressLog log;
    RequestParam param = retrying();
    param.progressCallback = &ProgressLog::record;
    param.progressData = &log;
    ASSERT_EQ(download(service.url("/pkg"), param), 0);
    ASSERT_FALSE(log.reports.empty());
    // Counted from the bytes already there: a report that comes before the
    // first new byte (a slow machine's transfer gets one) says just those.
    for (const auto& r : log.reports) {
        // The total is that of the whole file, not of the remaining part that the server sends for
        // the range.
        EXPECT_EQ(r.first, double(size));
        EXPECT_GE(r.second, 100000.0);
    }
    EXPECT_EQ(log.reports.back().second, double(size));

    std::remove(dest.c_str());
    ProgressLog cancelling;
    cancelling.answer = 1;
    param.progressData = &cancelling;
    // Cancelling has its own return value, 1, apart from the -1 of a failure.
    EXPECT_EQ(download(service.url("/pkg"), param), 1);
    EXPECT_EQ(result.body, "download aborted by callback");
    // The first nonzero answer must end everything: no further report and no new attempt, although
    // five are allowed.
    EXPECT_EQ(cancelling.reports.size(), 1u);
    EXPECT_FALSE(testsupport::fileExists(dest));
    EXPECT_FALSE(testsupport::fileExists(part));
}

// A download broken every few kilobytes: every attempt reports the whole
// file's growth from where the previous one stopped, up to the whole size.
TEST_F(TransferTest, ProgressGrowsWithEveryResumedAttempt)
{
    // Five pieces of 8 KiB make up the 40 KiB, so four broken replies and a full one finish the
    // file on the fifth request.
    const size_t size = 40 * 1024, piece = 8 * 1024;
    const std::string resource = makeResource("r.bin", size);
    testsupport::UpdateService service;
    const Json::Value broken = with(fileReply(resource), "drop_after", int(piece));
    service.setScript(Script().route("/pkg", {broken, broken, broken, broken, fileReply(resource)}).text());
    ProgressLog log;
    // Ten attempts leave room beyond the five needed, so the attempt limit cannot end the download
    // early.
    RequestParam param = retrying(10);
    param.progressCallback = &ProgressLog::record;
    param.progressData = &log;
    ASSERT_EQ(download(service.url("/pkg"), param), 0) << result.body;
    ASSERT_EQ(service.requests().size(), 5u);
    // Growth is strict across attempts too: a resumed attempt may not report again the size at
    // which the last one stopped.
    for (size_t i = 1; i < log.reports.size(); ++i)
        EXPECT_GT(log.reports[i].second, log.reports[i - 1].second);
    for (size_t attempt = 0; attempt < 5; ++attempt) {
        const double from = double(attempt * piece), to = double((attempt + 1) * piece);
        // The lower bound is left out on purpose of the count: the second attempt covers values
        // above 8192 up to 16384, so a report of 8192 belongs to the first attempt and cannot
        // stand in for the second.
        EXPECT_TRUE(std::any_of(log.reports.begin(), log.reports.end(),
                                [&](const auto& r) { return r.second > from && r.second <= to; }))
            << "no report during attempt " << attempt + 1;
    }
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(log.reports.empty());
    EXPECT_EQ(log.reports.back(), std::make_pair(double(size), double(size)));
}

}  // namespace
