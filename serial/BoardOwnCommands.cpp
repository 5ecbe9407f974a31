#include "serial/BoardOwnCommands.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace boardcommands {

namespace {

constexpr std::array<int, 11> kBoardOwnMCodes = {103, 113, 117, 119, 121, 122, 141, 142, 144, 145, 901};

}  // namespace

QString boardOwnCommand(const QString& command)
{
    // The words as the board reads them: any white space separates them, a
    // "~" in front of a word is passed over, and a first word of "N" and a
    // digit is a line number.
    QStringList words;
    for (int i = 0; i < command.size();) {
        while (i < command.size() && (command.at(i).isSpace() || command.at(i) == QLatin1Char('~')))
            ++i;
        int end = i;
        while (end < command.size() && !command.at(end).isSpace())
            ++end;
        if (end > i)
            words << command.mid(i, end - i);
        i = end;
    }
    int first = 0;
    if (!words.isEmpty() && words[0].size() > 1 && words[0].at(0).toUpper() == QLatin1Char('N') &&
        words[0].at(1).isDigit())
        first = 1;
    if (first >= words.size())
        return QString();
    const QString& word = words[first];
    if (word.size() < 2 || word.at(0).toUpper() != QLatin1Char('M'))
        return QString();
    int digits = 1;
    while (digits < word.size() && word.at(digits).isDigit())
        ++digits;
    if (digits == 1)
        return QString();
    const int number = word.mid(1, digits - 1).toInt();
    if (std::find(kBoardOwnMCodes.begin(), kBoardOwnMCodes.end(), number) == kBoardOwnMCodes.end())
        return QString();
    return QStringLiteral("M") + QString::number(number);
}

}  // namespace boardcommands
