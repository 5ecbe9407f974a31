// The storage chooser, the file browser's listing and paging, and select
// mode with its copy and delete.

#include "tests/browser/browsertest.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/buildpreview.h"
#include "UI/showdiskitem.h"
#include "UI/udiskandlocalmemory.h"
#include "tests/support/watchdog.h"
#include "tests/support/fake_md5.h"
#include "tools/timings.h"
#include "wifiDevice/myserver.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace browsertest;
using namespace widgettest;

namespace {

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QStringList names(const QList<FileItemInfo>& items)
{
    QStringList out;
    for (const FileItemInfo& item : items)
        out << item.name;
    return out;
}

// Reports a missing widget as a failure but still returns null, because a gtest ASSERT cannot be
// used in a function that returns a value. The name is the widget's object name.
template <typename T>
T* child(QWidget* page, const char* name)
{
    T* widget = page->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QImage rowIcon(ShowDisk* page, int row)
{
    return page->row(row)->findChild<QLabel*>("label_icon")->pixmap(Qt::ReturnByValue).toImage();
}

// Answers the next two-button question with its OK or Cancel button.
void answerQuestion(QObject* owner, const char* button)
{
    // The click on Delete returns only after the question is answered, so the test cannot answer
    // it in its next statement. This timer does it from inside the event loop of the question, and
    // must therefore be started before the click. The owner deletes the timer.
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, button] {
        TwoButtonDialog* question = TwoButtonDialog::instTwoButtonDialog;
        if (!question || !question->isVisible() || OneTimesClicked()->isHasClicked())
            return;
        // Stopped before the tap, so that a tick arriving while the tap is being handled cannot
        // press a second time.
        timer->stop();
        tap(question->findChild<QToolButton*>(button));
    });
    timer->start();
}

// Without a message the result is an empty string, so a comparison with the expected text fails
// instead of crashing. The dialog stays open; the caller closes it before the next step, or an old
// text could be read again.
QString oneButtonText()
{
    OneButtonDialog* d = OneButtonDialog::instOneButtonDialog;
    return d ? d->findChild<QLabel*>("label")->text() : QString();
}

}  // namespace

class Chooser : public BrowserTest
{};

TEST_F(Chooser, FollowsTheDiskAndOpensOneBrowser)
{
    auto* chooser = new UDiskAndLocalMemory(nullptr);
    chooser->show();
    QToolButton* usb = child<QToolButton>(chooser, "btn_UDisk");
    QToolButton* disk = child<QToolButton>(chooser, "btn_localMemory");
    // No disk has been reported yet, so only the local store can be chosen.
    EXPECT_FALSE(usb->isEnabled());
    EXPECT_TRUE(disk->isEnabled());

    setDisk(true);
    EXPECT_TRUE(usb->isEnabled());
    setDisk(false);
    EXPECT_FALSE(usb->isEnabled());

    // Two quick taps: one browser, on the local store.
    tap(disk);
    // No wait for the click guard here, on purpose: the second tap has to come while the first is
    // still being handled as a click.
    tap(disk);
    ASSERT_NE(ShowDisk::instShowDisk, nullptr);
    EXPECT_EQ(ShowDisk::instShowDisk->rootPath(), q(dataPath()));
    int browsers = 0;
    // Counting the windows is needed because the instance pointer names one browser and would not
    // reveal a second one left open.
    for (QWidget* w : QApplication::topLevelWidgets())
        browsers += qobject_cast<ShowDisk*>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(browsers, 1);
}

TEST_F(Chooser, SecondBuildPressOpensNoSecondChooser)
{
    QToolButton* build = window->findChild<QToolButton*>("showBuild");
    ASSERT_NE(build, nullptr);
    tap(build);
    UDiskAndLocalMemory* first = UDiskAndLocalMemory::instUDiskAndLocalMemory;
    ASSERT_NE(first, nullptr);
    // Unlike the quick double tap on the store button, this waits for the guard, so the second
    // press really reaches the Build button. The unchanged pointer then shows that the open
    // chooser was kept.
    ASSERT_TRUE(waitForGuardRelease());
    tap(build);
    EXPECT_EQ(UDiskAndLocalMemory::instUDiskAndLocalMemory, first);
}

class Listing : public BrowserTest
{};

// Expected order: folders by name without regard to case, then .gx, .gcode and .g files, each
// group newest first. The ages are chosen to prove that the group outranks the time: c.g is the
// newest file, one second old, and still comes last.
TEST_F(Listing, OrderAndWhatCountsAsAJobFile)
{
    testsupport::makeDirs(dataPath("beta"));
    testsupport::makeDirs(dataPath("Alpha"));
    // A directory with a job file's suffix; it must be listed among the folders.
    testsupport::makeDirs(dataPath("model.gx"));
    testsupport::makeDirs(dataPath(".hidden"));
    putFile(dataPath("old.gx"), "x", 300);
    putFile(dataPath("new.gx"), "x", 10);
    putFile(dataPath("a.gcode"), "x", 5);
    putFile(dataPath("b.gcode"), "x", 100);
    putFile(dataPath("c.g"), "x", 1);
    // Each name misses in its own way: capital suffix, a further suffix behind .gx, a foreign
    // suffix, a hidden file, and the suffix letters without a dot.
    for (const char* skipped : {"part.GX", "part.gx.tmp", "part.txt", ".secret.gx", "gx"})
        putFile(dataPath(skipped), "x");
    // Links count as what they point to; a broken link and a pipe are no job files.
    putFile(dataPath("target.txt"), "x", 50);
    // The link's own name makes it a .gcode file while the time comes from its target: 50 seconds
    // puts it between a.gcode at 5 and b.gcode at 100. The relative target is resolved from the
    // directory of the link.
    ASSERT_EQ(::symlink("target.txt", dataPath("linked.gcode").c_str()), 0);
    ASSERT_EQ(::symlink("beta", dataPath("gamma").c_str()), 0);
    ASSERT_EQ(::symlink("missing.gx", dataPath("broken.gx").c_str()), 0);
    ASSERT_EQ(::mkfifo(dataPath("pipe.gx").c_str(), 0600), 0);

    ShowDisk* page = openBrowser(FROM_LOCAL_MEMORY);
    EXPECT_EQ(names(page->allItems()), (QStringList{"Alpha", "beta", "gamma", "model.gx", "new.gx", "old.gx",
                                                    "a.gcode", "linked.gcode", "b.gcode", "c.g"}));
    // Positions 2, 3 and 7 are gamma, model.gx and linked.gcode: a link to a folder is a folder, a
    // suffix does not turn a directory into a file, and a link to a file is a file.
    EXPECT_EQ(page->allItems().at(2).type, FileItemInfo::ITEM_FOLDER);
    EXPECT_EQ(page->allItems().at(3).type, FileItemInfo::ITEM_FOLDER);
    EXPECT_EQ(page->allItems().at(7).type, FileItemInfo::ITEM_FILE);
}

TEST_F(Listing, PagingLinesAndPageButtons)
{
    // An empty root: no rows, "1/1", both buttons off.
    ShowDisk* page = openBrowser(FROM_LOCAL_MEMORY);
    QLabel* label = child<QLabel>(page, "show");
    QToolButton* up = child<QToolButton>(page, "up");
    QToolButton* down = child<QToolButton>(page, "down");
    EXPECT_TRUE(page->allItems().isEmpty());
    EXPECT_FALSE(page->row(0)->isVisible());
    EXPECT_EQ(label->text(), "1/1");
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    page->close();
    waitMs(0);

    for (int i = 0; i < 7; ++i)
        putFile(dataPath("f" + std::to_string(i) + ".gcode"), "x", i);
    // The listing is read when a page opens, so new files call for a new page, and its label and
    // buttons have to be looked up again because the old ones went with the closed page.
    page = openBrowser(FROM_LOCAL_MEMORY);
    label = child<QLabel>(page, "show");
    EXPECT_EQ(label->text(), "1/1");
    EXPECT_TRUE(page->row(6)->isVisible());
    // Seven files fill the page exactly. The line under the sixth row shows, the one under the
    // seventh does not, as it would lie at the bottom edge of the list.
    EXPECT_TRUE(page->line(5)->isVisible());
    EXPECT_FALSE(page->line(6)->isVisible());
    EXPECT_FALSE(child<QToolButton>(page, "down")->isEnabled());
    page->close();
    waitMs(0);

    // The eighth file overflows the seven rows: page one holds seven and page two holds one, which
    // has its line since it is not in the last place.
    putFile(dataPath("f7.gcode"), "x", 7);
    page = openBrowser(FROM_LOCAL_MEMORY);
    label = child<QLabel>(page, "show");
    down = child<QToolButton>(page, "down");
    EXPECT_EQ(label->text(), "1/2");
    EXPECT_TRUE(down->isEnabled());
    tap(down);
    EXPECT_EQ(label->text(), "2/2");
    EXPECT_TRUE(page->row(0)->isVisible());
    EXPECT_FALSE(page->row(1)->isVisible());
    EXPECT_TRUE(page->line(0)->isVisible());
}

TEST_F(Listing, FoldersKeepThePageAndBackGoesUpThenCloses)
{
    // Root: 20 folders and files, three pages; "sub" holds 9 files (+ "..").
    testsupport::makeDirs(dataPath("sub"));
    for (int i = 0; i < 19; ++i)
        putFile(dataPath("r" + std::to_string(i) + ".gcode"), "x", i);
    for (int i = 0; i < 9; ++i)
        putFile(dataPath("sub/s" + std::to_string(i) + ".gcode"), "x", i);

    ShowDisk* page = openBrowser(FROM_LOCAL_MEMORY);
    QLabel* label = child<QLabel>(page, "show");
    QToolButton* down = child<QToolButton>(page, "down");
    QToolButton* back = child<QToolButton>(page, "back");
    tap(down);
    ASSERT_TRUE(waitForGuardRelease());
    tap(down);
    // One folder and 19 files make 20 entries, split 7, 7 and 6.
    EXPECT_EQ(label->text(), "3/3");
    // The folder stands on the first page: enter it through itemDoClicked.
    ASSERT_TRUE(waitForGuardRelease());
    page->itemDoClicked(FileItemInfo{FileItemInfo::ITEM_FOLDER, "sub", false});
    EXPECT_EQ(page->currentPath(), q(dataPath("sub")));
    // The page number is carried into the folder and limited to what exists there: nine files and
    // ".." are ten entries on two pages, so page 3 becomes page 2.
    EXPECT_EQ(label->text(), "2/2");
    EXPECT_EQ(page->allItems().first().type, FileItemInfo::ITEM_PARENT);
    EXPECT_EQ(page->allItems().first().name, "..");

    ASSERT_TRUE(waitForGuardRelease());
    tap(back);
    EXPECT_EQ(page->currentPath(), q(dataPath()));
    ASSERT_TRUE(waitForGuardRelease());
    tap(back);
    // The closed page is deleted in a later event turn, and the instance pointer is null only
    // after that.
    waitMs(0);
    EXPECT_EQ(ShowDisk::instShowDisk, nullptr);
}

TEST_F(Listing, ThumbnailsAndLongPressOnAFolder)
{
    testsupport::makeDirs(dataPath("folder"));
    putFile(dataPath("pic.gx"), gxBytes(60, 1, 200, 60, true), 1);
    // One byte short of the 60-byte header that gxBytes writes, so no thumbnail can be read and
    // the row falls back to the generic icon.
    putFile(dataPath("broken.gx"), std::string(59, 'x'), 2);
    ShowDisk* page = openBrowser(FROM_LOCAL_MEMORY);
    ASSERT_EQ(names(page->pageItems()), (QStringList{"folder", "pic.gx", "broken.gx"}));
    EXPECT_NE(rowIcon(page, 1), genericIcon(28, 28));
    // The thumbnail is plain green, so one pixel is enough. Its 40 by 20 picture fitted into 28 by
    // 28 measures 28 by 14, which puts (14, 7) in the middle of the picture.
    EXPECT_EQ(rowIcon(page, 1).pixelColor(14, 7), QColor(0, 160, 0));
    EXPECT_EQ(rowIcon(page, 2), genericIcon(28, 28));

    // A long press on a folder is a tap: it opens the folder, no select mode.
    longPressRow(page, 0);
    EXPECT_FALSE(page->isSelectMode());
    EXPECT_EQ(page->currentPath(), q(dataPath("folder")));
}

TEST_F(Listing, UsbBrowserClosesAfterUnplugLocalOneHidesCopy)
{
    setDisk(true);
    ShowDisk* usb = openBrowser(FROM_UDISK);
    setDisk(false);
    // setDisk has processed events for only about 10 ms, less than the closing delay, so the page
    // is still there; the wait that follows sees it go.
    EXPECT_EQ(ShowDisk::instShowDisk, usb);
    waitUntil([] { return ShowDisk::instShowDisk == nullptr; });
    EXPECT_EQ(ShowDisk::instShowDisk, nullptr);

    setDisk(true);
    ShowDisk* local = openBrowser(FROM_LOCAL_MEMORY);
    QPushButton* copy = child<QPushButton>(local, "btn_copy");
    setDisk(false);
    // Longer than the 200 ms after which a USB browser closes, so a local one that closed by
    // mistake would be noticed.
    waitMs(300);
    EXPECT_EQ(ShowDisk::instShowDisk, local);
    setDisk(true);
    // Plugging the disk in again does not bring the button back by itself. isHidden() reads the
    // widget's own state, so the check does not depend on whether its parents are shown.
    EXPECT_TRUE(copy->isHidden());
}

class SelectMode : public BrowserTest
{};

TEST_F(SelectMode, LongPressMarksAndSelectAll)
{
    testsupport::makeDirs(dataPath("folder"));
    for (int i = 0; i < 12; ++i)
        putFile(dataPath("f" + std::to_string(i) + ".gcode"), "x", i);
    ShowDisk* page = openBrowser(FROM_LOCAL_MEMORY);
    QWidget* bar = child<QWidget>(page, "widget_select");
    QPushButton* all = child<QPushButton>(page, "btn_selectAll");

    // The long press switches the mode without marking the pressed row, and its release is not
    // taken for a tap: nothing is selected and no preview opens. A page now has five rows instead
    // of seven.
    longPressRow(page, 1);
    EXPECT_TRUE(page->isSelectMode());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(page->pageItems().size(), 5);
    EXPECT_TRUE(page->selectedPaths().isEmpty());
    EXPECT_EQ(BuildPreview::instBuildPreview, nullptr);

    // Folders are inert; taps mark and unmark files.
    tapRow(page, 0);
    EXPECT_EQ(page->currentPath(), q(dataPath()));
    tapRow(page, 1);
    tapRow(page, 2);
    // Row 0 is the folder and the files follow newest first, so rows 1 and 2 are f0 and f1.
    EXPECT_EQ(page->selectedPaths(), (QList<QString>{q(dataPath("f0.gcode")), q(dataPath("f1.gcode"))}));
    EXPECT_EQ(page->row(1)->selectIconPath(), ":/Resource/icon/Select_c.png");
    tapRow(page, 1);
    EXPECT_EQ(page->selectedPaths(), (QList<QString>{q(dataPath("f1.gcode"))}));
    EXPECT_EQ(page->row(1)->selectIconPath(), ":/Resource/icon/Select.png");
    EXPECT_TRUE(page->row(1)->selectIconVisible());

    // Select all marks every file on every page.
    ASSERT_TRUE(waitForGuardRelease());
    tap(all);
    // Twelve files are marked; the folder, the thirteenth entry, is left out.
    EXPECT_EQ(page->selectedPaths().size(), 12);
    ASSERT_TRUE(waitForGuardRelease());
    tap(child<QToolButton>(page, "down"));
    ASSERT_TRUE(waitForGuardRelease());
    tap(child<QToolButton>(page, "down"));
    // Thirteen entries at five a page leave three on page 3. None of them was on screen when
    // Select all was tapped, so their marks prove that it reaches beyond the visible page.
    for (const FileItemInfo& item : page->pageItems())
        EXPECT_TRUE(item.selected) << item.name.toStdString();
    // Unmarking one unchecks Select all; marking it again checks it.
    tapRow(page, 0);
    EXPECT_FALSE(all->isChecked());
    tapRow(page, 0);
    EXPECT_TRUE(all->isChecked());

    // Back leaves select mode with nothing marked and seven rows a page
    // (page 3 of five rows becomes the last of two pages).
    ASSERT_TRUE(waitForGuardRelease());
    tap(child<QToolButton>(page, "back"));
    EXPECT_FALSE(page->isSelectMode());
    EXPECT_TRUE(page->selectedPaths().isEmpty());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(child<QLabel>(page, "show")->text(), "2/2");
    // Thirteen entries at seven a page leave six for the second.
    EXPECT_EQ(page->pageItems().size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(page->row(i)->selectIconVisible());
}

TEST_F(SelectMode, CopiesThreeFilesStampsAndCancelsTheSecond)
{
    setDisk(true);
    const std::string a(64 * 1024, 'a'), b(64 * 1024, 'b'), c(8192, 'c');
    putFile(mediaPath("a.gcode"), a, 3);
    putFile(mediaPath("b.gcode"), b, 2);
    putFile(mediaPath("c.gcode"), c, 1);
    // At 100000 bytes against 8192, an overwrite that did not shorten the file would leave 91808
    // old bytes at its end, and the comparison with the source would fail.
    putFile(dataPath("c.gcode"), std::string(100000, 'z'));  // longer old file of that name
    ShowDisk* page = openBrowser(FROM_UDISK);
    longPressRow(page, 0);
    ASSERT_TRUE(waitForGuardRelease());
    tap(child<QPushButton>(page, "btn_selectAll"));
    ASSERT_EQ(page->selectedPaths().size(), 3);

    // The whole copy: every file verified, stamped into "/data".
    QStringList texts;
    auto* watch = new QTimer(page);
    // An interval of 0 fires on each turn of the event loop, so the short-lived progress texts are
    // caught while the copy processes events. A text is kept only when it differs from the last
    // one.
    watch->setInterval(0);
    QObject::connect(watch, &QTimer::timeout, [&texts] {
        if (ProgressDialog* p = ProgressDialog::instProgressDialog) {
            const QString text = p->findChild<QLabel*>("label")->text();
            if (texts.isEmpty() || texts.last() != text)
                texts << text;
        }
    });
    watch->start();
    // Called from the GUI thread, this runs the click directly and returns when the copy has
    // ended. Whatever has to watch or disturb the copy must be a timer started beforehand.
    QMetaObject::invokeMethod(child<QPushButton>(page, "btn_copy"), "click");
    watch->stop();
    EXPECT_TRUE(texts.contains("Copy File...(2/3)")) << texts.join('|').toStdString();
    EXPECT_EQ(oneButtonText(), "Copy Completed");
    EXPECT_EQ(testsupport::readFile(dataPath("a.gcode")), a);
    EXPECT_EQ(testsupport::readFile(dataPath("c.gcode")), c);
    const auto stamps = testsupport::fakeToolCalls("touch");
    ASSERT_EQ(stamps.size(), 3u);
    // Files are copied newest first, c, b, a, so the second stamp belongs to b. The path is the
    // last argument of the touch call.
    EXPECT_EQ(stamps.at(1).back(), dataPath("b.gcode"));
    OneButtonDialog::instOneButtonDialog->close();
    // Lets the closed message disappear, so that a later check cannot mistake it for a new one.
    waitMs(0);

    // Cancel during the second file (newest first: c, b, a): the first
    // stays, the second goes, the third never starts.
    for (const char* name : {"a.gcode", "b.gcode", "c.gcode"})
        std::filesystem::remove(dataPath(name));
    auto* cancel = new QTimer(page);
    cancel->setInterval(0);
    QObject::connect(cancel, &QTimer::timeout, [cancel] {
        ProgressDialog* p = ProgressDialog::instProgressDialog;
        // This label means that the first file is finished and the second is under way. Closing
        // the progress dialog is how the user cancels.
        if (p && p->findChild<QLabel*>("label")->text() == "Copy File...(2/3)") {
            cancel->stop();
            p->close();
        }
    });
    cancel->start();
    QMetaObject::invokeMethod(child<QPushButton>(page, "btn_copy"), "click");
    EXPECT_TRUE(testsupport::fileExists(dataPath("c.gcode")));
    EXPECT_FALSE(testsupport::fileExists(dataPath("b.gcode")));
    EXPECT_FALSE(testsupport::fileExists(dataPath("a.gcode")));
    EXPECT_TRUE(OneButtonDialog::instOneButtonDialog == nullptr || !OneButtonDialog::instOneButtonDialog->isVisible());
    // A cancelled copy shows no message and keeps the marks, so the user can start it again
    // without selecting anew.
    EXPECT_EQ(page->selectedPaths().size(), 3);
    EXPECT_FALSE(page->isCopying());

    // The next message anywhere has its own button, not the copy's Cancel.
    waitMs(0);
    auto* preview = new BuildPreview(q(dataPath("c.gcode")), nullptr);
    preview->oneButtonDialogShow("Please insert USB Disk !");
    ASSERT_NE(OneButtonDialog::instOneButtonDialog, nullptr);
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog->findChild<QToolButton*>("ok")->text(), "OK");
    preview->close();
}

TEST_F(SelectMode, FailuresPartWayKeepTheOldFileOfThatName)
{
    setDisk(true);
    // 12298 bytes, so a fault after 4096 falls inside the file and not at its start or end.
    putFile(mediaPath("a.gcode"), std::string(3 * 4096 + 10, 'a'));
    ShowDisk* page = openBrowser(FROM_UDISK);
    longPressRow(page, 0);
    ASSERT_TRUE(waitForGuardRelease());
    tap(child<QPushButton>(page, "btn_selectAll"));
    ASSERT_EQ(page->selectedPaths().size(), 1);
    // A failing read ends in code 3 and a failing write in code 1. The marks survive a failure, so
    // the second round can press Copy without selecting again.
    for (const auto& [fault, code] : {std::pair<CopyFault, const char*>{kCopyFaults[0], "Copy Failed(3)"},
                                      {kCopyFaults[1], "Copy Failed(1)"}}) {
        SCOPED_TRACE(fault.what);
        putFile(dataPath("a.gcode"), "old a");
        {
            // The inner block ends the fault as soon as the copy returns, before the test reads
            // any file or starts the next round.
            FaultScope scope(fault, 4096);
            QMetaObject::invokeMethod(child<QPushButton>(page, "btn_copy"), "click");
        }
        EXPECT_EQ(oneButtonText(), code);
        EXPECT_EQ(testsupport::readFile(dataPath("a.gcode")), "old a");
        // The copy was written under its temporary name, which is why the old file is untouched;
        // the unfinished part must be gone too.
        EXPECT_FALSE(testsupport::fileExists(copyingPath(dataPath("a.gcode"))));
        OneButtonDialog::instOneButtonDialog->close();
        waitMs(0);
    }
}

TEST_F(SelectMode, MismatchLeavesNoBadCopyAndFailuresShowTheirCodes)
{
    setDisk(true);
    // The younger a is copied first, so b is the second file, the one changed during the copy.
    putFile(dataPath("a.gcode"), std::string(8192, 'a'), 1);
    putFile(dataPath("b.gcode"), std::string(64 * 1024, 'b'), 2);
    ShowDisk* page = openBrowser(FROM_LOCAL_MEMORY);
    longPressRow(page, 0);
    ASSERT_TRUE(waitForGuardRelease());
    tap(child<QPushButton>(page, "btn_selectAll"));

    // The second source changes under the copy: its digest differs.
    auto* spoil = new QTimer(page);
    spoil->setInterval(0);
    QObject::connect(spoil, &QTimer::timeout, [spoil] {
        ProgressDialog* p = ProgressDialog::instProgressDialog;
        if (p && p->findChild<QLabel*>("label")->text() == "Copy File...(2/2)") {
            spoil->stop();
            // The new content has the same length, so only the digest can tell the copy from its
            // source.
            testsupport::writeFile(dataPath("b.gcode"), std::string(64 * 1024, 'B'));
        }
    });
    spoil->start();
    QMetaObject::invokeMethod(child<QPushButton>(page, "btn_copy"), "click");
    EXPECT_EQ(oneButtonText(), "Copy Failed(2)");
    // The mismatch removes the copy of b alone; the verified copy of a stays.
    EXPECT_TRUE(testsupport::fileExists(mediaPath("a.gcode")));
    EXPECT_FALSE(testsupport::fileExists(mediaPath("b.gcode")));
    // A copy to the USB disk is not stamped.
    EXPECT_TRUE(testsupport::fakeToolCalls("touch").empty());
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);

    // A source gone since it was selected cannot be opened: the copy made
    // before stays on the disk.
    std::filesystem::remove(dataPath("a.gcode"));
    // Both files are still marked. The copy stops at a, the first in the list, because it can no
    // longer be opened.
    QMetaObject::invokeMethod(child<QPushButton>(page, "btn_copy"), "click");
    EXPECT_EQ(oneButtonText(), "Copy Failed(3)");
    EXPECT_EQ(testsupport::readFile(mediaPath("a.gcode")), std::string(8192, 'a'));
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);

    // No room, then no disk.
    myServer::forceFreeSpace(100);
    QMetaObject::invokeMethod(child<QPushButton>(page, "btn_copy"), "click");
    EXPECT_EQ(oneButtonText(), "Storage space is not enough");
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);
    setDisk(false);
    // The local page stays open without the disk and click() works on a hidden button, so the
    // message can still be provoked. Free space is still forced to 100, so the text also shows
    // that the missing disk is reported ahead of the missing room.
    QMetaObject::invokeMethod(child<QPushButton>(page, "btn_copy"), "click");
    EXPECT_EQ(oneButtonText(), "Please insert USB Disk !");
}

TEST_F(SelectMode, DeleteAsksAndRelists)
{
    setDisk(true);
    putFile(mediaPath("a.gcode"), "a", 2);
    putFile(mediaPath("b.gcode"), "b", 1);
    ShowDisk* page = openBrowser(FROM_UDISK);
    longPressRow(page, 0);
    // The newer b is in row 0. The long press only entered select mode, so this tap is what marks
    // it.
    tapRow(page, 0);
    ASSERT_EQ(page->selectedPaths().size(), 1);

    answerQuestion(page, "cancel");
    QMetaObject::invokeMethod(child<QPushButton>(page, "btn_delete"), "click");
    EXPECT_TRUE(testsupport::fileExists(mediaPath("b.gcode")));
    EXPECT_EQ(page->selectedPaths().size(), 1);
    // Cancel leaves the file, the selection and the mark on the row as they were.
    EXPECT_TRUE(page->pageItems().at(0).selected);

    // The disk went before the answer: nothing removed.
    answerQuestion(page, "ok");
    // Fires as soon as the click runs an event loop, ahead of the answer timer with its 10 ms, so
    // the disk is gone when OK is tapped.
    QTimer::singleShot(0, page, [this] { window->usbDown(); });
    // Keep the page open although the disk went: it closes 200 ms later.
    mutableTimings().browserUsbCloseDelayMs = 60000;
    QMetaObject::invokeMethod(child<QPushButton>(page, "btn_delete"), "click");
    EXPECT_TRUE(testsupport::fileExists(mediaPath("b.gcode")));
    mutableTimings().browserUsbCloseDelayMs = 200;

    window->usbUp();
    // Marks b again. The refused delete has cleared the selection; had the mark survived, this tap
    // would remove it and the delete below would have nothing to do.
    tapRow(page, 0);
    answerQuestion(page, "ok");
    QMetaObject::invokeMethod(child<QPushButton>(page, "btn_delete"), "click");
    EXPECT_FALSE(testsupport::fileExists(mediaPath("b.gcode")));
    EXPECT_TRUE(testsupport::fileExists(mediaPath("a.gcode")));
    // The page has read the directory again and lists only the file that was not marked.
    EXPECT_EQ(names(page->allItems()), QStringList{"a.gcode"});
    EXPECT_TRUE(page->selectedPaths().isEmpty());
}

TEST_F(SelectMode, SelectAllDeleteOfALargeFolderShowsProgressAndEnds)
{
    constexpr int kFiles = 5000;
    const std::string folder = dataPath("many");
    testsupport::makeDirs(folder);
    // Plain writes without ages are enough here, since the order of the files does not matter.
    for (int i = 0; i < kFiles; ++i)
        testsupport::writeFile(folder + "/job" + std::to_string(i) + ".gcode", "G28\n");
    ShowDisk* page = openBrowser(FROM_LOCAL_MEMORY);
    tapRow(page, 0);
    ASSERT_EQ(page->currentPath(), q(folder));
    // Row 0 inside the folder is "..", so the first file is in row 1. The parent entry is not
    // counted by Select all either: exactly 5000 paths are marked.
    longPressRow(page, 1);
    ASSERT_TRUE(waitForGuardRelease());
    tap(child<QPushButton>(page, "btn_selectAll"));
    ASSERT_EQ(page->selectedPaths().size(), kFiles);

    // The progress is on the screen while the files go.
    QStringList texts;
    auto* watch = new QTimer(page);
    watch->setInterval(0);
    QObject::connect(watch, &QTimer::timeout, [&texts] {
        ProgressDialog* p = ProgressDialog::instProgressDialog;
        // Only a dialog that is really visible counts, and each text is kept once however often
        // the timer fires.
        if (p && p->isVisible() && !texts.contains(p->findChild<QLabel*>("label")->text()))
            texts << p->findChild<QLabel*>("label")->text();
    });
    watch->start();
    answerQuestion(page, "ok");
    QElapsedTimer elapsed;
    elapsed.start();
    QMetaObject::invokeMethod(child<QPushButton>(page, "btn_delete"), "click");
    // A watchdog, not a speed test.
    EXPECT_LT(elapsed.elapsed(), testsupport::kHangLimitMs);
    watch->stop();
    EXPECT_TRUE(texts.contains("Deleting...")) << texts.join('|').toStdString();
    // The progress dialog must not outlast the deletion; it may be deleted already or just hidden.
    EXPECT_TRUE(ProgressDialog::instProgressDialog == nullptr || !ProgressDialog::instProgressDialog->isVisible());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(page->selectedPaths().isEmpty());
    // The page stays in the emptied folder, where the way back to the parent is the one entry
    // left.
    EXPECT_EQ(names(page->allItems()), QStringList{".."});
}
