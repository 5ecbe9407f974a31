#ifndef UI_ZCALIBRATION_PAGE_H
#define UI_ZCALIBRATION_PAGE_H

#include "Execute/executereturnhome.h"
#include "Execute/workerlink.h"
#include "tools/tickworker.h"

#include <QObject>
#include <QString>
#include <QToolButton>
#include <QVector>
#include <QWidget>

#include <array>
#include <atomic>

class SerialObject;
class Ui_ZCalibration;

// Stores a finished Z calibration on the GUI thread: the nine heights, the
// mesh switch on and the Z offset 0, all in one configuration write. It
// outlives every page, so a store asked for just before the page closed is
// still made.
class ZCalibrationStore : public QObject
{
    Q_OBJECT

public:
    // The one store, built on first use (on the GUI thread).
    static ZCalibrationStore* instance();

signals:
    // The nine heights in point order.
    void sig_storeCalibration(QVector<float> heights);

private slots:
    void storeCalibration(QVector<float> heights);

private:
    ZCalibrationStore();
};

// The automatic nine-point Z calibration: offers to heat the bed, homes,
// deploys the probe and lets a worker probe the nine points in snake order,
// filing each height as a bed-mesh point; then switches the mesh on, sets
// the Z offset to 0, stows the probe and parks the head.
class ZCalibration : public QWidget, public ReturnHomeListener
{
    Q_OBJECT

public:
    explicit ZCalibration(QWidget* parent = nullptr);
    ~ZCalibration() override;

    void checkReturnHomeDone() override;
    void returnHomeFailed() override;

    // One pass of the run on the worker: 0 or more to go on, negative when
    // the run is over.
    int performAutoCalibrationProcess();
    // One sub-step of the point whose move command is given; the new point step.
    int onePointProcess(QString moveCommand);
    // True while the board is still moving.
    bool returnMotorMoveStatus();
    // Deploys the probe servo to `angle` (0..255).
    void steeringEngineMove(int angle);

    // Files the measured height of the probe position `position` (one of the
    // nine "G1 X.. Y.. F4000" moves) as the run's height of that point; the
    // run stores all nine once the last one is measured. Returns false for a
    // position that is not one of the nine. Worker thread.
    bool setAutoPoint(QString position, float height);

    // The open page; null when none is open.
    static ZCalibration* instZCalibration;

signals:
    // The marker of the point now probed; carried along, since the worker
    // moves on to the next point before the GUI thread may get to it.
    void sig_calibrationOnePoint(QToolButton* marker);
    void sig_showMessage(QString text);

public slots:
    void slot_checkTemp();
    void slot_tempTip();

private slots:
    void slot_updateOnePointUI(QToolButton* marker);
    void on_back_clicked();

private:
    void startHoming();

    int calibrationStep;
    int pointStep;
    std::atomic<QToolButton*> currentPointButton;
    Ui_ZCalibration* ui;
    SerialObject* m_serial;
    TickWorker m_worker;
    WorkerLink m_link;  // the worker's commands
    int steeringEngineAngle;
    int stowAngle;
    // The heights measured in this run (worker only).
    std::array<float, 9> m_heights;
    // The bed-mesh switch as the page found it; the run switches it off
    // and, unless a new calibration was stored, closing puts it back.
    bool m_meshSwitchBefore;
    bool m_meshSwitchedOff;
    std::atomic<bool> m_calibrationStored{false};
};

#endif
