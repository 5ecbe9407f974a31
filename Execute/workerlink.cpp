/*
 * Tests the worker's stop request and the link before each board exchange; motionEnded() gets the
 * same check through ask().
 */
#include "Execute/workerlink.h"

#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"
#include "tools/tickworker.h"

WorkerLink::WorkerLink(SerialObject* serial, const TickWorker& worker)
    : m_serial(serial), m_worker(worker)
{
}

bool WorkerLink::ask(const QString& command, QString* reply)
{
    if (m_worker.stopRequested() || !m_serial)
        return false;
    const QString answer = m_serial->serialCheckCode(command);
    if (reply)
        *reply = answer;
    // True means the exchange was made, whatever the answer says.
    return true;
}

bool WorkerLink::send(const QString& command)
{
    if (m_worker.stopRequested() || !m_serial)
        return false;
    m_serial->serialSendCode(command);
    return true;
}

bool WorkerLink::motionEnded()
{
    QString reply;
    // A skipped question also gives false, so a stop is never taken for the end of a motion.
    return ask(QStringLiteral("M121"), &reply) && boardreply::motionEnded(reply);
}
