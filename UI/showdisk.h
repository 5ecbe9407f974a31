#ifndef UI_SHOWDISK_PAGE_H
#define UI_SHOWDISK_PAGE_H

#include <QDialog>

// The file browser of the USB disk and the local storage.
class ShowDisk : public QDialog
{
    Q_OBJECT

public:
    explicit ShowDisk(QWidget* parent = nullptr);
    ~ShowDisk() override;

    // The open page; null when none is open.
    static ShowDisk* instShowDisk;
};

#endif
