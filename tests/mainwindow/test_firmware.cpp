// The start-up firmware check's answering board and the version folder pick.
#include "tests/mainwindow/mainwindowtest.h"

#include "UpdateManager/serialfirmware.h"

#include <QDir>

#include <filesystem>
#include <string>
#include <vector>

using namespace mwtest;

namespace {

using FirmwareCheck = MainWindowTest;

TEST_F(FirmwareCheck, ReturnsAtTheFirstReplyHoldingOk)
{
    checkSerialFirmware();
    EXPECT_EQ(received(), std::vector<std::string>{"M112"});
}

TEST_F(FirmwareCheck, TriesASecondTimeAfterAFailedExchange)
{
    // Both attempts of the first exchange go unanswered.
    board().dropReplies(2);
    checkSerialFirmware();
    EXPECT_EQ(countReceived("M112"), 3);
}

class LatestVersion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::sandboxPath("/opt/PROGRAM/control-test/");
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void folder(const std::string& name) { testsupport::makeDirs(dir + name); }
    QString pick()
    {
        QString d = QString::fromStdString(dir);
        return getLatestVersionNumber(d);
    }
    std::string dir;
};

TEST_F(LatestVersion, MissingOrEmptyFolderGivesTheFirstVersion)
{
    EXPECT_EQ(pick(), QStringLiteral("1.0.0"));
    folder("notes");
    folder("2.1");
    folder("1.2.3.4");
    testsupport::writeFile(dir + "9.9.9", "a file, not a folder");
    EXPECT_EQ(pick(), QStringLiteral("1.0.0"));
}

TEST_F(LatestVersion, PartsCompareAsNumbersInOrder)
{
    struct Case {
        std::vector<std::string> folders;
        const char* latest;
    } cases[] = {
        {{"1.0.0", "1.2.0", "temp"}, "1.2.0"},
        {{"0.9.9"}, "1.0.0"},
        {{"1.2.3", "1.1.13"}, "1.2.3"},
        {{"2.0.0", "1.10.0"}, "2.0.0"},
        {{"1.2.3", "1.4.0", "0.9.9"}, "1.4.0"},
        {{"1.10.0", "1.9.9"}, "1.10.0"},
        {{"1.0.0.bak", ".1.2.3"}, "1.0.0"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir);
        for (const std::string& f : c.folders)
            folder(f);
        EXPECT_EQ(pick(), QString::fromLatin1(c.latest)) << c.latest;
    }
    std::filesystem::remove_all(dir);
    folder("1.1.0");
    testsupport::writeFile(dir + "2.0.0", "a file, not a folder");
    EXPECT_EQ(pick(), QStringLiteral("1.1.0"));
}

}  // namespace
