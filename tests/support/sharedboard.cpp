/*
 * Keeps one simulated board running for a whole test program, with the process's serial link open
 * on it. SetUp creates the board behind a file-level pointer, board() hands it to the tests and
 * TearDown destroys it. The waiting helpers poll the link from the calling thread, while
 * receivedLines turns the board's record into plain strings.
 */
#include "tests/support/sharedboard.h"

#include "serial/SerialObject.h"
#include "tests/support/sandbox.h"
#include "tools/devicepaths.h"
#include "tests/support/watchdog.h"

#include <chrono>
#include <thread>

namespace testsupport {

namespace {
std::unique_ptr<sim::BoardSim> g_board;
}

SharedBoardEnvironment::SharedBoardEnvironment(sim::BoardSim::Options options, std::function<void()> prepare)
    : m_options(options), m_prepare(std::move(prepare))
{
}

void SharedBoardEnvironment::SetUp()
{
    useFastTimings();
    // Runs after the fast timings, so a program can still change single entries before the board
    // starts.
    if (m_prepare)
        m_prepare();
    g_board = std::make_unique<sim::BoardSim>(sandboxRoot(), m_options);
    // A failed assertion returns from SetUp, so no link is opened on a board that did not start.
    ASSERT_TRUE(g_board->start()) << g_board->errorString();
    // As at start-up, the link is open before anything uses the accessor.
    ASSERT_NE(SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131), nullptr);
}

void SharedBoardEnvironment::TearDown()
{
    g_board.reset();
}

sim::BoardSim& SharedBoardEnvironment::board()
{
    return *g_board;
}

bool answersWithin(SerialObject* link, std::chrono::milliseconds watchdog)
{
    const auto end = std::chrono::steady_clock::now() + watchdog;
    // The state is tested before the clock, so a board that already answers gives true even with a
    // zero limit.
    while (!link->boardAnswering()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool boardHeardAgain(sim::BoardSim& board)
{
    board.clearFaults();
    SerialObject* link = SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131);
    return link && answersWithin(link, std::chrono::milliseconds(kHangLimitMs));
}

std::vector<std::string> receivedLines(const sim::BoardSim& board)
{
    std::vector<std::string> out;
    for (const sim::RecordEntry& e : board.record())
        if (e.kind != sim::RecordEntry::Kind::Event)
            out.push_back(e.raw);
    return out;
}

::testing::Environment* addSharedBoard(sim::BoardSim::Options options, std::function<void()> prepare)
{
    return ::testing::AddGlobalTestEnvironment(new SharedBoardEnvironment(options, std::move(prepare)));
}

}  // namespace testsupport
