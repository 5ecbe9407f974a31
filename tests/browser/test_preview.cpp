// The preview page: header values, Build gates, Delete, the copy for
// printing and the Copy button's copy on its worker thread.

#include "tests/browser/browsertest.h"

#include "Dialog/adjustangledialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/twobuttondialog.h"
#include "Files/filecopy.h"
#include "UI/buildpreview.h"
#include "UI/buildprint.h"
#include "tests/support/fake_md5.h"
#include "tools/timings.h"
#include "wifiDevice/myserver.h"

#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>

using namespace browsertest;
using namespace widgettest;

namespace {

// Small job text that serves both as file content and as the expected result, so a copy can be
// compared with it byte for byte.
const std::string kJob = "M140 S60\nM104 S210\nG1 Z0.3 F600\n";

// Gives an empty string when there is no dialog or it is hidden, so one comparison checks both
// that a message is up and what it says. The label lookup is not checked for null, so a visible
// dialog must have a child named "label".
QString shownOneButtonText()
{
    OneButtonDialog* d = OneButtonDialog::instOneButtonDialog;
    return d && d->isVisible() ? d->findChild<QLabel*>("label")->text() : QString();
}

// Sets the static instance pointer itself, overwriting the previous value. A caller that still has
// a page open should close it first, or the pointer to that page is lost.
BuildPreview* openPreview(const std::string& path)
{
    BuildPreview::instBuildPreview = new BuildPreview(q(path), nullptr);
    BuildPreview::instBuildPreview->show();
    return BuildPreview::instBuildPreview;
}

// Does nothing to a missing dialog, so it may be called at any time. The zero wait lets the event
// loop run what closing has queued before the test goes on.
void closeMessage()
{
    if (OneButtonDialog::instOneButtonDialog)
        OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);
}

// Counts the digest runs recorded since the list was last cleared. A verified copy takes two, one
// for the source and one for the copy.
int md5Calls()
{
    return static_cast<int>(testsupport::fakeToolCalls("md5sum").size());
}

}  // namespace

// Time drops the seconds and never turns hours into days: 3725 s is 1 h, 2 min and 5 s, shown as
// "1h 2min", and 90061 s stays "25h 1min". Filament is divided by 1000 and rounded to two places,
// so 12345 gives 12.35; a layer height of 200 gives 0.20 the same way.
TEST(PreviewTexts, HeaderValues)
{
    struct Case {
        std::uint32_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{3725, "1h 2min"}, Case{59, "0h 0min"}, Case{90061, "25h 1min"}})
        EXPECT_EQ(BuildPreview::timeText(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(BuildPreview::speedText(60), "60.00mm/s");
    EXPECT_EQ(BuildPreview::filamentText(12345), "12.35m");
    EXPECT_EQ(BuildPreview::layerText(200), "0.20mm");
}

TEST(FileCopyBlocks, ReadWriteAndProgressUnits)
{
    // Reads gather pieces up to the length, short only at the end.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    char buffer[16] = {};
    // Both pieces fit into the pipe's own buffer, so a single thread can write them all before
    // anything reads.
    EXPECT_EQ(filecopy::writeFile(pipeFds[1], "abc", 3), 3);
    EXPECT_EQ(filecopy::writeFile(pipeFds[1], "de", 2), 2);
    EXPECT_EQ(filecopy::writeFile(pipeFds[1], "x", 0), 0);
    ::close(pipeFds[1]);
    // A read of length zero returns 0 and takes nothing: the next read still finds all five bytes.
    EXPECT_EQ(filecopy::readFile(pipeFds[0], buffer, 0), 0);
    // The write end is closed by now, so asking for 16 bytes ends at 5 instead of blocking for
    // more.
    EXPECT_EQ(filecopy::readFile(pipeFds[0], buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "abcde");
    // The end of the data is 0 and an error is -1; callers can tell the two apart.
    EXPECT_EQ(filecopy::readFile(pipeFds[0], buffer, sizeof buffer), 0);
    // A descriptor that cannot do it fails.
    EXPECT_EQ(filecopy::writeFile(pipeFds[0], "abc", 3), -1);
    ::close(pipeFds[0]);
    EXPECT_EQ(filecopy::readFile(pipeFds[0], buffer, sizeof buffer), -1);

    // Progress units: sizes beyond the int range are scaled, not clipped,
    // and keep most of the range's resolution.
    for (const long long size : {3LL << 30, 5LL << 30, 6LL << 30}) {
        // Passing the size as both arguments gives the top of the bar's range. 3 GiB is
        // 3221225472, already above INT_MAX. 6 GiB is an edge case: a third of it is 2147483648,
        // exactly one too many for an int.
        const int max = filecopy::progressUnits(size, size);
        EXPECT_LE(max, INT_MAX) << size;
        // Rules out scaling down further than needed, which would make the bar coarse.
        EXPECT_GT(max, INT_MAX / 2) << size;
        // Half the bytes must land at half the range; the tolerance of 1 allows for integer
        // division.
        EXPECT_NEAR(filecopy::progressUnits(size / 2, size), max / 2, 1) << size;
        // With a sixteenth still to copy the bar must not be full. A value clipped at INT_MAX
        // would equal the maximum here.
        EXPECT_LT(filecopy::progressUnits(size - (size >> 4), size), max) << size;
    }
    EXPECT_EQ(filecopy::progressUnits(0, 5LL << 30), 0);
    // A negative byte count is taken as no progress.
    EXPECT_EQ(filecopy::progressUnits(-1, 5000), 0);
    // Sizes that fit an int are passed through unscaled, so 2500 of 5000 stays 2500.
    EXPECT_EQ(filecopy::progressUnits(2500, 5000), 2500);
}

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class Preview : public BrowserTest
{};

TEST_F(Preview, HeaderValuesAndButtonsFitWholeInEveryLanguage)
{
    // Wide values for every label: 100 h 59 min, 123456789 as filament, 65535 (the largest 16-bit
    // number) as layer height and 150 as speed. The last argument leaves out the thumbnail.
    putFile(dataPath("long.gx"), gxBytes(100 * 3600 + 59 * 60, 123456789, 65535, 150, false));
    for (const QString& code : languages()) {
        SCOPED_TRACE(code.toStdString());
        // The language is set before the page is built, and the page is closed at the end of each
        // pass, so every page is created under the language being tested.
        useLanguage(code);
        BuildPreview* page = openPreview(dataPath("long.gx"));
        auto* ui = page->form();
        const std::pair<QLabel*, QString> values[] = {
            {ui->label_time, "100h 59min"},
            {ui->label_speed, "150.00mm/s"},
            {ui->label_filament, "123456.79m"},
            {ui->label_layerHeight, "65.54mm"},
        };
        for (const auto& [label, text] : values) {
            EXPECT_EQ(label->text(), text);
            // Measures with the label's own font, so a font reduced to make the text fit is taken
            // into account.
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width()) << text.toStdString();
            // Keeps the fit from being reached by shrinking the text without limit. It also needs
            // fonts sized in pixels, since pixelSize() is -1 for a font set in points.
            EXPECT_GE(label->font().pixelSize(), 10) << text.toStdString();
            // The header's values in one type.
            EXPECT_EQ(label->font().pixelSize(), ui->label_time->font().pixelSize()) << text.toStdString();
        }
        // The button text must leave 8 pixels of the width free.
        for (QToolButton* button : {ui->btn_copy, ui->btn_build, ui->btn_delete})
            EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 8)
                << button->text().toStdString();
        page->close();
        waitMs(0);
    }
    // The other tests compare English wording, such as "Please retry".
    restoreEnglish();
}

TEST_F(Preview, ShowsHeaderThumbnailAndName)
{
    putFile(dataPath("cube.gx"), gxBytes(3725, 12345, 200, 60, true));
    BuildPreview* page = openPreview(dataPath("cube.gx"));
    auto* ui = page->form();
    EXPECT_EQ(ui->label_time->text(), "1h 2min");
    EXPECT_EQ(ui->label_speed->text(), "60.00mm/s");
    EXPECT_EQ(ui->label_filament->text(), "12.35m");
    EXPECT_EQ(ui->label_layerHeight->text(), "0.20mm");
    // isVisibleTo() asks whether a part would show once the page does, so the count depends on
    // what the page itself hid and not on the state of the window.
    const auto headerShown = [](BuildPreview* p) {
        auto* f = p->form();
        int shown = 0;
        for (QLabel* part : {f->label_iconTime, f->label_iconSpeed, f->label_iconFilament, f->label_iconLayerHeight,
                             f->label_time, f->label_speed, f->label_filament, f->label_layerHeight})
            shown += part->isVisibleTo(p) ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(headerShown(page), 8);
    // The picture must differ from the generic icon of the same size, which shows that the
    // embedded thumbnail was used.
    EXPECT_NE(ui->label_filePixmap->pixmap(Qt::ReturnByValue).toImage(), genericIcon(124, 124));
    page->close();
    waitMs(0);

    // No image: the generic picture, values still shown.
    putFile(dataPath("plain.gx"), gxBytes(59, 1, 100, 30, false));
    page = openPreview(dataPath("plain.gx"));
    EXPECT_EQ(page->form()->label_time->text(), "0h 0min");
    EXPECT_EQ(page->form()->label_filePixmap->pixmap(Qt::ReturnByValue).toImage(), genericIcon(124, 124));
    page->close();
    waitMs(0);

    // Upper-case suffix: not a gx file.
    const std::string longName = "model-with-a-really-long-name-that-cannot-fit-the-label.GX";
    // The content is the same valid header and thumbnail as cube.gx, so only the suffix can
    // explain the empty values and generic picture below. The long name also serves the label
    // check.
    putFile(dataPath(longName), gxBytes(3725, 12345, 200, 60, true));
    page = openPreview(dataPath(longName));
    EXPECT_TRUE(page->form()->label_time->text().isEmpty());
    EXPECT_EQ(headerShown(page), 0) << "header icons without values";
    EXPECT_EQ(page->form()->label_filePixmap->pixmap(Qt::ReturnByValue).toImage(), genericIcon(124, 124));
    // 0x2026 is the ellipsis character: a name that is too long is cut at its end and kept on one
    // line.
    EXPECT_TRUE(page->form()->label_fileName->text().endsWith(QChar(0x2026)));
    EXPECT_FALSE(page->form()->label_fileName->wordWrap());
}

TEST_F(Preview, BuildGates)
{
    putFile(dataPath("job.gcode"), kJob);
    BuildPreview* page = openPreview(dataPath("job.gcode"));

    // While the angle is not marked as adjusted, Build must lead to the adjustment dialog and open
    // no print page.
    getConfigFile()->configFile()->setAdjustAngleStatus(false);
    tap(page->form()->btn_build);
    EXPECT_NE(AdjustAngleDialog::instAdjustAngleDialog, nullptr);
    EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
    AdjustAngleDialog::instAdjustAngleDialog->close();
    waitMs(0);

    getConfigFile()->configFile()->setAdjustAngleStatus(true);
    // A click guard stays engaged for a while after a tap, and the tap above has set it. Without
    // this wait the next tap could be ignored.
    ASSERT_TRUE(waitForGuardRelease());
    // Two taps in a row stand for an impatient user; only one print page may come of them.
    tap(page->form()->btn_build);
    tap(page->form()->btn_build);
    ASSERT_NE(BuildPrint::instBuildPrint, nullptr);
    EXPECT_EQ(BuildPrint::instBuildPrint->printFilePath(), q(dataPath("job.gcode")));
    int pages = 0;
    // The static pointer holds just one page and would hide a second, so the top-level windows are
    // counted instead.
    for (QWidget* w : QApplication::topLevelWidgets())
        pages += qobject_cast<BuildPrint*>(w) ? 1 : 0;
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(BuildPreview::instBuildPreview, page);
}

TEST_F(Preview, DeleteAsksThenRelistsTheBrowserFromItsRoot)
{
    testsupport::makeDirs(dataPath("sub"));
    putFile(dataPath("sub/job.gcode"), kJob);
    putFile(dataPath("other.gcode"), kJob);
    ShowDisk* browser = openBrowser(FROM_LOCAL_MEMORY);
    // Goes into the subfolder first; otherwise the return to the root could not be seen at the
    // end.
    browser->itemDoClicked(FileItemInfo{FileItemInfo::ITEM_FOLDER, "sub", false});
    ASSERT_EQ(browser->currentPath(), q(dataPath("sub")));

    for (const char* answer : {"cancel", "ok"}) {
        // Cancel leaves the page open, so the "ok" pass normally uses the same page again.
        BuildPreview* page = BuildPreview::instBuildPreview ? BuildPreview::instBuildPreview
                                                            : openPreview(dataPath("sub/job.gcode"));
        // The answer comes from a timer because the tap on Delete may not return until the
        // question is answered. As a child of the page, the timer goes when the page does.
        auto* timer = new QTimer(page);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            TwoButtonDialog* question = TwoButtonDialog::instTwoButtonDialog;
            // The tap on Delete has engaged the click guard as well, so the answer waits until the
            // guard is free and the question is on screen.
            if (!question || !question->isVisible() || OneTimesClicked()->isHasClicked())
                return;
            // Stopped before the tap, since handling the tap may run events and fire the timer
            // again.
            timer->stop();
            tap(question->findChild<QToolButton*>(answer));
        });
        timer->start();
        ASSERT_TRUE(waitForGuardRelease());
        tap(page->form()->btn_delete);
        waitMs(0);
    }
    EXPECT_FALSE(testsupport::fileExists(dataPath("sub/job.gcode")));
    EXPECT_EQ(BuildPreview::instBuildPreview, nullptr);
    EXPECT_EQ(browser->currentPath(), q(dataPath()));
}

TEST_F(Preview, UsbFileIsPrintedFromAVerifiedCopy)
{
    setDisk(true);
    putFile(mediaPath("job.gcode"), kJob);
    // A different local file of the same name, which the finished copy must replace.
    putFile(dataPath("job.gcode"), "old");
    BuildPreview* page = openPreview(mediaPath("job.gcode"));
    // Has to exist before the tap in order to catch the digest lines logged during the copy.
    MessageCapture log;
    tap(page->form()->btn_build);
    ASSERT_NE(BuildPrint::instBuildPrint, nullptr);
    EXPECT_EQ(BuildPrint::instBuildPrint->printFilePath(), q(dataPath("job.gcode")));
    EXPECT_EQ(testsupport::readFile(dataPath("job.gcode")), kJob);
    EXPECT_FALSE(testsupport::fileExists(copyingPath(dataPath("job.gcode"))));
    EXPECT_TRUE(MessageCapture::anyContains("srcFileMd5Str="));
    EXPECT_TRUE(MessageCapture::anyContains("dstFileMd5Str="));
    // One digest of the source and one of the copy: the first attempt was enough.
    EXPECT_EQ(md5Calls(), 2);
    // Copies for printing are not stamped.
    EXPECT_TRUE(testsupport::fakeToolCalls("touch").empty());
}

TEST_F(Preview, FailedCopiesForPrintingLeaveNothing)
{
    setDisk(true);
    putFile(mediaPath("job.gcode"), kJob);
    BuildPreview* page = openPreview(mediaPath("job.gcode"));
    testsupport::forceMd5Mismatch(true);
    tap(page->form()->btn_build);
    testsupport::forceMd5Mismatch(false);
    // Three attempts with two digests each, then the copy is given up.
    EXPECT_EQ(md5Calls(), 6);
    EXPECT_EQ(shownOneButtonText(), "Please retry");
    EXPECT_FALSE(testsupport::fileExists(dataPath("job.gcode")));
    EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
    closeMessage();
    page->close();
    waitMs(0);

    // A source that cannot be read fails after the first attempt.
    testsupport::makeDirs(mediaPath("dir.gcode"));
    // Forgets the six calls above, so the count for the next page starts at zero.
    testsupport::clearFakeToolCalls("md5sum");
    page = openPreview(mediaPath("dir.gcode"));
    ASSERT_TRUE(waitForGuardRelease());
    tap(page->form()->btn_build);
    // A directory cannot be read as a file, so the copy fails before any digest is taken and is
    // not tried again.
    EXPECT_EQ(md5Calls(), 0);
    EXPECT_EQ(shownOneButtonText(), "Please retry");
    EXPECT_FALSE(testsupport::fileExists(dataPath("dir.gcode")));
    EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
}

class PreviewCopy : public BrowserTest
{
protected:
    // Taps Copy and waits until the copy has ended.
    void copyAndWait(BuildPreview* page)
    {
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(waitForGuardRelease());
        tap(page->form()->btn_copy);
        // Both conditions are needed: the worker can end before the page's next tick has closed
        // the progress dialog.
        ASSERT_TRUE(waitUntil([page] { return !page->isCopyRunning() && ProgressDialog::instProgressDialog == nullptr; }));
        waitMs(0);
    }
};

TEST_F(PreviewCopy, CopiesVerifiesAndStampsIntoData)
{
    setDisk(true);
    // Spaces, quotes, a semicolon and $(...) would be split or run by a shell. The name must reach
    // the tools as one plain argument, which the check of the last touch argument confirms.
    const std::string name = "odd name 'q' ; $(reboot).gcode";
    // The sizes cover 4096-byte blocks with a remainder (10000 is two blocks and 1808 bytes), no
    // data at all, and exactly two blocks.
    for (const auto& [file, bytes] : {std::pair<std::string, std::size_t>{name, 10000},
                                      {"empty.gcode", 0}, {"exact.gcode", 8192}}) {
        testsupport::clearFakeToolCalls("touch");
        putFile(mediaPath(file), std::string(bytes, 'x'));
        BuildPreview* page = openPreview(mediaPath(file));
        QStringList texts;
        auto* watch = new QTimer(page);
        watch->setInterval(1);
        // Polls every millisecond and keeps each distinct text once, because the dialog is gone by
        // the time copyAndWait() returns.
        QObject::connect(watch, &QTimer::timeout, [&texts] {
            if (ProgressDialog* p = ProgressDialog::instProgressDialog) {
                const QString t = p->findChild<QLabel*>("label")->text();
                if (!texts.contains(t))
                    texts << t;
            }
        });
        watch->start();
        copyAndWait(page);
        EXPECT_EQ(shownOneButtonText(), "Copy completed") << file;
        EXPECT_TRUE(texts.contains("Copying...")) << file;
        EXPECT_EQ(testsupport::readFile(dataPath(file)), std::string(bytes, 'x')) << file;
        const auto stamps = testsupport::fakeToolCalls("touch");
        ASSERT_EQ(stamps.size(), 1u) << file;
        EXPECT_EQ(stamps.at(0).back(), dataPath(file));
        // The argument before the path is the time to set, and it must be the one from the
        // configuration.
        EXPECT_EQ(stamps.at(0).at(stamps.at(0).size() - 2), getConfigFile()->configFile()->getFileModifyTime());
        closeMessage();
        // The timer belongs to the page and writes to texts, so the page is closed while texts is
        // still in scope.
        page->close();
        waitMs(0);
    }

    // To the USB disk: not stamped.
    testsupport::clearFakeToolCalls("touch");
    putFile(dataPath("local.gcode"), kJob);
    BuildPreview* page = openPreview(dataPath("local.gcode"));
    copyAndWait(page);
    EXPECT_EQ(shownOneButtonText(), "Copy completed");
    EXPECT_EQ(testsupport::readFile(mediaPath("local.gcode")), kJob);
    EXPECT_TRUE(testsupport::fakeToolCalls("touch").empty());
}

TEST_F(PreviewCopy, RefusalsAndFailuresLeaveNoFile)
{
    setDisk(true);
    putFile(mediaPath("job.gcode"), std::string(20000, 'j'));
    BuildPreview* page = openPreview(mediaPath("job.gcode"));

    // One byte less than the 20000-byte file needs.
    myServer::forceFreeSpace(19999);
    // Taps directly instead of using copyAndWait(): the refusal is expected at once, with no copy
    // started.
    tap(page->form()->btn_copy);
    EXPECT_EQ(shownOneButtonText(), "Storage space is not enough");
    EXPECT_FALSE(testsupport::fileExists(dataPath("job.gcode")));
    closeMessage();
    // Raises the free space to 1 TiB, so the failures that follow cannot come from the space
    // check.
    myServer::forceFreeSpace(1LL << 40);

    // Digests differ: the copy goes before the message.
    testsupport::forceMd5Mismatch(true);
    // The mismatch stays forced until the worker has ended, since the digests are taken after the
    // tap returns.
    copyAndWait(page);
    testsupport::forceMd5Mismatch(false);
    EXPECT_EQ(shownOneButtonText(), "Please retry");
    EXPECT_FALSE(testsupport::fileExists(dataPath("job.gcode")));
    closeMessage();
    page->close();
    waitMs(0);

    // An unreadable source ends in a message, never a frozen bar.
    testsupport::makeDirs(mediaPath("dir.gcode"));
    page = openPreview(mediaPath("dir.gcode"));
    copyAndWait(page);
    EXPECT_EQ(shownOneButtonText(), "Please retry");
    EXPECT_FALSE(testsupport::fileExists(dataPath("dir.gcode")));
}

TEST_F(PreviewCopy, CancelAndUnplugStopTheCopy)
{
    setDisk(true);
    // Slows the worker so the test can step in: 1000 blocks of 4096 bytes with 2 ms each take
    // about two seconds.
    mutableTimings().previewCopyBlockPauseUs = 2000;
    putFile(mediaPath("big.gcode"), std::string(4096 * 1000, 'b'));
    // The local file of that name outlives every copy that does not end.
    putFile(dataPath("big.gcode"), "old");
    const std::string partial = copyingPath(dataPath("big.gcode"));
    BuildPreview* page = openPreview(mediaPath("big.gcode"));

    tap(page->form()->btn_copy);
    // The partial file shows that the worker is really writing, so the cancel below hits a running
    // copy.
    ASSERT_TRUE(waitUntil([&] { return testsupport::fileExists(partial); }));
    ASSERT_TRUE(page->isCopyRunning());
    // The data goes into a separate file first, which is why the old one is still whole at this
    // point.
    EXPECT_EQ(testsupport::readFile(dataPath("big.gcode")), "old");
    ASSERT_TRUE(waitForGuardRelease());
    // The progress dialog's cancel button has the object name "ok".
    tap(ProgressDialog::instProgressDialog->findChild<QToolButton*>("ok"));
    // The limit is counted in ticks because the page notices a cancel or an ended worker on its
    // timer; the extra two seconds allow for a slow machine.
    ASSERT_TRUE(waitUntil([page] { return !page->isCopyRunning(); }, 3 * timings().previewCopyTickMs + 2000));
    EXPECT_FALSE(testsupport::fileExists(partial));
    EXPECT_EQ(testsupport::readFile(dataPath("big.gcode")), "old");
    // A cancel by the user ends without any message.
    EXPECT_TRUE(shownOneButtonText().isEmpty());

    // The disk goes mid-copy: dialog closed, partial file removed, page closed.
    waitMs(150);
    ASSERT_TRUE(waitForGuardRelease());
    tap(page->form()->btn_copy);
    ASSERT_TRUE(waitUntil([&] { return testsupport::fileExists(partial); }));
    // The checks that follow do not wait, so the dialog and the partial file must be gone by the
    // time the unplug has been handled. Only the page itself may close on the next turn of the
    // event loop.
    setDisk(false);
    EXPECT_EQ(ProgressDialog::instProgressDialog, nullptr);
    EXPECT_FALSE(testsupport::fileExists(partial));
    EXPECT_EQ(testsupport::readFile(dataPath("big.gcode")), "old");
    waitMs(0);
    EXPECT_EQ(BuildPreview::instBuildPreview, nullptr);

    // A local preview stays with Copy disabled; a new plug enables it and Copy works.
    mutableTimings().previewCopyBlockPauseUs = 0;
    putFile(dataPath("local.gcode"), kJob);
    page = openPreview(dataPath("local.gcode"));
    // A local file can only be copied to the stick, so without one there is nowhere to copy to.
    EXPECT_FALSE(page->form()->btn_copy->isEnabled());
    setDisk(true);
    EXPECT_TRUE(page->form()->btn_copy->isEnabled());
    copyAndWait(page);
    EXPECT_EQ(shownOneButtonText(), "Copy completed");
    closeMessage();
    setDisk(false);
    // Unplugging closes only previews of files on the stick; this local one must be the same page
    // as before.
    EXPECT_EQ(BuildPreview::instBuildPreview, page);
    EXPECT_FALSE(page->form()->btn_copy->isEnabled());
}

TEST_F(PreviewCopy, FailuresPartWayKeepTheOldFileOfThatName)
{
    setDisk(true);
    // 12388 bytes, three full blocks and a tail of 100, so that a fault can strike with part of
    // the file already written.
    const std::string job(3 * 4096 + 100, 'n');
    putFile(mediaPath("job.gcode"), job);
    putFile(dataPath("local.gcode"), std::string(3 * 4096 + 100, 'l'));
    for (const CopyFault& fault : kCopyFaults) {
        SCOPED_TRACE(fault.what);
        // Both old files are written anew for each fault, so no pass depends on what the one
        // before left behind.
        putFile(dataPath("job.gcode"), "old job");
        putFile(mediaPath("local.gcode"), "old on the stick");

        // Build: the copy for printing fails at once.
        BuildPreview* page = openPreview(mediaPath("job.gcode"));
        {
            // The fault is limited to this block and has ended before the checks below read files
            // themselves.
            FaultScope scope(fault, 4096);
            ASSERT_TRUE(waitForGuardRelease());
            tap(page->form()->btn_build);
        }
        EXPECT_EQ(shownOneButtonText(), "Please retry");
        EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
        EXPECT_EQ(testsupport::readFile(dataPath("job.gcode")), "old job");
        EXPECT_FALSE(testsupport::fileExists(copyingPath(dataPath("job.gcode"))));
        closeMessage();

        // Copy, both ways.
        for (const auto& [from, to] : {std::pair<std::string, std::string>{mediaPath("job.gcode"), dataPath("job.gcode")},
                                      {dataPath("local.gcode"), mediaPath("local.gcode")}}) {
            // Read before the fault is set, as the reference for the unchanged target.
            const std::string before = testsupport::readFile(to);
            // The first direction goes on with the page used for Build; only the second needs a
            // page for the local file.
            if (from != mediaPath("job.gcode")) {
                page->close();
                waitMs(0);
                page = openPreview(from);
            }
            {
                FaultScope scope(fault, 4096);
                copyAndWait(page);
            }
            EXPECT_EQ(shownOneButtonText(), "Please retry") << to;
            EXPECT_EQ(testsupport::readFile(to), before) << to;
            EXPECT_FALSE(testsupport::fileExists(copyingPath(to))) << to;
            closeMessage();
        }
        page->close();
        waitMs(0);
    }
}

TEST_F(PreviewCopy, ASourceThatShrinksDuringTheCopyStillEnds)
{
    setDisk(true);
    // 400 blocks with 2 ms each last about 0.8 seconds, which leaves time to cut the source while
    // it is being read.
    mutableTimings().previewCopyBlockPauseUs = 2000;
    putFile(mediaPath("shrinks.gcode"), std::string(4096 * 400, 's'));
    BuildPreview* page = openPreview(mediaPath("shrinks.gcode"));
    tap(page->form()->btn_copy);
    ASSERT_TRUE(waitUntil([] { return testsupport::fileExists(copyingPath(dataPath("shrinks.gcode"))); }));
    // Leaves 8192 of 1638400 bytes. If the worker is already past that point, the copy is longer
    // than the source; if not, it meets an early end of file.
    ASSERT_EQ(::truncate(mediaPath("shrinks.gcode").c_str(), 4096 * 2), 0);
    // The worker ends early; the next tick judges the copy instead of
    // waiting for bytes that never come.
    ASSERT_TRUE(waitUntil([page] { return !page->isCopyRunning() && ProgressDialog::instProgressDialog == nullptr; },
                          3 * timings().previewCopyTickMs + 5000));
    // Timing decides the outcome, so either message is accepted, but there must be one.
    EXPECT_FALSE(shownOneButtonText().isEmpty());
    EXPECT_FALSE(testsupport::fileExists(copyingPath(dataPath("shrinks.gcode"))));
    // Success may be reported only if the copy equals the shortened source.
    if (shownOneButtonText() == "Copy completed") {
        EXPECT_EQ(testsupport::readFile(dataPath("shrinks.gcode")), testsupport::readFile(mediaPath("shrinks.gcode")));
    }
}
