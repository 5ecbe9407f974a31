#ifndef UI_ABOUT_PAGE_H
#define UI_ABOUT_PAGE_H

#include <QDialog>
#include <QString>

#include <pthread.h>

#include <condition_variable>
#include <mutex>

class QPaintEvent;
class SerialObject;
class Ui_About;

// The machine information page: type, versions, address, usage, free space,
// serial number and support contact on two screens. The IP and MAC lines are
// refreshed once a second; five taps on the serial number export the log
// folder to the USB disk.
class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(QWidget* parent = nullptr);
    ~About() override;

    void initView();

    // The open page; null when none is open.
    static About* instAbout;

    // The board part of the version string from the "M901" reply.
    static QString boardVersionFromReply(const QString& reply);
    // Free bytes as shown: "7.50GB".
    static QString freeSpaceText(long long bytes);

    // Refresh worker: paces the refresh until asked to stop.
    void refreshLoop();

signals:
    void sig_updateWIFIStatus();

public slots:
    void showWIFIStatus();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void on_back_clicked();
    void on_up_clicked();
    void on_down_clicked();
    void on_back_pressed();
    void on_back_released();
    void on_btn_serinalNo_clicked();

private:
    void stopRefresh();

    Ui_About* ui;
    SerialObject* serialObject;
    int currentPage;
    pthread_t wifiStatusThread;
    bool wifiStatusThreadStarted;
    std::mutex stopMutex;
    std::condition_variable stopCondition;
    bool stopRequested;
};

// The refresh worker's body; the argument is the page.
void* updateWIFIStatusPthread(void* page);

#endif
