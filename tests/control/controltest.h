#ifndef TESTS_CONTROL_CONTROLTEST_H
#define TESTS_CONTROL_CONTROLTEST_H

// The control menu and the pages it opens, against the shared simulated
// board and a main window whose status poll runs.

#include "tests/support/machinepagetest.h"

#include <QAbstractButton>
#include <QTableWidget>

#include <string>
#include <vector>

namespace controltest {

// What the board received, the main window's status poll left out.
std::vector<std::string> sent();
using machinetest::indexOf;
int count(const std::vector<std::string>& v, const std::string& text);

// A finger that stays on the button until release() is called.
void press(QAbstractButton* button);
void release(QAbstractButton* button);
// A finger on a table row (pressed, not yet released).
void pressRow(QTableWidget* table, int row);

// The machine pages' ground with the control pages' delays, heaters that
// barely move, and the window built by start().
class ControlTest : public machinetest::MachinePageTest
{
protected:
    ControlTest();
    void SetUp() override;

    // The main window, its own start-up commands forgotten.
    MainWindow* start();
    // A job file the slicer has just sent, and the request to print it.
    QString receivedJob(const char* name);
    void slicerPrints(const QString& path);
};

}  // namespace controltest

#endif
