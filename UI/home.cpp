#include "UI/home.h"

#include "UI/mainwindow.h"
#include "UI/pageframe.h"

#include <QDebug>
#include <QLabel>

Home* Home::instHome = nullptr;

Home::Home(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/home" << "Home";
    PageFrame::setUp(this, tr("Home"));
    PageFrame::bodyLabel(this)->setText(tr("Homing..."));
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(false);
}

Home::~Home()
{
    qCritical() << "UI/home" << "~Home";
    ExecuteReturnHome()->setObject(nullptr);
    if (MainWindow::instMainWindow) {
        MainWindow::instMainWindow->machineStatus = 0;
        MainWindow::instMainWindow->moveMode = 0;
    }
    if (instHome == this)
        instHome = nullptr;
}

void Home::checkReturnHomeDone()
{
    qCritical() << "UI/home" << "checkReturnHomeDone";
    PageFrame::bodyLabel(this)->setText(tr("Homing complete"));
}
