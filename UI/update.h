#ifndef UI_UPDATE_PAGE_H
#define UI_UPDATE_PAGE_H

#include <QDialog>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class SerialObject;
class Ui_Update;
class UpdateManager;

// The firmware update page: follows the update manager's check, download and
// installation. A worker polls the manager once a second and hands every
// change to the GUI thread; a verified new version is installed after the
// user confirms it (at once with autoInstall).
class Update : public QDialog
{
    Q_OBJECT

public:
    explicit Update(bool autoInstall, QWidget* parent = nullptr);
    ~Update() override;

    // The open page; null when none is open.
    static Update* instUpdate;

    // Starts the installation. While a print runs only the new-version note
    // is shown: nothing is stopped and the page keeps polling.
    void stateUpgrade();
    // One polling pass; negative when the worker shall end.
    int updateProcess();

signals:
    void sig_updateProgress();
    void sig_showProgressBar();
    void sig_hideProgressBar();
    void sig_findNewFirmware();
    void sig_showMessage(QString text);
    void sig_showUpdateOk();

public slots:
    void updateProgress();
    void showProgressBar();
    void hideProgressBar();
    void findNewFirmware();

private slots:
    void on_back_clicked();
    void showMessage(QString text);
    void showUpdateOk();

private:
    void workerLoop();
    // False when the page is being closed.
    bool sleepUnlessStopped(int ms);
    static UpdateManager* manager();
    static bool networkUp();

    Ui_Update* ui;
    bool autoInstall;
    SerialObject* serial;
    std::atomic<bool> progressBarShown{false};
    std::atomic<bool> newVersionPrompted{false};

    std::mutex stopLock;
    std::condition_variable stopWake;
    bool stopRequested = false;
    std::thread worker;
};

// The one-button note "A new version is found." shown instead of an update
// while a print runs; an open one-button dialog takes the text instead.
void showNewVersionNote();

#endif
