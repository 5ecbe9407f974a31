#include "UI/udiskandlocalmemory.h"

#include "UI/mainwindow.h"
#include "UI/pageframe.h"

#include <QDebug>
#include <QLabel>

UDiskAndLocalMemory* UDiskAndLocalMemory::instUDiskAndLocalMemory = nullptr;

UDiskAndLocalMemory::UDiskAndLocalMemory(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/udiskandlocalmemory" << "UDiskAndLocalMemory";
    PageFrame::setUp(this, tr("Build"));
    MainWindow* window = MainWindow::instMainWindow;
    if (window) {
        connect(window, SIGNAL(sig_usbMount()), this, SLOT(slot_usbMount()));
        connect(window, SIGNAL(sig_usbUnmount()), this, SLOT(slot_usbUnmount()));
    }
    showDiskState(window && window->getUDiskState());
}

UDiskAndLocalMemory::~UDiskAndLocalMemory()
{
    qCritical() << "UI/udiskandlocalmemory" << "~UDiskAndLocalMemory";
    if (instUDiskAndLocalMemory == this)
        instUDiskAndLocalMemory = nullptr;
}

void UDiskAndLocalMemory::slot_usbMount()
{
    qCritical() << "UI/udiskandlocalmemory" << "slot_usbMount";
    showDiskState(true);
}

void UDiskAndLocalMemory::slot_usbUnmount()
{
    qCritical() << "UI/udiskandlocalmemory" << "slot_usbUnmount";
    showDiskState(false);
}

void UDiskAndLocalMemory::showDiskState(bool mounted)
{
    PageFrame::bodyLabel(this)->setText(mounted ? tr("USB disk ready") : tr("No USB disk"));
}
