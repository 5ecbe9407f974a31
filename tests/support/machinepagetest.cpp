/*
 * Puts the simulated board, the shared timings and optionally the main window into a known fast
 * state for each test, and searches the list of commands the board received. SetUp changes the
 * timings and the board before it builds the window. TearDown closes what a test left open and
 * puts the timings back after the base class has finished. The search helpers work on plain string
 * lists, and waitForSent repeats one of them on a fresh list until it hits or time runs out.
 */
#include "tests/support/machinepagetest.h"

#include "Execute/executereturnhome.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

using namespace widgettest;

namespace machinetest {

namespace {

const FastDelay kFastDelays[] = {
    {&Timings::statusPollMs, 20},         {&Timings::homingPollMs, 10},
    {&Timings::homingBackOffXYMs, 40},    {&Timings::homingBackOffZMs, 130},
    {&Timings::filamentTickMs, 40},       {&Timings::zCalibrationTickMs, 20},
    {&Timings::zCalibrationHeatCheckMs, 20}, {&Timings::levelFirstMotionCheckMs, 40},
    {&Timings::levelMotionCheckMs, 20},   {&Timings::levelFinishStepMs, 20},
};

bool isQuery(const std::string& c)
{
    // The whole string must match, so a query sent with arguments counts as an ordinary command
    // and stays in the list.
    return c == "M105" || c == "M114" || c == "M119" || c == "M121" || c == "M122" || c == "M117" || c == "M113";
}

}  // namespace

std::vector<std::string> withoutQueries(const std::vector<std::string>& all)
{
    std::vector<std::string> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [](const std::string& c) { return !isQuery(c); });
    return out;
}

long indexOf(const std::vector<std::string>& v, const std::string& text, std::size_t from)
{
    for (std::size_t i = from; i < v.size(); ++i)
        if (v[i] == text)
            return static_cast<long>(i);
    return -1;
}

long lastIndexOf(const std::vector<std::string>& v, const std::string& text)
{
    // The counter runs one above the index because std::size_t cannot go below zero; an empty list
    // skips the loop and gives -1.
    for (std::size_t i = v.size(); i > 0; --i)
        if (v[i - 1] == text)
            return static_cast<long>(i - 1);
    return -1;
}

bool inOrder(const std::vector<std::string>& v, const std::vector<std::string>& expected)
{
    std::size_t from = 0;
    for (const std::string& e : expected) {
        const long i = indexOf(v, e, from);
        if (i < 0)
            return false;
        // Stepping past the match makes a command expected twice need two occurrences. For G28,
        // M105, G1 and the expected G28, G1, `from` goes 0, 1, 3.
        from = static_cast<std::size_t>(i) + 1;
    }
    return true;
}

bool waitForSent(const std::string& command, int timeoutMs, std::size_t fromIndex)
{
    return waitUntil([&] { return indexOf(mwtest::received(), command, fromIndex) >= 0; }, timeoutMs);
}

MachinePageTest::MachinePageTest() : MachinePageTest({std::begin(kFastDelays), std::end(kFastDelays)}, 0, true) {}

MachinePageTest::MachinePageTest(std::vector<FastDelay> delays, double heatSpeedFactor, bool windowAtSetUp)
    : m_delays(std::move(delays)), m_heatSpeedFactor(heatSpeedFactor), m_windowAtSetUp(windowAtSetUp)
{
}

void MachinePageTest::SetUp()
{
    MainWindowTest::SetUp();
    Timings& t = mutableTimings();
    for (const auto& [field, value] : m_delays) {
        m_saved.emplace_back(field, t.*field);
        t.*field = value;
    }
    // The head where a fresh board has it, away from the switches: an
    // earlier test of the process may have homed it.
    for (const sim::Axis axis : {sim::Axis::X, sim::Axis::Y, sim::Axis::Z})
        mwtest::board().setMachinePosition(axis, sim::BoardSim::startPosition(axis));
    mwtest::board().setMotionSpeedFactor(50);
    mwtest::board().setHeatSpeedFactor(m_heatSpeedFactor);
    mwtest::board().setNozzleTemp(25);
    mwtest::board().setBedTemp(25);
    giveTheBuzzerItsNodes();
    if (m_windowAtSetUp)
        createWindow();
}

void MachinePageTest::TearDown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window.get())
            w->close();
    waitMs(0);
    // Objects handed to deleteLater go now; an ordinary turn of the event loop may leave them
    // pending.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A homing run whose page went ends at its next poll, which finds no one
    // waiting: let that poll come, so that no run goes on into the next test
    // when a program runs all its tests in one process.
    ExecuteReturnHome()->setObject(nullptr);
    // The timings are still the test's own here: at a poll of 10 ms this waits 100 ms.
    waitMs(5 * timings().homingPollMs + 50);
    MainWindowTest::TearDown();
    // Backwards, so that a field listed twice ends at the value saved first, its original one.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
        mutableTimings().*it->first = it->second;
    m_saved.clear();
    mwtest::board().setSpeedFactor(1);
    mwtest::board().clearScriptedReplies();
}

void MachinePageTest::holdTemperatures(int nozzle, int bed)
{
    mwtest::board().setNozzleTemp(nozzle);
    mwtest::board().setBedTemp(bed);
    // Needs the window built. A failed assertion leaves only this method, not the calling test.
    ASSERT_TRUE(waitUntil([&] {
        return window->getCurrentExtruderTemp() == nozzle && window->getCurrentPlatformTemp() == bed;
    }));
}

}  // namespace machinetest
