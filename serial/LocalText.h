#ifndef SERIAL_LOCALTEXT_H
#define SERIAL_LOCALTEXT_H

#include <QByteArray>
#include <QString>

#include <string>

// The board's line speaks the locale's 8-bit encoding (UTF-8 when there is
// no locale codec).
namespace localtext {

QByteArray toLocal8(const QString& text);
QString fromLocal8(const std::string& text);

}  // namespace localtext

#endif
