/*
 * Turns text with escaped bytes back into readable Unicode and tests text for ASCII digits and
 * dots; the decoder gathers raw bytes first, because one character may be spread over several
 * escapes.
 */
#include "tools/tool.h"

#include <QDebug>

namespace {

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

}  // namespace

QString Tool::strToUtf_8(const QString& s)
{
    char buffer[1024] = {0};
    int used = 0;
    const int length = s.size();
    // Stopping at 1023 bytes keeps the last zero of the buffer as the terminator that fromUtf8
    // needs.
    for (int i = 0; i < length && used < 1023;) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\\') && i + 3 < length) {
            const int high = hexValue(s.at(i + 2));
            const int low = hexValue(s.at(i + 3));
            if (high >= 0 && low >= 0) {
                // For "\xE4" the digits are 14 and 4, so the byte is 14 * 16 + 4 = 228.
                buffer[used++] = static_cast<char>(high * 16 + low);
                i += 4;
                continue;
            }
        }
        // Anything else, a backslash that starts no complete escape included,
        // is one byte of its own.
        buffer[used++] = c.unicode() < 256 ? static_cast<char>(c.unicode()) : 0;
        ++i;
    }
    return QString::fromUtf8(buffer);
}

bool Tool::isDigitStr(QString s)
{
    qDebug() << "tools/tool" << "isDigitStr";
    for (const QChar c : s) {
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.'))
            return false;
    }
    return true;
}
