// Pictures of the chooser, the browser and the preview on a composing screen.

#include "tests/browser/browsertest.h"

#include "Dialog/progressdialog.h"
#include "UI/buildpreview.h"
#include "UI/showdiskitem.h"
#include "UI/udiskandlocalmemory.h"
#include "tests/support/screenshot.h"

#include <QPushButton>
#include <QToolButton>

using namespace browsertest;
using namespace widgettest;

// Walks the disk chooser, the file browser and the build preview through a fixed set of states and
// saves a picture of each one. One test goes through the states once, with folders, paging and
// both kinds of preview; the other repeats a shorter walk for each language and saves into an area
// named after it. Files are put on the media path before the page that lists them opens, and a
// page is closed, with a zero wait after it, before the next kind is built.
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

    // Two folders and seven files at the top level give the list enough entries for the second
    // page that is pictured below.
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
    // The guard has to be released before the next tap counts. The assertion ends the test here,
    // because a swallowed tap would save the wrong page under the next name.
    ASSERT_TRUE(waitForGuardRelease());
    tap(page->findChild<QToolButton*>("down"));
    testsupport::saveScreenshot("browser", "browser-page2");
    ASSERT_TRUE(waitForGuardRelease());
    // The folder is opened by handing the page an item directly, so the step does not depend on
    // the row where "Models" is listed.
    page->itemDoClicked(FileItemInfo{FileItemInfo::ITEM_FOLDER, "Models", false});
    testsupport::saveScreenshot("browser", "browser-subfolder");

    // "Models" holds one folder and four files, so rows 2 and 4, counted from 0, both exist.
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

// The chooser, the browser in select mode, the delete progress and a preview
// with the widest header values, in each language; SCREENSHOT_LANGUAGES
// ("german,thai") narrows the list.
TEST_F(Screenshots, BrowserAndPreviewInEveryLanguage)
{
    SKIP_WITHOUT_SCREEN();
    window->show();
    setDisk(true);
    // The print time is given in seconds: 100 * 3600 + 59 * 60 = 363540, which is 100 hours and 59
    // minutes.
    putFile(mediaPath("benchy.gx"), gxBytes(100 * 3600 + 59 * 60, 123456789, 200, 150, true), 10);
    putFile(mediaPath("cube.gcode"), "M104 S210\n", 20);
    putFile(mediaPath("a-very-long-descriptive-name-of-a-job.gcode"), "M104 S210\n", 30);

    for (const QString& code : languages()) {
        SCOPED_TRACE(code.toStdString());
        // The language is switched before any page of this round is built, so the pages take their
        // texts in it from the start.
        useLanguage(code);
        const QString area = QStringLiteral("browser/languages/") + code;

        auto* chooser = new UDiskAndLocalMemory(nullptr);
        chooser->show();
        testsupport::saveScreenshot(area, "chooser");
        chooser->close();
        waitMs(0);

        ShowDisk* page = openBrowser(FROM_UDISK);
        longPressRow(page, 0);
        tapRow(page, 0);
        testsupport::saveScreenshot(area, "browser-select");
        // The dialog is built by hand and set to 4 of 10, so the picture shows a delete under way
        // while the files stay for the next language.
        auto* progress = new ProgressDialog(QString(), ShowDisk::tr("Deleting..."), nullptr);
        progress->setMax(10);
        progress->setValue(4);
        progress->show();
        testsupport::saveScreenshot(area, "browser-deleting");
        progress->close();
        page->close();
        waitMs(0);

        auto* preview = new BuildPreview(q(mediaPath("benchy.gx")), nullptr);
        BuildPreview::instBuildPreview = preview;
        preview->show();
        testsupport::saveScreenshot(area, "preview");
        preview->close();
        waitMs(0);
    }
    restoreEnglish();
}
