#ifndef TOOLS_CMDPROCESS_H
#define TOOLS_CMDPROCESS_H

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs one program (by argument list, no shell) while a "Copying..." overlay
// is up, then reports the outcome in a one-button dialog and deletes itself.
// Each run reports exactly once: "Copy complete!" only after a normal exit
// with code 0, "Copy failed!" otherwise.
class CmdProcess : public QObject
{
    Q_OBJECT

public:
    explicit CmdProcess(QObject* parent = nullptr);
    ~CmdProcess() override;

    void executeCmd(QString program, QStringList arguments);

    // The one live runner; null when none exists.
    static CmdProcess* instCmdProcess;

    static QString processErrorName(int error);
    static QString processStateName(int state);

private slots:
    void started();
    void finished(int exitCode, QProcess::ExitStatus exitStatus);
    void stateChanged(QProcess::ProcessState state);
    void readyRead();
    void readyReadStandardOutput();
    void error(QProcess::ProcessError processError);

private:
    void report(bool success);

    QProcess* process;
    bool reported;
};

#endif
