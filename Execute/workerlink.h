#ifndef EXECUTE_WORKERLINK_H
#define EXECUTE_WORKERLINK_H

#include <QString>

class SerialObject;
class TickWorker;

// The board commands of a page's worker thread. Each one is skipped (and
// reports false) once the worker's stop was requested, so nothing of a run
// follows the commands the page sends when it closes.
class WorkerLink
{
public:
    WorkerLink(SerialObject* serial, const TickWorker& worker);

    // An immediate exchange; the reply in `reply` when given.
    bool ask(const QString& command, QString* reply = nullptr);
    // A flow-controlled command.
    bool send(const QString& command);
    // Asks "M121": true when the board has no move queued or under way.
    bool motionEnded();

private:
    SerialObject* m_serial;
    const TickWorker& m_worker;
};

#endif
