#ifndef TESTS_SUPPORT_SCREENSHOT_H
#define TESTS_SUPPORT_SCREENSHOT_H

// Pictures of the screen as the user sees it, for a look by eye.
//
// scripts/screenshots.sh runs the tests named Screenshots* of every test
// program on a virtual X server of the device's 272 x 480 size. There the
// screen composes the windows the way the device's screen does: what is on
// top hides what is below, a black backdrop shows black. The test platform
// used otherwise composes nothing, so screenshot tests skip there:
//
//   TEST(Screenshots, WifiPage)
//   {
//       SKIP_WITHOUT_SCREEN();
//       ... open the page, bring it into a state ...
//       testsupport::saveScreenshot("wifi", "scanning");
//   }

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

// Whether the program runs on a screen that composes its windows.
bool realScreen();

// Lets pending painting reach the screen, grabs the whole 272 x 480 screen
// and writes it to <build>/screenshots/<area>/<name>.png. Returns the path;
// a failed grab or write fails the running test.
QString saveScreenshot(const QString& area, const QString& name);

// The languages whose pictures are taken: all ten, or those that
// SCREENSHOT_LANGUAGES names (comma-separated).
QStringList screenshotLanguages();

}  // namespace testsupport

#define SKIP_WITHOUT_SCREEN()                                                              \
    do {                                                                                   \
        if (!testsupport::realScreen())                                                    \
            GTEST_SKIP() << "no composing screen: run scripts/screenshots.sh for pictures"; \
    } while (0)

#endif
