#include "tests/control/controltest.h"

#include "UI/buildprint.h"

#include <QMouseEvent>

using namespace widgettest;
using mwtest::board;

namespace controltest {

std::vector<std::string> sent()
{
    std::vector<std::string> out;
    for (const std::string& c : mwtest::received())
        if (c != "M105")
            out.push_back(c);
    return out;
}

long indexOf(const std::vector<std::string>& v, const std::string& text, std::size_t from)
{
    for (std::size_t i = from; i < v.size(); ++i)
        if (v[i] == text)
            return static_cast<long>(i);
    return -1;
}

int count(const std::vector<std::string>& v, const std::string& text)
{
    return static_cast<int>(std::count(v.begin(), v.end(), text));
}

void press(QAbstractButton* button)
{
    const QPointF pos(button->width() / 2.0, button->height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
}

void release(QAbstractButton* button)
{
    const QPointF pos(button->width() / 2.0, button->height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
}

void pressRow(QTableWidget* table, int row)
{
    const QPoint pos = table->visualItemRect(table->item(row, 1)).center();
    QMouseEvent event(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &event);
}

void ControlTest::SetUp()
{
    mwtest::MainWindowTest::SetUp();
    testsupport::makeDirs(testsupport::sandboxPath("/data"));
    // A buzzer for the home page's tune: the player thread it starts runs on
    // for the rest of the program instead of ending at a missing node.
    const std::string channel = testsupport::sandboxPath("/sys/class/pwm/pwmchip0/pwm1");
    testsupport::makeDirs(channel);
    testsupport::writeFile(testsupport::sandboxPath("/sys/class/pwm/pwmchip0/export"), "");
    for (const char* node : {"/enable", "/period", "/duty_cycle"})
        testsupport::writeFile(channel + node, "");
    Timings& t = mutableTimings();
    const std::pair<int Timings::*, int> fast[] = {
        {&Timings::homingPollMs, 10},     {&Timings::homingBackOffXYMs, 40}, {&Timings::homingBackOffZMs, 130},
        {&Timings::jogSafetyStopMs, 5000}, {&Timings::holdRepeatMs, 120},    {&Timings::preheatAutoOffMs, 600000},
        {&Timings::preheatRefreshMs, 1000},
    };
    for (const auto& [field, value] : fast) {
        m_saved.emplace_back(field, t.*field);
        t.*field = value;
    }
    mwtest::board().setMotionSpeedFactor(50);
    mwtest::board().setHeatSpeedFactor(1e-6);
    mwtest::board().setNozzleTemp(25);
    mwtest::board().setBedTemp(25);
}

void ControlTest::TearDown()
{
    mwtest::MainWindowTest::TearDown();
    for (const auto& [field, value] : m_saved)
        mutableTimings().*field = value;
    mwtest::board().setSpeedFactor(1);
    mwtest::board().clearScriptedReplies();
}

MainWindow* ControlTest::start()
{
    createWindow();
    waitMs(0);
    board().clearRecord();
    return window.get();
}

QString ControlTest::receivedJob(const char* name)
{
    const std::string path = testsupport::sandboxPath(std::string("/data/") + name);
    testsupport::writeFile(path, "M140 S60\nM104 S210\nG1 Z0.3 F600\nG1 X10 F600\n");
    return QString::fromStdString(path);
}

void ControlTest::slicerPrints(const QString& path)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "slot_ThreadM23", Qt::DirectConnection, Q_ARG(QString, path)));
}

}  // namespace controltest
