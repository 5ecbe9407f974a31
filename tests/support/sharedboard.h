#ifndef TESTS_SUPPORT_SHAREDBOARD_H
#define TESTS_SUPPORT_SHAREDBOARD_H

#include "sim/BoardSim.h"

#include <gtest/gtest.h>

#include <chrono>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SerialObject;

namespace testsupport {

// One simulated board for a whole test program. The link is one per process
// and keeps its port open across tests, so the board starts before the first
// test (after the fast timings and `prepare`), the link is opened on it, and
// it stops after the last test.
class SharedBoardEnvironment : public ::testing::Environment
{
public:
    explicit SharedBoardEnvironment(sim::BoardSim::Options options = sim::BoardSim::Options(),
                                    std::function<void()> prepare = std::function<void()>());
    void SetUp() override;
    void TearDown() override;

    // The running board; valid between SetUp and TearDown.
    static sim::BoardSim& board();

private:
    sim::BoardSim::Options m_options;
    std::function<void()> m_prepare;
};

// Polls the event-free link state until the board is heard again.
bool answersWithin(SerialObject* link, std::chrono::milliseconds watchdog);

// Clears the board's faults and waits until the link hears it again: a board
// that an earlier test of the process silenced counts as not answering until
// the link's own question gets a reply. False when it is never heard.
bool boardHeardAgain(sim::BoardSim& board);

// The raw bytes of every line the board received, its own events left out.
std::vector<std::string> receivedLines(const sim::BoardSim& board);

// Registers the program's shared board; call once, at namespace scope.
::testing::Environment* addSharedBoard(sim::BoardSim::Options options = sim::BoardSim::Options(),
                                       std::function<void()> prepare = std::function<void()>());

}  // namespace testsupport

#endif
