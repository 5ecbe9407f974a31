/*
 * Builds a frameless page in code with two storage buttons and a Back button, and lets the main
 * window's USB signals switch the USB button on and off. Both storage buttons lead to openBrowser,
 * which puts up a ShowDisk for the chosen source unless one is open already. The dialog deletes
 * itself when closed, and its destructor clears the instance pointer and drops the connections.
 */
#include "UI/udiskandlocalmemory.h"
#include "UI/iconpath.h"

#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "UI/showdisk.h"

#include <QDebug>
#include <QIcon>
#include <QToolButton>

namespace {
const char* const kUdiskandlocalmemoryTrace = "UI/udiskandlocalmemory";
}  // namespace

UDiskAndLocalMemory* UDiskAndLocalMemory::instUDiskAndLocalMemory = nullptr;

UDiskAndLocalMemory::UDiskAndLocalMemory(QWidget* parent)
    : QDialog(parent)
{
    // Comes first because the mount slots called below use btn_UDisk, which setupForm creates.
    setupForm();
    // The close() in on_btn_back_clicked therefore destroys the page, so it has to be created with
    // new and not touched after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    move(0, 95);
    instUDiskAndLocalMemory = this;
    // The signals tell of later changes only, so the present state is read once here. No main
    // window counts as no disk.
    MainWindow* window = MainWindow::instMainWindow;
    if (window && window->getUDiskState())
        slot_usbMount();
    else
        slot_usbUnmount();
    // Without a main window nothing calls slot_usbMount, and the USB button stays disabled while
    // the page lives.
    if (window) {
        connect(window, SIGNAL(sig_usbUnmount()), this, SLOT(slot_usbUnmount()));
        connect(window, SIGNAL(sig_usbMount()), this, SLOT(slot_usbMount()));
    }
}

UDiskAndLocalMemory::~UDiskAndLocalMemory()
{
    if (instUDiskAndLocalMemory == this)
        instUDiskAndLocalMemory = nullptr;
    // The instance is looked up again, since the main window may have gone before this page.
    if (MainWindow* window = MainWindow::instMainWindow) {
        disconnect(window, SIGNAL(sig_usbUnmount()), this, SLOT(slot_usbUnmount()));
        disconnect(window, SIGNAL(sig_usbMount()), this, SLOT(slot_usbMount()));
    }
}

// The object names given here serve the style sheet's # selectors as well as the connection of the
// slots by name, so a rename has to be made in all of these places.
void UDiskAndLocalMemory::setupForm()
{
    setObjectName(QStringLiteral("UDiskAndLocalMemory"));
    setFixedSize(272, 385);
    setWindowTitle(tr("Dialog"));
    setStyleSheet(QStringLiteral(
        "#UDiskAndLocalMemory{background-color:#F0F0F0;}\n"
        "QToolButton{border:0px;font:14px;color:#FFFFFF;background-color:#222222;border-radius:6px;}\n"
        "QToolButton:pressed{background-color:#C2172D;}\n"
        "QToolButton:disabled{background-color:#cccccc;}\n"
        "#btn_UDisk{padding-top:15px;}\n"
        "#btn_localMemory{padding-top:15px;}\n"
        "#btn_back{border:0px;color:#222222;font:16px;background:transparent;}\n"
        "#btn_back:pressed{color:#C2172D;background:transparent;}"));

    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    // The bottom strip ends with the page: 330 + 55 = 385.
    widget->setGeometry(0, 330, 272, 55);
    widget->setStyleSheet(QStringLiteral(
        "background:transparent;\nborder-top:1px solid #e5e5e5;\nborder-left:0px;\nborder-right:0px;\nborder-bottom:0px;"));
    btn_back = new QToolButton(widget);
    btn_back->setObjectName(QStringLiteral("btn_back"));
    btn_back->setGeometry(92, 0, 91, 55);
    btn_back->setText(tr("Back"));
    btn_back->setIcon(QIcon(ICON_PATH + QStringLiteral("Back.png")));
    btn_back->setIconSize(QSize(24, 48));
    btn_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    btn_localMemory = new QToolButton(this);
    btn_localMemory->setObjectName(QStringLiteral("btn_localMemory"));
    // Centred across the page: (272 - 106) / 2 = 83. The button ends at 25 + 110 = 135, which
    // leaves 20 above the USB button at 155.
    btn_localMemory->move(83, 25);
    btn_localMemory->setFixedSize(106, 110);
    btn_localMemory->setText(tr("Disk"));
    btn_localMemory->setIcon(QIcon(ICON_PATH + QStringLiteral("disk.png")));
    btn_localMemory->setIconSize(QSize(50, 50));
    btn_localMemory->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btn_localMemory->setAutoRaise(false);

    btn_UDisk = new QToolButton(this);
    btn_UDisk->setObjectName(QStringLiteral("btn_UDisk"));
    btn_UDisk->move(83, 155);
    btn_UDisk->setFixedSize(106, 110);
    btn_UDisk->setText(tr("USB Device"));
    btn_UDisk->setIcon(QIcon(ICON_PATH + QStringLiteral("USB Device.png")));
    btn_UDisk->setIconSize(QSize(50, 50));
    btn_UDisk->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // Has to follow the creation of the buttons: it searches the existing children and joins, for
    // example, btn_UDisk to on_btn_UDisk_clicked. A name that does not match gives no compile
    // error, just a dead button.
    QMetaObject::connectSlotsByName(this);
}

void UDiskAndLocalMemory::openBrowser(bool usb)
{
    if (!PageFrame::takeClickGuard())
        return;
    // Asked again at the click, because the disk may have gone since the button was enabled.
    if (usb && !(MainWindow::instMainWindow && MainWindow::instMainWindow->getUDiskState()))
        return;
    if (ShowDisk::instShowDisk)
        return;
    // Has no parent, so the browser is not deleted together with this dialog.
    ShowDisk::instShowDisk = new ShowDisk(usb ? FROM_UDISK : FROM_LOCAL_MEMORY, nullptr);
    ShowDisk::instShowDisk->show();
}

void UDiskAndLocalMemory::on_btn_UDisk_clicked()
{
    qCritical() << kUdiskandlocalmemoryTrace << "on_btn_UDisk_clicked";
    openBrowser(true);
}

void UDiskAndLocalMemory::on_btn_localMemory_clicked()
{
    qCritical() << kUdiskandlocalmemoryTrace << "on_btn_localMemory_clicked";
    openBrowser(false);
}

void UDiskAndLocalMemory::on_btn_back_clicked()
{
    qCritical() << kUdiskandlocalmemoryTrace << "on_btn_back_clicked";
    if (!PageFrame::takeClickGuard())
        return;
    close();
}

void UDiskAndLocalMemory::on_btn_back_pressed()
{
    btn_back->setIcon(QIcon(ICON_PATH + QStringLiteral("Back_c.png")));
    btn_back->setStyleSheet(QStringLiteral("border: 0px;color:#C2172D;font:16px"));
    // Draws at once instead of waiting for the event loop, so the pressed look shows even on a
    // short tap.
    btn_back->repaint();
}

void UDiskAndLocalMemory::on_btn_back_released()
{
    btn_back->setIcon(QIcon(ICON_PATH + QStringLiteral("Back.png")));
    btn_back->setStyleSheet(QStringLiteral("border: 0px;color:#222222;font:16px"));
    btn_back->repaint();
}

void UDiskAndLocalMemory::slot_usbMount()
{
    qCritical() << kUdiskandlocalmemoryTrace << "slot_usbMount";
    btn_UDisk->setEnabled(true);
}

// Switches the button alone; a browser that is already open is not touched from here.
void UDiskAndLocalMemory::slot_usbUnmount()
{
    qCritical() << kUdiskandlocalmemoryTrace << "slot_usbUnmount";
    btn_UDisk->setEnabled(false);
}
