#ifndef TESTS_UPDATE_UPDATETEST_H
#define TESTS_UPDATE_UPDATETEST_H

#include "tests/support/sandbox.h"
#include "tests/support/update_service.h"
#include "tests/support/watchdog.h"

#include "ziduredido/updateserver.h"

#include <json/json.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The time-out, in seconds, of a request to the local service: requests end
// by their answer, and only a hang reaches it.
constexpr int kServiceTimeoutS = testsupport::kHangLimitMs / 1000;

// Shared ground of the update tests: the throwaway CA trusted, a fresh work
// directory per test, scripts for the local service and resource files.
class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of `size` pseudo-random bytes in the work directory.
    std::string makeResource(const std::string& name, size_t size);

    std::string workDir;
};

// Builds the service's script: routes with their sequence of responses.
class Script {
public:
    Script& route(const std::string& path, const std::vector<Json::Value>& responses, int port = -1);
    std::string text() const;

private:
    Json::Value routes{Json::arrayValue};
};

// One response of the script.
Json::Value reply(int status, const std::string& body = std::string());
Json::Value fileReply(const std::string& path);
Json::Value with(Json::Value response, const std::string& key, const Json::Value& value);

// Packages whose headers the member check once read otherwise than GNU tar
// does: tar unpacks from each a link out of the folder or a device node.
struct CraftedPackage {
    std::string name;
    std::vector<testsupport::ArchiveMember> members;
};
std::vector<CraftedPackage> headerDisagreements();

// A machine with kernel, control and library 1.0.0 (built at 0) and software
// 1.4.5 (built 2023-11-14 22:13:20 UTC), hardware 1.0.0.
ziduredido::CheckParam installedVersions();

#endif
