#ifndef EXECUTE_EXECUTERETURNHOME_H
#define EXECUTE_EXECUTERETURNHOME_H

#include <QElapsedTimer>
#include <QObject>

class SerialObject;

// A page that needs the axes homed implements this beside its widget base,
// registers with ExecuteReturnHome()->setObject(this) and is told on the GUI
// thread when the run has ended, or that it failed. Listeners are never
// destroyed through it.
class ReturnHomeListener
{
public:
    virtual void checkReturnHomeDone() = 0;
    // The run has given up: a move did not reach the board, or the axes did
    // not reach their switches within homingRunLimitMs. The board has been
    // sent "M112"; the page lets the user leave.
    virtual void returnHomeFailed() = 0;

protected:
    ~ReturnHomeListener() = default;
};

// Homes the axes in software, one after the other (X, Y, then Z unless left
// out): drive toward the end stop, poll "M119" every 100 ms, back off on the
// first contact, approach again slowly, and on the second contact go on with
// the next axis. Runs on the GUI thread from single-shot timers. A move the
// board did not take, or a run longer than any real homing, ends the run as
// failed.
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

    // What a page shows when a run failed.
    static QString failedText();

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
    // Sends a move; false (and the run failed) when the board did not take it.
    bool sendMove(const char* move);
    void failRun(const char* reason);

    ReturnHomeListener* m_listener;
    SerialObject* m_serialObject;
    bool m_xyOnly;
    bool m_xTriggered;
    bool m_yTriggered;
    bool m_zTriggered;
    // Counts runs: a failure report posted for an earlier run is dropped.
    unsigned m_run;
    bool m_failed;
    QElapsedTimer m_runTime;
};

// The one homing sequencer of the process, built on first use.
CExecuteReturnHome* ExecuteReturnHome();

#endif
