#include "UI/platformlevel.h"

#include "Execute/onetimesclicked.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QToolButton>

PlatformLevel* PlatformLevel::instPlatformLevel = nullptr;

PlatformLevel::PlatformLevel(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/platformlevel" << "PlatformLevel";
    PageFrame::setUp(this, tr("Level"));
    PageFrame::bodyLabel(this)->setText(tr("Homing..."));

    PageFrame::okButton(this);
    QMetaObject::connectSlotsByName(this);

    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(false);
}

PlatformLevel::~PlatformLevel()
{
    qCritical() << "UI/platformlevel" << "~PlatformLevel";
    ExecuteReturnHome()->setObject(nullptr);
    if (MainWindow::instMainWindow) {
        MainWindow::instMainWindow->machineStatus = 0;
        MainWindow::instMainWindow->moveMode = 0;
    }
    if (instPlatformLevel == this)
        instPlatformLevel = nullptr;
}

void PlatformLevel::checkReturnHomeDone()
{
    qCritical() << "UI/platformlevel" << "checkReturnHomeDone";
    ExecuteReturnHome()->setObject(nullptr);
    PageFrame::bodyLabel(this)->setText(tr("Homing complete"));
}

void PlatformLevel::on_ok_clicked()
{
    qCritical() << "UI/platformlevel" << "on_ok_clicked";
    if (OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_DIALOG_YES_STYLE");
    QCoreApplication::processEvents();
    PageFrame::bodyLabel(this)->setText(tr("Homing..."));
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(false);
}
