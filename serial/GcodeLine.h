#ifndef SERIAL_GCODELINE_H
#define SERIAL_GCODELINE_H

#include <QString>
#include <QStringList>

// Pure pieces of the print streamer's line pipeline: word values, number
// formatting and the feed-rate and Z-offset rewrites.
namespace gcodeline {

// Fixed point with at most three decimals and no trailing zeros; never an
// exponent, and never "-0" (a board's number parser may stop at an "e").
QString fmt(double value);

// The command part of a job line: the text before its first ";".
QString withoutComment(const QString& line);

// The line's X, Y and Z words are numbers no larger than 10000 in size, its
// E and F words finite numbers no larger than ten million. A word that is no
// number at all passes (it counts as 0).
bool wordsInRange(const QString& line);

// The text after the first occurrence of key up to the next blank (or the end
// of the line); empty when the key does not occur. A carriage return ends the
// value like a blank.
QString wordValue(const QString& line, const QString& key);

// Feed-rate rewrite at speed percent: the F value of the line becomes the new
// tracked feed rate, scaled when speed is not 100, and the line's F text is
// replaced by the scaled one.
void applySpeed(QString& line, double& printingF, int speed);

// Z-offset rewrite of a G0/G1 line: the Z words become lastZ plus the offset
// (hundredths of a millimetre); a line without Z gets one appended when
// appendZ is true.
void applyZOffset(QString& line, double lastZ, int zOffset, bool appendZ);

// Every Z word of the line becomes Z and the value.
void replaceZ(QString& line, double value);

// The value of G as an integer is 0 or 1 (text that is no number counts as 0).
bool isLinearMove(const QString& line);

// The value of G as an integer is 0 to 3: a line or an arc, both of which
// carry the extruder along.
bool isMove(const QString& line);

// The command word of a line ("G1", "M83"): its first word that is not a
// line number, letter and whole number; empty when the line begins with no
// G or M word.
QString commandWord(const QString& line);

// The positioning modes a job has put the board in, as the board follows
// them: G90 and G91 switch X, Y, Z and the extruder, M82 and M83 the
// extruder alone (the last of them decides).
struct Modes {
    bool relativeMoves = false;
    bool relativeExtrusion = false;
};

// Follows a mode command (G90, G91, M82, M83); false when the line is none.
bool followModes(const QString& line, Modes& modes);

// The commands that put a board in the state `modes` from any state:
// "G90" or "G91", then "M82" or "M83" where the first one does not already
// imply the extruder's mode. An empty list when `from` is already that state.
QStringList modeCommands(const Modes& from, const Modes& modes);

// Where a job's lines leave the head, in the job's own coordinates, axis by
// axis (0 X, 1 Y, 2 Z). An axis is known once the end of an absolute move
// (G0 to G3, arcs included), "G92" or "G28" has given it; the distance of a
// relative move is added to a known axis. "G28" homes the axes it names (all
// when it names none) to 0, where this board reports its home; "G92" without
// a word declares every axis 0, as the board takes it.
class HeadPosition
{
public:
    // Follows one command line (without its comment), sent in `modes`.
    void follow(const QString& line, const Modes& modes);
    bool known(int axis) const { return m_known[axis]; }
    // The axis as a G-code number: the word as the job wrote it when an
    // absolute move or "G92" gave it last, else fmt(); empty while unknown.
    QString text(int axis) const;
    void clear();

private:
    void set(int axis, double value, const QString& text);

    double m_value[3] = {0.0, 0.0, 0.0};
    bool m_known[3] = {false, false, false};
    QString m_text[3];
};

// A nozzle target from an S value: the nearest whole degree. False when the
// text is no number.
bool nozzleDegrees(const QString& value, int& degrees);

// The line begins with "M" or "G", or its second blank-separated word does
// (a line number in front).
bool isCommandLine(const QString& line);

}  // namespace gcodeline

#endif
