#ifndef TESTS_SUPPORT_TESTPATHS_H
#define TESTS_SUPPORT_TESTPATHS_H

// Places of the build's and the checkout's files that tests and benchmarks
// use. The build writes them to test-paths.txt at the top of its tree; a
// test program finds that file above its own place, so no compiled object
// holds a path of the checkout and a clone in another folder reuses the
// compiler cache. An environment variable of the same name overrides each.
#include <string>

namespace testsupport {

// The slicer corpus folder (holds gcode/): TESTDATA_DIR.
std::string testdataDir();
// The fake of the Wi-Fi tools: FAKE_WIFI_TOOL.
std::string fakeWifiTool();
// The program itself, for tests that run it as a child: TOUCHSCREEN_BINARY.
std::string touchscreenBinary();
// The local update service and its archive maker (python scripts):
// UPDATE_SERVICE_SCRIPT, UPDATE_ARCHIVE_SCRIPT.
std::string updateServiceScript();
std::string updateArchiveScript();
// The checkout's top folder, for files the tests keep beside their sources:
// SOURCE_DIR.
std::string sourceDir();
// Where screenshot tests write their pictures: SCREENSHOT_ROOT.
std::string screenshotRoot();
// The sender of simulated device events (scripts/usb.sh): HOTPLUG_EVENT.
std::string hotplugEvent();

}  // namespace testsupport

#endif
