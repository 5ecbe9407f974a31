#ifndef UI_UNLOADFILAMENT_PAGE_H
#define UI_UNLOADFILAMENT_PAGE_H

#include "Execute/workerlink.h"
#include "tools/tickworker.h"

#include <QWidget>

#include <atomic>

class SerialObject;
class Ui_UnloadFilament;

// The filament unload page: heats the nozzle, pushes 10 mm forward, pulls
// 1000 mm back and switches the heaters off. Opened during a paused print
// it offers Load at the end, which opens the load page in the same mode.
class UnloadFilament : public QWidget
{
    Q_OBJECT

public:
    UnloadFilament(bool paused, QWidget* parent = nullptr);
    ~UnloadFilament() override;

    // One step of the unload, on the worker thread: 0 normally, 1 once the
    // temperature was abnormal, -1 when the unload has ended.
    int performChangeFilamentProcess();

    static int extruderSetTemp;
    // The open page; null when none is open.
    static UnloadFilament* instUnloadFilament;

signals:
    void sig_preheatCompleted();
    void sig_unloadFilamentCompleted();
    void sig_abnormalTemperature();
    void sig_closePage();
    // Form changes of a tick, applied on the GUI thread in the order sent.
    void sig_showTemperatures(int current, int target);
    void sig_unloadingStarted();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void on_close_pressed();
    void on_back_clicked();
    void on_btn_load_clicked();
    void preheatCompleted();
    void unloadFilamentCompleted();
    void abnormalTemperature();
    void closePage();
    void closeOperation();
    void showTemperatures(int current, int target);
    void unloadingStarted();

private:
    Ui_UnloadFilament* ui;
    SerialObject* m_serial;
    std::atomic<int> m_step;
    TickWorker m_worker;
    WorkerLink m_link;  // the worker's commands
    int m_currentTemp;
    std::atomic<bool> m_abnormal;
    bool m_closing;
    const bool m_paused;
};

#endif
