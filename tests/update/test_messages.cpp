// The documents exchanged with the update service: the check request and the
// feedback report as written, and replies as read.
#include "tests/update/updatetest.h"
#include "tools/buildinfo.h"
#include "ziduredido/updateserver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using ziduredido::CheckParam;
using ziduredido::DownloadParam;
using ziduredido::PackageInfo;
using ziduredido::PkgVersionInfo;
using ziduredido::ServiceReply;
using ziduredido::UpdateServerImpl;

namespace {

// Runs the test body under another time zone, restoring the old one after.
class TimeZone {
public:
    // The new zone applies to the whole process until the object is destroyed, so it must be held
    // in a named local: a temporary would put the old zone back at the end of its own statement.
    // tzset makes the C library take up the changed variable.
    explicit TimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        hadOld = old != nullptr;
        // The text is copied before setenv runs, because the pointer from getenv may no longer be
        // valid once the variable is changed.
        if (old)
            saved = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was not set before is removed again rather than set to an empty string,
    // since the C library does not treat an empty TZ like a missing one.
    ~TimeZone()
    {
        if (hadOld)
            ::setenv("TZ", saved.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Tells a TZ that was missing from one that was set but empty; saved is empty in both cases.
    bool hadOld = false;
    std::string saved;
};

TEST(UpdateMessages, CheckRequestIsCompactSortedAndInUtc)
{
    // Build time 0 is written as the epoch, not left out.
    const std::string zero = "{\"BuildTime\":\"1970-01-01 00:00:00\",\"Version\":\"1.0.0\"}";
    const std::string expected = "{\"ControlVersion\":" + zero + ",\"HardwareVersion\":" + zero +
                                 ",\"KernelVersion\":" + zero + ",\"LibraryVersion\":" + zero +
                                 ",\"Name\":\"Merrow Pro\",\"OEMName\":\"\",\"PID\":\"" +
                                 std::string(BuildInfo::productIdText) +
                                 "\",\"SN\":\"SN0001\",\"SoftwareVersion\":{\"BuildTime\":\"2023-11-14 22:13:20\","
                                 "\"Version\":\"1.4.5\"},\"VID\":\"" + std::string(BuildInfo::vendorIdText) + "\"}\n";
    // The whole text is compared, so key order, the absence of spaces and the closing line feed
    // are all part of the format being checked.
    EXPECT_EQ(UpdateServerImpl::getCheckParamJson(installedVersions()), expected);
    // In a POSIX zone string the offset is what must be added to local time to reach UTC, so JST-9
    // is nine hours ahead. If local time were used, the software build time would become
    // 2023-11-15 07:13:20 and the comparison would fail.
    TimeZone tokyo("JST-9");
    EXPECT_EQ(UpdateServerImpl::getCheckParamJson(installedVersions()), expected);
}

TEST(UpdateMessages, CheckRequestTakesTheLaterOfTwoEntriesAndSkipsUnknownKinds)
{
    CheckParam p = installedVersions();
    // Each entry gives the kind, three version numbers and the build time. The second kernel entry
    // must win with 2.0.1, and kind 7 matches no key in the request, so its 9.9.9 may not appear
    // anywhere.
    p.packageVersions = {{ziduredido::PACKAGE_KERNEL, 1, 0, 0, 0}, {7, 9, 9, 9, 0}, {ziduredido::PACKAGE_KERNEL, 2, 0, 1, 0}};
    const std::string json = UpdateServerImpl::getCheckParamJson(p);
    EXPECT_NE(json.find("\"KernelVersion\":{\"BuildTime\":\"1970-01-01 00:00:00\",\"Version\":\"2.0.1\"}"),
              std::string::npos);
    EXPECT_EQ(json.find("9.9.9"), std::string::npos);
    // The new list has no control entry, and a kind without an entry gets no key at all instead of
    // a zero version.
    EXPECT_EQ(json.find("ControlVersion"), std::string::npos);
}

TEST(UpdateMessages, FeedbackCarriesTheClientVersionOnlyForInstalledKinds)
{
    DownloadParam d;
    d.vid = "1A2B";
    d.pid = "3C4D";
    CheckParam c = installedVersions();
    // This relies on installedVersions() listing the software entry last.
    c.packageVersions.pop_back();  // no software installed
    // Control is installed, so its version 1.0.0 and build time are sent as the client's, next to
    // the 1.2.0 that the feedback is about. VID and PID come from the download parameters, not
    // from the build's own ids.
    EXPECT_EQ(UpdateServerImpl::getFeedbackJson(d, c, ziduredido::PACKAGE_CONTROL, "1.2.0", 0),
              "{\"ClientBuildTime\":\"1970-01-01 00:00:00\",\"ClientHardware\":\"1.0.0\",\"ClientName\":\"Merrow "
              "Pro\",\"ClientOEM\":\"\",\"ClientSN\":\"SN0001\",\"ClientVersion\":\"1.0.0\",\"PID\":\"3C4D\","
              "\"Result\":0,\"Type\":1,\"VID\":\"1A2B\",\"Version\":\"1.2.0\"}\n");
    // With no software entry, ClientVersion and ClientBuildTime are missing altogether rather than
    // empty. The result -1 is written as a plain number.
    EXPECT_EQ(UpdateServerImpl::getFeedbackJson(d, c, ziduredido::PACKAGE_SOFTWARE, "2.0.0", -1),
              "{\"ClientHardware\":\"1.0.0\",\"ClientName\":\"Merrow Pro\",\"ClientOEM\":\"\",\"ClientSN\":"
              "\"SN0001\",\"PID\":\"3C4D\",\"Result\":-1,\"Type\":3,\"VID\":\"1A2B\",\"Version\":\"2.0.0\"}\n");
}

// A bare object member without outer braces, so that cases can splice it into a reply after other
// fields.
const char* const kControl =
    "\"ControlPackage\":{\"Version\":\"1.1.0\",\"BuildTime\":\"2023-11-15 07:13:20\",\"MD5\":\"abc\","
    "\"URL\":\"https://h/c.tar\"}";

TEST(UpdateMessages, RepliesAreReadByTheirErrorCode)
{
    struct Case {
        const char* name;
        std::string body;
        // Passed on as the second argument of readReply: true reads the body as a check reply,
        // false as a feedback reply. It decides whether packages are read and which default error
        // message is used.
        bool forCheck;
        ServiceReply::Kind kind;
        int code;
        const char* message;
        const char* sessionId;
        // The expected package types in the order returned. In the second case the body names
        // software first, yet type 3 must come last. A package that is dropped leaves no entry
        // here, and the reply still counts as a success.
        std::vector<int> types;
    } cases[] = {
        {"complete control, software without MD5",
         std::string("{\"ErrorCode\":200,\"SessionID\":\"s-1\",") + kControl +
             ",\"SoftwarePackage\":{\"Version\":\"2.0.0\",\"BuildTime\":\"2023-11-15 07:13:20\",\"MD5\":\"\","
             "\"URL\":\"https://h/s.tar\"}}",
         true, ServiceReply::Success, 200, "", "s-1", {1}},
        {"all four kinds in order",
         "{\"ErrorCode\":201,\"SoftwarePackage\":{\"Version\":\"4\",\"BuildTime\":\"t\",\"MD5\":\"m\",\"URL\":"
         "\"https://h/4\"},\"KernelPackage\":{\"Version\":\"1\",\"BuildTime\":\"t\",\"MD5\":\"m\",\"URL\":"
         "\"https://h/1\"},\"LibraryPackage\":{\"Version\":\"3\",\"BuildTime\":\"t\",\"MD5\":\"m\",\"URL\":"
         "\"https://h/3\"}}",
         true, ServiceReply::Success, 201, "", "", {0, 2, 3}},
        {"package over plain http dropped alone",
         std::string("{\"ErrorCode\":200,") + kControl +
             ",\"KernelPackage\":{\"Version\":\"1\",\"BuildTime\":\"t\",\"MD5\":\"m\",\"URL\":\"http://h/k\"}}",
         true, ServiceReply::Success, 200, "", "", {1}},
        {"mistyped field drops the package",
         "{\"ErrorCode\":200,\"KernelPackage\":{\"Version\":1,\"BuildTime\":\"t\",\"MD5\":\"m\",\"URL\":"
         "\"https://h/k\"}}",
         true, ServiceReply::Success, 200, "", "", {}},
        {"packages of a feedback reply are not read", std::string("{\"ErrorCode\":200,") + kControl + "}", false,
         ServiceReply::Success, 200, "", "", {}},
        {"error 500 without message", "{\"ErrorCode\":500}", true, ServiceReply::ServiceError, 500,
         "unknown error", "", {}},
        {"feedback error with empty message", "{\"ErrorCode\":500,\"Message\":\"\"}", false,
         ServiceReply::ServiceError, 500, "feedback unknown error", "", {}},
        {"error with message", "{\"ErrorCode\":404,\"Message\":\"no such machine\"}", true,
         ServiceReply::ServiceError, 404, "no such machine", "", {}},
        {"no ErrorCode", std::string("{") + kControl + "}", true, ServiceReply::ServiceError, 0, "unknown error",
         "", {}},
        {"array", "[{\"ErrorCode\":200}]", true, ServiceReply::Unreadable, 0, "", "", {}},
        {"string ErrorCode", "{\"ErrorCode\":\"200\"}", true, ServiceReply::Unreadable, 0, "", "", {}},
        {"not JSON", "<html>502</html>", true, ServiceReply::Unreadable, 0, "", "", {}},
        {"session id with a line feed", "{\"ErrorCode\":200,\"SessionID\":\"a\\nSet-Cookie: x\"}", true,
         ServiceReply::Unreadable, 0, "", "", {}},
        {"session id with a semicolon", "{\"ErrorCode\":200,\"SessionID\":\"a; admin=1\"}", true,
         ServiceReply::Unreadable, 0, "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServiceReply r = UpdateServerImpl::readReply(c.body, c.forCheck);
        EXPECT_EQ(r.kind, c.kind);
        // For an unreadable reply the kind is the whole result being checked; the zero and empty
        // values in those rows are fillers and are not compared.
        if (c.kind == ServiceReply::Unreadable)
            continue;
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.sessionId, c.sessionId);
        std::vector<int> types;
        for (const PackageInfo& p : r.packages)
            types.push_back(p.type);
        // Comparing whole vectors checks the number of packages and their order as well as their
        // types.
        EXPECT_EQ(types, c.types);
    }
}

TEST(UpdateMessages, PackageFieldsAreReadWithBuildTimeInLocalTime)
{
    const std::string body = std::string("{\"ErrorCode\":200,") + kControl + "}";
    {
        // The inner block ends this zone before the next one is set.
        TimeZone utc("UTC0");
        const ServiceReply r = UpdateServerImpl::readReply(body, true);
        // Stops the test here if the package was dropped, since indexing an empty vector below
        // would be undefined.
        ASSERT_EQ(r.packages.size(), 1u);
        EXPECT_EQ(r.packages[0].version, "1.1.0");
        EXPECT_EQ(r.packages[0].md5, "abc");
        EXPECT_EQ(r.packages[0].url, "https://h/c.tar");
        // The text 07:13:20 carries no zone and is read as local time. Under UTC it gives
        // 1700032400; under Tokyo time the same text is nine hours, or 32400 seconds, earlier:
        // 1700000000.
        EXPECT_EQ(r.packages[0].buildTime, time_t(1700032400));
    }
    TimeZone tokyo("JST-9");
    const ServiceReply r = UpdateServerImpl::readReply(body, true);
    ASSERT_EQ(r.packages.size(), 1u);
    EXPECT_EQ(r.packages[0].buildTime, time_t(1700000000));
}

}  // namespace
