#ifndef SERIAL_BOARDREPLIES_H
#define SERIAL_BOARDREPLIES_H

#include <QString>

#include <string>

// Readings of the board's replies that the machine pages share.
namespace boardreply {

// "M121": the board has no move queued or under way when the second field,
// split at single blanks and trimmed, is exactly "F". Anything else (a move
// under way, "send failed.", noise) counts as still moving.
bool motionEnded(const QString& reply);

// "M114": the Z position is field 6 of the reply split at blanks and colons,
// empty fields skipped. False, and `z` untouched, when that field is missing
// or not a number.
bool zPosition(const QString& reply, float* z);

// True when `line` (one reply line) is plainly the reply of another kind of
// command than `command`: a reply that came in after its own exchange gave up
// and must not be read as this command's. The kinds told apart are the ones
// the program reads: the temperature report ("T:…", only "M105"), the
// position ("ok X:…", only "M114"), the end stops ("ok Endstop:…", only
// "M119"), the firmware version ("ok V:…", only "M901"), the free-slot count
// ("ok <digits>", never the reply of a state query), the filament sensor
// ("ok T filament", "ok F filament", only "M113") and the motion state
// ("ok T", "ok F", only "M121" and "M122"). A carriage return, line feed or
// blank in front of the line is skipped before it is judged. Noise and
// replies of no known kind are never taken for another command's.
bool answersAnotherCommand(const std::string& command, const std::string& line);

// "M113", the filament sensor: present when the second word (blanks in
// front of the reply skipped) is "T", absent only when the reply is the
// sensor's own "ok F filament". Anything else (noise, a failed exchange,
// another command's reply) tells nothing.
enum class Filament { Present, Absent, Unknown };
Filament filamentReading(const QString& reply);

// The board took a command: its reply carries the free-slot count ("ok 7").
// The link's failure texts ("send failed.", "statusCheck failed", ...) carry
// no digit.
bool commandTaken(const QString& reply);

}  // namespace boardreply

#endif
