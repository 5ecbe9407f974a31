// Test entry point shared by every test program: a fresh sandbox root per
// process, fake platform tools first (and alone) on PATH, Qt offscreen
// (or on the screen TEST_QPA_PLATFORM names, for screenshots).
#include "tests/support/fake_usb.h"
#include "tests/support/fake_wifi.h"
#include "tests/support/sandbox.h"
#include "tools/devicepaths.h"

#include <QApplication>
#include <QFont>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Tools that the program runs by name; each gets a silent, successful fake.
const char* const kFakeTools[] = {
    "touch", "mount", "umount", "fsck.ext4", "sync", "df", "md5sum", "tar", "cp", "rm",
    "sed", "wifi", "IAPCommand", "reboot", "chmod", "mv",
};

}  // namespace

// Under LeakSanitizer: allocations that Qt's platform plug-ins and system
// libraries make once and keep for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen\n"
           "leak:QPlatformScreen\n"
           "leak:QWindowSystemInterface\n"
           "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libglib\n";
}

int main(int argc, char** argv)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "touchscreen-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        perror("mkdtemp");
        return 2;
    }
    const std::string root = pattern;
    ::setenv("SIM_ROOT", root.c_str(), 1);
    DevicePaths::setRoot(root);
    std::filesystem::create_directories(root + "/bin");
    for (const char* tool : kFakeTools)
        testsupport::installFakeTool(tool);
    testsupport::installUsbTools();
    testsupport::fakewifi::install();
    const std::string path = root + "/bin";
    ::setenv("PATH", path.c_str(), 1);
    // Offscreen, unless scripts/screenshots.sh asks for its virtual screen.
    const char* platform = std::getenv("TEST_QPA_PLATFORM");
    ::setenv("QT_QPA_PLATFORM", platform && *platform ? platform : "offscreen", 1);

    QApplication app(argc, argv);
    // The program's font: the device's font file holds DejaVu Sans, set at
    // 14 points as the program sets it (UI/startup.cpp); texts measure and
    // draw alike offscreen and on the pictures' virtual screen.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    ::testing::InitGoogleMock(&argc, argv);
    const int rc = RUN_ALL_TESTS();

    std::error_code ec;
    if (!std::getenv("KEEP_SANDBOX"))
        std::filesystem::remove_all(root, ec);
    return rc;
}
