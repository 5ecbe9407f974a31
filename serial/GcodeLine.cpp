/*
 * Reads and rewrites single job-file lines as text. Most readers take a value through wordValue,
 * which returns the characters between a key letter and the next white space, and numbers are
 * written back through fmt. Modes and HeadPosition carry what must be remembered from line to
 * line: followModes has to see the mode commands in file order, so that HeadPosition::follow knows
 * whether a move is absolute or relative. The last function is separate and judges a job file by
 * its name.
 */
#include "serial/GcodeLine.h"
#include "serial/JobHeader.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace gcodeline {

// Writes at most three decimals and no exponent: 12.34 becomes "12.340" and then "12.34". The
// point is always there at first, so stripping zeros from "100.000" stops at "100." and keeps the
// whole part intact.
QString fmt(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative value such as -0.0004 rounds to "-0.000" and would otherwise end up as
    // "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString withoutComment(const QString& line)
{
    const int semicolon = line.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? line : line.left(semicolon);
}

bool wordsInRange(const QString& line)
{
    static const struct {
        char key;
        double limit;
    } words[] = {{'X', 1e4}, {'Y', 1e4}, {'Z', 1e4}, {'E', 1e7}, {'F', 1e7}};
    for (const auto& w : words) {
        const QString key(QLatin1Char(w.key));
        if (!line.contains(key))
            continue;
        bool ok = false;
        const double v = wordValue(line, key).toDouble(&ok);
        if (ok && (!std::isfinite(v) || std::fabs(v) > w.limit))
            return false;
    }
    return true;
}

// The first occurrence of key counts and the value runs to the next white space. "X10 Y5" gives
// "10" for X, but "X10Y5" gives "10Y5", which is no number. A missing key and a key without a
// value both give an empty text.
QString wordValue(const QString& line, const QString& key)
{
    const int at = line.indexOf(key);
    if (at < 0)
        return QString();
    const int from = at + key.size();
    int to = from;
    while (to < line.size() && !line.at(to).isSpace())
        ++to;
    return line.mid(from, to - from);
}

// Scales the feed rate by speed percent and leaves the resulting rate in printingF. With speed
// 150, "G1 X5 F1800" becomes "G1 X5 F2700". Without an F word printingF becomes 0, so callers that
// want to keep the last rate should pass only lines that have one.
void applySpeed(QString& line, double& printingF, int speed)
{
    printingF = wordValue(line, QStringLiteral("F")).toDouble();
    if (speed == 100)
        return;
    const double scaled = static_cast<float>(printingF * speed / 100.0);
    // The old number is searched for in the form fmt gives it, so "F1800.0" is still found as
    // "F1800".
    line.replace(QLatin1Char('F') + fmt(printingF), QLatin1Char('F') + fmt(scaled));
    printingF = scaled;
}

// zOffset is in hundredths: 15 with lastZ 0.2 gives Z0.35. The Z already in the line is replaced,
// not added to, so lastZ must hold that height before the call. A line without Z changes only when
// appendZ is set.
void applyZOffset(QString& line, double lastZ, int zOffset, bool appendZ)
{
    const float offset = static_cast<float>(zOffset) / 100.0f;
    const double adjusted = static_cast<float>(offset + lastZ);
    if (!line.contains(QLatin1Char('Z'))) {
        if (appendZ)
            line += QStringLiteral(" Z") + fmt(adjusted);
        return;
    }
    replaceZ(line, adjusted);
}

void replaceZ(QString& line, double value)
{
    // A leading "+" is a sign like "-": the whole word goes.
    static const QRegularExpression zWord(QStringLiteral("Z[-+]?[0-9]*[.]*[0-9]*"));
    // Every match is replaced, and since all parts after the letter are optional, a bare "Z"
    // receives the value as well.
    line.replace(zWord, QStringLiteral("Z") + fmt(value));
}

bool isLinearMove(const QString& line)
{
    // toInt gives 0 for a missing or unreadable G word, so such a line passes here; isMove checks
    // the conversion and rejects it.
    const int g = wordValue(line, QStringLiteral("G")).toInt();
    return g == 0 || g == 1;
}

bool isMove(const QString& line)
{
    const QString g = wordValue(line, QStringLiteral("G"));
    bool ok = false;
    const int n = g.toInt(&ok);
    return ok && n >= 0 && n <= 3;
}

QString commandWord(const QString& line)
{
    const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& w : words) {
        if (w.startsWith(QLatin1Char('N')))
            continue;
        if (!w.startsWith(QLatin1Char('G')) && !w.startsWith(QLatin1Char('M')))
            return QString();
        bool ok = false;
        // Going through a number makes "G01" and "G1" equal; "G92.1" is no integer and gives an
        // empty word.
        const int n = w.mid(1).toInt(&ok);
        return ok ? w.left(1) + QString::number(n) : QString();
    }
    return QString();
}

bool followModes(const QString& line, Modes& modes)
{
    const QString word = commandWord(line);
    if (word == QLatin1String("G90") || word == QLatin1String("G91")) {
        // G90 and G91 switch the extruder along with the axes, while M82 and M83 below switch the
        // extruder alone.
        modes.relativeMoves = modes.relativeExtrusion = word == QLatin1String("G91");
        return true;
    }
    if (word == QLatin1String("M82") || word == QLatin1String("M83")) {
        modes.relativeExtrusion = word == QLatin1String("M83");
        return true;
    }
    return false;
}

QStringList modeCommands(const Modes& from, const Modes& modes)
{
    QStringList out;
    Modes now = from;
    // The axes go first because their command also resets the extruder mode. From all absolute to
    // relative moves with absolute extrusion the result is G91, M82; the other way round G91 would
    // undo M82.
    if (now.relativeMoves != modes.relativeMoves) {
        out << (modes.relativeMoves ? QStringLiteral("G91") : QStringLiteral("G90"));
        now.relativeMoves = now.relativeExtrusion = modes.relativeMoves;
    }
    if (now.relativeExtrusion != modes.relativeExtrusion)
        out << (modes.relativeExtrusion ? QStringLiteral("M83") : QStringLiteral("M82"));
    return out;
}

namespace {

// The value of an axis word of a line that holds a number; false otherwise.
bool axisWord(const QString& line, int axis, double& value, QString& text)
{
    static const QString keys[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    if (!line.contains(keys[axis]))
        return false;
    text = wordValue(line, keys[axis]);
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

}  // namespace

// Updates the tracked position from one line; anything but homing, G92 or a move is ignored. The
// modes must already include earlier mode commands, since they decide whether a move's values
// replace the position or add to it.
void HeadPosition::follow(const QString& line, const Modes& modes)
{
    const QString word = commandWord(line);
    const bool home = word == QLatin1String("G28");
    const bool declare = word == QLatin1String("G92");
    if (!home && !declare && !isMove(line))
        return;
    double values[3] = {0.0, 0.0, 0.0};
    QString texts[3];
    bool given[3] = {false, false, false};
    for (int axis = 0; axis < 3; ++axis)
        given[axis] = axisWord(line, axis, values[axis], texts[axis]);
    if (home) {
        // The axes it names, whatever their value; none named: all of them.
        const bool named[3] = {line.contains(QLatin1Char('X')), line.contains(QLatin1Char('Y')),
                               line.contains(QLatin1Char('Z'))};
        // Homing goes by the presence of the letter, so "G28 X" sets X to 0 although it carries no
        // number.
        for (int axis = 0; axis < 3; ++axis) {
            if (named[axis] || (!named[0] && !named[1] && !named[2]))
                set(axis, 0.0, QStringLiteral("0"));
        }
        return;
    }
    if (declare) {
        // Without a value for any axis (the extruder's "E" or "A" counts)
        // every axis is declared 0.
        bool e = false, a = false;
        wordValue(line, QStringLiteral("E")).toDouble(&e);
        wordValue(line, QStringLiteral("A")).toDouble(&a);
        // An extruder value alone, as in "G92 E0", must leave the three axes as they were.
        const bool none = !given[0] && !given[1] && !given[2] && !e && !a;
        for (int axis = 0; axis < 3; ++axis) {
            if (none)
                set(axis, 0.0, QStringLiteral("0"));
            else if (given[axis])
                set(axis, values[axis], texts[axis]);
        }
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!given[axis])
            continue;
        if (!modes.relativeMoves) {
            set(axis, values[axis], texts[axis]);
        } else if (m_known[axis]) {
            // Only a known axis can be moved by a distance; an unknown one stays unknown until it
            // is homed, declared or given an absolute value. The stored text is dropped because it
            // no longer matches the sum.
            m_value[axis] += values[axis];
            m_text[axis].clear();
        }
    }
}

QString HeadPosition::text(int axis) const
{
    if (!m_known[axis])
        return QString();
    // Prefers the number as the job wrote it, such as "0.20"; after a relative move the sum is
    // formatted instead.
    return m_text[axis].isEmpty() ? fmt(m_value[axis]) : m_text[axis];
}

void HeadPosition::clear()
{
    *this = HeadPosition();
}

// Value, known flag and text are set together, so text() cannot return the wording of an older
// position.
void HeadPosition::set(int axis, double value, const QString& text)
{
    m_value[axis] = value;
    m_known[axis] = true;
    m_text[axis] = text;
}

bool nozzleDegrees(const QString& value, int& degrees)
{
    bool ok = false;
    const double v = value.trimmed().toDouble(&ok);
    // The limit keeps the rounded value well inside the range of int; degrees is untouched on
    // failure.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 100000.0)
        return false;
    // Halves round away from zero: 210.5 gives 211.
    degrees = static_cast<int>(std::lround(v));
    return true;
}

bool isCommandLine(const QString& line)
{
    if (line.startsWith(QLatin1Char('M')) || line.startsWith(QLatin1Char('G')))
        return true;
    // Covers a line number in front: in "N12 G1 X5" the second field is "G1". Only the letter is
    // checked, not the number behind it.
    const QString second = line.section(QLatin1Char(' '), 1, 1).trimmed();
    return second.startsWith(QLatin1Char('M')) || second.startsWith(QLatin1Char('G'));
}

}  // namespace gcodeline

bool isHeaderPrefixedJobFile(const std::string& path)
{
    // The folder part is cut off first, so a dot in "jobs.gx/part" is not taken for a suffix.
    const std::string::size_type slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string::size_type dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    // Trimmed of white space, as the pages read the suffix.
    const std::string::size_type first = name.find_first_not_of(" \t\r\n\f\v", dot + 1);
    // Cannot lie before first when first was found. "cube.gx " gives "gx", and "cube. " gives an
    // empty suffix.
    const std::string::size_type last = name.find_last_not_of(" \t\r\n\f\v");
    const std::string suffix = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    // The comparison is case-sensitive, so "GX" does not match.
    return suffix == "gx" || suffix == "hbxpak";
}
