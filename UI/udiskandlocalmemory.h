#ifndef UI_UDISKANDLOCALMEMORY_PAGE_H
#define UI_UDISKANDLOCALMEMORY_PAGE_H

#include <QDialog>

// The storage chooser opened by the Build button: USB disk or local storage.
class UDiskAndLocalMemory : public QDialog
{
    Q_OBJECT

public:
    explicit UDiskAndLocalMemory(QWidget* parent = nullptr);
    ~UDiskAndLocalMemory() override;

    // The open page; null when none is open.
    static UDiskAndLocalMemory* instUDiskAndLocalMemory;

private slots:
    void slot_usbMount();
    void slot_usbUnmount();

private:
    void showDiskState(bool mounted);
};

#endif
