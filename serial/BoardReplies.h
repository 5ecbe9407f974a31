#ifndef SERIAL_BOARDREPLIES_H
#define SERIAL_BOARDREPLIES_H

#include <QString>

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

}  // namespace boardreply

#endif
