// The main window's USB disk: mounting on hot-plug events, the state flag and
// its signals, and the search for a disk plugged in before start-up.

#include "tests/dialogs/widgettest.h"

#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "Files/filecopy.h"
#include "UI/mainwindow.h"
#include "diduv/hotplug.h"
#include "diduv/hotplugsource.h"
#include "diduv/mounter.h"
#include "tests/support/fake_usb.h"
#include "tests/support/sandbox.h"
#include "tests/support/sharedboard.h"
#include "tools/timings.h"

#include <QLabel>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>

using namespace widgettest;
using diduv::HotPlugEventSource;
using testsupport::fakeToolCalls;

namespace {

// Initialised at namespace scope, so that the shared board is added before any test runs.
const auto* const g_env = testsupport::addSharedBoard();

// The listing of a machine with a built-in card and a USB disk. The search has to pass over the
// mmcblk0 lines and pick /dev/sda1.
const char* const kFdiskWithDisk =
    "Disk /dev/mmcblk0: 7.3 GiB, 7818182656 bytes, 15269888 sectors\n"
    "/dev/mmcblk0p1      2048   133119   131072   64M 83 Linux\n"
    "\n"
    "Disk /dev/sda: 14.5 GiB, 15518924800 bytes, 30310400 sectors\n"
    "Device     Boot Start      End  Sectors  Size Id Type\n"
    "/dev/sda1  *     2048 30310399 30308352 14.5G  c W95 FAT32 (LBA)\n";
const char* const kDfMounted =
    "Filesystem     1K-blocks  Used Available Use% Mounted on\n"
    "/dev/sda1       15146176  4096  15142080   1% /media\n";

// Counts a signal's arrivals on the GUI thread.
struct Arrivals {
    // Both members are atomic because a wrongly delivered signal would run the slot on another
    // thread, the very case that onGuiThread records.
    std::atomic<int> count{0};
    std::atomic<bool> onGuiThread{true};
};

// Runs a real main window against a fake event source, a recording mounter and fake command line
// tools. SetUp makes no window: a test first arranges files and tool results and then calls
// createWindow(), because the start-up search runs with the new window. After that, plug() feeds
// events in, and the mounter's lists and the window's state show what came of them.
class UsbDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loadResources();
        ASSERT_TRUE(waitForGuardRelease());
        std::error_code ec;
        // Removed and made anew before the reload below, so that no settings of an earlier test
        // are read back. The error code keeps a failed removal from throwing.
        std::filesystem::remove_all(testsupport::sandboxPath("/opt/PROGRAM/config"), ec);
        testsupport::makeDirs(testsupport::sandboxPath("/opt/PROGRAM/config"));
        getConfigFile()->configFile()->reloadForTest();
        // Ten minutes, so that the resume offer stays out of these tests.
        mutableTimings().resumeOfferDelayMs = 600000;
        mutableTimings().networkIdleSleepMs = 20;
        mutableTimings().networkUnassociatedSleepMs = 20;

        source = std::make_shared<testsupport::PairEventSource>();
        // The source and the mounter go in before any window exists: createWindow() waits for the
        // window's monitor to open this very source.
        diduv::setHotPlugEventSource(source);
        mounter = std::make_shared<testsupport::RecordingMounter>();
        diduv::setMounter(mounter);
        testsupport::preparePartition("sda1");
        testsupport::installUsbTools();
        // The start-up search of a plain createWindow() gets no disk from these results; tests of
        // that search set their own.
        testsupport::setFakeToolResult("fdisk", "");
        testsupport::setFakeToolResult("df", "");
        for (const char* tool : {"fdisk", "mount", "df"})
            testsupport::clearFakeToolCalls(tool);
    }

    void TearDown() override
    {
        // The window goes while the fake source and mounter are still installed, so it never meets
        // their replacements.
        window.reset();
        // Other windows, such as the mount error dialog, may still be open and would reach into
        // the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        waitMs(0);
        diduv::setHotPlugEventSource(nullptr);
        diduv::setMounter(nullptr);
        // Leave "/media" unmounted for the next test.
        const std::string media = testsupport::sandboxPath("/media");
        struct stat st;
        // A mounted disk is a symbolic link at "/media" here, which is why files written under
        // "/dev/sda1" can be read there. lstat looks at the link itself and not at its target, so
        // a plain directory is left as it is.
        if (::lstat(media.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            ::unlink(media.c_str());
            ::mkdir(media.c_str(), 0755);
        }
    }

    MainWindow* createWindow()
    {
        window = std::make_unique<MainWindow>(nullptr);
        window->show();
        // An event sent before the monitor listens could be missed, so the window is handed out
        // only after the source was opened. This is an EXPECT because gtest's ASSERT macros need a
        // function that returns void.
        EXPECT_TRUE(source->waitOpened(HotPlugEventSource::DEVICE_EVENTS));
        return window.get();
    }

    void plug(const char* action)
    {
        // A failed ASSERT leaves only this helper; the test itself goes on to its next wait.
        ASSERT_TRUE(source->send(HotPlugEventSource::DEVICE_EVENTS, testsupport::partitionEvent(action, "sda1")));
    }

    // Counts the signal's deliveries to a receiver that lives on the GUI thread.
    void follow(void (MainWindow::*signal)(), Arrivals& arrivals)
    {
        Arrivals* a = &arrivals;
        // The connection is automatic and the receiver belongs to the GUI thread, so a signal
        // emitted on the monitor's thread is queued and the lambda runs on the GUI thread.
        QObject::connect(window.get(), signal, receiver.get(), [a] {
            if (QThread::currentThread() != QApplication::instance()->thread())
                a->onGuiThread = false;
            // Counted last, so a test that has seen the new count also sees the verdict on the
            // thread.
            ++a->count;
        });
    }

    bool usbIconShown()
    {
        // Calls the refresh directly, so that the icon shows the state of this moment and the test
        // need not wait for a timer. isVisible() also needs the window itself to be shown, as
        // createWindow() does.
        QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection);
        QToolButton* icon = window->findChild<QToolButton*>("upan_status");
        return icon && icon->isVisible();
    }

    // The test keeps its own reference to both fakes, to send events through the one and read the
    // recorded calls from the other.
    std::shared_ptr<testsupport::PairEventSource> source;
    std::shared_ptr<testsupport::RecordingMounter> mounter;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QObject> receiver = std::make_unique<QObject>();
};

TEST_F(UsbDisk, PluggedPartitionIsMountedAndAnnouncedOnTheGuiThread)
{
    createWindow();
    window->cancelUpdateStatus();
    Arrivals mounted;
    follow(&MainWindow::sig_usbMount, mounted);
    // The icon has to be hidden first, or seeing it at the end would prove nothing about the
    // event.
    EXPECT_FALSE(usbIconShown());

    plug("add");
    ASSERT_TRUE(waitUntil([&] { return mounted.count == 1; }));
    EXPECT_TRUE(mounted.onGuiThread);
    EXPECT_TRUE(window->getUDiskState());
    // The whole list is compared, so a second mount for the same event would fail here too.
    EXPECT_EQ(mounter->mounts(), std::vector<testsupport::RecordingMounter::MountCall>{
                                     testsupport::RecordingMounter::mediaMount("sda1")});
    EXPECT_TRUE(usbIconShown());
}

TEST_F(UsbDisk, FailedMountShowsTheMessageOncePerEventAndKeepsTheState)
{
    createWindow();
    mounter->setMountError(EINVAL);
    Arrivals failed;
    Arrivals mounted;
    follow(&MainWindow::sig_mountUsbError, failed);
    follow(&MainWindow::sig_usbMount, mounted);

    plug("add");
    // The count and the dialog are waited for together, since one may be there a moment before the
    // other.
    ASSERT_TRUE(waitUntil([&] { return failed.count == 1 && OneButtonDialog::instOneButtonDialog; }));
    QLabel* label = OneButtonDialog::instOneButtonDialog->findChild<QLabel*>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("USB Disk mount error!\nPlease try again."));
    EXPECT_FALSE(window->getUDiskState());

    // The second event comes while the first dialog has not been closed; it has to be announced
    // all the same.
    plug("add");
    ASSERT_TRUE(waitUntil([&] { return failed.count == 2; }));
    // waitUntil returns as soon as it sees 2, so a surplus third signal needs this extra time to
    // show up.
    waitMs(50);
    EXPECT_EQ(failed.count, 2);
    EXPECT_EQ(mounted.count, 0);
    EXPECT_FALSE(window->getUDiskState());
}

TEST_F(UsbDisk, RemovalAnnouncesBeforeUnmountingAndClearsTheState)
{
    createWindow();
    // The pages hear of the removal before the disk is unmounted.
    std::atomic<int> unmountsAtSignal{-1};
    // A direct connection runs the lambda inside the emission, on the emitting thread, so it reads
    // the number of unmounts at that instant. A queued one could run after the unmount and read 1.
    // The initial -1 tells "no signal yet" from "signalled with nothing unmounted", which is 0.
    QObject::connect(window.get(), &MainWindow::sig_usbUnmount, window.get(),
                     [&] { unmountsAtSignal = static_cast<int>(mounter->unmounts().size()); },
                     Qt::DirectConnection);
    Arrivals removed;
    follow(&MainWindow::sig_usbUnmount, removed);
    // This file tells by its presence under "/media" whether the disk is mounted.
    testsupport::writeFile(testsupport::sandboxPath("/dev/sda1/cube.gcode"), "G28\n");

    plug("add");
    ASSERT_TRUE(waitUntil([&] { return window->getUDiskState(); }));
    EXPECT_TRUE(testsupport::fileExists(testsupport::sandboxPath("/media/cube.gcode")));
    plug("remove");
    // The signal comes before the unmount, so waiting for the signal alone could check the list
    // too early.
    ASSERT_TRUE(waitUntil([&] { return removed.count == 1 && !mounter->unmounts().empty(); }));
    EXPECT_EQ(unmountsAtSignal, 0);
    EXPECT_EQ(mounter->unmounts(), std::vector<std::string>{"/media"});
    EXPECT_FALSE(window->getUDiskState());
    EXPECT_FALSE(testsupport::fileExists(testsupport::sandboxPath("/media/cube.gcode")));

    // Nothing mounted (a mount that failed): the state is cleared all the same.
    mounter->setMountError(EINVAL);
    plug("add");
    plug("remove");
    // One removal from the first part and one from this: a disk that never got mounted is still
    // announced as gone.
    ASSERT_TRUE(waitUntil([&] { return removed.count == 2; }));
    EXPECT_FALSE(window->getUDiskState());
}

TEST_F(UsbDisk, UnplugDuringACopyFreesTheMountPointAndTheNextPlugWorks)
{
    testsupport::writeFile(testsupport::sandboxPath("/dev/sda1/cube.gcode"), std::string(10000, 'c'));
    createWindow();
    plug("add");
    ASSERT_TRUE(waitUntil([&] { return window->getUDiskState(); }));

    // A copy still reads from the disk when it is pulled.
    const int held = ::open(testsupport::sandboxPath("/media/cube.gcode").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    plug("remove");
    ASSERT_TRUE(waitUntil([&] { return !mounter->unmounts().empty(); }));
    EXPECT_FALSE(window->getUDiskState());
    // Starts with a wrong value, so that the empty result below shows the string was really
    // cleared and not just left alone.
    std::string where = "stale";
    EXPECT_EQ(diduv::HotPlug::getMountPoint("sda1", where), 0);
    EXPECT_EQ(where, "");
    ::close(held);

    // Another disk in the same socket: mounted, not stacked on a stale mount.
    testsupport::writeFile(testsupport::sandboxPath("/dev/sda1/cube.gcode"), "other disk");
    plug("add");
    ASSERT_TRUE(waitUntil([&] { return window->getUDiskState(); }));
    // One mount for each plug. The content checked next shows that the second one is in effect,
    // since both disks use the same file name.
    EXPECT_EQ(mounter->mounts().size(), 2u);
    EXPECT_EQ(testsupport::readFile(testsupport::sandboxPath("/media/cube.gcode")), "other disk");
}

// Only the temporary files of copies this program was making go at start and
// at mount; a file on the user's disk (or anywhere) that merely looks like one stays.
TEST_F(UsbDisk, LeftoversOfInterruptedCopiesGoAtStartAndAtMount)
{
    // The disk's file is named here by its path through the mount point, while the test writes it
    // under "/dev/sda1", because nothing is mounted yet.
    const QString localJob = QString::fromStdString(testsupport::sandboxPath("/data/cube.gcode"));
    const QString diskJob = QString::fromStdString(testsupport::sandboxPath("/media/cube.gcode"));
    const std::string lookalike = "/.copy-tmp-0123456789abcdef";
    const std::string localLookalike = testsupport::sandboxPath("/data") + lookalike;
    const std::string diskLookalike = testsupport::sandboxPath("/dev/sda1") + lookalike;
    for (const std::string& file : {localLookalike, diskLookalike})
        testsupport::writeFile(file, "mine");
    testsupport::writeFile(localJob.toStdString(), "whole");
    testsupport::writeFile(testsupport::sandboxPath("/dev/sda1/cube.gcode"), "whole");
    // A user's own hidden file is not ours to remove.
    testsupport::writeFile(testsupport::sandboxPath("/data/.cube.gcode.tmp"), "mine");

    // Copies cut off before their commit: one into local storage, one onto the disk.
    createWindow();
    plug("add");
    ASSERT_TRUE(waitUntil([&] { return window->getUDiskState(); }));
    // Each file is copied to the temporary path of the other: "/data/cube.gcode" to the temporary
    // of "/media/cube.gcode" and the reverse. Stopping after copyBlocks() leaves both temporaries
    // in place, as no step follows that would give them their final names.
    for (const QString& job : {localJob, diskJob})
        ASSERT_EQ(filecopy::copyBlocks(job, filecopy::temporaryPath(job == localJob ? diskJob : localJob), {}, "test"),
                  filecopy::kDone);
    // The disk is pulled before the window goes, so the next start can reach only the local
    // temporary; the one on the disk has to wait for the next mount.
    plug("remove");
    ASSERT_TRUE(waitUntil([&] { return !window->getUDiskState(); }));
    window.reset();

    // The next start, with a monitor of its own to hear the next plug.
    source = std::make_shared<testsupport::PairEventSource>();
    diduv::setHotPlugEventSource(source);
    createWindow();
    EXPECT_FALSE(testsupport::fileExists(filecopy::temporaryPath(localJob).toStdString()));
    EXPECT_TRUE(testsupport::fileExists(testsupport::sandboxPath("/data/.cube.gcode.tmp")));
    // The same temporary by its path on the device: section('/', -1) takes the bare file name, so
    // the file can be checked while the disk is not mounted.
    const std::string diskTemporary =
        testsupport::sandboxPath("/dev/sda1/") + filecopy::temporaryPath(diskJob).section('/', -1).toStdString();
    EXPECT_TRUE(testsupport::fileExists(diskTemporary));
    plug("add");
    ASSERT_TRUE(waitUntil([&] { return window->getUDiskState(); }));
    // Checked as soon as the state turns true, so the clean-up has to be finished before the state
    // is set.
    EXPECT_FALSE(testsupport::fileExists(diskTemporary));
    EXPECT_EQ(testsupport::readFile(localJob.toStdString()), "whole");
    EXPECT_EQ(testsupport::readFile(testsupport::sandboxPath("/dev/sda1/cube.gcode")), "whole");
    for (const std::string& file : {localLookalike, diskLookalike})
        EXPECT_EQ(testsupport::readFile(file), "mine") << file;

    // Removed once: the next mount finds nothing noted.
    testsupport::writeFile(diskTemporary, "copied by hand");
    // The file written by hand has the very name that was cleaned up before, so only a note left
    // over from the first time could make it go.
    plug("remove");
    ASSERT_TRUE(waitUntil([&] { return !window->getUDiskState(); }));
    plug("add");
    ASSERT_TRUE(waitUntil([&] { return window->getUDiskState(); }));
    EXPECT_EQ(testsupport::readFile(diskTemporary), "copied by hand");
}

TEST_F(UsbDisk, NetworkInterfaceEventsNeverChangeTheState)
{
    createWindow();
    for (bool mountedBefore : {false, true}) {
        // usbUp() sets the state without the mounter, so both of the mounter's lists can be
        // expected empty at the end.
        if (mountedBefore)
            window->usbUp();
        for (diduv::DeviceEvent event : {diduv::DEVICE_ADDED, diduv::DEVICE_REMOVED}) {
            // The partition's own name is passed, so only the kind of device can make the window
            // ignore the event.
            window->setHotPlugMsg(diduv::HotPlug::DEVICE_NET_IF, "sda1", event);
            EXPECT_EQ(window->getUDiskState(), mountedBefore);
        }
    }
    EXPECT_TRUE(mounter->mounts().empty());
    EXPECT_TRUE(mounter->unmounts().empty());
}

TEST_F(UsbDisk, StartUpSearchMountsTheFirstDiskWithAnArgumentList)
{
    // What df prints decides between the two outcomes, and the trace is the text the search logs
    // on the way to each.
    struct Case {
        const char* what;
        const char* df;
        bool mounted;
        const char* trace;
    };
    const Case cases[] = {
        {"disk mounted", kDfMounted, true, "is not Empty"},
        {"nothing mounted", "", false, "else isEmpty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the window is created, because the search runs at its start.
        testsupport::setFakeToolResult("fdisk", kFdiskWithDisk);
        testsupport::setFakeToolResult("df", c.df);
        testsupport::clearFakeToolCalls("mount");
        testsupport::clearFakeToolCalls("df");
        MessageCapture messages;
        createWindow();
        // The state is set right after the trace line.
        ASSERT_TRUE(waitUntil(
            [&] { return MessageCapture::anyContains(c.trace) && window->getUDiskState() == c.mounted; }));
        EXPECT_TRUE(MessageCapture::anyContains(QStringLiteral("list.at(0)= \"/dev/sda1\"")));
        EXPECT_EQ(fakeToolCalls("fdisk"), (std::vector<std::vector<std::string>>{{"-l"}}));
        const std::string media = testsupport::sandboxPath("/media");
        // The arguments are compared one by one, so a command put together as a single string
        // would not match.
        EXPECT_EQ(fakeToolCalls("mount"),
                  (std::vector<std::vector<std::string>>{{"-t", "vfat", "-o", "codepage=936,iocharset=utf8",
                                                          testsupport::sandboxPath("/dev/sda1"), media}}));
        EXPECT_EQ(fakeToolCalls("df"), (std::vector<std::vector<std::string>>{{media}}));
        window.reset();
        // The head of the loop clears only mount and df. The fdisk calls are cleared here, after
        // the window is gone, so that the next round again finds exactly one.
        testsupport::clearFakeToolCalls("fdisk");
    }
}

TEST_F(UsbDisk, StartUpSearchWithoutADiskRunsNothingAfterFdisk)
{
    // A card reader only, then no fdisk on the machine at all.
    testsupport::setFakeToolResult("fdisk", "Disk /dev/mmcblk0: 7.3 GiB\n/dev/mmcblk0p1 2048 133119 131072 64M 83 Linux\n");
    createWindow();
    // The fdisk call is the one sign that the search has run; the 300 ms after it give an unwanted
    // mount or df time to appear.
    ASSERT_TRUE(waitUntil([] { return !fakeToolCalls("fdisk").empty(); }));
    waitMs(300);
    window.reset();
    EXPECT_TRUE(fakeToolCalls("mount").empty());
    EXPECT_TRUE(fakeToolCalls("df").empty());

    const std::string fdisk = testsupport::sandboxRoot() + "/bin/fdisk";
    // With the fake tool gone there is no call to wait for, only time to let pass. SetUp installs
    // the tools again for the next test.
    ASSERT_EQ(::unlink(fdisk.c_str()), 0);
    createWindow();
    waitMs(300);
    window.reset();
    EXPECT_TRUE(fakeToolCalls("mount").empty());
    EXPECT_TRUE(fakeToolCalls("df").empty());
}

}  // namespace
