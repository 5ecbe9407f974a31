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
    const QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString* word = nullptr;
    for (const QString& w : words) {
        // A line number in front.
        if (w.startsWith(QLatin1Char('N')) || w.startsWith(QLatin1Char('n')))
            continue;
        word = &w;
        break;
    }
    if (!word || word->size() < 2 || word->at(0).toUpper() != QLatin1Char('M'))
        return QString();
    int digits = 1;
    while (digits < word->size() && word->at(digits).isDigit())
        ++digits;
    if (digits == 1)
        return QString();
    const int number = word->mid(1, digits - 1).toInt();
    if (std::find(kBoardOwnMCodes.begin(), kBoardOwnMCodes.end(), number) == kBoardOwnMCodes.end())
        return QString();
    return QStringLiteral("M") + QString::number(number);
}

}  // namespace boardcommands
