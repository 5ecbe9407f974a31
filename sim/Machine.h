#ifndef SIM_MACHINE_H
#define SIM_MACHINE_H

// The board's model without threads or I/O: the command buffer, the heaters,
// the axes and the small switches. Time is given by the caller in seconds on
// one steady scale; advance() runs the buffer up to that time. Not
// thread-safe: BoardSim holds its lock around every call.

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sim {
namespace detail {

constexpr int kAxes = 4;  // X, Y, Z, extruder (the board's "A"; G-code's "E")
constexpr int kX = 0, kY = 1, kZ = 2, kE = 3;

// One word of a command: a capital letter and the text behind it.
struct Word {
    char letter = 0;
    std::string text;    // value text, possibly empty ("G162 X Y- F2000")
    bool hasValue = false;
    double value = 0.0;
};

struct ParsedCommand {
    char letter = 0;     // 'G' or 'M' (0 when the text holds no command word)
    int number = -1;
    std::vector<Word> words;  // the parameters after the command word
    const Word* find(char letter) const;
};

// Parses "G1 X5 F3000", tolerating a leading "N<line>", stray tildes,
// a "*checksum" and a "; comment".
ParsedCommand parseCommand(const std::string& text);

// A bed whose probe touch heights are `heights` at the nine calibration
// points (X 54/160/245, Y 235/140/40, visited back row first in snake order),
// interpolated bilinearly between them and held flat beyond them.
std::function<double(double, double)> gridSurface(const std::array<double, 9>& heights);

class Machine {
public:
    struct Reply {
        bool answer = true;
        std::string text;
    };

    explicit Machine(int slots = 8);

    // One framed command arriving at `now`: queued, executed at once or
    // answered as a query. The reply is the board's natural reply.
    Reply handle(const std::string& command, double now);
    // Runs heaters and buffer up to `now`.
    void advance(double now);
    // When advance() next has something discrete to do (a command ending).
    double nextWake(double now) const;
    // The reset line was pulsed: like power-on, except temperatures and where the head is.
    void resetBoard(double now);
    // "M112": stop at once, empty the buffer.
    void stop(double now);
    // A new motion speed factor; the move under way keeps the part it has done.
    void setMotionSpeed(double factor, double now);
    // Held: the command buffer makes no progress (a stalled axis), so the
    // board never reports rest until "M112" empties it or the hold ends;
    // the action under way then goes on from where it stood.
    void setMotionHold(bool on, double now);

    int freeSlots() const;
    int reportedFreeSlots() const { return (slotsStuckAtZero || slotsReportedZero) ? 0 : freeSlots(); }
    bool bufferFullLevel() const { return slotsStuckAtZero || freeSlots() == 0; }
    bool motionPending() const;  // a move queued or under way
    bool bufferBusy() const { return !queue.empty(); }
    std::vector<std::string> bufferedCommands() const;
    // The switch of an axis at its min end. For Z a deployed probe resting on
    // the bed counts as well: it stopped the descent above the switch.
    bool endstop(int axis) const;
    double logical(int axis) const { return machinePos[axis] + offset[axis]; }
    // Machine position of an axis once every command received so far has run.
    double plannedPosition(int axis) const { return planMachine[axis]; }
    void setLogical(int axis, double value);
    void setMachine(int axis, double value);

    // Settings and faults.
    int capacity = 8;
    double motionSpeed = 1.0;
    bool motionHeld = false;
    // The hold begins by itself once a command beginning with this text is
    // the next to run (empty: never).
    std::string holdAt;
    double motionHeldSince = 0.0;
    double heatSpeed = 1.0;
    double ambient = 25.0;
    bool runaway = false;
    bool slotsStuckAtZero = false;
    bool slotsReportedZero = false;  // replies say 0 free; the line follows the real buffer
    bool filamentPresent = true;
    std::string firmwareVersion = "2.1.0";
    std::function<double(double, double)> probeSurface;
    std::array<double, 3> travel{{250.0, 240.0, 270.0}};
    // Moves stop at the ends of the travel; off, a model machine goes
    // wherever a job sends it.
    bool limitTravel = true;

    // State.
    double nozzle = 25.0, bed = 25.0;
    double nozzleTarget = 0.0, bedTarget = 0.0;
    static constexpr std::array<double, kAxes> kStartPosition{{120.0, 110.0, 60.0, 0.0}};  // a fresh board's head
    std::array<double, kAxes> machinePos = kStartPosition;
    std::array<double, kAxes> offset{{-120.0, -110.0, -60.0, 0.0}};  // logical = machine + offset
    int servoAngle = 0;
    bool probeDeployed = false;
    bool light = false;
    bool motors = false;
    int fan = 0;
    std::map<char, double> stepsPerUnit{{'X', 80}, {'Y', 80}, {'Z', 400}, {'A', 93}, {'B', 93}};
    int overfills = 0;

    // Modal state as the commands arrive (moves are planned on arrival).
    bool absXYZ = true;
    bool absE = true;
    double feed = 1500.0;  // mm/min

private:
    struct Action {
        enum class Kind { Move, Offset, Dwell, WaitNozzle, WaitBed, Set } kind = Kind::Set;
        std::string text;
        std::array<double, kAxes> to{};
        std::array<bool, kAxes> has{};
        std::array<double, kAxes> newOffset{};
        std::array<bool, kAxes> setsOffset{};
        double feed = 0.0;
        double seconds = 0.0;
        std::function<void(Machine&)> effect;  // Set, and the targets of the waits
        // Under way:
        bool started = false;
        double start = 0.0;
        double duration = 0.0;
        std::array<double, kAxes> from{};
        std::array<double, kAxes> end{};
    };

    void enqueue(Action action);
    void planMove(const ParsedCommand& cmd, const std::string& text);
    void planHome(const ParsedCommand& cmd, const std::string& text);
    void planEndMove(const ParsedCommand& cmd, const std::string& text, bool toMax);
    void startAction(Action& a, double t);
    void finishAction(Action& a);
    void heat(double until);
    void syncPlan();

    std::deque<Action> queue;
    std::array<double, kAxes> planMachine{};
    std::array<double, kAxes> planOffset{};
    double heatTime = 0.0;
};

}  // namespace detail

// One command of a replay and the board's state once it has run.
struct ReplayStep {
    // A G0 to G3 with an X, Y, Z or E word.
    bool move = false;
    // Machine positions of X, Y, Z and the extruder, millimetres, before and
    // after the command.
    std::array<double, detail::kAxes> from{};
    std::array<double, detail::kAxes> to{};
    // The board's feed rate after the command, mm/min: the one a move runs at.
    double feed = 0.0;
    bool relativeMoves = false;
    bool relativeExtrusion = false;
    double nozzleTarget = 0.0;
    double bedTarget = 0.0;
};

// Runs recorded command texts in order on a fresh board whose head stands at
// machine 0 on every axis, without travel limits (a model of the machine:
// the axes go wherever the commands send them), each to its end; the state
// after each of them.
std::vector<ReplayStep> replayMachine(const std::vector<std::string>& commands);

// The filament the extruder has pushed (net of retracts, millimetres) after
// each of the commands, run in order on a fresh board: the extruder follows
// G90/G91, M82/M83 and G92 as the simulator does. Queries and other commands
// leave it as it is.
std::vector<double> replayExtruder(const std::vector<std::string>& commands);

}  // namespace sim

#endif
