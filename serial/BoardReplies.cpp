/*
 * Interprets single reply lines from the board, which are plain text such as "ok 7" or "ok F
 * filament". Some readers extract a state or a number, while answersAnotherCommand compares a
 * reply with the command just sent, to keep a late reply from being read as the wrong answer. That
 * check matters because replies overlap: the second word "F" occurs in both the motion state and
 * the filament report. The functions keep no state between calls.
 */
#include "serial/BoardReplies.h"

#include <QRegularExpression>

#include <cctype>

namespace boardreply {

// Trimming lets "ok F\r\n" pass. The field is counted from the very start, so a blank in front of
// "ok" shifts it and the reply counts as still moving. "ok F filament" would pass too; only
// answersAnotherCommand looks at the third word.
bool motionEnded(const QString& reply)
{
    return reply.section(QLatin1Char(' '), 1, 1).trimmed() == QLatin1String("F");
}

bool zPosition(const QString& reply, float* z)
{
    static const QRegularExpression separators(QStringLiteral("[ :]"));
    const QStringList fields = reply.split(separators, Qt::SkipEmptyParts);
    // "ok X:10 Y:20 Z:5.5" splits into ok, X, 10, Y, 20, Z, 5.5, which puts the Z number at index
    // 6.
    if (fields.size() <= 6)
        return false;
    bool ok = false;
    const float value = fields.at(6).trimmed().toFloat(&ok);
    if (!ok)
        return false;
    *z = value;
    return true;
}

bool commandTaken(const QString& reply)
{
    // Compares with the ASCII digits because QChar::isDigit would also accept digits of other
    // scripts.
    for (const QChar c : reply) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    }
    return false;
}

namespace {

// The command's first word, upper case, after the framing mark and a line
// number.
std::string commandWord(const std::string& command)
{
    std::size_t at = command.find_first_not_of("~ ");
    // At most one line number is passed over: "~N12 m105" gives "N12" in the first round and
    // "M105" in the second.
    for (int word = 0; word < 2 && at != std::string::npos; ++word) {
        const std::size_t end = command.find(' ', at);
        std::string text = command.substr(at, end == std::string::npos ? std::string::npos : end - at);
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool lineNumber = text.size() > 1 && text[0] == 'N'
                                && text.find_first_not_of("0123456789", 1) == std::string::npos;
        // A line number with nothing behind it is returned as the word itself.
        if (!lineNumber || end == std::string::npos)
            return text;
        at = command.find_first_not_of(' ', end);
    }
    return std::string();
}

bool isDigits(const std::string& text)
{
    // The search finds nothing wrong with an empty text, so that case needs its own test.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A stray carriage return, line feed or blank in front of a reply line.
std::size_t replyStart(const std::string& line)
{
    const std::size_t at = line.find_first_not_of("\r\n ");
    // The size, not npos, for an all-blank line: substr then yields an empty string instead of
    // throwing.
    return at == std::string::npos ? line.size() : at;
}

}  // namespace

bool answersAnotherCommand(const std::string& command, const std::string& whole)
{
    const std::string line = whole.substr(replyStart(whole));
    const std::string word = commandWord(command);
    const bool temperatureReport = line.compare(0, 2, "T:") == 0;
    // A temperature report starts with "T:", so for M105 a line starting with "ok" belongs to
    // something else.
    if (word == "M105")
        return line.compare(0, 2, "ok") == 0;
    if (temperatureReport)
        return true;
    if (line.compare(0, 3, "ok ") != 0)
        return false;
    // The second blank-separated word, without the line end.
    const std::size_t start = 3;
    std::size_t end = line.find_first_of(" \r\n", start);
    const std::string second = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The third word, if the second one has a blank after it.
    std::string third;
    if (end != std::string::npos && line[end] == ' ') {
        const std::size_t thirdEnd = line.find_first_of(" \r\n", end + 1);
        // In "ok F filament\r" end is 4 and thirdEnd is 13, so 8 characters are taken.
        third = line.substr(end + 1, thirdEnd == std::string::npos ? std::string::npos : thirdEnd - end - 1);
    }
    const bool position = second.compare(0, 2, "X:") == 0;
    const bool endStops = second.compare(0, 8, "Endstop:") == 0;
    const bool version = second.compare(0, 2, "V:") == 0;
    const bool stateWord = second == "T" || second == "F";
    const bool stateQuery = word == "M113" || word == "M121" || word == "M122";
    if (position)
        return word != "M114";
    if (endStops)
        return word != "M119";
    if (version)
        return word != "M901";
    // These commands are answered with data, so a bare slot count must stem from an earlier
    // command.
    const bool query = stateQuery || word == "M114" || word == "M119" || word == "M901";
    if (isDigits(second))
        return query;
    // Only the third word separates the filament report from the motion state, so both tests need
    // it.
    if (stateWord && third == "filament")
        return word != "M113";
    if (stateWord && third.empty())
        return word != "M121" && word != "M122";
    return false;
}

Filament filamentReading(const QString& reply)
{
    int start = 0;
    while (start < reply.size() && (reply.at(start) == QLatin1Char('\r') || reply.at(start) == QLatin1Char('\n')
                                    || reply.at(start) == QLatin1Char(' ')))
        ++start;
    // Empty words are kept, so a doubled blank inside the reply leads to Unknown rather than to a
    // guess.
    const QStringList words = reply.mid(start).split(QLatin1Char(' '));
    if (words.size() < 2 || words.at(0) != QLatin1String("ok"))
        return Filament::Unknown;
    if (words.at(1).trimmed() == QLatin1String("T"))
        return Filament::Present;
    if (words.size() == 3 && words.at(1) == QLatin1String("F") && words.at(2).trimmed() == QLatin1String("filament"))
        return Filament::Absent;
    return Filament::Unknown;
}

}  // namespace boardreply
