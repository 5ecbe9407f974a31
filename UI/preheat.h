#ifndef UI_PREHEAT_PAGE_H
#define UI_PREHEAT_PAGE_H

#include <QDialog>

class HoldStepper;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;
class SerialObject;
class Ui_Preheat;

// The preheat dialog: nozzle and bed each get a set-point, a Start button
// that turns into Cancel while the heater is on, the current temperature
// against the target while heating, and a switch-off ten minutes after Start.
class Preheat : public QDialog
{
    Q_OBJECT

public:
    Preheat(int extruderTemp, int platformTemp, QWidget* parent = nullptr);
    ~Preheat() override;

    // The open dialog; null when none is open.
    static Preheat* instPreheat;
    // The set-points shown, stepped and sent.
    static int extruderSetTemp;
    static int platformSetTemp;

private slots:
    void on_back_clicked();
    void on_nozzleStart_clicked();
    void on_plateStart_clicked();
    void slot_timerOutExtruder();
    void slot_timerOutPlatform();
    void showExtruderOrPlatformTemp();

private:
    // The widgets and timer of one heater.
    struct Panel {
        bool nozzle;
        QToolButton* start;
        QToolButton* minus;
        QToolButton* plus;
        QLabel* value;
        QLabel* current;
        QLabel* target;
        QProgressBar* bar;
        HoldStepper* stepper;
        QTimer* offTimer;
        // Refreshes in a row at which the board reported this heater's
        // target 0 while the panel runs.
        int targetLostTicks = 0;
    };

    Panel makePanel(bool nozzle, int setTemp);
    void startClicked(Panel& panel, const char* slotName);
    // Heating: sends the set-point and arms the switch-off; idle: disarms it.
    // The view follows.
    void heat(Panel& panel, bool on);
    // Shows the panel heating (the current temperature, target and bar) or idle
    // (the set-point and its buttons).
    void showState(Panel& panel, bool heating);
    void autoOff(Panel& panel, const char* slotName);
    void sendTarget(const Panel& panel, int temp);
    int currentTemp(const Panel& panel) const;
    // A running panel whose target the board does not have (the board was
    // silent when Start sent it, or started afresh) sends it again.
    void resendLostTarget(Panel& panel);

    Ui_Preheat* ui;
    SerialObject* serialObject;
    Panel m_extruder;
    Panel m_platform;
};

#endif
