#ifndef UI_UDISKANDLOCALMEMORY_PAGE_H
#define UI_UDISKANDLOCALMEMORY_PAGE_H

#include <QDialog>

class QToolButton;

// The storage chooser opened by the Build button: the USB disk (usable while
// one is mounted) or the local storage, each opening the file browser.
class UDiskAndLocalMemory : public QDialog
{
    Q_OBJECT

public:
    explicit UDiskAndLocalMemory(QWidget* parent = nullptr);
    ~UDiskAndLocalMemory() override;

    // The open page; null when none is open.
    static UDiskAndLocalMemory* instUDiskAndLocalMemory;

private slots:
    void on_btn_UDisk_clicked();
    void on_btn_localMemory_clicked();
    void on_btn_back_clicked();
    void on_btn_back_pressed();
    void on_btn_back_released();
    void slot_usbMount();
    void slot_usbUnmount();

private:
    void setupForm();
    void openBrowser(bool usb);

    QWidget* widget;
    QToolButton* btn_back;
    QToolButton* btn_localMemory;
    QToolButton* btn_UDisk;
};

#endif
