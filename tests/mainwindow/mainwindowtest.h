#ifndef TESTS_MAINWINDOW_MAINWINDOWTEST_H
#define TESTS_MAINWINDOW_MAINWINDOWTEST_H

// Shared ground of the main window tests: one simulated board for the whole
// program (the link keeps its port), a fresh configuration per test, and a
// window built against them.

#include "tests/dialogs/widgettest.h"

#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "UI/mainwindow.h"
#include "serial/SerialObject.h"
#include "sim/BoardSim.h"
#include "tests/support/printers.h"
#include "tests/support/sandbox.h"
#include "tests/support/watchdog.h"
#include "tools/timings.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mwtest {

sim::BoardSim& board();

// The texts the board received since the record was last cleared.
inline std::vector<std::string> received()
{
    return board().commands();
}

inline int countReceived(const std::string& command)
{
    const auto all = received();
    return static_cast<int>(std::count(all.begin(), all.end(), command));
}

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window (the board's record is cleared first).
    MainWindow* createWindow();
    // Stops the timer-driven poll so that a test runs its passes by hand.
    void pollByHand();
    void pollOnce();
    // A buzzer for the pages' tunes: the player thread they start runs on for
    // the rest of the program instead of ending at a missing node.
    static void giveTheBuzzerItsNodes();

    // The patient reply window (tests/support/sandbox.h) from now until the
    // window and its pages are gone, whose threads read it: for a test that
    // compares exact command lists while the board answers.
    void patientReplies();

    QToolButton* button(const char* name);
    QString text(const char* name);

    Config* config() { return getConfigFile()->configFile(); }

    std::unique_ptr<MainWindow> window;

private:
    // Modal dialogs and loops that nobody ends fail the test instead of
    // hanging.
    testsupport::Watchdog m_watchdog;
    std::optional<testsupport::PatientReplyWindow> m_patientReplies;
};

// Counts the Qt messages holding a text while it lives (from any thread).
class TraceCounter
{
public:
    explicit TraceCounter(const QString& text);
    ~TraceCounter();
    int count() const;

private:
    QtMessageHandler m_previous;
};

// Answers every one-button dialog that comes up (also inside a modal loop)
// and records its title and text.
class DialogAnswerer
{
public:
    DialogAnswerer()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            OneButtonDialog* d = OneButtonDialog::instOneButtonDialog;
            if (!d || !d->isVisible() || d == m_last)
                return;
            m_last = d;
            titles << d->findChild<QLabel*>("title")->text();
            texts << d->findChild<QLabel*>("label")->text();
            d->close();
        });
        m_timer.start();
    }
    QStringList titles;
    QStringList texts;

private:
    QTimer m_timer;
    // Guarded: a later dialog may take the address of a deleted one.
    QPointer<OneButtonDialog> m_last;
};

// A job file in the sandbox's data folder, created when missing.
inline QString jobFile(const char* name)
{
    const std::string path = testsupport::sandboxPath(std::string("/data/") + name);
    if (!testsupport::fileExists(path))
        testsupport::writeFile(path, "G28\n");
    return QString::fromStdString(path);
}

// A "gx" job file at `path` whose header says how long it prints (the
// print page then shows the time remaining), with a few lines of G-code.
inline void writeGxJob(const std::string& path)
{
    std::string gx(60, '\0');
    const auto put32 = [&gx](int at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            gx[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    put32(0x10, 60);
    put32(0x14, 60);
    put32(0x18, 60);
    put32(0x1C, 5400);
    testsupport::writeFile(path, gx + "M140 S60\nM104 S210\nG28\n");
}

// Whether the button shows the icon at `path` (compared as 40 x 40 pictures).
bool showsIcon(QToolButton* button, const QString& path);

}  // namespace mwtest

#endif
