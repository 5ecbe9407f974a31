// Building the main window: the board's start-up settings, the servo angle
// repair, the scan screen that holds back normal operation, and the home
// screen's menu buttons and printer name.
#include "tests/mainwindow/mainwindowtest.h"

#include "UI/control.h"
#include "UI/leveling.h"
#include "UI/scanner.h"
#include "UI/setting.h"
#include "UI/udiskandlocalmemory.h"
#include "wifiDevice/myserver.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>

#include <functional>
#include <ostream>

using namespace mwtest;
using namespace widgettest;

namespace {

struct StartupCase {
    const char* name;
    bool led;
    int x, y, z, e;
    std::vector<std::string> expected;
};

// GoogleTest finds this function by the argument's type and prints the name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const StartupCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartupCommands : public MainWindowTest, public ::testing::WithParamInterface<StartupCase>
{
};

TEST_P(StartupCommands, SentInOrderBeforeAnythingElse)
{
    patientReplies();
    const StartupCase& c = GetParam();
    // The configuration has to be complete before the window is built, because the constructor
    // already sends these commands.
    config()->setLedStatus(c.led);
    config()->setTransmissionRatio(c.x, c.y, c.z, c.e);
    createWindow();

    std::vector<std::string> first = received();
    // The length is checked first because resize() would fill a short record with empty strings.
    // Cutting the record down leaves later commands, such as polls, out of the comparison.
    ASSERT_GE(first.size(), c.expected.size());
    first.resize(c.expected.size());
    EXPECT_EQ(first, c.expected);
}

// The light decides between M145 for on and M144 for off. The extruder ratio goes to A only: with
// 415 configured, B is still sent as 93. The names become part of the test names, so they hold
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, StartupCommands,
    ::testing::Values(
        StartupCase{"Defaults", true, 80, 80, 400, 93,
                    {"M119", "M145", "M92 X80", "M92 Y80", "M92 Z400", "M92 A93", "M92 B93"}},
        StartupCase{"LightOffOwnRatios", false, 100, 101, 1600, 415,
                    {"M119", "M144", "M92 X100", "M92 Y101", "M92 Z1600", "M92 A415", "M92 B93"}}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

using MainWindowConstruction = MainWindowTest;

TEST_F(MainWindowConstruction, PollsTemperaturesAboutOnceASecond)
{
    patientReplies();
    createWindow();

    // Three passes of the real one-second poll.
    ASSERT_TRUE(waitUntil([] { return countReceived("M105") >= 3; }));
    std::vector<std::int64_t> times;
    for (const sim::RecordEntry& entry : board().record()) {
        if (entry.kind == sim::RecordEntry::Kind::Command && entry.command == "M105")
            times.push_back(entry.timeMs);
    }
    ASSERT_GE(times.size(), 3u);
    // M92 B93 is the last of the start-up commands, so its time stands for the moment normal
    // operation begins.
    std::int64_t startupEnd = 0;
    for (const sim::RecordEntry& entry : board().record()) {
        if (entry.command == "M92 B93")
            startupEnd = entry.timeMs;
    }
    // The first pass comes a second after normal operation began.
    EXPECT_GE(times[0] - startupEnd, 900);
    // Only a lower bound is set, well under the nominal second. A late pass shortens the gap to
    // the next one, and a busy machine may stretch any gap.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 500) << "pass " << i;
    // Nobody holds control and no print page is open: temperatures only.
    EXPECT_EQ(countReceived("M119"), 1);  // the one of the constructor
    EXPECT_EQ(countReceived("M114"), 0);
}

TEST_F(MainWindowConstruction, TemperatureGettersReadZeroBeforeTheFirstPoll)
{
    createWindow();
    EXPECT_EQ(window->getCurrentExtruderTemp(), 0);
    EXPECT_EQ(window->getTargetExtruderTemp(), 0);
    EXPECT_EQ(window->getCurrentPlatformTemp(), 0);
    EXPECT_EQ(window->getTargetPlatformTemp(), 0);
    // Until a poll has succeeded the button keeps its initial text, which is independent of the
    // zeros the getters return.
    EXPECT_EQ(text("nozzle_status"), QStringLiteral("25/230℃"));
}

TEST_F(MainWindowConstruction, ServoAngleZeroBecomes138)
{
    // Zero counts as not set. The replacement is written back to the configuration, which is where
    // the test reads it.
    config()->setSteeringEngineOffsetAngle(0);
    createWindow();
    EXPECT_EQ(config()->getSteeringEngineOffsetAngle(), 138);
}

TEST_F(MainWindowConstruction, ServoAngleOtherThanZeroIsKept)
{
    config()->setSteeringEngineOffsetAngle(120);
    createWindow();
    EXPECT_EQ(config()->getSteeringEngineOffsetAngle(), 120);
}

TEST_F(MainWindowConstruction, EndstopTextTakenFromALongReplyOnly)
{
    board().scriptReply("M119", "ok Endstop: X-max:1 Y-max:0 Z-max:0");
    createWindow();
    {
        // The mutex is a member of the window, so the lock has its own block and is released
        // before window.reset() destroys it.
        std::lock_guard<std::mutex> lock(window->temperatureMutex);
        EXPECT_EQ(window->endstopStatus, QStringLiteral("Endstop: X-max:1 Y-max:0 Z-max:0"));
    }
    // The reply is read while the window is being built, so the second script needs a new window.
    window.reset();

    // 32 characters and the line end: 34 in all, too short.
    board().scriptReply("M119", std::string(32, 'x'));
    createWindow();
    std::lock_guard<std::mutex> lock(window->temperatureMutex);
    EXPECT_TRUE(window->endstopStatus.isEmpty());
}

TEST_F(MainWindowConstruction, ScanScreenHoldsBackNormalOperationUntilConfirmed)
{
    testsupport::writeFile(testsupport::sandboxPath("/dev/input/event1"), "");
    // At 30 ms a poll, the 300 ms wait below would hold about ten passes, so a count of zero shows
    // that polling has not started.
    mutableTimings().statusPollMs = 30;
    createWindow();

    ASSERT_TRUE(waitUntil([] { return Scanner::instScanner && Scanner::instScanner->isVisible(); }));
    waitMs(300);
    EXPECT_EQ(countReceived("M105"), 0);
    EXPECT_EQ(text("nozzle_status"), QStringLiteral("25/230℃"));
    EXPECT_EQ(text("platform_status"), QStringLiteral("25/230℃"));
    EXPECT_TRUE(window->findChild<QLabel*>("printerName")->text().isEmpty());

    // Confirming the scan screen starts what was held back: the polls begin and the printer name
    // is filled in.
    tap(Scanner::instScanner->findChild<QToolButton*>("ok"));
    EXPECT_TRUE(waitUntil([] { return countReceived("M105") >= 1; }));
    EXPECT_TRUE(waitUntil([] { return Scanner::instScanner == nullptr; }));
    EXPECT_EQ(window->findChild<QLabel*>("printerName")->text(), QStringLiteral("My 3D Printer"));
}

TEST_F(MainWindowConstruction, HomeScreenStartsWithIconsHiddenAndTheConfiguredName)
{
    createWindow();
    EXPECT_FALSE(button("wifi_status")->isVisible());
    EXPECT_FALSE(button("upan_status")->isVisible());
    EXPECT_TRUE(button("nozzle_status")->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>("printerName")->text(), QStringLiteral("My 3D Printer"));
    EXPECT_EQ(window->size(), QSize(272, 480));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(MainWindowConstruction, PrinterNameFollowsTheServersNameChange)
{
    createWindow();
    window->QuilletDeviceInit();
    ASSERT_NE(window->slicerServer, nullptr);
    // The signal carries no name. The window reads it from the configuration, which must therefore
    // be changed before the signal is sent.
    config()->setPrinterName("Workshop");
    emit window->slicerServer->sig_updatePrintName();
    EXPECT_EQ(window->findChild<QLabel*>("printerName")->text(), QStringLiteral("Workshop"));
}

// A language whose texts are the source texts in capitals.
class ShoutingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // A null string tells Qt that there is no translation, so texts of other classes stay as
        // they are.
        if (QLatin1String(context) != QLatin1String("MainWindow"))
            return QString();
        return QString::fromUtf8(sourceText).toUpper();
    }
};

TEST_F(MainWindowConstruction, LanguageSwitchRetranslatesTheMenuButtons)
{
    createWindow();
    ShoutingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The buttons keep copies of their texts. They are read again here while the translator is
    // installed, and stay in capitals after it has been removed.
    window->initView();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(text("showBuild"), QStringLiteral("BUILD"));
    EXPECT_EQ(text("showTool"), QStringLiteral("SETTINGS"));
    EXPECT_EQ(text("showControl"), QStringLiteral("CONTROL"));
    EXPECT_EQ(text("showLevel"), QStringLiteral("LEVEL"));
}

// ---- menu buttons ----

struct MenuCase {
    const char* button;
    // The page is looked up by a function because its static pointer changes as pages open and
    // close. A stored pointer would keep the value from the time the case was set up.
    std::function<QWidget*()> page;
};

void PrintTo(const MenuCase& c, std::ostream* os)
{
    *os << c.button;
}

class MenuButtons : public MainWindowTest, public ::testing::WithParamInterface<MenuCase>
{
};

// Counting the windows themselves finds a second page that the static pointer, which holds just
// one, would hide.
int visibleCount(const char* className)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits(className))
            ++n;
    }
    return n;
}

TEST_P(MenuButtons, TwoQuickTapsOpenOnePageAndALaterTapOpensItAgain)
{
    const MenuCase& c = GetParam();
    createWindow();
    QToolButton* b = button(c.button);

    // The second tap follows within the click guard's time and must not open another page.
    tap(b);
    tap(b);
    QWidget* page = c.page();
    ASSERT_NE(page, nullptr);
    // The name lies in the class's static meta-object, so it can still be used after this page has
    // been deleted.
    const char* className = page->metaObject()->className();
    EXPECT_EQ(visibleCount(className), 1);

    // Tapped again while it is open: still one.
    ASSERT_TRUE(waitForGuardRelease());
    tap(b);
    EXPECT_EQ(c.page(), page);
    EXPECT_EQ(visibleCount(className), 1);

    page->close();
    // The page is deleted some time after close(), and the tap can open a new one only when the
    // old pointer is gone.
    ASSERT_TRUE(waitUntil([&] { return c.page() == nullptr; }));
    ASSERT_TRUE(waitForGuardRelease());
    tap(b);
    EXPECT_NE(c.page(), nullptr);
    EXPECT_EQ(visibleCount(className), 1);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, MenuButtons,
    ::testing::Values(MenuCase{"showBuild", [] { return static_cast<QWidget*>(UDiskAndLocalMemory::instUDiskAndLocalMemory); }},
                      MenuCase{"showTool", [] { return static_cast<QWidget*>(Setting::instSetting); }},
                      MenuCase{"showControl", [] { return static_cast<QWidget*>(Control::instControl); }},
                      MenuCase{"showLevel", [] { return static_cast<QWidget*>(Leveling::instLeveling); }}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.button); });

}  // namespace
