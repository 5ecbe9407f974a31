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
// ("ok <digits>", never the reply of a state query) and the state words
// ("ok T", "ok F", only the state queries). Noise and replies of no known
// kind are never taken for another command's.
bool answersAnotherCommand(const std::string& command, const std::string& line);

// The board took a command: its reply carries the free-slot count ("ok 7").
// The link's failure texts ("send failed.", "statusCheck failed", ...) carry
// no digit.
bool commandTaken(const QString& reply);

}  // namespace boardreply

#endif
