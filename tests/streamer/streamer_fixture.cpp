/*
 * Drives one simulated board shared by the tests and runs print jobs against it on a separate
 * thread. Per test, SetUp puts the link, config and board into a known state and attaches a signal
 * recorder; startJob then streams a file, and finishJob must join that thread before another job
 * starts. What the board received is read back through jobCommands, what the link emitted through
 * the recorder. The link, board and timings outlive a test, so set-up and tear-down restore what
 * tests change.
 */
#include "tests/streamer/streamer_fixture.h"

#include "Files/ResumePrintConfigSaveFile.h"
#include "tests/support/sharedboard.h"
#include "tests/support/watchdog.h"

#include <QObject>

using namespace std::chrono_literals;

namespace streamertest {

namespace {

sim::BoardSim::Options fastBoard()
{
    sim::BoardSim::Options options;
    options.speedFactor = 1000;
    return options;
}

const auto* const g_env = testsupport::addSharedBoard(fastBoard(), [] {
    Timings& t = mutableTimings();
    t.printHeatPollMs = 5;
    t.printPausePollMs = 5;
    t.printMotionWaitMs = 20;
    t.printReheatPollMs = 20;
    t.printResendWaitMs = 10;
    testsupport::makeDirs(testsupport::sandboxPath("/data"));
    testsupport::makeDirs(testsupport::sandboxPath("/opt/PROGRAM/config"));
});

}  // namespace

sim::BoardSim& board()
{
    return testsupport::SharedBoardEnvironment::board();
}

bool isQuery(const std::string& cmd)
{
    // The match is on the whole command: "M105" counts as a query, while "M105 S1" would stay
    // among the job lines.
    static const char* const queries[] = {"M105", "M114", "M117", "M121", "M122"};
    for (const char* q : queries) {
        if (cmd == q)
            return true;
    }
    return false;
}

// Order and repeats are kept, so a line sent twice still shows twice in a comparison.
std::vector<std::string> withoutQueries(const std::vector<std::string>& cmds)
{
    std::vector<std::string> out;
    for (const std::string& c : cmds) {
        if (!isQuery(c))
            out.push_back(c);
    }
    return out;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    // An empty string becomes an empty line of the job: {"M25", "", "M140 S1"} gives "M25\n\nM140
    // S1\n".
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

long indexOf(const std::vector<std::string>& v, const std::string& text, std::size_t from)
{
    for (std::size_t i = from; i < v.size(); ++i) {
        if (v[i] == text)
            return static_cast<long>(i);
    }
    return -1;
}

std::string writeJob(const std::string& name, const std::string& content)
{
    const std::string path = testsupport::sandboxPath("/data/" + name);
    testsupport::writeFile(path, content);
    return path;
}

SignalLog::SignalLog(SerialObject* link)
{
    // Each signal has its own member-pointer type, hence the generic lambda. No receiver object is
    // passed to connect, so the slot runs directly on the emitting thread and has to be
    // disconnected by hand.
    auto hook = [this, link](auto signal, const char* name) {
        m_connections.push_back(QObject::connect(link, signal, [this, name] { add(name); }));
    };
    hook(&SerialObject::printStart, "printStart");
    hook(&SerialObject::printOver, "printOver");
    hook(&SerialObject::printPause, "printPause");
    hook(&SerialObject::printResume, "printResume");
    hook(&SerialObject::printQuit, "printQuit");
    hook(&SerialObject::readM25, "readM25");
    m_connections.push_back(QObject::connect(link, &SerialObject::sendPrintPersent, [this](float p) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_persents.push_back(p);
    }));
}

SignalLog::~SignalLog()
{
    // The slots hold this, and the link lives on after the log is deleted.
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
}

void SignalLog::add(const std::string& name)
{
    // Matching actions are copied under the lock but run after it is released. The mutex is not
    // recursive, so an action calling events() or onSignal() would otherwise deadlock.
    std::vector<std::function<void()>> run;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(name);
        for (auto& a : m_actions) {
            if (a.first == name)
                run.push_back(a.second);
        }
    }
    for (auto& action : run)
        action();
    m_cond.notify_all();
}

void SignalLog::onSignal(const std::string& name, std::function<void()> action)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_actions.emplace_back(name, std::move(action));
}

std::vector<std::string> SignalLog::events() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

std::vector<float> SignalLog::persents() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_persents;
}

bool SignalLog::waitFor(const std::string& name, std::chrono::milliseconds timeout, int count) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Earlier emissions count too: a name already logged returns at once, and waiting for a second
    // pause needs count 2. A zero timeout just checks the present state.
    return m_cond.wait_for(lock, timeout, [&] {
        return std::count(m_events.begin(), m_events.end(), name) >= count;
    });
}

void Streamer::SetUp()
{
    link = SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131);
    ASSERT_NE(link, nullptr);
    config = getConfigFile()->configFile();
    config->setAutoSwitch(false);
    config->setPowerOffResumePrintStatus(false);
    ASSERT_TRUE(testsupport::boardHeardAgain(board()));
    board().setSpeedFactor(1000);
    ASSERT_TRUE(board().waitUntilIdle(testsupport::kHangLimit));
    link->slo_printCtlInit();
    link->setInitPrintingPersent();
    link->setPoweroffCancelPrint();
    link->setPrintingAdjust(PrintingAdjust{100, 0, 100});
    // The page sets the job's targets before it starts the print thread.
    link->HeatingTolvane(200, 55);
    // Job lines are compared one by one: on a busy machine a reply can come
    // later than the quick test window allows, and a line sent again would
    // show twice. The board here stays silent only where a test says so, so
    // a long window costs nothing. (Set after an exchange: the link's probe
    // of an earlier test's silent board read the window under the line's
    // lock.)
    quickEmptyReads = timings().serialMaxEmptyReads;
    mutableTimings().serialMaxEmptyReads = 600;
    board().setNozzleTemp(200);
    board().setBedTemp(55);
    // Drops the traffic of the set-up, so that the record starts with the job's heat-up, as
    // jobCommands expects.
    board().clearRecord();
    sigs = new SignalLog(link);
}

void Streamer::TearDown()
{
    // Still joinable only when a test left before finishJob. Quit is requested before continue, so
    // a paused job finds it already set when released. The join comes before the log is deleted,
    // because the print thread still writes to it.
    if (printThread.joinable()) {
        link->slo_printingQuit();
        link->slo_printingContinue();
        board().clearFaults();
        printThread.join();
    }
    delete sigs;
    sigs = nullptr;
    board().clearFaults();
    // Left alone where a test of a silent board has set it back already.
    if (timings().serialMaxEmptyReads != quickEmptyReads)
        mutableTimings().serialMaxEmptyReads = quickEmptyReads;
}

void Streamer::startJob(const std::string& path)
{
    // A std::thread cannot be joined with a time limit; the task's future becomes ready when
    // serialPrint returns, which lets finishJob wait with one.
    auto task = std::make_shared<std::packaged_task<void()>>(
        [this, path] { link->serialPrint(QString::fromStdString(path)); });
    done = task->get_future();
    printThread = std::thread([task] { (*task)(); });
}

bool Streamer::finishJob(std::chrono::milliseconds timeout)
{
    const bool inTime = done.wait_for(timeout) == std::future_status::ready;
    if (!inTime) {
        link->slo_printingQuit();
        board().clearFaults();
    }
    // Joins even after a timeout, so TearDown finds nothing left to stop; the result still reports
    // false.
    printThread.join();
    return inTime;
}

// Only a leading pair in this order is cut: "M104 S200 T0", "M140 S55", "G1 X1" gives "G1 X1". The
// same pair sent by a later reheat stays in the list.
std::vector<std::string> Streamer::jobCommands() const
{
    std::vector<std::string> cmds = withoutQueries(board().commands());
    // The heat-up sends the nozzle and bed targets first.
    if (cmds.size() >= 2 && cmds[0].rfind("M104 S", 0) == 0 && cmds[1].rfind("M140 S", 0) == 0)
        cmds.erase(cmds.begin(), cmds.begin() + 2);
    return cmds;
}

void waitForResumeWriter()
{
    // Gives up silently at the hang limit, so returning does not prove that the writer has ended.
    const auto end = std::chrono::steady_clock::now() + testsupport::kHangLimit;
    while (FILESNAMESPACE::ResumePrintConfigSaveFile()->isWriterRunning() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(25ms);
}

}  // namespace streamertest
