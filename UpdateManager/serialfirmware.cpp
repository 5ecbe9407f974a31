#include "UpdateManager/serialfirmware.h"

#include "Dialog/onebuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "serial/SerialObject.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QStringList>

#include <algorithm>
#include <signal.h>

void checkSerialFirmware()
{
    qCritical() << "UpdateManager/serialfirmware" << "checkSerialFirmware";
    SerialObject* serial = ExecuteGetSerialObject()->serial();
    if (serial) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (serial->serialSendCode(QStringLiteral("M112")).contains(QLatin1String("ok")))
                return;
        }
    }

    qDebug() << "serial firmware update error.";
    ::signal(SIGPIPE, SIG_IGN);
    if (serial)
        serial->serialClose();

    // Start-up shows this before the translation is loaded: plain texts.
    OneButtonDialog* message = new OneButtonDialog(
        QStringLiteral("There was a problem\nwith the firmware update.\nPlease try again."),
        QStringLiteral("There was a problem\nwith the firmware update.\nPlease try again."), QString(), nullptr);
    message->exec();

    // The board does not answer: start-up goes no further.
    QEventLoop stay;
    stay.exec();
}

QString getLatestVersionNumber(QString& dir)
{
    // Versions compare part by part as numbers; nothing below 1.0.0 counts.
    QString latest = QStringLiteral("1.0.0");
    int best[3] = {1, 0, 0};
    const QStringList names = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QStringList parts = name.split(QLatin1Char('.'));
        if (parts.size() != 3)
            continue;
        const int value[3] = {parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt()};
        if (std::lexicographical_compare(best, best + 3, value, value + 3)) {
            std::copy(value, value + 3, best);
            latest = name;
        }
    }
    return latest;
}
