#include "UI/manual.h"

#include "UI/mainwindow.h"
#include "UI/pageframe.h"

#include <QDebug>

Manual* Manual::instManual = nullptr;

Manual::Manual(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/manual" << "Manual";
    PageFrame::setUp(this, tr("Move"));
}

Manual::~Manual()
{
    qCritical() << "UI/manual" << "~Manual";
    // The machine is idle again for the slicer's status report.
    if (MainWindow::instMainWindow) {
        MainWindow::instMainWindow->machineStatus = 0;
        MainWindow::instMainWindow->moveMode = 0;
    }
    if (instManual == this)
        instManual = nullptr;
}
