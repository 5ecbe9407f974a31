#ifndef SERIAL_BOARDOWNCOMMANDS_H
#define SERIAL_BOARDOWNCOMMANDS_H

#include <QString>

// The M numbers this motion board uses for its own machine functions: the
// probe servo (M141 down, M142 up), the light (M144 off, M145 on), the link's
// wake-up (M103) and the queries the program asks for itself (M113 filament,
// M117 free slots, M119 end stops, M121/M122 motion, M901 firmware). A slicer
// means something else by them ("M141 S0" sets a chamber temperature, "M117"
// shows a message), so a job file never passes them to the board.
namespace boardcommands {

// The command word ("M141") when `command` (a job line without its comment)
// is one of the board's own; empty otherwise. A line number in front, lower
// case and a value written against the word ("M141S0") are read as the board
// reads them.
QString boardOwnCommand(const QString& command);

}  // namespace boardcommands

#endif
