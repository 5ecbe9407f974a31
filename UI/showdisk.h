#ifndef UI_SHOWDISK_PAGE_H
#define UI_SHOWDISK_PAGE_H

#include "Files/directorylister.h"

#include <QDialog>
#include <QFileInfo>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QVector>

#include <cstdint>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;
class ShowDiskItem;

// The store a file browser shows.
enum ShowFilesFromWhere {
    FROM_UDISK = 0,         // the USB disk on "/media"
    FROM_LOCAL_MEMORY = 1,  // local storage "/data"
};

// One entry of the browser's list.
struct FileItemInfo {
    enum Type {
        ITEM_PARENT = 0,  // ".." one folder up
        ITEM_FOLDER = 1,
        ITEM_FILE = 2,    // a job file
    };
    int type = ITEM_FILE;
    QString name;
    bool selected = false;

    bool operator==(const FileItemInfo& other) const { return type == other.type && name == other.name; }
};

// The widgets of the file browser.
class Ui_ShowDisk
{
public:
    QVBoxLayout* verticalLayout;
    QWidget* widget_select;
    QHBoxLayout* horizontalLayout_2;
    QPushButton* btn_selectAll;
    QHBoxLayout* horizontalLayout;
    QPushButton* btn_copy;
    QPushButton* btn_delete;
    QWidget* widget_itmes;
    QVBoxLayout* verticalLayout_items;
    QWidget* widget;
    QLabel* show;
    QToolButton* up;
    QToolButton* down;
    QToolButton* back;

    void setupUi(QDialog* page);
};

// The file browser of the USB disk or the local storage: one folder seven
// rows at a time; a long press on a job file enters select mode, in which
// marked files are copied to the other store or deleted.
class ShowDisk : public QDialog
{
    Q_OBJECT

public:
    explicit ShowDisk(ShowFilesFromWhere from, QWidget* parent = nullptr);
    ~ShowDisk() override;

    // The thumbnail of a header-prefixed job file scaled into w x h (aspect
    // ratio kept, fast scaling); a null pixmap when the file has none.
    static QPixmap getPixmap(QString path, int w, int h);

    // The open page; null when none is open.
    static ShowDisk* instShowDisk;

    // Read by tests and the preview.
    QString currentPath() const { return m_currentPath; }
    QString rootPath() const { return m_rootPath; }
    int currentPage() const { return m_currentPage; }
    const QList<FileItemInfo>& allItems() const { return m_allItems; }
    const QList<FileItemInfo>& pageItems() const { return m_pageItems; }
    const QList<QString>& selectedPaths() const { return m_selectedPaths; }
    bool isSelectMode() const { return m_isSelectMode; }
    bool isCopying() const { return m_isCopying; }
    ShowDiskItem* row(int i) const { return m_rows.value(i); }
    QFrame* line(int i) const { return m_lines.value(i); }

    // The job files of one folder in the browser's order: folders (name
    // order, case ignored), then the "gx", "gcode" and "g" groups, each
    // newest first.
    static QVector<CFileManager::Entry> listFolder(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void slot_usbRemove();
    void delayClose();
    void slot_showmemorylist();
    void slot_triggerSelect();
    void itemDoClicked(FileItemInfo const& itemInfo);

private slots:
    void on_up_clicked();
    void on_down_clicked();
    void on_back_clicked();
    void on_back_pressed();
    void on_back_released();
    void on_btn_selectAll_clicked();
    void on_btn_copy_clicked();
    void on_btn_delete_clicked();

private:
    void getDiskFileList(QString path);
    void fileAddToList(QList<QFileInfo>& list, QString suffix);
    void getShowList(int page, int perPage);
    void showList();
    void turnPage(const char* handler, int step);
    int rowsPerPage() const { return m_isSelectMode ? 5 : 7; }

    void TFDiskCopyAllFile();
    // Copies one file under a temporary name, verifies it (showing
    // `verifyingText`) and renames it over `to`: a filecopy::Result.
    int fileManagerCopyFile(QString const& from, QString const& to, QString& verifyingText);
    // Closes the copy's dialogs when it ends without a result message.
    void endCopyWithoutMessage();
    void copyFail(int code);
    void copySuccessful();
    void showCopyResult(const QString& text);
    void oneButtonDialogShow(QString text);
    static int readFile(int fd, void* buf, unsigned int len);
    static int writeFile(int fd, void* buf, unsigned int len);

    QString m_currentPath;
    Ui_ShowDisk* ui;
    ShowFilesFromWhere m_fromWhere;
    QString m_rootPath;
    int m_currentPage;
    QList<FileItemInfo> m_allItems;
    QList<FileItemInfo> m_fileItems;
    QList<FileItemInfo> m_pageItems;
    QList<FileItemInfo> m_selectedItems;
    QList<QString> m_selectedPaths;
    QList<QString> m_filePaths;
    QList<ShowDiskItem*> m_rows;
    QList<QFrame*> m_lines;
    bool m_isSelectMode;
    bool m_selectBarShown;
    QTimer* m_longPressTimer;
    std::int64_t m_copyTotalSize;
    bool m_isCopying;
    std::int64_t m_copyFileSize;
};

#endif
