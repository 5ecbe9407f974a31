#ifndef UI_STEERINGENGINEDEBUG_PAGE_H
#define UI_STEERINGENGINEDEBUG_PAGE_H

#include "Execute/executereturnhome.h"

#include <QWidget>

class HoldStepper;
class SerialObject;
class Ui_SteeringEngineDebug;

// The bed probe's servo page: the downward ("M141 T") and upward ("M142 T")
// angles, 0 to 255, each set with minus and plus and sent and saved with its
// Start button. Opening lowers the probe, homes and parks the head at X 115,
// Z 20 with the probe down; closing raises the probe to the upward angle.
class SteeringEngineDebug : public QWidget, public ReturnHomeListener
{
    Q_OBJECT

public:
    explicit SteeringEngineDebug(QWidget* parent = nullptr);
    ~SteeringEngineDebug() override;

    void checkReturnHomeDone() override;
    void returnHomeFailed() override;

    // Sends "M141 T<angle>" with the angle limited to 0..255.
    void steeringEngineMove(int angle);
    // The downward angle shown becomes the one last sent (dark label).
    void angleValueReset();

    // The open page; null when none is open.
    static SteeringEngineDebug* instSteeringEngineDebug;
    // The downward angle being edited.
    static int angle;

private slots:
    void on_back_clicked();
    void on_back_pressed();
    void on_back_released();
    void on_angleChange_clicked();
    void on_angleChange_2_clicked();

private:
    void saveAngles();

    Ui_SteeringEngineDebug* ui;
    // The minus/plus rows: the downward angle against the angle last sent,
    // and the upward angle.
    HoldStepper* m_downward;
    HoldStepper* m_upward;
    // The upward angle being edited; a hand-edited value outside 0..255
    // stays as it is until it is stepped or saved.
    int upAngle;
    // The downward angle last sent to the servo from this page.
    int sentAngle;
    SerialObject* serialObject;
};

#endif
