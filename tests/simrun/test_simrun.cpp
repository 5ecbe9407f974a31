// The README's run: the device's tools laid out by the script scripts/run.sh
// uses, a folder with a real slicer file plugged in by scripts/usb.sh, the
// file chosen in the browser, copied and printed from a copy checked by the
// host's md5sum, and the log exported onto the disk.

#include "tests/mainwindow/printpagetest.h"

#include "Dialog/progressdialog.h"
#include "UI/about.h"
#include "UI/buildpreview.h"
#include "UI/showdisk.h"
#include "UI/showdiskitem.h"
#include "UI/startup.h"
#include "UI/udiskandlocalmemory.h"
#include "tests/support/corpus.h"
#include "tests/support/testpaths.h"
#include "tools/cmdprocess.h"
#include "tools/log.h"

#include <QPushButton>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace printpagetest;

const char* const kJobName = "4113_fan_mover.gcode";

// Runs one of the checkout's scripts as a newcomer would, with the host's
// own tools on PATH (the program's PATH holds only the device's tools).
int runScript(const std::vector<std::string>& args)
{
    std::vector<std::string> words{"/bin/bash", testsupport::sourceDir() + "/scripts/" + args.at(0)};
    words.insert(words.end(), args.begin() + 1, args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "SIM_ROOT=" + testsupport::sandboxRoot(),
                                 "HOTPLUG_EVENT=" + testsupport::hotplugEvent()};
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program's log, as start-up opens it, for the rest of this process.
void openTheProgramLog()
{
    const std::string dir = testsupport::sandboxPath("/opt/PROGRAM/log");
    testsupport::makeDirs(dir);
    Log::logType = 0;
    logFlag = new Log(dir.c_str(), "touchscreen.log", 1 << 20, 3);
    ASSERT_EQ(logFlag->openLog(), 0);
}

void toTheLog(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    onShowMsg(type, message.toUtf8().constData());
}

class SimulatedRun : public PrintPage
{
protected:
    void SetUp() override
    {
        PrintPage::SetUp();
        ASSERT_EQ(runScript({"sim-tools.sh", testsupport::sandboxRoot(), testsupport::fakeWifiTool()}), 0);
        // An empty mount directory, as a fresh run leaves it.
        const std::string media = testsupport::sandboxPath("/media");
        std::error_code ec;
        fs::remove(media, ec);
        testsupport::makeDirs(media);
        // The heaters and axes of the simulated board sped up.
        board().setSpeedFactor(50);
    }
};

TEST_F(SimulatedRun, PrintsARealSlicerFileFromAPluggedFolderAndExportsTheLog)
{
    REQUIRE_CORPUS_FILE(source, kJobName);
    openTheProgramLog();
    const QtMessageHandler previous = qInstallMessageHandler(toTheLog);
    const std::string stick = testsupport::sandboxRoot() + "/stick";
    testsupport::makeDirs(stick);
    fs::copy_file(source, stick + "/" + kJobName, fs::copy_options::overwrite_existing);
    const std::string job = testsupport::readFile(source);

    createWindow();
    DialogAnswerer messages;
    ASSERT_EQ(runScript({"usb.sh", "plug", stick}), 0);
    ASSERT_TRUE(waitUntil([this] { return window->getUDiskState(); })) << "the plugged folder is mounted";

    // Print, USB disk, the file: its preview.
    tapAtScreenPosition(window->findChild<QToolButton*>("showBuild"));
    UDiskAndLocalMemory* chooser = UDiskAndLocalMemory::instUDiskAndLocalMemory;
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(waitForGuardRelease());
    tapAtScreenPosition(chooser->findChild<QToolButton*>("btn_UDisk"));
    ShowDisk* browser = ShowDisk::instShowDisk;
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->rootPath().toStdString(), testsupport::sandboxPath("/media"));
    ASSERT_TRUE(waitUntil([browser] { return browser->row(0) != nullptr; }));
    ASSERT_TRUE(waitForGuardRelease());
    tapAtScreenPosition(browser->row(0));
    BuildPreview* preview = BuildPreview::instBuildPreview;
    ASSERT_NE(preview, nullptr);

    // Copy: the file lands in local storage, checked by the host's md5sum.
    const std::string copy = testsupport::sandboxPath(std::string("/data/") + kJobName);
    ASSERT_TRUE(waitForGuardRelease());
    tapAtScreenPosition(preview->form()->btn_copy);
    ASSERT_TRUE(waitUntil(
        [preview] { return !preview->isCopyRunning() && ProgressDialog::instProgressDialog == nullptr; }));
    ASSERT_TRUE(waitUntil([&messages] { return !messages.texts.isEmpty(); }));
    EXPECT_EQ(messages.texts, QStringList{"Copy completed"});
    EXPECT_EQ(testsupport::readFile(copy), job);

    // Build: printed from a verified copy, to its end.
    ASSERT_TRUE(waitForGuardRelease());
    tapAtScreenPosition(preview->form()->btn_build);
    BuildPrint* page = BuildPrint::instBuildPrint;
    ASSERT_NE(page, nullptr) << messages.texts.join(" | ").toStdString();
    EXPECT_EQ(page->printFilePath().toStdString(), copy);
    ASSERT_TRUE(waitForStreaming(page));
    ASSERT_TRUE(waitForSent([](const std::string& c) { return c.rfind("G1 X59.321 Y50.076", 0) == 0; }))
        << "the file's last move";
    ASSERT_TRUE(waitUntil([this] { return streamsEnded.load() >= 1; }));
    ASSERT_TRUE(waitUntil([&messages] { return messages.texts.size() >= 2; }));
    EXPECT_EQ(messages.texts.at(1), "Build completed!");

    // The log, exported onto the disk from the About page (its second page,
    // five taps on the serial number), holds this print.
    About* about = new About(nullptr);
    about->show();
    messages.texts.clear();
    ASSERT_TRUE(waitForGuardRelease());
    tapAtScreenPosition(about->findChild<QToolButton*>("down"));
    ASSERT_TRUE(waitForGuardRelease());
    for (int i = 0; i < 5; ++i)
        tapAtScreenPosition(about->findChild<QPushButton*>("btn_serinalNo"));
    EXPECT_TRUE(waitUntil([] { return CmdProcess::instCmdProcess == nullptr; }));
    ASSERT_TRUE(waitUntil([&messages] { return !messages.texts.isEmpty(); }));
    EXPECT_EQ(messages.texts, QStringList{"Copy complete!"});
    qInstallMessageHandler(previous);
    const std::string exported = testsupport::readFile(stick + "/log/touchscreen.log");
    EXPECT_NE(exported.find("srcFileMd5Str="), std::string::npos);
    EXPECT_NE(exported.find(kJobName), std::string::npos);
    about->close();

    // Unplugged: the disk is gone, its files stay in the folder.
    ASSERT_EQ(runScript({"usb.sh", "unplug"}), 0);
    EXPECT_TRUE(waitUntil([this] { return !window->getUDiskState(); }));
    EXPECT_TRUE(testsupport::fileExists(stick + "/" + kJobName));
}

}  // namespace
