// The JSON documents exchanged with the update service: the check request,
// the feedback report and the service's reply.
#include "ziduredido/updateserver.h"

#include <json/json.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <sstream>

namespace ziduredido {
namespace {

std::string versionText(const PkgVersionInfo& v)
{
    // Three ints of at most 11 characters, two dots and the null need 36 bytes, so the text is
    // never cut.
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d", v.major, v.minor, v.patch);
    return text;
}

// gmtime_r fills a local struct, so the check and download threads can both format times at once.
// A time it cannot represent gives an empty string; 0 gives "1970-01-01 00:00:00".
std::string utcTimeText(time_t t)
{
    struct tm parts {};
    if (!::gmtime_r(&t, &parts))
        return std::string();
    char text[64];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return std::string(text, n);
}

Json::Value versionObject(const PkgVersionInfo& v)
{
    Json::Value object(Json::objectValue);
    object["Version"] = versionText(v);
    object["BuildTime"] = utcTimeText(v.buildTime);
    return object;
}

// One line of compact JSON (keys in byte order, as Json::Value keeps them)
// followed by a line feed.
std::string compactLine(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}

// Both tables are indexed directly with a PackageType value, so their order must follow the enum:
// kernel, control, library, software.
const char* const kVersionKeys[] = {"KernelVersion", "ControlVersion", "LibraryVersion", "SoftwareVersion"};
const char* const kPackageKeys[] = {"KernelPackage", "ControlPackage", "LibraryPackage", "SoftwarePackage"};

// Guards the index into the key tables; a type outside the range would read past their ends.
bool isKnownType(PackageType type)
{
    return type >= PACKAGE_KERNEL && type <= PACKAGE_SOFTWARE;
}

// A session id travels back in a Cookie header: no control characters, no ";".
bool isCookieSafe(const std::string& text)
{
    // With a signed char, bytes from 0x80 up would be negative and fail the first test; unsigned
    // char lets UTF-8 text pass.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == ';')
            return false;
    }
    return true;
}

// A string member, or "" when missing; false when present but not a string.
bool stringMember(const Json::Value& object, const char* key, std::string& out)
{
    // Looking up a missing key in a const Json::Value yields null without inserting it, so a
    // missing member and an explicit null are treated alike.
    const Json::Value& v = object[key];
    if (v.isNull()) {
        out.clear();
        return true;
    }
    if (!v.isString())
        return false;
    out = v.asString();
    return true;
}

}  // namespace

const std::vector<std::string> UpdateServerImpl::httpHeaders = {"Content-Type: application/json",
                                                                 "Connection: keep-alive"};

std::string UpdateServerImpl::getCheckParamJson(const CheckParam& param)
{
    Json::Value root(Json::objectValue);
    root["SN"] = param.sn;
    root["VID"] = param.vid;
    root["PID"] = param.pid;
    root["Name"] = param.name;
    root["OEMName"] = param.oemName;
    root["HardwareVersion"] = versionObject(param.hardware);
    // Entries of unknown type are left out. If a type occurs twice, the later entry overwrites the
    // earlier one.
    for (const PkgVersionInfo& v : param.packageVersions) {
        if (isKnownType(v.type))
            root[kVersionKeys[v.type]] = versionObject(v);
    }
    return compactLine(root);
}

std::string UpdateServerImpl::getFeedbackJson(const DownloadParam& download, const CheckParam& check,
                                              PackageType type, const std::string& version, int result)
{
    Json::Value root(Json::objectValue);
    root["VID"] = download.vid;
    root["PID"] = download.pid;
    root["Type"] = type;
    root["Version"] = version;
    root["ClientSN"] = check.sn;
    root["ClientName"] = check.name;
    root["ClientOEM"] = check.oemName;
    // The first entry of the reported type supplies the version now installed; when there is none,
    // both members are absent from the report.
    for (const PkgVersionInfo& v : check.packageVersions) {
        if (v.type == type) {
            root["ClientVersion"] = versionText(v);
            root["ClientBuildTime"] = utcTimeText(v.buildTime);
            break;
        }
    }
    root["ClientHardware"] = versionText(check.hardware);
    root["Result"] = result;
    return compactLine(root);
}

// Starts from a default-constructed reply and gives it a kind only once the text has proved
// usable, so each early return hands back that default state. forCheck decides whether packages
// are read and which fallback message is used.
ServiceReply UpdateServerImpl::readReply(const std::string& body, bool forCheck)
{
    ServiceReply reply;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // The test for an object must come before the lookups by name below, which JsonCpp does not
    // allow on an array or a plain value.
    if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors) || !root.isObject())
        return reply;

    const Json::Value& code = root["ErrorCode"];
    // A reply without ErrorCode is read as code 0.
    if (code.isNull()) {
        reply.code = 0;
    } else if (code.isInt()) {
        // A fractional code is cut towards zero, 12.7 becoming 12. The range test must come before
        // the conversion, because a value such as 3000000000 does not fit an int; it leaves the
        // reply in its default state.
        reply.code = code.asInt();
    } else if (code.isDouble() && code.asDouble() >= INT_MIN && code.asDouble() <= INT_MAX) {
        reply.code = int(code.asDouble());
    } else {
        return reply;
    }

    if (isResponseCodeSuccess(reply.code)) {
        // A fresh reply is returned so that neither the code nor the rejected session id gets out.
        // A missing SessionID is accepted and stays empty.
        if (!stringMember(root, "SessionID", reply.sessionId) || !isCookieSafe(reply.sessionId))
            return ServiceReply();
        if (forCheck) {
            for (int type = PACKAGE_KERNEL; type <= PACKAGE_SOFTWARE; ++type) {
                PackageInfo info;
                // A missing package reads as null and is refused like a malformed one; either way
                // the others are still taken, in the order of the enum.
                if (parserPackageInfo(info, root[kPackageKeys[type]])) {
                    info.type = type;
                    reply.packages.push_back(info);
                }
            }
        }
        reply.kind = ServiceReply::Success;
        return reply;
    }

    reply.kind = ServiceReply::ServiceError;
    // A Message of the wrong type counts as missing, so the error code still reaches the caller,
    // with a fallback text.
    if (!stringMember(root, "Message", reply.message))
        reply.message.clear();
    if (reply.message.empty())
        reply.message = forCheck ? "unknown error" : "feedback unknown error";
    return reply;
}

// Writes to out only after every check has passed, so a refused package leaves it untouched. The
// type is not part of the member; readReply sets it from the key.
bool UpdateServerImpl::parserPackageInfo(PackageInfo& out, const Json::Value& member)
{
    if (member.isNull() || !member.isObject())
        return false;
    std::string version, buildTime, md5, url;
    if (!stringMember(member, "Version", version) || version.empty())
        return false;
    if (!stringMember(member, "BuildTime", buildTime) || buildTime.empty())
        return false;
    if (!stringMember(member, "MD5", md5) || md5.empty())
        return false;
    if (!stringMember(member, "URL", url) || url.empty())
        return false;
    // Packages are fetched over verified HTTPS only.
    if (url.compare(0, 8, "https://") != 0)
        return false;

    struct tm parts {};
    ::strptime(buildTime.c_str(), "%Y-%m-%d %H:%M:%S", &parts);
    parts.tm_isdst = -1;
    out.version = version;
    out.buildTime = std::mktime(&parts);
    out.md5 = md5;
    out.url = url;
    return true;
}

}  // namespace ziduredido
