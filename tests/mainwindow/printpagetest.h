#ifndef TESTS_MAINWINDOW_PRINTPAGETEST_H
#define TESTS_MAINWINDOW_PRINTPAGETEST_H

// Shared ground of the print page tests: fast delays, the board's record
// without its polls, job files, and a stream that every test ends.

#include "tests/mainwindow/mainwindowtest.h"

#include "UI/buildprint.h"
#include "tests/support/watchdog.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <QPointer>

#include <atomic>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace printpagetest {

using namespace mwtest;
using namespace widgettest;

// A print page as a test holds it. The page closes itself (a job that
// ended, a stop): every use through -> first makes sure the page still
// exists, so a page closed under the test fails the test at that line
// instead of crashing the run. Converts to the raw pointer, null once closed,
// for comparisons and QPointer.
class LivePage
{
public:
    LivePage(BuildPrint* page = nullptr) : m_page(page) {}
    BuildPrint* operator->() const
    {
        if (m_page.isNull())
            throw std::runtime_error("the print page was closed under the test");
        return m_page.data();
    }
    operator BuildPrint*() const { return m_page.data(); }
    bool isNull() const { return m_page.isNull(); }

private:
    QPointer<BuildPrint> m_page;
};


const char* const kResumeFile = "/data/.resume_print_file";

inline bool isPoll(const std::string& c)
{
    return c == "M105" || c == "M114" || c == "M119" || c == "M121" || c == "M122" || c == "M117" || c == "M113";
}

inline std::vector<std::string> withoutPolls(const std::vector<std::string>& all)
{
    std::vector<std::string> out;
    for (const std::string& c : all)
        if (!isPoll(c))
            out.push_back(c);
    return out;
}

inline long indexOf(const std::vector<std::string>& v, const std::string& text, std::size_t from = 0)
{
    for (std::size_t i = from; i < v.size(); ++i)
        if (v[i] == text)
            return static_cast<long>(i);
    return -1;
}

// Waits with the event loop running (the page's timers drive it) until the
// board has received a command that `match` accepts.
inline bool waitForSent(const std::function<bool(const std::string&)>& match, int timeoutMs = testsupport::kHangLimitMs)
{
    // Only what came in since the last look is copied and matched: a whole
    // job's record copied at every look holds the board's record up.
    std::size_t seen = 0;
    return waitUntil(
        [&match, &seen] {
            if (board().commandCount() < seen)
                seen = 0;  // the record was cleared
            for (const std::string& c : board().commandsFrom(seen)) {
                ++seen;
                if (match(c))
                    return true;
            }
            return false;
        },
        timeoutMs);
}

inline bool waitForSent(const std::string& command, int timeoutMs = testsupport::kHangLimitMs)
{
    return waitForSent([&command](const std::string& c) { return c == command; }, timeoutMs);
}

// A finger at the place where the widget shows on the screen: no window
// that stays on top (an overlay) may cover that place, and the tap reaches
// whatever the widget's window has there, as the window would deliver it.
inline void tapAtScreenPosition(QWidget* target)
{
    const QPoint global = target->mapToGlobal(target->rect().center());
    QWidget* window = target->window();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const bool covers = w->frameGeometry().contains(global) &&
                            (w->mask().isEmpty() || w->mask().contains(w->mapFromGlobal(global)));
        if (w != window && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && covers)
            ADD_FAILURE() << "covered by " << w->metaObject()->className() << " \""
                          << w->objectName().toStdString() << "\"";
    }
    QWidget* hit = window->childAt(window->mapFromGlobal(global));
    if (!hit)
        hit = window;
    const QPointF pos = hit->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hit, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(hit, &release);
}

inline QString writeJob(const std::string& name, const std::string& content)
{
    const std::string path = testsupport::sandboxPath("/data/" + name);
    testsupport::writeFile(path, content);
    return QString::fromStdString(path);
}

// A job with nozzle and bed targets and `moves` slow travel moves, long
// enough to stream for a while.
inline std::string slowJob(int nozzle, int bed, int moves)
{
    std::string job = "M140 S" + std::to_string(bed) + "\nM104 S" + std::to_string(nozzle) + "\nG1 Z0.3 F600\n";
    for (int i = 0; i < moves; ++i)
        job += (i % 2 ? "G1 X0 F600\n" : "G1 X10 F600\n");
    return job;
}

class PrintPage : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        testsupport::makeDirs(testsupport::sandboxPath("/data"));
        std::filesystem::remove(testsupport::sandboxPath(kResumeFile));
        // Only the page's, the poll's and the homing delays: other threads
        // (the resume-line writer) read the table while tests run.
        Timings& t = mutableTimings();
        for (const auto& [field, value] : kFastDelays) {
            saved.push_back(t.*field);
            t.*field = value;
        }
        config()->setAdjustAngleStatus(true);
        SerialObject* link = SerialObject::getInstance(QString(), 131);
        connections.push_back(QObject::connect(link, &SerialObject::printOver, link, [this] { ++streamsEnded; },
                                               Qt::DirectConnection));
        connections.push_back(QObject::connect(link, &SerialObject::printQuit, link, [this] { ++streamsEnded; },
                                               Qt::DirectConnection));
        board().setMotionSpeedFactor(50);
        // Temperatures move only when a test sets them.
        board().setHeatSpeedFactor(1e-6);
        board().setNozzleTemp(25);
        board().setBedTemp(25);
    }
    void TearDown() override
    {
        stopStream();
        for (const QMetaObject::Connection& c : connections)
            QObject::disconnect(c);
        // The page never lets the streamer's pre-heat send a bed line without a value.
        for (const std::string& c : received())
            EXPECT_NE(c, "M140 S");
        MainWindowTest::TearDown();
        for (std::size_t i = 0; i < saved.size(); ++i)
            mutableTimings().*kFastDelays[i].first = saved[i];
        board().setSpeedFactor(1);
        std::filesystem::remove(testsupport::sandboxPath(kResumeFile));
        setAdjust(100, 0, 100);
    }

    // Ends every stream a page started and waits until its sender thread is
    // done with the link. The thread may not have begun streaming yet, so
    // the quit is asked again until the link reports the stream's end.
    void stopStream()
    {
        SerialObject* link = SerialObject::getInstance(QString(), 131);
        EXPECT_TRUE(waitUntil(
            [this, link] {
                if (streamsEnded.load() >= streamsStarted)
                    return true;
                link->slo_printingQuit();
                return false;
            },
            testsupport::kHangLimitMs));
        waitMs(0);
    }

    // The link's live adjustment; the link outlives a test, so TearDown
    // puts it back to 100 %, 0 and 100 %.
    static void setAdjust(int speed, int zOffset, int flow)
    {
        PrintingAdjust adjust;
        adjust.printSpeed = speed;
        adjust.zOffset = zOffset;
        adjust.flow = flow;
        SerialObject::getInstance(QString(), 131)->setPrintingAdjust(adjust);
    }

    LivePage open(const QString& path, bool resume = false)
    {
        EXPECT_TRUE(BuildPrint::openPage(path, resume));
        return BuildPrint::instBuildPrint;
    }

    bool waitForStreaming(const LivePage& page, int timeoutMs = testsupport::kHangLimitMs)
    {
        const bool started = waitUntil(
            [&page] {
                return !page.isNull() && BuildPrint::instBuildPrint == page && page->getPrinterFileSendStatus();
            },
            timeoutMs);
        if (started)
            ++streamsStarted;
        return started;
    }

    // Lets the page's loop run for a number of ticks.
    void ticks(int n) { waitMs(n * timings().printPageTickMs); }

    QString label(const LivePage& page, const char* name) { return page->findChild<QLabel*>(name)->text(); }
    QString toolText(const LivePage& page, const char* name) { return page->findChild<QToolButton*>(name)->text(); }

    static constexpr std::pair<int Timings::*, int> kFastDelays[] = {
        {&Timings::statusPollMs, 20},        {&Timings::printPageTickMs, 20},
        {&Timings::printPageHomedWaitMs, 10}, {&Timings::printPageMotionPollMs, 10},
        {&Timings::printPageStartDelayMs, 1}, {&Timings::homingPollMs, 10},
        {&Timings::homingBackOffXYMs, 40},   {&Timings::homingBackOffZMs, 130},
        {&Timings::printHeatPollMs, 10},
    };
    std::vector<int> saved;
    int streamsStarted = 0;
    std::atomic<int> streamsEnded{0};
    std::vector<QMetaObject::Connection> connections;
};

}  // namespace printpagetest

#endif
