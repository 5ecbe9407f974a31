#ifndef UI_BUILDPREVIEW_PAGE_H
#define UI_BUILDPREVIEW_PAGE_H

#include <QString>
#include <QWidget>

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "Files/filecopy.h"

class QLabel;
class QTimer;
class QToolButton;

// The widgets of the preview page.
class Ui_BuildPreview
{
public:
    QWidget* widget;
    QToolButton* btn_back;
    QLabel* label_iconTime;
    QLabel* label_iconSpeed;
    QLabel* label_iconFilament;
    QLabel* label_iconLayerHeight;
    QLabel* label_time;
    QLabel* label_speed;
    QLabel* label_filament;
    QLabel* label_layerHeight;
    QLabel* label_filePixmap;
    QLabel* label_fileName;
    QToolButton* btn_copy;
    QToolButton* btn_build;
    QToolButton* btn_delete;

    void setupUi(QWidget* page);
};

// The preview of one job file: header values, thumbnail, and Build, Copy,
// Delete. A USB file is printed from a verified copy in the local storage.
class BuildPreview : public QWidget
{
    Q_OBJECT

public:
    BuildPreview(QString filePath, QWidget* parent = nullptr);
    ~BuildPreview() override;

    // The open page; null when none is open.
    static BuildPreview* instBuildPreview;

    QString getFileName() const { return fileName; }
    QString getDstCopyFilePathName() const { return dstCopyFilePathName; }
    void setCancelCopyFile(bool cancel);
    bool getCancelCopyFileStatus();
    bool isCopyRunning() const { return copyThreadHeld; }

    // Message in the shared one-button dialog; the caller goes on at once.
    void oneButtonDialogShow(QString text);

    // The block copy: 0 when done or cancelled, -1 on failure.
    int fileManagerCopyFile(char* sourcePath, char* destinationPath);
    static int readFile(int fd, void* buffer, unsigned length);
    static int writeFile(int fd, void* buffer, unsigned length);
    // The digest md5sum prints for the file; empty when it cannot run.
    QString getMd5(QString path);

    // The header texts of the page, from the four header values.
    static QString timeText(std::uint32_t seconds);
    static QString speedText(std::uint16_t speed);
    static QString filamentText(std::uint32_t millimetres);
    static QString layerText(std::uint16_t micrometres);

    Ui_BuildPreview* form() const { return ui; }

signals:
    void sig_updateDisk();

public slots:
    void slot_usbMount();
    void slot_usbUnmount();
    void slot_showCopyProgress();

private slots:
    void on_btn_build_clicked();
    void on_btn_copy_clicked();
    void on_btn_delete_clicked();
    void on_btn_back_clicked();
    void on_btn_back_pressed();
    void on_btn_back_released();

private:
    friend void* pthreadCopyFile(void* page);

    void getFileParam();
    filecopy::Hooks copyHooks();
    // The block copy with the page's cancel flag: a filecopy::Result.
    int blockCopy(const QString& sourcePath, const QString& destinationPath);
    bool sameDigests(const QString& source, const QString& copy, const char* function);
    bool copyForPrinting();
    void joinCopyThread();
    void stopCopyOnUnplug();

    Ui_BuildPreview* ui;
    QString fileName;
    bool isUDiskFile;
    bool isGxFile;
    std::uint32_t timeUsed;
    std::uint32_t materialUsed;
    std::uint16_t speed;
    std::uint16_t layerHeight;

    // Copy state.
    pthread_mutex_t copyMutex;
    bool cancelCopyFile;
    pthread_t copyThread;
    bool copyThreadHeld;
    QTimer* copyTimer;
    std::int64_t allCopyBytes;
    QString dstCopyFilePathName;
    QString buildCopyFilePathName;
    // The worker's copy result (a filecopy::Result).
    std::atomic<int> copyResult;
    std::atomic<bool> copyFinished;
};

// Body of the Copy button's worker thread.
void* pthreadCopyFile(void* page);

#endif
