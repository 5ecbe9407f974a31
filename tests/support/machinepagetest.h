#ifndef TESTS_SUPPORT_MACHINEPAGETEST_H
#define TESTS_SUPPORT_MACHINEPAGETEST_H

// Ground of the machine page tests (filament, levelling, control): the main
// window test's shared board and fresh configuration, a buzzer for the pages'
// tunes, fast motion and page delays. The filament and levelling pages also
// get the window built, its status poll feeding the temperatures quickly, and
// held temperatures that only a test moves.

#include "tests/mainwindow/mainwindowtest.h"
#include "tests/support/sandbox.h"
#include "tests/support/watchdog.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace machinetest {

// The commands the board received, status and motion queries left out.
std::vector<std::string> withoutQueries(const std::vector<std::string>& all);
// Index of `text` in `v` from `from` on; -1 when missing.
long indexOf(const std::vector<std::string>& v, const std::string& text, std::size_t from = 0);
long lastIndexOf(const std::vector<std::string>& v, const std::string& text);
// True when `expected` appears in `v` in this order (others may lie between).
bool inOrder(const std::vector<std::string>& v, const std::vector<std::string>& expected);
// Waits with the event loop running until the board has received `command`.
bool waitForSent(const std::string& command, int timeoutMs = testsupport::kHangLimitMs, std::size_t fromIndex = 0);

// An entry of the timings table and the value a test runs it at.
using FastDelay = std::pair<int Timings::*, int>;

using testsupport::kPatientEmptyReads;
using testsupport::PatientReplyWindow;
using testsupport::ScopedTiming;

class MachinePageTest : public mwtest::MainWindowTest
{
protected:
    // The filament and levelling pages' ground.
    MachinePageTest();
    // The ground of other pages: `delays` fast, the heaters moving at
    // `heatSpeedFactor` (0 holds them) and, unless `windowAtSetUp`, no window
    // until the test builds one.
    MachinePageTest(std::vector<FastDelay> delays, double heatSpeedFactor, bool windowAtSetUp);

    void SetUp() override;
    void TearDown() override;

    // Waits until the window's poll has read these temperatures.
    void holdTemperatures(int nozzle, int bed);

private:
    const std::vector<FastDelay> m_delays;
    const double m_heatSpeedFactor;
    const bool m_windowAtSetUp;
    std::vector<FastDelay> m_saved;
};

}  // namespace machinetest

#endif
