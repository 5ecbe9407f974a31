#ifndef SERIAL_SERIALOBJECT_H
#define SERIAL_SERIALOBJECT_H

#include "serial/GcodeLine.h"

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class Serial;
class CalibrationAlgorithm;
struct Header;

// The live adjustments of a running print, copied by value.
struct PrintingAdjust {
    int printSpeed = 100;  // per cent of the job's feed rates
    int zOffset = 0;       // hundredths of a millimetre, signed
    int flow = 100;        // per cent; kept and handed back only
};

// The one connection of the process to the motion board. Every exchange is
// one framed command and one reply line under the transaction lock; commands
// that enter the board's buffer are paced by its free-slot count and the
// buffer-free GPIO line.
class SerialObject : public QObject
{
    Q_OBJECT

public:
    ~SerialObject() override;

    // The one instance, with its port opened on first use; null while the
    // port cannot be opened. Once a port exists both arguments are ignored.
    static SerialObject* getInstance(const QString& device, int pin);

    Serial* serialOpen(const QString& device);
    void serialClose();
    // Opens the port again after serialClose (nothing when it is open).
    void serialReopen();
    std::string serialSendBase(std::string command);
    int statusCheck();
    int parseResult(std::string reply, int& count);
    int gpioBufCheckInit(int pin);

    // Descriptor of the buffer-free line's value file; -1 until set up.
    static int m_gpioBufCheckFd;
    // Device path that getInstance last tried to open ("" until then).
    static QString dev;

public slots:
    // Immediate exchange: one command, one reply.
    QString serialCheckCode(QString code);
    // Flow-controlled exchange: waits for a free slot in the board's buffer.
    QString serialSendCode(QString code);
    // Start-up wake-up: "M103" three times, no replies read.
    void serialSendTest();

    // ---- board command helpers ----
    // "M105": keeps the reply, parses nozzle and bed temperature; returns the reply.
    QString hostHeartCheckTemperature();
    void Heating(int temp);
    void HeatingPlatform(int temp);
    // Bed first, then nozzle.
    void HeatingTolvane(int temp0, int platform);
    void stopTolvaneHeating();
    void stopAndRemoveBuff();
    void stopHeating();
    // Park sequence: stop, lift, servo up, home Z and X/Y, motors off.
    void slo_returnHome();
    void serialSendStopEverything();
    void stopSendCmd();

public:
    // True while the board reports a motion under way ("M122" and "M121").
    bool isMoving();
    void setSteerUpNum(const QString& angle);
    void setsteerDownNum(const QString& angle);
    void setPrintTemperature(int temp);
    QString getDevPath();

    // False from an exchange that heard nothing at all from the board until
    // the board is heard again and the stop and heaters-off commands kept
    // meanwhile have reached it. Meanwhile the GUI thread's exchanges fail at
    // once; other threads keep the link's own bounds.
    bool boardAnswering() const { return !m_boardSilent.load(); }

    // While one lives on a thread, that thread's exchanges are bounded as the
    // GUI thread's are: for a page's worker whose ticks the page waits for.
    class ScreenWait
    {
    public:
        ScreenWait();
        ~ScreenWait();
        ScreenWait(const ScreenWait&) = delete;
        ScreenWait& operator=(const ScreenWait&) = delete;

    private:
        bool m_previous;
    };

    // While one lives on a thread, that thread keeps the link's own bounds
    // even on the GUI thread and tries the line even while the board is
    // counted silent: for start-up, before any page is up, whose steps rest
    // on each exchange's full answer.
    class OwnBounds
    {
    public:
        OwnBounds();
        ~OwnBounds();
        OwnBounds(const OwnBounds&) = delete;
        OwnBounds& operator=(const OwnBounds&) = delete;

    private:
        bool m_previous;
    };

    int currentNozzleTemp() const { return m_currentNozzleTemp.load(); }
    int currentBedTemp() const { return m_currentBedTemp.load(); }
    double printNeedTemp();
    QString platformTemp();

public slots:

    // ---- print streamer and print control ----
    // Streams one job file to the end (print thread); always 0.
    int serialPrint(QString fileName);
    void slo_printingPreHeating();
    void slo_setXYZAFromPause();

    void slo_printingPause();
    void slo_printingContinue();
    void slo_printingQuit();
    void slo_printCtlInit();
    // Clears the pause, quit and emergency stop a job ended with. The page
    // calls it as it hands a new job to the sender thread, before the thread
    // starts: a request given from then on is acted on, never wiped.
    void clearJobRequests();
    // A quit that also stops the board: after the job line in flight the
    // streamer sends "M112" and switches the heaters off, and no job line
    // follows.
    void slo_printingEmergencyStop();
    void setReturnHome();
    bool isPrintingPause() const;
    void printingAdjustNozzleTemp(int temp);
    void printingAdjustPlatformTemp(int temp);

public:
    // 1 when the file was read to its end, 0 when quit or unreadable.
    int printFile(const std::string& path);
    int seekNumOfRowsOfFile(std::ifstream& file, Header* header);
    int getPrintFileTotalLine(QString path);
    QString pickXYZEF_fromCode(QString line, QString key);

    // What the line pipeline decided for one job line.
    enum class LineVerdict {
        Dropped,     // comment or filtered command: nothing more for this line
        PauseWait,   // an "M25" line: wait for the page's pause or quit
        NozzleTemp,  // answered by the streamer's own nozzle command (m_gcodeSend)
        NotSent,     // empty or too long: not sent; requests are checked
        NoCommand,   // no G or M word ("T0"): not sent, counts as an empty reply
        Send         // m_gcodeSend goes to the board
    };
    // Filters and rewrites one job line into m_gcodeSend (no exchange).
    // mesh: the job's bed mesh, null when compensation is off.
    LineVerdict preparePrintLine(const QString& line, CalibrationAlgorithm* mesh);
    const QString& preparedLine() const { return m_gcodeSend; }
    // Forgets what an earlier job left: restore commands, tracked position,
    // feed rate and nozzle target text.
    void resetJobTracking();

    void slo_setGetIntoPause();
    void slo_resetGetIntoPause();
    bool isPrinterPrinting() const;
    bool isAtPrinting() const;
    bool isThePrintingQuit() const;
    bool isThePrintingPause() const;
    float printingPersent() const;
    void setInitPrintingPersent();
    void setPoweroffResumePrint(int line);
    void setPoweroffCancelPrint();
    void getPrintingAdjust(PrintingAdjust& out);
    void setPrintingAdjust(PrintingAdjust value);

signals:
    void sendPrintPersent(float persent);
    void printOver();
    void printPause();
    void printResume();
    void printStart();
    void printQuit();
    void readM25();
    void sig_returnHome();

public slots:

private:
    SerialObject();

    std::atomic<Serial*> m_serial;
    int bufsizeFlag;
    // Standard mutexes rather than QMutex: the thread checker can follow them
    // through contention.
    std::mutex m_transactionMutex;
    std::mutex m_gpio_mutex;
    using Clock = std::chrono::steady_clock;
    enum class FlowLock { Taken, TimedOut, BoardSilent };
    // Takes m_gpio_mutex within the flow-control wait. The GUI thread gives
    // up as soon as the board is found silent.
    FlowLock lockFlowControl(bool gui);
    // One exchange (two attempts) given up at `until`, or as soon as
    // `giveUp` holds while the board has sent nothing; `heardNothing` is set
    // when the board sent not a single byte.
    std::string sendBase(const std::string& command, Clock::time_point until, bool* heardNothing,
                         const std::function<bool()>& giveUp = {});
    // The GUI thread, or a thread inside a ScreenWait.
    static bool onGuiThread();
    // Marks the calling thread as the print thread while it streams a job.
    class PrintThread
    {
    public:
        PrintThread();
        ~PrintThread();
        PrintThread(const PrintThread&) = delete;
        PrintThread& operator=(const PrintThread&) = delete;
    };
    // While one lives, the print thread sends the job's own commands (its
    // lines and the pause sequence): a quit lets go of their slot wait, as a
    // stalled axis frees no slot. The stop and heaters-off of a quit wait.
    class JobSend
    {
    public:
        JobSend();
        ~JobSend();
        JobSend(const JobSend&) = delete;
        JobSend& operator=(const JobSend&) = delete;

    private:
        bool m_previous;
    };
    // The print thread of a job being quit. While the board is silent its
    // exchanges fail at once, as the screen's do (the stop and heaters-off
    // commands are kept for the board's return), and the one on the line is
    // let go: the job ends on the screen without waiting for the board.
    bool leavingJob() const;
    // The exchange holding the line has waited longer than the GUI may.
    bool lineHeldTooLong() const;
    // While the board is silent: keeps a stop or heaters-off command for the
    // board's return and reports true (the caller fails at once).
    bool failWhileSilent(const QString& command);
    // An exchange heard nothing: the link counts the board as silent.
    void markSilent(const QString& command);
    void keepLocked(const QString& command);
    // Link thread, running once the board was first found silent: asks the
    // board until it answers, then delivers the kept commands in order.
    void proberLoop();
    void probeAndDeliver();

    std::atomic<bool> m_boardSilent{false};
    // Monotonic milliseconds at which the exchange on the line began waiting
    // for its reply; 0 while none waits.
    std::atomic<long long> m_waitingSinceMs{0};
    // Screen exchanges waiting for the line. The other threads let them go
    // first: a sender that takes the line again the moment it lets go of it
    // would keep the screen waiting exchange after exchange.
    std::atomic<int> m_screenWaiting{0};
    std::mutex m_keptMutex;  // guards m_kept and the changes of m_boardSilent
    QStringList m_kept;
    std::mutex m_proberMutex;
    std::condition_variable m_proberCv;
    bool m_proberStop = false;
    std::thread m_prober;

    // ---- fields of the command helpers ----
    static int initialZOffset();
    // Shared with the print thread: the texts and targets are guarded by
    // m_adjustMutex (with the streamer's fields below), the temperatures are
    // atomic.
    QString m_heartCheckReply;
    QString m_platformTemp;
    std::atomic<int> m_currentNozzleTemp{0};
    std::atomic<int> m_currentBedTemp{0};
    double c_printNeedTemp = 220.0;
    QString m_steerUpNum;
    QString m_steerDownNum;
    std::atomic<bool> m_stopSendCmd{false};

    // ---- fields of the print streamer and print control ----
    // Sends a command until the link takes it (a refusal means it was never
    // written); pauseBetween runs a requested pause between attempts. False
    // when the job is quit first.
    bool sendUntilTaken(const QString& command, bool pauseBetween, QString* reply = nullptr);
    // Sends a job line until the link takes it and remembers it as the line
    // a pause restores.
    QString sendJobLine(const QString& line);
    // " F" and the feed rate for a restore move; empty while none is known.
    QString restoreFeed(double feed) const;
    void runPauseSequence();
    // One line of the power-loss fast-forward; true at the resume point.
    bool fastForwardLine(const QString& line, int lineNumber, int& zLines, CalibrationAlgorithm* mesh,
                         int zOffset);
    // At the resume point: heats to the skipped part's targets, then brings
    // the head, the extruder, the feed and the modes back to the job's.
    void restoreAtResumePoint(int zLines, CalibrationAlgorithm* mesh, int zOffset);
    void sendQueuedAdjustments();
    // A "G92 Z" of the job: the kept height becomes its value, and the board
    // is told the height the head stands at on that scale.
    void declareHeight(QString& line, int zOffset, CalibrationAlgorithm* mesh);
    // Takes the E word of a G line into m_printingE, in the job's extrusion mode.
    void followExtruder(const QString& line);
    // Sends a temperature change now, or queues it for the streamer while a
    // job is being sent.
    void sendOrQueueAdjustment(const QString& cmd, std::atomic<bool>& pending);
    bool reheatReady();

    PrintingAdjust m_printingAdjust{100, initialZOffset(), 100};
    QString m_gcodeSend;
    QString m_fileLine;
    std::atomic<bool> m_printerPrinting{false};
    std::atomic<bool> m_atPrinting{false};
    std::atomic<bool> m_getIntoPause{false};
    std::atomic<bool> m_printingPause{false};
    std::atomic<bool> m_printingQuit{false};
    std::atomic<bool> m_printSending{false};
    std::atomic<bool> m_returnHome{false};
    std::atomic<bool> m_nozzleTempAdjusted{false};
    std::atomic<float> m_printingPersent{0.0f};
    double m_printingF = 300.0;
    double m_printingE = 0.0;
    double m_printingZaxis = 0.0;
    // A G0/G1 line of this job has given a Z (the offset word needs one).
    bool m_printingZGiven = false;
    // A line of this job has given a feed rate above 0.
    bool m_printingFGiven = false;
    // Highest layer height met by the power-loss fast-forward.
    double m_fastForwardTopZ = -1e30;
    // The last nozzle and bed targets of the skipped part; -1 while none.
    int m_fastForwardNozzle = -1;
    int m_fastForwardBed = -1;
    // Where the lines skipped by the power-loss fast-forward leave the head.
    gcodeline::HeadPosition m_fastForwardHead;
    // The last job line the board took, with the extruder position and feed
    // rate after it: what a pause restores.
    QString m_ackLine;
    // Where the lines the board took leave the head.
    gcodeline::HeadPosition m_ackHead;
    double m_ackE = 0.0;
    double m_ackF = 300.0;
    // The streamer is in its pause sequence (paused or reheating).
    std::atomic<bool> m_inPauseSequence{false};
    // The positioning modes the job's lines put the board in, as prepared
    // and as of the last line the board took.
    gcodeline::Modes m_jobModes;
    gcodeline::Modes m_ackModes;
    // What a pause gives back after the head is restored: the job's modes
    // and the prime of the retracted filament.
    QStringList m_restoreModes;
    QString m_primeE;
    // The board's own commands the job's lines held, logged once per job.
    QSet<QString> m_boardOwnSkipped;
    // The job's feed rate, given back after the prime.
    QString m_primeFeed;
    std::atomic<bool> m_emergencyStop{false};
    QString m_printingTemp = QStringLiteral("0");
    // The streamer's own answer to the job's nozzle line.
    QString m_nozzleLineCmd;
    QString m_adjustNozzleCmd;
    QString m_adjustPlatformCmd;
    std::atomic<bool> m_adjustNozzlePending{false};
    std::atomic<bool> m_adjustPlatformPending{false};
    std::atomic<bool> m_poweroffResume{false};
    QString m_setX;
    QString m_setY;
    QString m_setZ;
    QString m_setE;
    std::atomic<int> m_resumeSaveLine{0};
    // Guards m_printingAdjust, the queued commands and the temperature
    // targets and texts; never held across an exchange.
    std::mutex m_adjustMutex;
};

#endif
