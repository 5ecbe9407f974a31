// Main window members that the slicer's print server reads from its client thread.
#include "UI/mainwindow.h"

#include <mutex>

QString MainWindow::getEndstopStatus()
{
    std::lock_guard<std::mutex> lock(temperatureMutex);
    return endstopStatus;
}
