// Job files sent by the slicer: packets into "/data", failures, refused
// names, the received-file stamp and printing the received file.
#include "tests/printserver/servertest.h"

#include "UI/buildprint.h"
#include "tests/dialogs/widgettest.h"
#include "tests/support/powercut.h"
#include "tests/support/sandbox.h"
#include "tools/diskspace.h"
#include "tools/timings.h"
#include "wifiDevice/slicerprotocol.h"
#include "wifiDevice/uploadfile.h"
#include "tests/support/watchdog.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace servertest;
using testsupport::uploadPacket;
using widgettest::waitMs;
using widgettest::waitUntil;

namespace {

// Tests on this fixture start with the received-file counter at 41 and no recorded touch calls, so
// one completed upload shows as 42 and one call. The server is not started here but by
// connectAndAnnounce or the test itself, which leaves room to put files and time-outs in place
// first.
class Upload : public PrintServerTest
{
protected:
    void SetUp() override
    {
        PrintServerTest::SetUp();
        testsupport::clearFakeToolCalls("touch");
        testsupport::makeDirs(counterDir());
        testsupport::writeFile(counterPath(), "41");
    }

    static std::string counterDir() { return testsupport::sandboxPath("/opt/PROGRAM/conf"); }
    static std::string counterPath() { return counterDir() + "/sysDateForFile.conf"; }

    // `expectedLine` is the reply's middle line with its own line end. The name goes out as given,
    // blanks and all, and the size is a promise that the later packets may or may not keep.
    // Calling this twice in one test needs the window gone in between, as each call starts a
    // server.
    void connectAndAnnounce(const std::string& name, std::size_t size, const std::string& expectedLine)
    {
        startServer();
        ASSERT_TRUE(client.connectTo());
        EXPECT_EQ(ask("~M28 " + std::to_string(size) + " 0:/user/" + name + "\r\n"),
                  "CMD M28 Received.\r\n" + expectedLine + "ok\r\n");
    }

    // The names in "/data" other than the hidden ones the test put there.
    static std::vector<std::string> dataNames()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::sandboxPath("/data")))
            names.push_back(entry.path().filename().string());
        // The iterator lists entries in no set order, so they are sorted for comparison. Names
        // with a leading dot are in the list too, as the test of refused names expects.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Bytes follow i * 7, moved on by one every 251 bytes, so blocks differ: byte 0 is 0, but byte
// 4096 is 16, since 4096 * 7 is a multiple of 256 and 4096 / 251 is 16. Packets swapped or written
// twice therefore show.
std::string pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// A "gx" job the print page accepts: a header whose G-code starts right
// after it, a nozzle target, then moves up to `size` bytes.
std::string gxJob(std::size_t size)
{
    // Byte 0x18 is set to 60, the length of this header and so the offset of the first G-code
    // line.
    std::string bytes(60, '\0');
    bytes[0x18] = 60;
    bytes += "M104 S200 T0\nM140 S60\n";
    while (bytes.size() < size)
        bytes += "G1 X10 Y10\n";
    // The last move is cut to reach the exact size: for 10000 bytes, 82 + 902 * 11 = 10004 bytes
    // are built and 4 dropped.
    bytes.resize(size);
    return bytes;
}

TEST_F(Upload, PacketsBecomeTheFileWhichIsStampedAndPrintedOnRequest)
{
    const std::string content = gxJob(10000);
    connectAndAnnounce("model.gx", content.size(), "Writing to file: 0:/user/model.gx\r\n");
    // The last packet carries what is left, 10000 - 2 * 4096 = 1808 bytes. Sequence numbers start
    // at 1.
    const std::size_t lens[] = {4096, 4096, 1808};
    std::size_t offset = 0;
    for (std::uint32_t seq = 1; seq <= 3; ++seq) {
        ASSERT_TRUE(client.send(uploadPacket(seq, content.substr(offset, lens[seq - 1]))));
        offset += lens[seq - 1];
        EXPECT_EQ(client.readLine(), "N000" + std::to_string(seq) + " ok.\r\n");
    }
    EXPECT_EQ(ask("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");

    EXPECT_EQ(testsupport::readFile(dataFile("model.gx")), content);
    EXPECT_EQ(dataNames(), std::vector<std::string>{"model.gx"});
    EXPECT_EQ(testsupport::readFile(counterPath()), "42");
    const auto touches = testsupport::fakeToolCalls("touch");
    ASSERT_EQ(touches.size(), 1u);
    // The new count is also the date handed to touch, and the call names the temporary file: the
    // stamp is set before the job takes its own name, so a job found under its name is already
    // stamped.
    EXPECT_EQ(touches[0], (std::vector<std::string>{"-a", "-d", "42", UploadFile::temporaryPath()}));

    // The overlay came and went.
    ASSERT_TRUE(waitUntil([this] { return raised.count("showMemoryList") == 1; }));
    EXPECT_TRUE(waitUntil([this] { return window->sendFileDialog == nullptr; }));
    EXPECT_EQ(raised.count("dialogShow Receive file"), 1);

    // M23 names no file: the server opens the one it received last.
    EXPECT_EQ(ask("~M23\r\n"), "CMD M23 Received.\r\nFile opened: model.gx Size: 10000\r\nFile selected\r\nok\r\n");
    ASSERT_TRUE(waitUntil([] { return BuildPrint::instBuildPrint != nullptr; }));
    EXPECT_EQ(BuildPrint::instBuildPrint->printFilePath(), QString::fromStdString(dataFile("model.gx")));
}

TEST_F(Upload, EmptyFileAndAShellLikeNameArriveWhole)
{
    connectAndAnnounce("my part;$(x).gx", 0, "Writing to file: 0:/user/my\r\n");
    // A file of 0 bytes is finished by one packet without data. M29 is not sent here, and the
    // connection already takes commands again.
    ASSERT_TRUE(client.send(uploadPacket(1, std::string())));
    EXPECT_EQ(client.readLine(), "N0001 ok.\r\n");
    EXPECT_EQ(ask("~M650\r\n").substr(0, 20), "CMD M650 Received.\r\n");
    EXPECT_TRUE(testsupport::fileExists(dataFile("my part;$(x).gx")));
    EXPECT_EQ(testsupport::readFile(dataFile("my part;$(x).gx")), "");
    const auto touches = testsupport::fakeToolCalls("touch");
    ASSERT_EQ(touches.size(), 1u);
    // touch is given the temporary path, so the job's name with its ";" and "$(x)" is no part of
    // the call.
    EXPECT_EQ(touches[0].back(), UploadFile::temporaryPath());
}

TEST_F(Upload, BadPacketsAreRefusedAndTheNextOneIsTaken)
{
    const std::string content = pattern(5000);
    connectAndAnnounce("model.gx", content.size(), "Writing to file: 0:/user/model.gx\r\n");
    const std::string first = content.substr(0, 4096);
    const std::string rest = content.substr(4096);

    // A refused packet does not move the transfer on: number 1 is sent three times until a good
    // one is taken.
    ASSERT_TRUE(client.send(uploadPacket(1, first, -1, 0x12345678)));  // wrong crc
    EXPECT_EQ(client.readLine(), "N0001 error.\r\n");
    ASSERT_TRUE(client.send(uploadPacket(1, first, 5000)));  // len beyond a packet
    EXPECT_EQ(client.readLine(), "N0001 error.\r\n");
    ASSERT_TRUE(client.send(uploadPacket(1, first)));
    EXPECT_EQ(client.readLine(), "N0001 ok.\r\n");
    // More than the file still misses is refused too.
    ASSERT_TRUE(client.send(uploadPacket(2, content.substr(0, 4096))));
    // 5000 - 4096 = 904 bytes are missing here, so a packet of 4096 is one the file has no room
    // for.
    EXPECT_EQ(client.readLine(), "N0002 error.\r\n");
    ASSERT_TRUE(client.send(uploadPacket(2, rest)));
    EXPECT_EQ(client.readLine(), "N0002 ok.\r\n");
    EXPECT_EQ(ask("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");

    EXPECT_EQ(testsupport::readFile(dataFile("model.gx")), content);
    // All three refusals show this dialog, the two for a wrong length included.
    ASSERT_TRUE(waitUntil([this] { return raised.count("dialogShow CRC ERROR") == 3; }));
}

TEST_F(Upload, UsersFilesWithTheOldTemporaryNameAndLeftoversOfACutUpload)
{
    // A user's own file named like the upload's temporary file stays; what
    // a power cut left of an upload and of a counter update goes at start.
    testsupport::writeFile(dataFile("model.temp"), "the user's own file");
    testsupport::writeFile(UploadFile::temporaryPath(), "half an upload");
    testsupport::writeFile(counterPath() + ".tmp", "4");
    // The counter is replaced by a new file, never emptied and rewritten: a
    // reader of the old one keeps the whole old count.
    const int oldCounter = ::open(counterPath().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(oldCounter, 0);
    const std::string content = pattern(5000);
    connectAndAnnounce("model.gx", content.size(), "Writing to file: 0:/user/model.gx\r\n");
    EXPECT_FALSE(testsupport::fileExists(counterPath() + ".tmp"));
    ASSERT_TRUE(client.send(uploadPacket(1, content.substr(0, 4096))));
    EXPECT_EQ(client.readLine(), "N0001 ok.\r\n");
    ASSERT_TRUE(client.send(uploadPacket(2, content.substr(4096))));
    EXPECT_EQ(client.readLine(), "N0002 ok.\r\n");
    EXPECT_EQ(ask("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");

    EXPECT_EQ(testsupport::readFile(dataFile("model.gx")), content);
    EXPECT_EQ(testsupport::readFile(dataFile("model.temp")), "the user's own file");
    EXPECT_EQ(dataNames(), (std::vector<std::string>{"model.gx", "model.temp"}));
    EXPECT_EQ(testsupport::readFile(counterPath()), "42");
    char old[8] = {};
    // The descriptor still refers to the replaced file. Two bytes come back although seven were
    // asked for, and the zeroed array ends the string behind them.
    EXPECT_EQ(::pread(oldCounter, old, sizeof old - 1, 0), 2);
    EXPECT_STREQ(old, "41");
    ::close(oldCounter);
}

TEST_F(Upload, AWriteFailingPartWayKeepsTheFileAsBeforeThatPacket)
{
    const std::string content = pattern(10000);
    connectAndAnnounce("model.gx", content.size(), "Writing to file: 0:/user/model.gx\r\n");
    const std::string first = content.substr(0, 4096);
    const std::string second = content.substr(4096, 4096);
    const std::string third = content.substr(8192);
    ASSERT_TRUE(client.send(uploadPacket(1, first)));
    EXPECT_EQ(client.readLine(), "N0001 ok.\r\n");
    ASSERT_TRUE(client.send(uploadPacket(2, second)));
    EXPECT_EQ(client.readLine(), "N0002 ok.\r\n");

    // The disk takes 1000 bytes of the third packet, then refuses the rest.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write fails with an error that the server can answer.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Two packets fill 8192 bytes, so 1000 of the third one's 1808 fit. Only the soft limit is
    // lowered, which is why it can be raised again without privileges.
    small.rlim_cur = 8192 + 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ASSERT_TRUE(client.send(uploadPacket(3, third)));
    // The limit holds for the whole test process, so it is lifted right after the reply has been
    // read.
    const std::string refused = client.readLine();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(refused, "N0003 error.\r\n");
    const std::string kept = testsupport::readFile(UploadFile::temporaryPath());
    // The 1000 bytes that fitted must be cut off again; left in place, the repeated packet would
    // be appended behind them and the file would end up 1000 bytes too long.
    EXPECT_EQ(kept.size(), 8192u);
    EXPECT_TRUE(kept == first + second) << "the first two packets, byte for byte";

    // The packet comes again and the file goes on from there.
    ASSERT_TRUE(client.send(uploadPacket(3, third)));
    EXPECT_EQ(client.readLine(), "N0003 ok.\r\n");
    EXPECT_EQ(ask("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    const std::string received = testsupport::readFile(dataFile("model.gx"));
    std::uint32_t table[256];
    SlicerProtocol::buildCrcTable(table);
    EXPECT_EQ(received.size(), content.size());
    // Size and checksum are compared instead of the contents, so a mismatch prints short numbers
    // and not 10000 raw bytes.
    EXPECT_EQ(SlicerProtocol::crc32(table, received.data(), static_cast<long>(received.size())),
              SlicerProtocol::crc32(table, content.data(), static_cast<long>(content.size())));
    EXPECT_EQ(dataNames(), std::vector<std::string>{"model.gx"});
}

// A power cut at any moment of an upload leaves the job under its own name
// whole (the older upload or the newer one) and the received-file counter a
// number; the next start removes what the cut left behind.
TEST_F(Upload, PowerCutLeavesAWholeJobAndACounterNumber)
{
    // 30000 bytes take 8 packets and 41000 take 11, so a cut can fall between packets as well as
    // around the final step.
    const std::string older = gxJob(30000);
    const std::string newer = pattern(41000);
    const std::string job = dataFile("model.gx");
    testsupport::writeFile(job, older);
    std::mt19937 random(31);
    long long lastCount = 41;
    const int kills = testsupport::powerCutKills(25);
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(kill);
        // While the counter still stands at 41, the upper bound of the delay's random part doubles
        // with each kill, from 20000 up to 1280000 after six doublings. Once an upload got
        // through, it stays at 20000.
        ASSERT_TRUE(testsupport::killWriterAfter(
            [&] {
                for (const std::string* content : {&newer, &older}) {
                    UploadFile file;
                    if (!file.open())
                        continue;
                    for (std::size_t offset = 0; offset < content->size(); offset += 4096)
                        file.append(content->data() + offset, std::min<std::size_t>(4096, content->size() - offset));
                    // The stamping is handed to complete() as a callback and moves the counter on,
                    // so a cut can hit the job, the count or the time between them.
                    file.complete(job, [](const std::string& path) {
                        myServer::setFileNewTime(QString::fromStdString(path));
                    });
                }
            },
            // Longer runs until one upload got through (a slow machine, a sanitizer).
            static_cast<int>(500 + random() % (lastCount > 41 ? 20000 : 20000u << std::min(kill, 6)))));

        const std::string survivor = testsupport::readFile(job);
        ASSERT_TRUE(survivor == older || survivor == newer) << "a job of " << survivor.size() << " bytes";
        const std::string count = testsupport::readFile(counterPath());
        ASSERT_FALSE(count.empty());
        ASSERT_EQ(count.find_first_not_of("0123456789"), std::string::npos) << count;
        // The count may stand still when the cut came early, but it may not go back.
        EXPECT_GE(std::stoll(count), lastCount);
        lastCount = std::stoll(count);
    }
    // Without this the test would also pass if each cut came before the first upload was through,
    // and would show nothing about replacing a job.
    EXPECT_GT(lastCount, 41) << "no upload was completed between the kills";

    // This test runs no server, so the cleaning up of a start is called directly.
    myServer::removeUploadLeftovers();
    EXPECT_FALSE(testsupport::fileExists(UploadFile::temporaryPath()));
    EXPECT_FALSE(testsupport::fileExists(counterPath() + ".tmp"));
    EXPECT_EQ(dataNames(), std::vector<std::string>{"model.gx"});
}

TEST_F(Upload, PacketsArrivingInPiecesAreAssembled)
{
    const std::string content = pattern(6000);
    connectAndAnnounce("model.gx", content.size(), "Writing to file: 0:/user/model.gx\r\n");
    // Pieces of 10 bytes or more, and a last piece of fewer that completes the packet.
    const std::string first = uploadPacket(1, content.substr(0, 4096));
    const std::string second = uploadPacket(2, content.substr(4096));
    // The first piece ends inside the 16-byte header. The waits keep the pieces from being joined
    // into one read.
    for (const auto& piece : {first.substr(0, 10), first.substr(10, 4000), first.substr(4010)}) {
        ASSERT_TRUE(client.send(piece));
        waitMs(30);
    }
    EXPECT_EQ(client.readLine(), "N0001 ok.\r\n");
    // Packet 2 carries 6000 - 4096 = 1904 bytes of data but is sent padded, so the cut at 4105
    // falls into the padding. The acknowledgement is due once the padding is complete too.
    ASSERT_TRUE(client.send(second.substr(0, 4105)));
    waitMs(30);
    ASSERT_TRUE(client.send(second.substr(4105)));
    EXPECT_EQ(client.readLine(), "N0002 ok.\r\n");
    EXPECT_EQ(ask("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(testsupport::readFile(dataFile("model.gx")), content);
}

TEST_F(Upload, ServerGoingAwayMidTransferEndsItAndLeavesNoTemporaryFile)
{
    connectAndAnnounce("model.gx", 10000, "Writing to file: 0:/user/model.gx\r\n");
    ASSERT_TRUE(client.send(uploadPacket(1, pattern(4096))));
    EXPECT_EQ(client.readLine(), "N0001 ok.\r\n");
    window.reset();  // joins the server's threads while the upload waits
    EXPECT_TRUE(client.waitForEnd(testsupport::kHangLimitMs));
    // 10000 - 4096 = 5904 bytes were still missing, so neither the job's name nor a temporary file
    // may be left in the folder.
    EXPECT_TRUE(dataNames().empty());
}

TEST_F(Upload, StrayBytesAbortTheTransferAndTheConnectionGoesOn)
{
    connectAndAnnounce("model.gx", 100, "Writing to file: 0:/user/model.gx\r\n");
    // Five bytes are too few for the first piece of a packet and end the transfer, unlike a short
    // last piece that completes one.
    ASSERT_TRUE(client.send("abcde"));
    ASSERT_TRUE(waitUntil([this] { return raised.count("oneButton Receive file failure|Abort file transfer") == 1; }));
    EXPECT_EQ(ask("~M650\r\n"), "CMD M650 Received.\r\nX: 1.0 Y: 0.5\r\nok\r\n");
    EXPECT_TRUE(dataNames().empty());
}

TEST_F(Upload, SilenceFailsTheTransferAndKeepsTheOlderFile)
{
    testsupport::writeFile(dataFile("model.gx"), "older");
    // Far longer than the client takes between its announcement and the
    // first packet, however busy the machine.
    mutableTimings().serverPacketTimeoutMs = 3000;
    connectAndAnnounce("model.gx", 10000, "Writing to file: 0:/user/model.gx\r\n");
    ASSERT_TRUE(client.send(uploadPacket(1, pattern(4096))));
    EXPECT_EQ(client.readLine(), "N0001 ok.\r\n");
    // Silence ends the connection as well, where stray bytes end the transfer alone.
    EXPECT_TRUE(client.waitForEnd(testsupport::kHangLimitMs));
    ASSERT_TRUE(waitUntil([this] {
        return raised.count("oneButton Receive file failure|Please check network,\ntry again!") == 1
               && raised.count("M602") == 2;
    }));
    // The packets went to the temporary file, so the older job was not touched.
    EXPECT_EQ(testsupport::readFile(dataFile("model.gx")), "older");
    EXPECT_EQ(dataNames(), std::vector<std::string>{"model.gx"});
}

TEST_F(Upload, TooLittleOrUnknownSpaceRefusesTheFile)
{
    // 9999 is one byte short of the announced 10000, and -1 is what check_free_space gives for a
    // folder it cannot measure.
    for (long long space : {9999LL, -1LL}) {
        myServer::forceFreeSpace(space);
        connectAndAnnounce("model.gx", 10000, "out of space\r\n");
        ASSERT_TRUE(waitUntil([this] { return raised.count("oneButton |Storage space is not enough") == 1; }));
        EXPECT_TRUE(dataNames().empty()) << space;
        client.close();
        // The next round starts a new server and expects a count of 1, so the window and the
        // recorded events go first.
        window.reset();
        raised.clear();
    }
}

TEST_F(Upload, HiddenAndDirectoryNamesAreRefused)
{
    const std::string resume = dataFile(".resume_print_file");
    testsupport::writeFile(resume, "1234");
    startServer();
    ASSERT_TRUE(client.connectTo());
    for (const char* name : {".resume_print_file", "..", ".", ".x.gx"}) {
        EXPECT_EQ(ask(std::string("~M28 4 0:/user/") + name + "\r\n"),
                  std::string("CMD M28 Received.\r\nopen failed, File: 0:/user/") + name + "\r\nok\r\n");
        // Packet bytes that follow are no commands.
        ASSERT_TRUE(client.send(uploadPacket(1, "abcd")));
        // The announcement was refused, yet the packet behind it draws neither an acknowledgement
        // nor a command reply.
        EXPECT_TRUE(silent()) << name;
    }
    EXPECT_EQ(testsupport::readFile(resume), "1234");
    EXPECT_EQ(dataNames(), std::vector<std::string>{".resume_print_file"});

    // Printing the last announced (hidden) name opens nothing.
    EXPECT_EQ(ask("~M23\r\n").substr(0, 19), "CMD M23 Received.\r\n");
    waitMs(100);
    EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
}

// A file that cannot take its name (a folder of that name is in the way) is
// not reported as saved: the last packet is answered with an error.
TEST_F(Upload, AFileThatCannotBeSavedIsAnsweredWithAnError)
{
    testsupport::makeDirs(dataFile("dir.gx"));
    const std::string content = pattern(5000);
    connectAndAnnounce("dir.gx", content.size(), "Writing to file: 0:/user/dir.gx\r\n");
    ASSERT_TRUE(client.send(uploadPacket(1, content.substr(0, 4096))));
    EXPECT_EQ(client.readLine(), "N0001 ok.\r\n");
    ASSERT_TRUE(client.send(uploadPacket(2, content.substr(4096))));
    // The data itself arrives well in the temporary file. Taking the final name is part of
    // handling the last packet, so that packet's answer carries the failure.
    EXPECT_EQ(client.readLine(), "N0002 error.\r\n");
    ASSERT_TRUE(waitUntil([this] { return raised.count("oneButton |Receive file failure") == 1; }));
    EXPECT_TRUE(std::filesystem::is_directory(dataFile("dir.gx")));
    EXPECT_EQ(dataNames(), std::vector<std::string>{"dir.gx"});
    EXPECT_EQ(ask("~M650\r\n").substr(0, 20), "CMD M650 Received.\r\n");
}

TEST_F(Upload, AnnouncementCutByTheReadIsRefused)
{
    startServer();
    ASSERT_TRUE(client.connectTo());
    // 15 + 100 + 5 = 120 bytes. Were the first part accepted on its own, a file with a shortened
    // name would be started; neither part may draw a reply.
    const std::string message = "~M28 4 0:/user/" + std::string(100, 'n') + ".gx\r\n";
    ASSERT_EQ(message.size(), 120u);
    ASSERT_TRUE(client.send(message));
    EXPECT_TRUE(silent(300));
    EXPECT_TRUE(dataNames().empty());
    EXPECT_EQ(ask("~M650\r\n").substr(0, 20), "CMD M650 Received.\r\n");
}

TEST(FreeSpace, WorksWithoutAServer)
{
    EXPECT_EQ(myServer::check_free_space("/no/such/dir"), -1);
    testsupport::makeDirs(testsupport::sandboxPath("/data"));
    EXPECT_GT(myServer::check_free_space("/data"), 0);
    // The superuser's reserve counts as free but is not available to a writer.
    EXPECT_EQ(DiskSpace::availableBytes("/no/such/dir"), -1);
    const long long available = DiskSpace::availableBytes("/data");
    EXPECT_GT(available, 0);
    EXPECT_LE(available, myServer::check_free_space("/data"));
    myServer::forceFreeSpace(77);
    EXPECT_EQ(myServer::check_free_space("/data"), 77);
    // The forced value belongs to no single server and would outlive this test, so it is taken
    // back for those that follow.
    myServer::unforceFreeSpace();
}

}  // namespace
