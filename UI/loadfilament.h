#ifndef UI_LOADFILAMENT_PAGE_H
#define UI_LOADFILAMENT_PAGE_H

#include "Execute/executereturnhome.h"
#include "Execute/workerlink.h"
#include "tools/tickworker.h"

#include <QWidget>

#include <atomic>

class SerialObject;
class Ui_LoadFilament;

// The filament load page: heats the nozzle, homes, lifts the head, feeds
// 350 mm fast and 900 mm slowly until the user presses "ok". Opened from a
// paused print (by the unload page) it homes X and Y only, lifts the head
// 10 mm from where it is and closes the unload page when it closes.
class LoadFilament : public QWidget, public ReturnHomeListener
{
    Q_OBJECT

public:
    LoadFilament(bool paused, QWidget* parent = nullptr);
    ~LoadFilament() override;

    void checkReturnHomeDone() override;
    void returnHomeFailed() override;

    // One step of the load, on the worker thread: 0 normally, 1 once the
    // temperature was abnormal, -1 when the load has ended.
    int performFilamentFeedingProcess();

    static int extruderSetTemp;
    // The open page; null when none is open.
    static LoadFilament* instLoadFilament;

signals:
    void sig_preheatCompleted();
    void sig_abnormalTemperature();
    void sig_closePage();
    // Form changes of a tick, applied on the GUI thread in the order sent.
    void sig_showTemperatures(int current, int target);
    void sig_loadingStarted();
    void sig_slowFeedStarted();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void on_close_pressed();
    void preheatCompleted();
    void abnormalTemperature();
    void performingLoadOperations();
    void closePage();
    void closeOperation();
    void showTemperatures(int current, int target);
    void loadingStarted();
    void slowFeedStarted();

private:
    Ui_LoadFilament* ui;
    SerialObject* m_serial;
    TickWorker m_worker;
    WorkerLink m_link;  // the worker's commands
    std::atomic<int> m_step;
    int m_currentTemp;
    std::atomic<bool> m_abnormal;
    std::atomic<bool> m_homed;
    bool m_closing;
    const bool m_paused;
};

#endif
