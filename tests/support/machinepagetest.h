#ifndef TESTS_SUPPORT_MACHINEPAGETEST_H
#define TESTS_SUPPORT_MACHINEPAGETEST_H

// Ground of the machine page tests (filament, levelling): the main window
// test's shared board and fresh configuration, with the window built, its
// status poll feeding the temperatures quickly, fast homing and page delays,
// and held temperatures that only a test moves.

#include "tests/mainwindow/mainwindowtest.h"

#include <functional>
#include <string>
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
bool waitForSent(const std::string& command, int timeoutMs = 20000, std::size_t fromIndex = 0);

class MachinePageTest : public mwtest::MainWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Waits until the window's poll has read these temperatures.
    void holdTemperatures(int nozzle, int bed);

private:
    std::vector<int> m_saved;
};

}  // namespace machinetest

#endif
