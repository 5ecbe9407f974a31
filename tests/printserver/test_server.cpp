// The print server over TCP: connection, refusal, time-out, commands and
// their replies, what reaches the board, and control.
#include "tests/printserver/servertest.h"

#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "UI/buildprint.h"
#include "diduv/multicast.h"
#include "sim/BoardSim.h"
#include "tests/dialogs/widgettest.h"
#include "tests/support/sandbox.h"
#include "tools/buildinfo.h"
#include "tools/timings.h"
#include "tests/support/watchdog.h"

#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

using namespace servertest;
using testsupport::discover;
using widgettest::waitMs;
using widgettest::waitUntil;

namespace {

using PrintServer = PrintServerTest;

// `lines` must bring its own line ends; without it, frame("G28") is the bare "CMD G28
// Received.\r\nok\r\n".
std::string frame(const std::string& command, const std::string& lines = std::string())
{
    return "CMD " + command + " Received.\r\n" + lines + "ok\r\n";
}

// Asks discovery with "?" and returns bytes 138 and 139, the last two of the 140-byte reply. The
// text for a failed exchange is longer than two bytes, so it matches no expected status.
std::string discoveryStatus()
{
    std::string reply;
    if (discover("?", &reply) != 140)
        return "no reply";
    return reply.substr(138, 2);
}

TEST_F(PrintServer, ListensAfterStartAndDiscoveryFollowsTheConnection)
{
    startServer();
    std::string reply;
    ASSERT_EQ(discover("", &reply), 140);
    // The explicit length of 14 keeps the NUL behind the 13 characters of the name in the
    // comparison.
    EXPECT_EQ(reply.substr(0, 14), std::string("My 3D Printer\0", 14));
    const std::uint16_t vendor = BuildInfo::vendorId();
    const std::uint16_t product = BuildInfo::productId();
    // 0x22C3 is 8899, the server's port. Vendor and product number follow with the high byte
    // first, then the two status bytes, both 0 while no slicer is connected.
    EXPECT_EQ(reply.substr(132, 8), std::string({'\x22', '\xC3', char(vendor >> 8), char(vendor & 0xFF),
                                                 char(product >> 8), char(product & 0xFF), '\0', '\0'}));

    ASSERT_TRUE(client.connectTo());
    EXPECT_EQ(ask("~M105\r\n").substr(0, 20), "CMD M105 Received.\r\n");
    EXPECT_EQ(discoveryStatus(), std::string("\0\2", 2));
    client.close();
    // The server notices the close in its own time, so the status is asked for after the signal
    // has come.
    ASSERT_TRUE(waitUntil([this] { return raised.count("M602") == 1; }));
    EXPECT_EQ(discoveryStatus(), std::string("\0\0", 2));
}

TEST_F(PrintServer, TakenPortLeavesNoListenerWhileDiscoveryAnswers)
{
    const int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(8899);
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    startServer();
    EXPECT_FALSE(server->isListening());
    EXPECT_EQ(discoveryStatus(), std::string("\0\0", 2));
    ::close(blocker);
    // The port is free again by now, but the failed start is not made up for.
    EXPECT_FALSE(client.connectTo(8899, 200));
}

TEST_F(PrintServer, TemperatureReplyIsExact)
{
    // Held where they are set: a bed below the room's temperature would
    // otherwise warm up to it while a slow machine gets to the poll.
    board().setHeatSpeedFactor(0);
    board().setNozzleTarget(0);
    board().setBedTarget(0);
    board().setNozzleTemp(25);
    board().setBedTemp(24);
    startServer();
    // A direct call runs the slot to its end before returning, so the window has taken over the
    // temperatures set above before the slicer asks.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));
    ASSERT_TRUE(client.connectTo());
    EXPECT_EQ(ask("~M105\r\n"), "CMD M105 Received.\r\nT0:25 /0 B:24/0\r\nok\r\n");
    board().setHeatSpeedFactor(1.0);
}

TEST_F(PrintServer, StatusAndFixedReplies)
{
    // The two replies are used up in order by the two ~M114 rows below: the first supplies its
    // positions, the second holds none and yields 10, 10, 10 and 5.
    board().scriptReply("M114", "ok X:1.00 Y:2.00 Z:3.00 A:4.00");
    board().scriptReply("M114", "okay");
    startServer();
    {
        // The M119 row expects three zeros, which an empty end-stop status gives. The change is
        // made under the lock because the server has threads of its own.
        std::lock_guard<std::mutex> lock(window->temperatureMutex);
        window->endstopStatus.clear();
    }
    ASSERT_TRUE(client.connectTo());
    // Sent before the table because the M115 row reports the name set here, with its blank kept.
    EXPECT_EQ(ask("~M610 Shop 2\r\n"), frame("M610"));

    struct Case {
        const char* message;
        std::string reply;
    };
    const Case cases[] = {
        {"~M27\r\n", frame("M27", "SD printing byte 0/100\r\n")},
        {"~M114\r\n", frame("M114", "X:1.00 Y:2.00 Z:3.00 A:4.00 B:0\r\n")},
        {"~M114\r\n", frame("M114", "X:10 Y:10 Z:10 A:5 B:0\r\n")},
        {"~M115\r\n", frame("M115", "Machine Type: Brelvik Merrow Pro\r\nMachine Name: Shop 2\r\nFirmware: v1.4.5\r\n"
                                    "SN: 123456\r\nX: 235 Y: 235 Z: 250\r\nTool Count: 1\r\nStorage: 1\r\n")},
        {"~M119\r\n", frame("M119", "Endstop: X-max: 0 Y-max: 0 Z-min: 0\r\nMachineStatus: READY\r\n"
                                    "MoveMode: READY\r\nStatus: S:0 L:0 J:0 F:0\r\n")},
        {"~M650\r\n", frame("M650", "X: 1.0 Y: 0.5\r\n")},
        {"~M23\r\n", frame("M23", "File opened:  Size: 0\r\nFile selected\r\n")},
        {"~M0105 \r\n", "CMD M105 Received.\r\n"},
        {"~G28 X\r\n", frame("G28")},
        {"~G92\r\n", frame("G92")},
        {"~M108\r\n", frame("M108")},
        {"~M611\r\n", frame("M611")},
        {"~M612\r\n", frame("M612")},
    };
    // Compared as far as the expected text goes, so the ~M0105 row can pin the header and leave
    // the temperatures open.
    for (const Case& c : cases) {
        const std::string reply = ask(c.message);
        EXPECT_EQ(reply.substr(0, c.reply.size()), c.reply) << c.message;
    }
    EXPECT_EQ(getConfigFile()->configFile()->getPrinterName(), "Shop 2");

    window->machineStatus = 3;
    window->moveMode = 1;
    EXPECT_NE(ask("~M119\r\n").find("MachineStatus: BUILDING_FROM_SD\r\nMoveMode: PAUSED\r\n"), std::string::npos);
    // Indexes outside the tables never read past them.
    window->machineStatus = 9;
    window->moveMode = -1;
    // The out-of-range status reads as ERROR and the out-of-range mode as READY, the same text
    // that mode 0 gives.
    EXPECT_NE(ask("~M119\r\n").find("MachineStatus: ERROR\r\nMoveMode: READY\r\n"), std::string::npos);
    window->machineStatus = 0;
    window->moveMode = 0;

    // M23 before any upload asks for "/data/", which opens nothing.
    ASSERT_TRUE(waitUntil([this] { return raised.count("startprint " + dataFile("")) == 1; }));
    waitMs(50);
    EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
    EXPECT_EQ(raised.count("updatePrintName"), 1);
}

TEST_F(PrintServer, UnknownMessagesGetNothingAndTheConnectionStays)
{
    startServer();
    ASSERT_TRUE(client.connectTo());
    // The first two are well formed but not known to the server, the other three are refused by
    // the parser. Neither kind may cost the client its connection.
    for (const char* message : {"~M999\r\n", "~G2\r\n", "~X1\r\n", "M105\r\n", "~m105\r\n"}) {
        ASSERT_TRUE(client.send(message));
        EXPECT_TRUE(silent()) << message;
    }
    EXPECT_EQ(ask("  ~M650\r\n"), frame("M650", "X: 1.0 Y: 0.5\r\n"));

    // Two commands in one read are one message: only the first is answered.
    EXPECT_EQ(ask("~M650\r\n~M27\r\n"), frame("M650", "X: 1.0 Y: 0.5\r\n"));
    EXPECT_TRUE(silent());
}

TEST_F(PrintServer, ForwardedCommandsReachTheBoardUpToTheirFirstLineEnd)
{
    replyWindow.emplace();
    startServer();
    ASSERT_TRUE(client.connectTo());
    board().clearRecord();
    struct Case {
        const char* message;
        std::vector<std::string> board;
    };
    // G1 is preceded by M17 and keeps its tilde, while M104 and M140 go without it. M106 loses its
    // argument, and for M146 the case of the letter decides: r255 becomes M145, R255 becomes M144.
    const Case cases[] = {
        {"~G1 X10 Y5\r\n", {"M17", "~G1 X10 Y5"}},
        {"~M104 S200\r\n", {"M104 S200"}},
        {"~M104 S200\r\n~M502\r\n", {"M104 S200"}},
        {"~M140 S60\r\n", {"M140 S60"}},
        {"~M106 S255\r\n", {"M106"}},
        {"~M107\r\n", {"M107"}},
        {"~M146 r255\r\n", {"M145"}},
        {"~M146 R255\r\n", {"M144"}},
        {"~M17\r\n", {"M17"}},
        {"~M18\r\n", {"M18"}},
        {"~G90\r\n", {"G90"}},
        {"~G91\r\n", {"G91"}},
    };
    for (const Case& c : cases) {
        board().clearRecord();
        const std::string reply = ask(c.message);
        EXPECT_EQ(reply.substr(0, 4), "CMD ") << c.message;
        // Waiting for the expected count alone would miss a surplus command, such as the M502
        // behind the line end; the 50 ms that follow let one arrive.
        ASSERT_TRUE(board().waitForCommandCount(c.board.size(), testsupport::kHangLimit)) << c.message;
        waitMs(50);
        EXPECT_EQ(board().commands(), c.board) << c.message;
    }
}

TEST_F(PrintServer, SecondClientIsRefusedAndTheFirstIsServedOn)
{
    startServer();
    ASSERT_TRUE(client.connectTo());
    EXPECT_EQ(ask("~M650\r\n"), frame("M650", "X: 1.0 Y: 0.5\r\n"));

    testsupport::SlicerClient second;
    ASSERT_TRUE(second.connectTo());
    std::string refusal;
    // The second client has sent nothing: the refusal comes unasked, and the server then closes.
    EXPECT_TRUE(second.waitForEnd(testsupport::kHangLimitMs, &refusal));
    EXPECT_EQ(refusal, "CMD M601 Received.\r\nControl failed.\r\nok\r\n");
    // 20 + 17 + 4 bytes, so no terminating NUL is sent along.
    EXPECT_EQ(refusal.size(), 41u);

    EXPECT_EQ(ask("~M650\r\n"), frame("M650", "X: 1.0 Y: 0.5\r\n"));
}

TEST_F(PrintServer, SilentClientIsDroppedAndOneReconnectingAtOnceIsServed)
{
    // Silence far longer than the client's pauses below, however busy the
    // machine.
    mutableTimings().serverIdleTimeoutMs = 3000;
    startServer();
    ASSERT_TRUE(client.connectTo());
    EXPECT_EQ(ask("~M650\r\n"), frame("M650", "X: 1.0 Y: 0.5\r\n"));
    EXPECT_TRUE(client.waitForEnd(testsupport::kHangLimitMs));
    // The moment the old connection ends, the slicer is back.
    ASSERT_TRUE(client.connectTo());
    EXPECT_EQ(ask("~M650\r\n"), frame("M650", "X: 1.0 Y: 0.5\r\n"));
    // The time-out has raised M602 twice and dialogClose once; the plain close at the end of this
    // test adds a single M602.
    EXPECT_EQ(raised.count("M602"), 2);
    EXPECT_EQ(raised.count("dialogClose"), 1);
    EXPECT_EQ(discoveryStatus(), std::string("\0\2", 2));
    // It keeps talking, so it stays.
    for (int i = 0; i < 4; ++i) {
        waitMs(100);
        EXPECT_EQ(ask("~M650\r\n"), frame("M650", "X: 1.0 Y: 0.5\r\n"));
    }
    client.close();
    ASSERT_TRUE(waitUntil([this] { return raised.count("M602") == 3; }));
    EXPECT_EQ(discoveryStatus(), std::string("\0\0", 2));
}

TEST_F(PrintServer, ControlIsTakenOnceAndReleaseEndsTheConnection)
{
    startServer();
    ASSERT_TRUE(client.connectTo());
    EXPECT_EQ(ask("~M601 S1\r\n"), frame("M601", "Control Success.\r\n"));
    // State 0 goes with control taken and 1 with control released. The window may learn of it
    // after the reply is out, hence the wait.
    ASSERT_TRUE(waitUntil([] { return MainWindow::machineConnectState == 0; }));
    EXPECT_EQ(ask("~M601 S1\r\n"), frame("M601", "Control failed.\r\n"));
    EXPECT_EQ(raised.count("M601"), 1);

    ASSERT_TRUE(client.send("~M602\r\n"));
    std::string rest;
    EXPECT_TRUE(client.waitForEnd(testsupport::kHangLimitMs, &rest));
    // Everything read up to the end is this one frame, so the release is answered before the
    // connection goes.
    EXPECT_EQ(rest, frame("M602", "Control Release.\r\n"));
    ASSERT_TRUE(waitUntil([this] { return raised.count("M602") == 2 && raised.count("dialogClose") == 2; }));
    ASSERT_TRUE(waitUntil([] { return MainWindow::machineConnectState == 1; }));

    ASSERT_TRUE(client.connectTo());
    // Control is free again for the next connection, and M601 works without the S1 argument.
    EXPECT_EQ(ask("~M601\r\n"), frame("M601", "Control Success.\r\n"));
}

TEST_F(PrintServer, PrintCommandsAreAnsweredAndSignalled)
{
    startServer();
    ASSERT_TRUE(client.connectTo());
    EXPECT_EQ(ask("~M25\r\n"), frame("M25"));
    EXPECT_EQ(ask("~M24\r\n"), frame("M24"));
    EXPECT_EQ(ask("~M26\r\n"), frame("M26"));
    // A reply can overtake its signal, so wait for three events before comparing their order.
    ASSERT_TRUE(waitUntil([this] { return raised.events().size() >= 3; }));
    EXPECT_EQ(raised.events(), (std::vector<std::string>{"printpause", "printresume", "printcancel"}));
}

TEST_F(PrintServer, RepliesComeWhileTheScreenSitsInAModalDialog)
{
    startServer();
    ASSERT_TRUE(client.connectTo());
    std::vector<std::string> replies;
    // The timer fires inside the dialog's own event loop, so the questions are asked while exec()
    // is still running. Closing the dialog at the end is what lets exec() return.
    QTimer::singleShot(0, [&] {
        replies.push_back(ask("~M601\r\n"));
        replies.push_back(ask("~M105\r\n"));
        replies.push_back(ask("~M650\r\n"));
        OneButtonDialog::instOneButtonDialog->close();
    });
    OneButtonDialog* dialog = new OneButtonDialog(QString(), QStringLiteral("Busy"), QString(), nullptr);
    // Set before exec(), since the timer's code closes the dialog through this pointer.
    OneButtonDialog::instOneButtonDialog = dialog;
    dialog->exec();
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0], frame("M601", "Control Success.\r\n"));
    EXPECT_EQ(replies[1].substr(0, 20), "CMD M105 Received.\r\n");
    EXPECT_EQ(replies[2], frame("M650", "X: 1.0 Y: 0.5\r\n"));
}

TEST_F(PrintServer, PeerClosingMidReplyDoesNotEndTheProcess)
{
    startServer();
    // The window ignores SIGPIPE; the server must not depend on that.
    struct sigaction previous;
    struct sigaction byDefault{};
    // The default action for SIGPIPE ends the process, so one unguarded write to a dead socket
    // would take the whole test program with it.
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &byDefault, &previous);
    // The board answers late, so the slicer is gone when the replies are
    // written: the first write meets the reset, the next ones a dead socket.
    board().setReplyDelay(std::chrono::milliseconds(150));
    std::string padded = "~M650 ";
    // 6 bytes of command, 92 of padding and 2 of line end make 100, so the "~M650\r\n" sent behind
    // it starts with byte 101.
    padded += std::string(100 - padded.size() - 2, 'x') + "\r\n";
    ASSERT_EQ(padded.size(), 100u);
    for (bool reset : {true, false}) {
        const int before = raised.count("M602");
        ASSERT_TRUE(client.connectTo());
        if (reset) {
            // Lingering for 0 seconds makes close() send a reset instead of the usual orderly end;
            // the second round takes the orderly way.
            const linger abort{1, 0};
            ::setsockopt(client.fd(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        ASSERT_TRUE(client.send("~M114\r\n"));
        // 30 ms let the server read M114 on its own, while the board's answer is still about 120
        // ms away. The client then sends more and is gone before that answer.
        waitMs(30);
        ASSERT_TRUE(client.send(padded + "~M650\r\n"));
        client.close();
        ASSERT_TRUE(waitUntil([this, before] { return raised.count("M602") == before + 1; }));
    }
    board().setReplyDelay(std::chrono::milliseconds(0));
    ASSERT_TRUE(client.connectTo());
    EXPECT_EQ(ask("~M650\r\n"), frame("M650", "X: 1.0 Y: 0.5\r\n"));
    client.close();
    ::sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
