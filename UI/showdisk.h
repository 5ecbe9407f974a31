#ifndef UI_SHOWDISK_PAGE_H
#define UI_SHOWDISK_PAGE_H

#include <QDialog>
#include <QPixmap>
#include <QString>

// The file browser of the USB disk and the local storage.
class ShowDisk : public QDialog
{
    Q_OBJECT

public:
    explicit ShowDisk(QWidget* parent = nullptr);
    ~ShowDisk() override;

    // The thumbnail of a header-prefixed job file scaled into w x h (aspect
    // ratio kept, fast scaling); a null pixmap when the file has none.
    static QPixmap getPixmap(QString path, int w, int h);

    // The open page; null when none is open.
    static ShowDisk* instShowDisk;
};

#endif
