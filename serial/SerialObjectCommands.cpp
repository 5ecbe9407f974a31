// Board command helpers of the link: temperature report, motion state, heater
// targets and the small park and stop sequences.
#include "serial/SerialObject.h"

#include "Config/config.h"
#include "serial/CStringTools.h"
#include "serial/LocalText.h"

#include <QDebug>
#include <QRegularExpression>

using localtext::toLocal8;

namespace {

// Looks only at the fourth character of the reply. A reply of three characters or fewer, an empty
// one included, counts as not finished.
bool motionFinished(const QString& reply)
{
    return reply.size() > 3 && reply.at(3) == QLatin1Char('F');
}

}  // namespace

// Runs as the default initializer of m_printingAdjust, so the configuration must be readable while
// the link object is being constructed.
int SerialObject::initialZOffset()
{
    return getConfigFile()->configFile()->getZOffset();
}

QString SerialObject::hostHeartCheckTemperature()
{
    const QString reply = serialCheckCode(QStringLiteral("M105"));
    {
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        m_heartCheckReply = reply;
    }
    // Any other reply leaves both temperatures at their last values, so the heating loops that
    // poll this go on comparing the old reading.
    if (!reply.startsWith(QLatin1Char('T'))) {
        qDebug() << "Check temperature error: " << reply;
        return reply;
    }

    const QByteArray bytes = toLocal8(reply);
    std::string nozzle;
    pickStrEndStr(bytes.constData(), ":", " ", nozzle);
    // toInt() takes whole numbers only: "205" gives 205, while "205.5" or an empty text gives 0.
    m_currentNozzleTemp = QString::fromStdString(nozzle).toInt();

    static const QRegularExpression fieldSeparator(QStringLiteral("[ :]"));
    // Splitting "T:205 /210 B:60 /60" at blanks and colons gives T, 205, /210, B, 60, so field 4
    // is the bed's 60. Skipping empty fields keeps repeated blanks from shifting the index.
    const QString bed =
        reply.section(fieldSeparator, 4, 4, QString::SectionSkipEmpty).trimmed();
    m_currentBedTemp = bed.toInt();
    return reply;
}

// At rest only when both replies say so; a failed exchange therefore reads as moving, and a loop
// waiting on this needs another way out.
bool SerialObject::isMoving()
{
    const QString first = serialCheckCode(QStringLiteral("M122"));
    const QString second = serialCheckCode(QStringLiteral("M121"));
    return !(motionFinished(first) && motionFinished(second));
}

void SerialObject::Heating(int temp)
{
    const QString cmd = QStringLiteral("M104 S%1 T0").arg(temp);
    {
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        // Stored before the send, so the target stands even if the exchange fails. m_printingTemp
        // stays as it is: with "210" there and 180 here, slo_printingPreHeating still sends 210.
        c_printNeedTemp = temp;
    }
    qDebug() << "serial/SerialObject" << "Heating" << cmd;
    serialSendCode(cmd);
}

void SerialObject::HeatingPlatform(int temp)
{
    const QString cmd = QStringLiteral("M140 S%1").arg(temp);
    {
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        m_platformTemp = QString::number(temp);
    }
    qDebug() << "serial/SerialObject" << "HeatingPlatform" << cmd;
    serialSendCode(cmd);
}

void SerialObject::HeatingTolvane(int temp0, int platform)
{
    const QString bedCmd = QStringLiteral("M140 S%1").arg(platform);
    const QString nozzleCmd = QStringLiteral("M104 S%1 T0").arg(temp0);
    {
        // One lock for both targets, so no reader sees a new nozzle target beside an old bed one;
        // it is released before the slow exchanges.
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        c_printNeedTemp = temp0;
        m_platformTemp = QString::number(platform);
    }
    qDebug() << "serial/SerialObject" << "HeatingTolvane" << bedCmd;
    serialSendCode(bedCmd);
    qDebug() << "send temp:" << temp0 << nozzleCmd;
    serialSendCode(nozzleCmd);
}

// The stored targets survive, so a later slo_printingPreHeating heats to them again.
void SerialObject::stopTolvaneHeating()
{
    qDebug() << "serial/SerialObject" << __func__;
    serialSendCode(QStringLiteral("M140 S0"));
    serialSendCode(QStringLiteral("M104 S0 T0"));
}

void SerialObject::stopAndRemoveBuff()
{
    qDebug() << "serial/SerialObject" << __func__;
    // The immediate exchange waits for no buffer slot, so a full buffer does not hold the stop
    // back.
    serialCheckCode(QStringLiteral("M112"));
}

void SerialObject::stopHeating()
{
    qDebug() << "serial/SerialObject" << __func__;
    serialSendCode(QStringLiteral("M104 S0 T0"));
}

void SerialObject::slo_returnHome()
{
    qDebug() << "serial/SerialObject" << __func__;
    QString upAngle;
    {
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        upAngle = m_steerUpNum;
    }
    serialCheckCode(QStringLiteral("M112"));
    // Makes the Z2 below a 2 mm lift from wherever the head stands. No G90 follows here, so
    // absolute moves afterwards need their own.
    serialSendCode(QStringLiteral("G91"));
    serialSendCode(QStringLiteral("G1 Z2 F600"));
    serialSendCode(QStringLiteral("M142 T") + upAngle);
    // Gives the servo a second to swing up before the axes home.
    serialSendCode(QStringLiteral("G4 S1"));
    serialSendCode(QStringLiteral("G162 Z F600"));
    serialSendCode(QStringLiteral("G162 X Y- F2000"));
    serialSendCode(QStringLiteral("M18"));
}

void SerialObject::serialSendStopEverything()
{
    qDebug() << "stop everything.";
    serialCheckCode(QStringLiteral("M112"));
    serialSendCode(QStringLiteral("G162 Z F500"));
    serialSendCode(QStringLiteral("M104 S0 T0"));
    serialSendCode(QStringLiteral("G162 X Y- F2000"));
    // Also clears pending pause, quit and emergency stop requests, so a job still streaming would
    // no longer see them.
    slo_printCtlInit();
}

void SerialObject::stopSendCmd()
{
    qCritical() << "serial/SerialObject" << "stopSendCmd";
    m_stopSendCmd = true;
}

void SerialObject::setSteerUpNum(const QString& angle)
{
    std::lock_guard<std::mutex> locker(m_adjustMutex);
    m_steerUpNum = angle;
}

void SerialObject::setsteerDownNum(const QString& angle)
{
    std::lock_guard<std::mutex> locker(m_adjustMutex);
    m_steerDownNum = angle;
}

// Sends nothing; it only moves the threshold of the heating waits: with 220, printFile starts at
// 218.
void SerialObject::setPrintTemperature(int temp)
{
    std::lock_guard<std::mutex> locker(m_adjustMutex);
    c_printNeedTemp = temp;
}

QString SerialObject::getDevPath()
{
    return dev;
}

double SerialObject::printNeedTemp()
{
    // The mutex is not recursive: a caller already holding it would deadlock here.
    std::lock_guard<std::mutex> locker(m_adjustMutex);
    return c_printNeedTemp;
}

QString SerialObject::platformTemp()
{
    std::lock_guard<std::mutex> locker(m_adjustMutex);
    return m_platformTemp;
}
