#ifndef UI_BUILDPRINT_PAGE_H
#define UI_BUILDPRINT_PAGE_H

#include "Execute/executereturnhome.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include <pthread.h>

#include <mutex>
#include <optional>

class QTimer;
class SerialObject;
class Ui_BuildPrint;
struct PrintingAdjust;

// The print page of one job file. It checks the file before anything is sent
// to the board; an accepted file is heated, homed, moved to its start and then
// streamed by a detached sender thread. `isResume` continues a print
// interrupted by a power loss from the line handed to the link beforehand.
class BuildPrint : public QDialog, public ReturnHomeListener
{
    Q_OBJECT

public:
    // Stores itself in instBuildPrint while it is being built; a refused file
    // empties the pointer again and the page closes without being shown.
    BuildPrint(QString filePath, bool isResume, QWidget* parent = nullptr);
    ~BuildPrint() override;

    // Opens the print page for a job unless one is open. True when the page
    // accepted its file and is shown; after a refusal instBuildPrint is empty.
    static bool openPage(const QString& filePath, bool isResume);

    void checkReturnHomeDone() override;
    void returnHomeFailed() override;

    // The job file passed the check.
    bool fileAccepted() const { return m_fileAccepted; }
    const QString& printFilePath() const { return m_filePath; }
    bool isResumePrint() const { return m_isResume; }

    int getPrintState() const { return printState; }
    // A pause has come to rest: the head is parked and motion has ended.
    bool pauseAtRest() const { return printState == 2 && m_pauseAtRest; }
    // The targets a resume heats to: those saved when the pause began once
    // the job streams, the job's own before. Changing them heats nothing.
    void resumeTargets(int& nozzle, int& bed);
    void setResumeTargets(int nozzle, int bed);
    int getPrintBuildTime();
    bool getPrinterFileSendStatus();
    void setPrinterFileSendStatus(bool status);
    // Shows an adjustment the user confirmed: Z offset and speed.
    void updateSetParam(PrintingAdjust& adjust);
    // Runs the job-file check on m_filePath and copies its results.
    bool getPrintFileParam();

#ifdef SIMULATED_DEVICE
    // Simulated device only: the next sender thread cannot be created.
    static void failNextThreadCreationForTest();
    // Simulated device only: the next sender thread waits before its first
    // line until released; the wait reports once it is held there.
    static void holdNextSenderThreadForTest();
    static bool waitForHeldSenderThreadForTest(int timeoutMs);
    static void releaseSenderThreadForTest();
#endif

    // The open print page; null when none is open.
    static BuildPrint* instBuildPrint;

signals:
    void signalPrintPauseToHome();

public slots:
    void printPause();

private slots:
    void on_play_pause_pressed();
    void on_stop_clicked();
    void on_buildSetting_pressed();
    void checkMove();
    void checkPrintOverMove();
    void checkSpecifiedLocationMove();
    void doorOpenProcess();
    void printContinue();
    void printFileHasSendProcess();
    void printFileNoSendProcess(int nozzleTemp);
    void printPlayPauseDo();
    void printStop();
    void showExtruderTemp();
    void showPrintProgress(float f);
    void slot_printAbort();
    void slot_printOver();
    void slot_printPause();
    void slot_printResume();
    void slot_printQuit();
    void printAdjustReset();
    void stopNotAtRest();

private:
    void initData();
    void initView();
    void showMessage(const QString& title, const QString& text);
    // Stops a job that never streamed: motion flushed, heaters off, the
    // adjustment and the power-loss record reset, the page closed.
    void abortBeforeStreaming();
    void setStatusPair(int status, int mode);
    // The status overlay over the screen; with abortFree it leaves Abort
    // uncovered, in reach.
    void showStatusOverlay(const QString& text, bool abortFree = false);
    void hideStatusOverlay();
    // The overlay's text while a pause is under way.
    QString pausingText() const;
    void setButtonsEnabled(bool enabled);
    // "play_pause" as Resume (paused) or Pause.
    void showPlayPause(bool paused);
    // The head's height from "M114", asked again when a reply holds none.
    std::optional<double> askZ();
    // "G1 Z<z+10> F300"; nothing when the height is unknown.
    void liftBy10(const std::optional<double>& z);
    // The 1-second loop's filament run-out step.
    void runOutStep();
    // The 1-second loop's step while a pause runs: a pause held up by a
    // board that does not answer, or that has not come to rest within
    // printPagePauseAbortMs, leaves Abort in reach.
    void pauseWaitStep();
    // The 1-second loop's step while the page waits for the heaters before
    // streaming: a board that reports a target of 0 for a while (it lost the
    // page's heat-up) gets the job's targets again.
    void heatWaitStep(int nozzleTarget, int bedTarget);
    // The 1-second loop's step after a homing run lost a move to a silent
    // board: homes again once the board answers.
    void rehomeStep();
    // A stop or the end of the job: the moves that follow are waited for at
    // most printPageStopRestLimitMs (stopNotAtRest()).
    void boundStopWait();
    // The 1-second loop's last step at a nozzle reading over the limit.
    void overTemperatureStop(int nozzle);
    bool startSenderThread();

    SerialObject* m_serial;
    Ui_BuildPrint* ui;
    QString m_filePath;
    bool m_isResume;
    int printState;
    pthread_t m_sendThread;
    std::mutex m_timeLock;
    std::mutex m_sendLock;
    float m_progress;
    bool m_startPositionReached;
    bool m_printerFileSendStatus;
    bool m_isGxFile;
    bool m_fileValid;
    int buildTime;
    int m_buildFileNozzleTemp;
    int m_buildFilePlatformTemp;
    int materialUsed;
    int m_minuteCounter;
    int timeUsed;
    int m_pauseNozzleTemp;
    int m_pausePlatformTemp;
    int m_buildVolumeX;
    int m_buildVolumeY;
    int m_buildVolumeZ;
    float m_zDeviation;
    // Header values shown by the preview; kept with the job.
    int m_layerHeight;
    int m_speed;
    bool m_fileAccepted;
    QTimer* m_loopTimer;
    // The run-out step's wait before it pauses is under way.
    bool m_runOutPending;
    // A homing run started by the page is under way.
    bool m_homing;
    // The pause has parked the head and motion has ended.
    bool m_pauseAtRest = false;
    // A resume waits for the streamer to reheat.
    bool m_reheating = false;
    // A pause waits for a board that does not answer or a move that does not
    // end; Abort is in reach.
    bool m_pauseWaitsForBoard = false;
    // Since the pause was asked for.
    QElapsedTimer m_pauseSince;
    // Ticks in a row at which the board reported a target of 0 while the
    // page waits for the job's temperatures.
    int m_targetLostTicks = 0;
    // A homing run failed on a silent board; the loop homes again.
    bool m_rehomeWhenAnswering = false;
    // The moves of a stop or of the end of the job have come to rest.
    bool m_stopAtRest = false;
    // The bound of the wait for them runs.
    bool m_stopWaitBounded = false;
};

// The sender thread's body. Its argument is the job it owns (path and link,
// never the page): it streams the file and ends when the link returns.
void* startPrintPthread(void* job);

#endif
