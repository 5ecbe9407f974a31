#ifndef SIM_BOARDSIM_H
#define SIM_BOARDSIM_H

// The motion-board simulator: a pseudo-terminal linked at <root>/dev/ttyS2
// that answers the board's serial dialect ("~" + command + CR LF in, one reply
// line out), a command buffer whose free slots show in the replies and on the
// buffer-free line (<root>/sys/class/gpio/gpio131/value), heaters, axes with
// end stops, the extruder, the probe servo and the light. It watches the
// reset line (gpio137) and records every received line. sim/PROTOCOL.md lists
// the replies.
//
// Tests and benchmarks use it in-process; board-sim runs it as a program.
// Every member function is thread-safe.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {

enum class Axis { X, Y, Z, E };

struct RecordEntry {
    enum class Kind {
        Command,    // a well-framed request; `command` holds its text
        Malformed,  // a line without the "~" prefix or without CR LF; not answered
        Event       // something the board saw besides the line ("reset pulse")
    };
    std::int64_t timeMs = 0;  // milliseconds since start()
    std::string raw;          // the bytes as received, line feed included (Event: the event text)
    std::string command;      // the text between "~" and CR LF (Command only)
    Kind kind = Kind::Command;
};

class BoardSim {
public:
    struct Options {
        int slotCount = 8;                 // command buffer capacity
        bool answerInstantly = true;   // false: a small, serial-like reply latency
        double speedFactor = 1.0;      // scales heating and motion (10 = ten times faster)
        bool recordFile = true;        // append to <root>/sim/record.log
        bool recordInMemory = true;    // keep record()/commands() (long benchmarks may not want to)
        // Paces both directions like a serial line carrying this many bytes a
        // second (11520 for 115200 baud 8N1); 0 does not pace.
        int lineBytesPerSecond = 0;
    };

    // root: the sandbox root; empty takes $SIM_ROOT.
    explicit BoardSim(std::string root = std::string());
    BoardSim(std::string root, Options options);
    ~BoardSim();  // stops
    BoardSim(const BoardSim&) = delete;
    BoardSim& operator=(const BoardSim&) = delete;

    // Opens the pseudo-terminal, links <root>/dev/ttyS2, creates the GPIO files
    // and starts the threads. False (see errorString()) when something fails.
    bool start();
    // Joins every thread and removes the link. Safe to call twice.
    void stop();
    bool isRunning() const;
    std::string errorString() const;

    const std::string& root() const;
    std::string devicePath() const;          // <root>/dev/ttyS2
    std::string ptyPath() const;             // the slave, e.g. /dev/pts/7 (empty before start)
    std::string gpioValuePath(int pin) const;  // <root>/sys/class/gpio/gpio<pin>/value
    std::string recordFilePath() const;      // <root>/sim/record.log

    // ---- Record of received lines ----
    std::vector<std::string> commands() const;  // texts of the framed requests, in order
    std::vector<RecordEntry> record() const;    // everything, in order
    std::size_t commandCount() const;
    // The texts from index `first` on (none when the record is shorter): a
    // watcher of a long record copies only what is new.
    std::vector<std::string> commandsFrom(std::size_t first) const;
    void clearRecord();  // the in-memory record (the file keeps growing)
    // Wait until a command (equal to text / matching pred) is found at an index
    // >= fromIndex of commands(). True when found in time.
    bool waitForCommand(const std::string& text, std::chrono::milliseconds timeout,
                        std::size_t fromIndex = 0) const;
    bool waitForCommand(const std::function<bool(const std::string&)>& pred,
                        std::chrono::milliseconds timeout, std::size_t fromIndex = 0) const;
    bool waitForCommandCount(std::size_t count, std::chrono::milliseconds timeout) const;

    // ---- Timing ----
    void setAnswerInstantly(bool on);
    bool answerInstantly() const;
    // Pace the line (bytes a second each way, 0 = unpaced); see Options.
    void setLineBytesPerSecond(int bytesPerSecond);
    int lineBytesPerSecond() const;
    void setSpeedFactor(double factor);  // heating and motion
    void setMotionSpeedFactor(double factor);
    void setMotionHold(bool on);  // the buffer makes no progress: never at rest until "M112"
    // The hold begins by itself when a command beginning with `prefix` is the
    // next to run, with the ones after it still queued (empty: never).
    void holdAt(const std::string& prefix);
    bool motionHeld() const;  // by "hold on" or once "hold-at" has begun
    void setHeatSpeedFactor(double factor);  // 0 holds both temperatures
    // Wait until the buffer is empty and nothing moves.
    bool waitUntilIdle(std::chrono::milliseconds timeout) const;

    // ---- Faults ----
    // Each applies to the replies written after the call; clearFaults() ends all.
    void setSilent(bool on);             // no reply at all; commands are recorded, not executed
    void dropReplies(int count);         // execute the next `count` commands, do not answer them
    void setReplyDelay(std::chrono::milliseconds delay);  // every reply that much later
    // The next `count` replies in `pieces` writes with `gap` between them.
    void splitReplies(int pieces, int count = 1,
                      std::chrono::milliseconds gap = std::chrono::milliseconds(20));
    // The next reply and `extraLine` (default: the reply once more) in one write.
    void doubleNextReply(const std::string& extraLine = std::string());
    void nulInNextReply(std::size_t position = 2);  // a NUL byte inserted at that index
    void longLineNextReply(std::size_t bytes = 512);  // replaced by bytes without a line end
    void lineFeedBeforeNextReply();      // a lone "\n" written just before the next reply
    void garbageNextReply(int count = 1);  // replaced by noise without digits
    void setSlotsStuckAtZero(bool on);   // replies and "M117" report 0 free; line stays high
    void setGpioStuckHigh(bool on);      // buffer-free line reads 1 whatever the buffer holds
    // Replies and "M117" report 0 free while the buffer-free line follows the
    // real buffer (low while it has room).
    void setSlotsReportedZero(bool on);
    // Replies become noise without a line end, written one byte every gap,
    // until cleared (gap 0); requests meanwhile wait unread.
    void setTrickle(std::chrono::milliseconds gap);
    void setTemperatureRunaway(bool on); // the nozzle heats on and on, whatever its target
    // A temperature report ("T:…", the "M105" reply) written unasked every
    // `period`, whatever else the board does (silent or dropping included);
    // 0 ends it.
    void setUnsolicitedReports(std::chrono::milliseconds period);
    // Reply with exactly `reply` to commands that begin with `prefix`. The reply
    // gets CR LF appended unless it already ends in a line feed (pass raw=true to
    // send it byte for byte). times < 0: until cleared. Scripts are tried in the
    // order they were given; the command is still executed.
    void scriptReply(const std::string& prefix, const std::string& reply, int times = 1,
                     bool raw = false);
    void clearScriptedReplies();
    void clearFaults();  // every fault above, scripts included
    // Write bytes to the line now, unasked.
    void injectBytes(const std::string& bytes);

    // One control line as board-sim's control FIFO takes it (see PROTOCOL.md).
    // False with a message for an unknown or malformed line.
    bool control(const std::string& line, std::string* message = nullptr);

    // ---- State ----
    double nozzleTemp() const;
    double bedTemp() const;
    double nozzleTarget() const;
    double bedTarget() const;
    void setNozzleTemp(double celsius);
    void setBedTemp(double celsius);
    void setNozzleTarget(double celsius);
    void setBedTarget(double celsius);
    void setAmbient(double celsius);

    // Logical position, as "M114" reports it (machine position + G92 offset).
    double position(Axis axis) const;
    // Sets the logical position like "G92" (the head does not move).
    void setPosition(Axis axis, double value);
    // Where the head physically is: 0 is the end stop; travel X 0..250, Y 0..240, Z 0..270.
    double machinePosition(Axis axis) const;
    void setMachinePosition(Axis axis, double value);  // the head is put there at once
    static double startPosition(Axis axis);             // where a fresh board's head is
    bool endstopHit(Axis axis) const;
    bool isMoving() const;        // a move, dwell or heat wait is under way or queued
    double feedRate() const;      // mm/min, the last F
    bool absolutePositioning() const;  // G90 / G91
    bool absoluteExtrusion() const;    // M82 / M83 (G90 / G91 set it too)

    int freeSlots() const;        // the true count, whatever a fault reports
    int slotCapacity() const;
    void setSlotCapacity(int slots);
    std::vector<std::string> bufferedCommands() const;  // queued, the executing one first
    int overfillCount() const;    // buffered commands that arrived with no slot free
    void resetOverfillCount();

    int servoAngle() const;       // last "M141 T" / "M142 T" angle
    void setServoAngle(int angle, bool deployed);
    bool probeDeployed() const;   // true after "M141", false after "M142"
    // Machine Z at which the deployed probe touches the bed at machine (x, y);
    // a downward Z move stops there. Default: 0 everywhere.
    void setProbeSurface(std::function<double(double x, double y)> surface);
    bool lightOn() const;
    void setLightOn(bool on);
    bool motorsOn() const;
    int fanSpeed() const;         // 0..255
    double stepsPerUnit(char axis) const;  // 'X', 'Y', 'Z', 'A', 'B' ("M92")
    void setFilamentPresent(bool present);  // "M113"
    bool filamentPresent() const;
    void setFirmwareVersion(const std::string& version);  // "M901"

    int resetPulseCount() const;  // 0-then-1 pulses seen on gpio137
    bool waitForResetPulse(std::chrono::milliseconds timeout, int count = 1) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace sim

#endif
