/*
 * Prepares the surroundings and the input of the update tests: a fresh work directory with the
 * test CA set for the endpoints, resource files, JSON scripts for the local service, a set of
 * installed versions and crafted archives. The reply helpers make response objects, with() adds a
 * key to a copy of one, and Script gathers them by route until text() turns the whole into JSON.
 * The endpoint settings outlive a fixture, so TearDown replaces what SetUp or a test has put
 * there.
 */
#include "tests/update/updatetest.h"

#include "tests/support/sandbox.h"
#include "tools/buildinfo.h"
#include "ziduredido/endpoints.h"

#include <cstdlib>
#include <fstream>
#include <random>

void UpdateTest::SetUp()
{
    std::string pattern = testsupport::sandboxRoot() + "/update-test-XXXXXX";
    // mkdtemp writes the directory's real name over the six X's, so it needs a writable string,
    // which then holds the path.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    workDir = pattern;
    ziduredido::endpoints::setCaFile(testsupport::testCertificates().caFile);
}

void UpdateTest::TearDown()
{
    ziduredido::endpoints::setCaFile(std::string());
    ziduredido::endpoints::setBaseUrls({});
}

std::string UpdateTest::makeResource(const std::string& name, size_t size)
{
    // The size is the seed, so two resources of equal size have equal bytes; a test that needs
    // different contents must ask for different sizes.
    std::mt19937 random(static_cast<unsigned>(size));
    std::string data(size, '\0');
    for (char& c : data)
        c = static_cast<char>(random() & 0xff);
    const std::string path = workDir + "/" + name;
    std::ofstream(path, std::ios::binary) << data;
    return path;
}

Script& Script::route(const std::string& path, const std::vector<Json::Value>& responses, int port)
{
    Json::Value r(Json::objectValue);
    r["path"] = path;
    // The default of -1 leaves the key out, while 0 would be written as a port.
    if (port >= 0)
        r["port"] = port;
    // Set as an array first, so that a route without responses still carries an empty list.
    r["responses"] = Json::Value(Json::arrayValue);
    for (const Json::Value& response : responses)
        r["responses"].append(response);
    routes.append(r);
    return *this;
}

std::string Script::text() const
{
    Json::Value root(Json::objectValue);
    root["routes"] = routes;
    return Json::writeString(Json::StreamWriterBuilder(), root);
}

Json::Value reply(int status, const std::string& body)
{
    Json::Value r(Json::objectValue);
    r["status"] = status;
    r["body"] = body;
    return r;
}

Json::Value fileReply(const std::string& path)
{
    Json::Value r(Json::objectValue);
    r["file"] = path;
    return r;
}

Json::Value with(Json::Value response, const std::string& key, const Json::Value& value)
{
    response[key] = value;
    return response;
}

ziduredido::CheckParam installedVersions()
{
    ziduredido::CheckParam p;
    p.sn = "SN0001";
    p.vid = BuildInfo::vendorIdText;
    p.pid = BuildInfo::productIdText;
    p.name = "Merrow Pro";
    p.hardware = ziduredido::PkgVersionInfo{ziduredido::PACKAGE_KERNEL, 1, 0, 0, 0};
    p.packageVersions = {
        {ziduredido::PACKAGE_KERNEL, 1, 0, 0, 0},
        {ziduredido::PACKAGE_CONTROL, 1, 0, 0, 0},
        {ziduredido::PACKAGE_LIBRARY, 1, 0, 0, 0},
        {ziduredido::PACKAGE_SOFTWARE, 1, 4, 5, 1700000000},
    };
    return p;
}

// The members stand in archive order, which matters: a pax record applies to the member that
// follows it.
std::vector<CraftedPackage> headerDisagreements()
{
    using namespace std::string_literals;
    // tar skips one NUL, then blanks, and reads the digits after them only
    // when nothing stands between: "\0\0" or " \0" and digits are 0 to it,
    // so the cover's data is its next header. "+IA" is 512 in tar's old
    // base-64 form. tar takes a pax value up to its first NUL.
    const std::string nulNul = "\0\0" "0000001000"s;
    // The literal is in two parts because "\0" directly before "00" would be read as a single
    // octal escape. The s suffix keeps the NUL in the string. Blank, NUL and ten digits fill the
    // 12 bytes of the size field.
    const std::string blankNul = " \0" "0000001000"s;
    return {
        {"size field \"\\0\\0\" and digits: a link to the root",
         {{"cover", "hidden", "root", "/", 0644, nulNul}, {"f", "file", "x"}}},
        {"size field \"\\0\\0\" and digits: a device node",
         {{"cover", "hidden", "mem", "", 0644, nulNul}, {"f", "file", "x"}}},
        {"size field \" \\0\" and digits: a link out",
         {{"cover", "hidden", "evil", "../../etc", 0644, blankNul}, {"f", "file", "x"}}},
        {"base-64 size field: a link to the root",
         {{"cover", "padhidden", "root", "/", 0644, "+IA"}, {"f", "file", "x"}}},
        {"pax link target with a NUL at its end",
         {{"a/b/c", "dir"}, {"", "pax", "linkpath=../../../..\0"s}, {"a/b/c/L", "symlink", "", "x"}}},
        {"pax link target with a NUL inside", {{"", "pax", "linkpath=..\0/x"s}, {"L", "symlink", "", "x"}}},
        {"pax path with a NUL inside", {{"", "pax", "path=L\0/x/y/z"s}, {"cover", "symlink", "", "../../../q"}}},
        {"pax hard link name with a NUL inside",
         {{"a/b", "dir"}, {"a/b/L", "symlink", "", "../../z"}, {"", "pax", "linkpath=a/b/L\0x"s},
          {"h", "hardlink", "", "a/b/L"}}},
    };
}
