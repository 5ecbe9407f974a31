#ifndef EXECUTE_EXECUTERETURNHOME_H
#define EXECUTE_EXECUTERETURNHOME_H

#include <QObject>

class SerialObject;

// A page that needs the axes homed implements this beside its widget base,
// registers with ExecuteReturnHome()->setObject(this) and is told on the GUI
// thread when the run has ended. Listeners are never destroyed through it.
class ReturnHomeListener
{
public:
    virtual void checkReturnHomeDone() = 0;

protected:
    ~ReturnHomeListener() = default;
};

// Homes the axes in software, one after the other (X, Y, then Z unless left
// out): drive toward the end stop, poll "M119" every 100 ms, back off on the
// first contact, approach again slowly, and on the second contact go on with
// the next axis. Runs on the GUI thread from single-shot timers.
class CExecuteReturnHome : public QObject
{
    Q_OBJECT

public:
    CExecuteReturnHome();
    ~CExecuteReturnHome() override;

    // The page to call back; null cancels a run in progress at its next poll.
    void setObject(ReturnHomeListener* listener);
    // Starts a run: X and Y only when xyOnly is true, else X, Y and Z.
    // Returns after the first X poll; the run goes on from the event loop.
    void returnHome(bool xyOnly);

public slots:
    void xReturnHome();
    void yReturnHome();
    void zReturnHome();
    void checkXTrigger();
    void checkYTrigger();
    void checkZTrigger();

private:
    enum Axis { AxisX, AxisY, AxisZ };

    void startPhase(Axis axis);
    void poll(Axis axis);
    bool& triggeredFlag(Axis axis);
    void finishRun(const char* logText);

    ReturnHomeListener* m_listener;
    SerialObject* m_serialObject;
    bool m_xyOnly;
    bool m_xTriggered;
    bool m_yTriggered;
    bool m_zTriggered;
};

// The one homing sequencer of the process, built on first use.
CExecuteReturnHome* ExecuteReturnHome();

#endif
