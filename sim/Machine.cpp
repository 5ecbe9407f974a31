/*
 * Works out the printer's state for a time in seconds that the caller passes in; no clock is read
 * here. handle() first brings the machine up to that time, then either answers at once or turns
 * the request into an Action in the queue. advance() starts and finishes those actions in order
 * and heats along the way. Two sets of positions run side by side: machinePos and offset tell
 * where the head is, planMachine and planOffset where it will be once the queue has run. The
 * replay functions drive the same model.
 */
#include "sim/Machine.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sim {
namespace detail {

namespace {

// Heating and cooling rates in degrees Celsius per second at speed factor 1.
constexpr double kNozzleHeatRate = 4.0;
constexpr double kNozzleCoolRate = 2.0;
constexpr double kBedHeatRate = 1.0;
constexpr double kBedCoolRate = 0.5;
constexpr double kRunawayRate = 6.0;
constexpr double kRunawayLimit = 500.0;
// In mm per minute like an F word; planHome() uses it whatever F the command carries.
constexpr double kHomingFeed = 1500.0;

// E and A name the same extruder axis. -1 marks a letter that is no axis, such as F or S, and must
// be ruled out before the result is used as an index.
int axisOf(char letter)
{
    switch (letter) {
    case 'X': return kX;
    case 'Y': return kY;
    case 'Z': return kZ;
    case 'E':
    case 'A': return kE;
    default: return -1;
    }
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char buf[256];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, which can exceed the buffer, so
    // it is capped at 255 characters; a negative result gives an empty string.
    return std::string(buf, n < 0 ? 0 : std::min<std::size_t>(n, sizeof buf - 1));
}

long whole(double v) { return std::lround(v); }

// Moves `value` toward `goal` by at most `step`.
double approach(double value, double goal, double step)
{
    // min and max keep a large step from passing the goal, so a long gap between two calls ends
    // exactly on it: 195 toward 200 with a step of 20 gives 200.
    if (value < goal)
        return std::min(goal, value + step);
    return std::max(goal, value - step);
}

}  // namespace

// Of a repeated letter only the first word is found. Letters are stored in upper case, so `l` must
// be upper case too. The pointer refers into this command's word list.
const Word* ParsedCommand::find(char l) const
{
    for (const Word& w : words)
        if (w.letter == l)
            return &w;
    return nullptr;
}

// Splits at white space into an optional line number, a G or M code and its words. "N12 g1 X5
// Y-*97" gives letter G, number 1, X with the value 5, and Y with the text "-" and no value. If
// the first token is no G or M code, it is kept as an ordinary word.
ParsedCommand parseCommand(const std::string& input)
{
    std::string text = input;
    const std::size_t cut = text.find_first_of(";*");
    if (cut != std::string::npos)
        text.resize(cut);

    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '~'))
            ++i;
        std::size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])))
            ++j;
        if (j > i)
            tokens.push_back(text.substr(i, j - i));
        i = j;
    }

    ParsedCommand cmd;
    std::size_t t = 0;
    // The digit is required so that a word merely beginning with N is not dropped as a line
    // number.
    if (t < tokens.size() && (tokens[t][0] == 'N' || tokens[t][0] == 'n') && tokens[t].size() > 1
        && std::isdigit(static_cast<unsigned char>(tokens[t][1])))
        ++t;
    if (t < tokens.size()) {
        const std::string& w = tokens[t];
        const char l = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
        if ((l == 'G' || l == 'M') && w.size() > 1 && std::isdigit(static_cast<unsigned char>(w[1]))) {
            cmd.letter = l;
            cmd.number = std::atoi(w.c_str() + 1);
            ++t;
        }
    }
    for (; t < tokens.size(); ++t) {
        Word word;
        word.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(tokens[t][0])));
        word.text = tokens[t].substr(1);
        if (!word.text.empty()) {
            char* end = nullptr;
            word.value = std::strtod(word.text.c_str(), &end);
            word.hasValue = end != word.text.c_str();
        }
        cmd.words.push_back(word);
    }
    return cmd;
}

Machine::Machine(int slots)
    : capacity(slots)
{
    syncPlan();
}

// Right only when nothing is queued: with moves still waiting it would forget their targets, and
// the next relative move would count from the wrong place.
void Machine::syncPlan()
{
    planMachine = machinePos;
    planOffset = offset;
}

int Machine::freeSlots() const
{
    // enqueue() refuses nothing, so the queue can outgrow the capacity; nine commands in eight
    // slots still report 0, not -1.
    return std::max(0, capacity - static_cast<int>(queue.size()));
}

bool Machine::motionPending() const
{
    // Homing and end moves count too, as they are queued with the same kind; dwells and heat waits
    // do not.
    for (const Action& a : queue)
        if (a.kind == Action::Kind::Move)
            return true;
    return false;
}

std::vector<std::string> Machine::bufferedCommands() const
{
    std::vector<std::string> out;
    for (const Action& a : queue)
        out.push_back(a.text);
    return out;
}

bool Machine::endstop(int axis) const
{
    // The small tolerance absorbs rounding left by interpolated positions.
    if (machinePos[axis] <= 1e-6)
        return true;
    if (axis != kZ || !probeDeployed)
        return false;
    const double surface = probeSurface ? probeSurface(machinePos[kX], machinePos[kY]) : 0.0;
    return machinePos[kZ] <= surface + 1e-6;
}

void Machine::setLogical(int axis, double value)
{
    // Both offsets shift by the same amount, so a difference that a queued "G92" has already put
    // into the plan is kept.
    const double delta = value - logical(axis);
    offset[axis] += delta;
    planOffset[axis] += delta;
}

void Machine::setMachine(int axis, double value)
{
    if (axis != kE && limitTravel)
        value = std::clamp(value, 0.0, travel[axis]);
    // The plan shifts with the head instead of being set to `value`, since queued moves may have
    // put it elsewhere. The offset is untouched, so the logical position changes as well.
    const double delta = value - machinePos[axis];
    machinePos[axis] = value;
    planMachine[axis] += delta;
}

void Machine::enqueue(Action action)
{
    // Tested before the push: filling the last slot is no overfill, and a command beyond it is
    // counted but still queued.
    if (static_cast<int>(queue.size()) >= capacity)
        ++overfills;
    queue.push_back(std::move(action));
}

void Machine::stop(double now)
{
    // Advancing first leaves the head where it had got to by `now`, even halfway through a move;
    // syncPlan() then drops the cancelled targets.
    advance(now);
    queue.clear();
    syncPlan();
}

void Machine::setMotionSpeed(double factor, double now)
{
    advance(now);
    if (factor <= 0)
        return;
    if (!queue.empty() && queue.front().started && queue.front().duration > 0) {
        // Keeps the finished share of the running action and rescales the rest. A 10 s move that
        // is 4 s in, going from factor 1 to 2, gets a duration of 5 s and a start 2 s ago, so 3 s
        // remain. This needs the old motionSpeed, which is therefore replaced last.
        Action& a = queue.front();
        const double done = std::clamp((now - a.start) / a.duration, 0.0, 1.0);
        a.duration *= motionSpeed / factor;
        a.start = now - done * a.duration;
    }
    motionSpeed = factor;
}

void Machine::setMotionHold(bool on, double now)
{
    advance(now);
    if (on == motionHeld)
        return;
    if (on) {
        motionHeldSince = now;
    } else if (!queue.empty() && queue.front().started) {
        // Moving the start by the length of the hold makes the action go on from where it stood
        // instead of jumping ahead by the time held.
        queue.front().start += now - motionHeldSince;
    }
    motionHeld = on;
}

void Machine::resetBoard(double now)
{
    // Temperatures and the head's place are physical and survive the reset; only targets,
    // switches, modes and the logical zero are reset.
    advance(now);
    queue.clear();
    nozzleTarget = bedTarget = 0.0;
    fan = 0;
    motors = false;
    light = false;
    absXYZ = absE = true;
    feed = 1500.0;
    for (int a = 0; a < kAxes; ++a)
        offset[a] = -machinePos[a];  // a fresh board counts from where the head is
    syncPlan();
}

// Resolves targets on arrival against the plan, not the head, because earlier moves may still be
// queued. With X planned at 10, "G1 X5" in relative mode aims at 15 even if the head has not left
// 0. Modes changed later therefore do not affect moves already queued.
void Machine::planMove(const ParsedCommand& cmd, const std::string& text)
{
    Action a;
    a.kind = Action::Kind::Move;
    a.text = text;
    // Read before the axis words, so F may stand anywhere in the line; it stays in force for later
    // moves without one.
    if (const Word* f = cmd.find('F'); f && f->hasValue && f->value > 0)
        feed = f->value;
    a.feed = feed;
    for (const Word& w : cmd.words) {
        const int axis = axisOf(w.letter);
        if (axis < 0 || !w.hasValue)
            continue;
        const bool absolute = axis == kE ? absE : absXYZ;
        const double logicalTarget = absolute ? w.value : planMachine[axis] + planOffset[axis] + w.value;
        double target = logicalTarget - planOffset[axis];
        // The plan keeps the clamped target, so with a travel of 250 a relative +10 from 245 ends
        // at 250, and a following -10 at 240.
        if (axis != kE && limitTravel)
            target = std::clamp(target, 0.0, travel[axis]);
        a.to[axis] = target;
        a.has[axis] = true;
        planMachine[axis] = target;
    }
    enqueue(std::move(a));
}

// Homes the axes named, with or without a value, or all three when none is. An E or A word does
// not count as a choice. The new offset of 0 makes logical and machine positions agree once the
// move is done.
void Machine::planHome(const ParsedCommand& cmd, const std::string& text)
{
    Action a;
    a.kind = Action::Kind::Move;
    a.text = text;
    a.feed = kHomingFeed;
    bool any = false;
    for (const Word& w : cmd.words)
        any = any || (axisOf(w.letter) >= 0 && axisOf(w.letter) != kE);
    for (int axis = kX; axis <= kZ; ++axis) {
        // Indexed by axis, so the letters must stay in the order of kX, kY and kZ.
        const char letters[] = {'X', 'Y', 'Z'};
        if (any && !cmd.find(letters[axis]))
            continue;
        a.to[axis] = 0.0;
        a.has[axis] = true;
        a.newOffset[axis] = 0.0;
        a.setsOffset[axis] = true;
        planMachine[axis] = 0.0;
        planOffset[axis] = 0.0;
    }
    enqueue(std::move(a));
}

// Sends each named axis to one end of its travel: "G162" to the maximum, "G161" to 0. Unlike in
// homing, offsets stay as they are, and a command without axes moves nothing but still takes a
// slot.
void Machine::planEndMove(const ParsedCommand& cmd, const std::string& text, bool toMax)
{
    Action a;
    a.kind = Action::Kind::Move;
    a.text = text;
    if (const Word* f = cmd.find('F'); f && f->hasValue && f->value > 0)
        feed = f->value;
    a.feed = feed;
    for (const Word& w : cmd.words) {
        const int axis = axisOf(w.letter);
        if (axis < 0 || axis == kE)
            continue;
        const bool max = (w.text == "-") ? !toMax : toMax;  // "Y-": the other end
        a.to[axis] = max ? travel[axis] : 0.0;
        a.has[axis] = true;
        planMachine[axis] = a.to[axis];
    }
    enqueue(std::move(a));
}

Machine::Reply Machine::handle(const std::string& command, double now)
{
    // Must come first: it frees the slots of finished commands before they are counted, and makes
    // an action queued below into an empty buffer start at `now`.
    advance(now);
    const ParsedCommand cmd = parseCommand(command);
    // Counted before the command acts, so it serves only replies that leave the queue alone;
    // "M112" and buffered commands count again afterwards.
    const std::string ok = format("ok %d\r\n", reportedFreeSlots());
    auto number = [&](char letter, double fallback) {
        const Word* w = cmd.find(letter);
        return (w && w->hasValue) ? w->value : fallback;
    };

    if (cmd.letter == 'M') {
        switch (cmd.number) {
        // Queries: answered at once, no slot.
        case 105:
            return {true, format("T:%ld /%ld B:%ld /%ld\r\n", whole(nozzle), whole(nozzleTarget), whole(bed),
                                 whole(bedTarget))};
        case 114:
            return {true, format("ok X:%.2f Y:%.2f Z:%.2f A:%.2f\r\n", logical(kX), logical(kY), logical(kZ),
                                 logical(kE))};
        case 117:
            return {true, ok};
        case 119:
            return {true, format("ok Endstop: X-max:%d Y-max:%d Z-max:%d\r\n", endstop(kX) ? 1 : 0,
                                 endstop(kY) ? 1 : 0, endstop(kZ) ? 1 : 0)};
        case 121:
            return {true, motionPending() ? "ok T\r\n" : "ok F\r\n"};
        case 122:
            return {true, bufferBusy() ? "ok T\r\n" : "ok F\r\n"};
        case 113:
            return {true, filamentPresent ? "ok T filament\r\n" : "ok F filament\r\n"};
        case 901:
            return {true, "ok V:" + firmwareVersion + "\r\n"};
        case 103:
            return {false, std::string()};  // wake-up: the board answers nothing
        case 112:
            stop(now);
            return {true, format("ok %d\r\n", reportedFreeSlots())};
        // Switches that act on arrival, no slot.
        case 17:
            motors = true;
            return {true, ok};
        case 18:
        case 84:
            motors = false;
            return {true, ok};
        case 82:
            absE = true;
            return {true, ok};
        case 83:
            absE = false;
            return {true, ok};
        case 92:
            // E is stored under A, so both letters set the same entry; zero and negative values
            // are ignored.
            for (const Word& w : cmd.words)
                if (w.hasValue && w.value > 0)
                    stepsPerUnit[w.letter == 'E' ? 'A' : w.letter] = w.value;
            return {true, ok};
        case 106:
            fan = static_cast<int>(std::clamp(number('S', 255.0), 0.0, 255.0));
            return {true, ok};
        case 107:
            fan = 0;
            return {true, ok};
        case 141:
        case 142:
            // T wins over S, and with neither the angle stays. The probe switches at once, so it
            // also affects moves already queued but not yet started.
            servoAngle = static_cast<int>(std::clamp(number('T', number('S', servoAngle)), 0.0, 255.0));
            probeDeployed = cmd.number == 141;
            return {true, ok};
        case 144:
            light = false;
            return {true, ok};
        case 145:
            light = true;
            return {true, ok};
        default:
            break;
        }
    } else if (cmd.letter == 'G' && (cmd.number == 90 || cmd.number == 91)) {
        // Sets the extruder's mode too, so a differing "M82" or "M83" has to follow it.
        absXYZ = absE = cmd.number == 90;
        return {true, ok};
    } else if (cmd.letter == 0 && cmd.words.empty()) {
        return {true, ok};  // an empty request
    }

    // Everything else enters the buffer and takes a slot until it has run.
    if (cmd.letter == 'G') {
        switch (cmd.number) {
        case 0:
        case 1:
        case 2:  // arcs: a straight move to their end point, with their extrusion
        case 3:
            planMove(cmd, command);
            break;
        case 28:
            planHome(cmd, command);
            break;
        case 161:
        case 162:
            planEndMove(cmd, command, cmd.number == 162);
            break;
        case 4: {
            Action a;
            a.kind = Action::Kind::Dwell;
            a.text = command;
            // S is in seconds and P in milliseconds, and they add up: "G4 S1 P500" waits 1.5 s.
            a.seconds = number('S', 0.0) + number('P', 0.0) / 1000.0;
            enqueue(std::move(a));
            break;
        }
        case 92: {
            Action a;
            a.kind = Action::Kind::Offset;
            a.text = command;
            bool any = false;
            for (const Word& w : cmd.words) {
                const int axis = axisOf(w.letter);
                if (axis < 0 || !w.hasValue)
                    continue;
                any = true;
                // Chosen so that machine position plus offset equals the given value where the
                // head will be by then: planned at 30, "G92 X10" gives -20.
                a.newOffset[axis] = w.value - planMachine[axis];
                a.setsOffset[axis] = true;
            }
            // Without any valued axis word, all axes including the extruder read zero from there
            // on.
            if (!any) {
                for (int axis = 0; axis < kAxes; ++axis) {
                    a.newOffset[axis] = -planMachine[axis];
                    a.setsOffset[axis] = true;
                }
            }
            // The plan takes the offset now, so later moves are resolved with it, while the
            // reported position changes only when finishAction() gets to this command.
            for (int axis = 0; axis < kAxes; ++axis)
                if (a.setsOffset[axis])
                    planOffset[axis] = a.newOffset[axis];
            enqueue(std::move(a));
            break;
        }
        default: {
            Action a;
            a.text = command;
            enqueue(std::move(a));
        }
        }
    } else {
        Action a;
        a.text = command;
        // A temperature for another tool, or one without S, changes no target but still occupies a
        // slot.
        const bool tool0 = !cmd.find('T') || number('T', 0.0) == 0.0;
        if (cmd.letter == 'M' && (cmd.number == 104 || cmd.number == 109) && tool0 && cmd.find('S')) {
            const double t = number('S', 0.0);
            // Run by startAction(), so the target changes when the command's turn comes, not when
            // it arrives.
            a.effect = [t](Machine& m) { m.nozzleTarget = t; };
            a.kind = cmd.number == 109 ? Action::Kind::WaitNozzle : Action::Kind::Set;
        } else if (cmd.letter == 'M' && (cmd.number == 140 || cmd.number == 190) && cmd.find('S')) {
            const double t = number('S', 0.0);
            a.effect = [t](Machine& m) { m.bedTarget = t; };
            a.kind = cmd.number == 190 ? Action::Kind::WaitBed : Action::Kind::Set;
        }
        enqueue(std::move(a));
    }
    return {true, format("ok %d\r\n", reportedFreeSlots())};
}

void Machine::startAction(Action& a, double t)
{
    a.started = true;
    a.start = t;
    // Has to run before a heat wait is checked, since advance() compares the temperature with the
    // target this sets.
    if (a.effect)
        a.effect(*this);
    if (a.kind == Action::Kind::Dwell) {
        a.duration = a.seconds / motionSpeed;
    } else if (a.kind == Action::Kind::Move) {
        a.from = machinePos;
        a.end = machinePos;
        for (int axis = 0; axis < kAxes; ++axis)
            if (a.has[axis])
                a.end[axis] = a.to[axis];
        // A deployed probe stops a downward Z move where it touches the bed.
        if (probeDeployed && a.end[kZ] < a.from[kZ]) {
            // The bed height is taken at the end point of the move, not along its path.
            const double surface = probeSurface ? probeSurface(a.end[kX], a.end[kY]) : 0.0;
            if (a.end[kZ] < surface) {
                // The share of the move done at contact, applied to all axes so the head stops on
                // its line. From Z 10 toward 0 with the surface at 2 it is 0.8, so an X move from
                // 0 to 50 ends at 40. A head already at or below the surface does not move at all.
                const double f = a.from[kZ] <= surface ? 0.0 : (a.from[kZ] - surface) / (a.from[kZ] - a.end[kZ]);
                for (int axis = 0; axis < kAxes; ++axis)
                    a.end[axis] = a.from[axis] + (a.end[axis] - a.from[axis]) * f;
            }
        }
        const double dx = a.end[kX] - a.from[kX], dy = a.end[kY] - a.from[kY], dz = a.end[kZ] - a.from[kZ];
        double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // A move of the extruder alone is timed by its own length; otherwise it would take no
        // time.
        if (distance < 1e-9)
            distance = std::fabs(a.end[kE] - a.from[kE]);
        const double feedRate = a.feed > 0 ? a.feed : 1500.0;
        // Feed is per minute: 50 mm at F3000 take 1 s at speed 1.
        a.duration = distance / (feedRate / 60.0) / motionSpeed;
    }
}

// Sets the exact end point, as advance() may never have interpolated up to it. Offsets take effect
// only here.
void Machine::finishAction(Action& a)
{
    if (a.kind == Action::Kind::Move)
        machinePos = a.end;
    for (int axis = 0; axis < kAxes; ++axis)
        if (a.setsOffset[axis])
            offset[axis] = a.newOffset[axis];
}

// Integrates both temperatures from heatTime to `until` with the targets now in force, so callers
// must heat up to the moment of a target change before making it.
void Machine::heat(double until)
{
    if (heatSpeed <= 0) {
        heatTime = std::max(heatTime, until);  // held: nothing to catch up later
        return;
    }
    const double dt = (until - heatTime) * heatSpeed;
    if (dt <= 0)
        return;
    heatTime = until;
    if (runaway) {
        nozzle = std::min(kRunawayLimit, nozzle + kRunawayRate * dt);
    } else {
        // Nothing cools below the surroundings, so a target of 0 means drifting to ambient.
        const double goal = std::max(nozzleTarget, ambient);
        nozzle = approach(nozzle, goal, (goal > nozzle ? kNozzleHeatRate : kNozzleCoolRate) * dt);
    }
    const double bedGoal = std::max(bedTarget, ambient);
    bed = approach(bed, bedGoal, (bedGoal > bed ? kBedHeatRate : kBedCoolRate) * dt);
}

// Replays everything since the last call, however long ago. Each action starts at the moment the
// one before it ended: a 2 s dwell begun at 10 and a 3 s move, seen at 20, end at 12 and 15. Calls
// need times that do not go backwards.
void Machine::advance(double now)
{
    // Zero means no time has been seen yet; without this, the first call would heat for the whole
    // span since zero.
    if (heatTime == 0.0)
        heatTime = now;
    double t = std::max(heatTime, 0.0);
    while (!queue.empty() && !motionHeld) {
        Action& a = queue.front();
        // Only an action not yet started can trigger the hold, and clearing the prefix makes it
        // happen once. Heating still goes on below.
        if (!a.started && !holdAt.empty() && a.text.compare(0, holdAt.size(), holdAt) == 0) {
            // The head stands where the commands before it left it.
            holdAt.clear();
            motionHeld = true;
            motionHeldSince = t;
            break;
        }
        if (!a.started)
            startAction(a, t);
        if (a.kind == Action::Kind::WaitNozzle || a.kind == Action::Kind::WaitBed) {
            heat(now);
            const bool noz = a.kind == Action::Kind::WaitNozzle;
            const double target = noz ? nozzleTarget : bedTarget;
            const double temp = noz ? nozzle : bed;
            // Within one degree counts as reached. A target at or below ambient, or a part hotter
            // than its target, does not wait.
            if (target > ambient && temp < target - 1.0)
                return;
            // The exact moment the temperature was reached is not worked out, so the next action
            // starts at the time of this call.
            t = now;
        } else {
            const double end = a.start + a.duration;
            if (end > now) {
                heat(now);
                if (a.kind == Action::Kind::Move && a.duration > 0) {
                    const double f = (now - a.start) / a.duration;
                    for (int axis = 0; axis < kAxes; ++axis)
                        machinePos[axis] = a.from[axis] + (a.end[axis] - a.from[axis]) * f;
                }
                return;
            }
            // Heating is brought up to the end of this action before the next one starts and
            // perhaps changes a target.
            t = std::max(end, heatTime);
            heat(t);
        }
        finishAction(a);
        queue.pop_front();
        // A move stopped by the probe ends short of its planned target. With the queue empty, the
        // real position becomes the base for later relative moves.
        if (queue.empty())
            syncPlan();
    }
    heat(now);
}

// The time at which advance() should next be called. An empty queue still asks for a call every
// 0.1 s, so temperatures keep moving.
double Machine::nextWake(double now) const
{
    if (queue.empty())
        return now + 0.1;
    const Action& a = queue.front();
    if (!a.started)
        return now;
    // Polled, because the end of a heat wait is not known ahead; the interval bounds how late it
    // is noticed.
    if (a.kind == Action::Kind::WaitNozzle || a.kind == Action::Kind::WaitBed)
        return now + 0.02;
    return a.start + a.duration;
}

// Builds a surface through nine probed heights, blending linearly in X and Y between the four
// points around a position.
std::function<double(double, double)> gridSurface(const std::array<double, 9>& heights)
{
    // Columns X 54, 160, 245 and rows Y 40, 140, 235; the heights come back row
    // first, left to right, then the middle row right to left, then the front
    // row left to right, as the calibration visits them.
    static const double xs[3] = {54.0, 160.0, 245.0};
    static const double ys[3] = {40.0, 140.0, 235.0};
    double grid[3][3];  // [row from the front][column from the left]
    for (int c = 0; c < 3; ++c) {
        grid[2][c] = heights[c];          // points 1-3: back row, rising X
        grid[1][2 - c] = heights[3 + c];  // points 4-6: middle row, falling X
        grid[0][c] = heights[6 + c];      // points 7-9: front row, rising X
    }
    std::array<double, 9> flat{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            flat[r * 3 + c] = grid[r][c];
    auto cell = [](const double* axis, double v, int& i, double& f) {
        // Positions outside the grid take the height of its nearest edge. X 107 lies in cell 0 at
        // (107 - 54) / (160 - 54) = 0.5.
        v = std::clamp(v, axis[0], axis[2]);
        i = v <= axis[1] ? 0 : 1;
        f = (v - axis[i]) / (axis[i + 1] - axis[i]);
    };
    // `flat` is copied into the function, and xs and ys are static, so the result stays usable
    // after this call returns.
    return [flat, cell](double x, double y) {
        int ci = 0, ri = 0;
        double fx = 0, fy = 0;
        cell(xs, x, ci, fx);
        cell(ys, y, ri, fy);
        auto at = [&flat](int r, int c) { return flat[r * 3 + c]; };
        const double front = at(ri, ci) + (at(ri, ci + 1) - at(ri, ci)) * fx;
        const double back = at(ri + 1, ci) + (at(ri + 1, ci + 1) - at(ri + 1, ci)) * fx;
        return front + (back - front) * fy;
    };
}

}  // namespace detail
// Runs the commands through a fresh machine and returns one step for each, in the same order, with
// the planned positions before and after it and the modes, feed and targets then in force.
std::vector<ReplayStep> replayMachine(const std::vector<std::string>& commands)
{
    // Each command gets all the time it needs before the next one arrives,
    // so a stop ("M112") finds nothing unfinished.
    detail::Machine machine(1 << 20);
    // Keeps coordinates as written, even negative ones or ones beyond the travel.
    machine.limitTravel = false;
    for (int axis = detail::kX; axis <= detail::kZ; ++axis) {
        // The head goes first: setMachine() leaves the offset alone, so zeroing the logical
        // position before it would not last.
        machine.setMachine(axis, 0.0);
        machine.setLogical(axis, 0.0);
    }
    std::vector<ReplayStep> steps;
    steps.reserve(commands.size());
    double now = 1.0;
    for (const std::string& command : commands) {
        ReplayStep step;
        for (int axis = 0; axis < detail::kAxes; ++axis)
            step.from[axis] = machine.plannedPosition(axis);
        // The step of 1e5 s exceeds the 5e4 s allowed below, so time never runs backwards between
        // commands.
        now += 1e5;
        machine.handle(command, now);
        // Stands between handle() and advance(), because "M141" deploys the probe on arrival and
        // the queued move looks at it only when it starts.
        machine.probeDeployed = false;  // nothing stops the model's head
        machine.advance(now + 5e4);
        const detail::ParsedCommand cmd = detail::parseCommand(command);
        // A "G1" with only a feed rate is not marked as a move; at least one axis word needs a
        // value.
        if (cmd.letter == 'G' && cmd.number >= 0 && cmd.number <= 3) {
            for (const char axis : {'X', 'Y', 'Z', 'E', 'A'}) {
                const detail::Word* w = cmd.find(axis);
                step.move = step.move || (w && w->hasValue);
            }
        }
        for (int axis = 0; axis < detail::kAxes; ++axis)
            step.to[axis] = machine.plannedPosition(axis);
        step.feed = machine.feed;
        step.relativeMoves = !machine.absXYZ;
        step.relativeExtrusion = !machine.absE;
        step.nozzleTarget = machine.nozzleTarget;
        step.bedTarget = machine.bedTarget;
        steps.push_back(step);
    }
    return steps;
}

// The planned extruder position after each command, at the same index as the command; these are
// positions, not amounts per step.
std::vector<double> replayExtruder(const std::vector<std::string>& commands)
{
    std::vector<double> pushed;
    pushed.reserve(commands.size());
    for (const ReplayStep& step : replayMachine(commands))
        pushed.push_back(step.to[detail::kE]);
    return pushed;
}

}  // namespace sim
