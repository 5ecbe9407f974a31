#include "serial/BoardReplies.h"

#include <QRegularExpression>

namespace boardreply {

bool motionEnded(const QString& reply)
{
    return reply.section(QLatin1Char(' '), 1, 1).trimmed() == QLatin1String("F");
}

bool zPosition(const QString& reply, float* z)
{
    static const QRegularExpression separators(QStringLiteral("[ :]"));
    const QStringList fields = reply.split(separators, Qt::SkipEmptyParts);
    if (fields.size() <= 6)
        return false;
    bool ok = false;
    const float value = fields.at(6).trimmed().toFloat(&ok);
    if (!ok)
        return false;
    *z = value;
    return true;
}

}  // namespace boardreply
