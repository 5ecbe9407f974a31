#include "Execute/executereturnhome.h"

#include "Execute/executegetserialobject.h"
#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"
#include "tools/timings.h"

#include <QDebug>
#include <QStringList>
#include <QThread>
#include <QTimer>

namespace {

// What one axis sends and looks for. The back-off distance is set by the
// time: each back-off aims 300 mm away and is cut short by "M112".
struct AxisMoves {
    int word;                  // word of the "M119" reply, counted from 0
    const char* triggered;     // that word once the end stop is reached
    const char* approach;
    const char* backOff;
    const char* slowApproach;
    bool longBackOff;          // Z backs off longer than X and Y
    void (CExecuteReturnHome::*pollSlot)();
};

const AxisMoves kAxes[] = {
    {2, "X-max:1", "G1 X-300 F2000", "G1 X300 F1000", "G1 X-300 F1000", false, &CExecuteReturnHome::checkXTrigger},
    {3, "Y-max:1", "G1 Y-300 F2000", "G1 Y300 F1000", "G1 Y-300 F1000", false, &CExecuteReturnHome::checkYTrigger},
    {4, "Z-max:1", "G1 Z-300 F300", "G1 Z300 F300", "G1 Z-300 F100", true, &CExecuteReturnHome::checkZTrigger},
};

// Words are split at single spaces with empty words counted; the word is
// compared after trimming, case included. Anything else (no reply, a failure
// text, a short reply) leaves the end stop open.
bool endStopReached(const QString& reply, const AxisMoves& axis)
{
    const QStringList words = reply.split(QLatin1Char(' '));
    if (words.size() <= axis.word)
        return false;
    return words.at(axis.word).trimmed() == QLatin1String(axis.triggered);
}

}  // namespace

CExecuteReturnHome::CExecuteReturnHome()
    : QObject(nullptr),
      m_listener(nullptr),
      m_serialObject(nullptr),
      m_xyOnly(false),
      m_xTriggered(false),
      m_yTriggered(false),
      m_zTriggered(false),
      m_run(0),
      m_failed(false)
{
    qCritical() << "Execute/executereturnhome" << "CExecuteReturnHome";
    m_listener = nullptr;
    m_serialObject = ExecuteGetSerialObject()->serial();
}

CExecuteReturnHome::~CExecuteReturnHome()
{
    qCritical() << "Execute/executereturnhome" << "~CExecuteReturnHome";
}

void CExecuteReturnHome::setObject(ReturnHomeListener* listener)
{
    m_listener = listener;
}

void CExecuteReturnHome::returnHome(bool xyOnly)
{
    qCritical() << "Execute/executereturnhome" << "returnHome";
    // Without a link (the accessor has already told the user to reboot) there
    // is nothing to drive.
    if (!m_serialObject) {
        qWarning() << "Execute/executereturnhome" << "returnHome" << "no serial link, homing not started";
        return;
    }
    m_xyOnly = xyOnly;
    ++m_run;
    m_failed = false;
    m_runTime.start();
    xReturnHome();
}

QString CExecuteReturnHome::failedText()
{
    return tr("Homing failed");
}

void CExecuteReturnHome::xReturnHome()
{
    startPhase(AxisX);
}

void CExecuteReturnHome::yReturnHome()
{
    startPhase(AxisY);
}

void CExecuteReturnHome::zReturnHome()
{
    startPhase(AxisZ);
}

void CExecuteReturnHome::checkXTrigger()
{
    poll(AxisX);
}

void CExecuteReturnHome::checkYTrigger()
{
    poll(AxisY);
}

void CExecuteReturnHome::checkZTrigger()
{
    poll(AxisZ);
}

bool& CExecuteReturnHome::triggeredFlag(Axis axis)
{
    switch (axis) {
    case AxisX:
        return m_xTriggered;
    case AxisY:
        return m_yTriggered;
    case AxisZ:
        break;
    }
    return m_zTriggered;
}

void CExecuteReturnHome::startPhase(Axis axis)
{
    if (!m_serialObject)
        return;
    triggeredFlag(axis) = false;
    if (!sendMove(kAxes[axis].approach))
        return;
    poll(axis);
}

void CExecuteReturnHome::poll(Axis axis)
{
    if (!m_serialObject || m_failed)
        return;
    const AxisMoves& moves = kAxes[axis];
    bool& triggered = triggeredFlag(axis);
    if (m_listener && m_runTime.isValid() && m_runTime.elapsed() > timings().homingRunLimitMs) {
        failRun("no end stop reached in time");
        return;
    }

    const QString reply = m_serialObject->serialCheckCode(QStringLiteral("M119"));
    if (endStopReached(reply, moves)) {
        m_serialObject->serialCheckCode(QStringLiteral("M112"));
        if (triggered) {
            // Second contact: this axis is home.
            switch (axis) {
            case AxisX:
                yReturnHome();
                return;
            case AxisY:
                if (!m_xyOnly) {
                    zReturnHome();
                    return;
                }
                finishRun("XYReturnHome completed");
                return;
            case AxisZ:
                finishRun("zReturnHome completed");
                return;
            }
            return;
        }
        // First contact: back off for a fixed time, then approach slowly.
        triggered = true;
        if (!sendMove(moves.backOff))
            return;
        const int pauseMs = moves.longBackOff ? timings().homingBackOffZMs : timings().homingBackOffXYMs;
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        m_serialObject->serialCheckCode(QStringLiteral("M112"));
        if (!sendMove(moves.slowApproach))
            return;
    }

    if (m_listener) {
        QTimer::singleShot(timings().homingPollMs, this, moves.pollSlot);
    } else {
        // Nobody waits for this run any more: stop the axis and end here.
        m_serialObject->serialCheckCode(QStringLiteral("M112"));
    }
}

bool CExecuteReturnHome::sendMove(const char* move)
{
    const QString reply = m_serialObject->serialSendCode(QString::fromLatin1(move));
    if (boardreply::commandTaken(reply))
        return true;
    failRun(move);
    return false;
}

void CExecuteReturnHome::failRun(const char* reason)
{
    qWarning() << "Execute/executereturnhome" << "homing failed:" << reason;
    m_failed = true;
    m_runTime.invalidate();
    // Kept for the board's return when it does not answer now.
    m_serialObject->serialCheckCode(QStringLiteral("M112"));
    // Told from the event loop: a run that fails at once fails inside the
    // page's own returnHome call.
    const unsigned run = m_run;
    QTimer::singleShot(0, this, [this, run] {
        if (run == m_run && m_failed && m_listener)
            m_listener->returnHomeFailed();
    });
}

void CExecuteReturnHome::finishRun(const char* logText)
{
    qDebug() << logText;
    m_runTime.invalidate();
    if (m_listener)
        m_listener->checkReturnHomeDone();
}

CExecuteReturnHome* ExecuteReturnHome()
{
    static CExecuteReturnHome sequencer;
    return &sequencer;
}
