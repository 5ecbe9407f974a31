// Pictures of the chooser, the browser and the preview on a composing screen.

#include "tests/browser/browsertest.h"

#include "UI/buildpreview.h"
#include "UI/showdiskitem.h"
#include "UI/udiskandlocalmemory.h"
#include "tests/support/screenshot.h"

#include <QPushButton>
#include <QToolButton>

using namespace browsertest;
using namespace widgettest;

class Screenshots : public BrowserTest
{};

TEST_F(Screenshots, ChooserBrowserAndPreview)
{
    SKIP_WITHOUT_SCREEN();
    window->show();

    auto* chooser = new UDiskAndLocalMemory(nullptr);
    chooser->show();
    testsupport::saveScreenshot("browser", "chooser-no-disk");
    setDisk(true);
    testsupport::saveScreenshot("browser", "chooser-disk");

    testsupport::makeDirs(mediaPath("Models"));
    testsupport::makeDirs(mediaPath("calibration"));
    testsupport::makeDirs(mediaPath("Models/parts"));
    putFile(mediaPath("benchy.gx"), gxBytes(3725, 12345, 200, 60, true), 10);
    putFile(mediaPath("vase-with-a-very-long-descriptive-name.gx"), gxBytes(90061, 50000, 100, 40, true), 20);
    putFile(mediaPath("cube.gcode"), "M104 S210\n", 30);
    putFile(mediaPath("holder.gcode"), "M104 S210\n", 40);
    putFile(mediaPath("old.g"), "M104 S210\n", 50);
    putFile(mediaPath("spare-a.gcode"), "M104 S210\n", 60);
    putFile(mediaPath("spare-b.gcode"), "M104 S210\n", 70);
    for (int i = 0; i < 4; ++i)
        putFile(mediaPath("Models/part" + std::to_string(i) + ".gx"), gxBytes(600, 100, 200, 60, true), i);

    ShowDisk* page = openBrowser(FROM_UDISK);
    testsupport::saveScreenshot("browser", "browser-page1");
    ASSERT_TRUE(waitForGuardRelease());
    tap(page->findChild<QToolButton*>("down"));
    testsupport::saveScreenshot("browser", "browser-page2");
    ASSERT_TRUE(waitForGuardRelease());
    page->itemDoClicked(FileItemInfo{FileItemInfo::ITEM_FOLDER, "Models", false});
    testsupport::saveScreenshot("browser", "browser-subfolder");

    longPressRow(page, 2);
    tapRow(page, 2);
    tapRow(page, 4);
    testsupport::saveScreenshot("browser", "browser-select");

    page->close();
    waitMs(0);
    auto* preview = new BuildPreview(q(mediaPath("benchy.gx")), nullptr);
    BuildPreview::instBuildPreview = preview;
    preview->show();
    testsupport::saveScreenshot("browser", "preview-gx");
    preview->close();
    waitMs(0);
    preview = new BuildPreview(q(mediaPath("cube.gcode")), nullptr);
    BuildPreview::instBuildPreview = preview;
    preview->show();
    testsupport::saveScreenshot("browser", "preview-gcode");
}
