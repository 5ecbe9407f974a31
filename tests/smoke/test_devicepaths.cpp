/*
 * Checks two helpers other tests rely on: device paths are mapped below the sandbox root, for both
 * std::string and literal arguments, and the fake df can be told what to print, what to exit with,
 * and reports how it was called.
 */
#include "tests/support/sandbox.h"
#include "tools/devicepaths.h"

#include <gtest/gtest.h>

TEST(DevicePaths, PlacesDevicePathsUnderTheSandboxRoot)
{
    const std::string root = testsupport::sandboxRoot();
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(DevicePaths::path(std::string("/dev/ttyS2")), root + "/dev/ttyS2");
    EXPECT_EQ(DevicePaths::path("/data").toStdString(), root + "/data");
}

TEST(FakeTools, LogArgumentsAndPrintChosenOutput)
{
    testsupport::setFakeToolResult("df", "Filesystem 1K-blocks\n", 3);
    testsupport::clearFakeToolCalls("df");
    FILE* p = ::popen("df -k '/media/a b'", "r");
    ASSERT_NE(p, nullptr);
    // One byte stays unread, so the zeroed buffer remains terminated.
    char buf[64] = {};
    const size_t n = fread(buf, 1, sizeof buf - 1, p);
    const int status = ::pclose(p);
    EXPECT_EQ(std::string(buf, n), "Filesystem 1K-blocks\n");
    EXPECT_EQ(WEXITSTATUS(status), 3);
    const auto calls = testsupport::fakeToolCalls("df");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"-k", "/media/a b"}));
}
