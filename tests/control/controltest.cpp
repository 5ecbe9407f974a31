/*
 * Drives the control pages as a finger would, by sending mouse events straight to their widgets,
 * and reads back what the simulated board received. The fixture sets the machine delays, builds
 * the main window on demand and stages a print request. start() has to run before slicerPrints(),
 * which invokes a slot on the window that start() creates.
 */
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

int count(const std::vector<std::string>& v, const std::string& text)
{
    return static_cast<int>(std::count(v.begin(), v.end(), text));
}

void press(QAbstractButton* button)
{
    // sendEvent delivers synchronously, so the button's handlers have run by the time this
    // returns.
    const QPointF pos(button->width() / 2.0, button->height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
}

void release(QAbstractButton* button)
{
    const QPointF pos(button->width() / 2.0, button->height() / 2.0);
    // The buttons state is NoButton because it describes the mouse after the release.
    QMouseEvent event(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
}

void pressRow(QTableWidget* table, int row)
{
    // The rectangle is in viewport coordinates, hence the viewport as receiver; column 1 must hold
    // an item in that row.
    const QPoint pos = table->visualItemRect(table->item(row, 1)).center();
    QMouseEvent event(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &event);
}

ControlTest::ControlTest()
    : MachinePageTest({{&Timings::homingPollMs, 10},
                       {&Timings::homingBackOffXYMs, 40},
                       {&Timings::homingBackOffZMs, 130},
                       {&Timings::jogSafetyStopMs, 5000},
                       {&Timings::holdRepeatMs, 120},
                       {&Timings::preheatAutoOffMs, 600000},
                       {&Timings::preheatRefreshMs, 1000}},
                      1e-6, false)
{
}

void ControlTest::SetUp()
{
    MachinePageTest::SetUp();
    testsupport::makeDirs(testsupport::sandboxPath("/data"));
}

MainWindow* ControlTest::start()
{
    createWindow();
    // Queued start-up work runs first, so that its commands do not land in the record after it is
    // cleared.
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
