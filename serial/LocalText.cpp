/*
 * Converts text to and from bytes, asking Qt for the locale's codec on each call.
 */
#include "serial/LocalText.h"

#include <QTextCodec>

namespace localtext {

QByteArray toLocal8(const QString& text)
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    return codec ? codec->fromUnicode(text) : text.toUtf8();
}

QString fromLocal8(const std::string& text)
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    // Passing the size keeps bytes after an embedded NUL.
    const QByteArray bytes(text.data(), static_cast<int>(text.size()));
    return codec ? codec->toUnicode(bytes) : QString::fromUtf8(bytes);
}

}  // namespace localtext
