#ifndef TOOLS_CMDPROCESS_H
#define TOOLS_CMDPROCESS_H

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// Runs one program (by argument list, no shell) while a "Copying..." overlay
// is up, then reports the outcome in a one-button dialog and deletes itself.
// Each run reports exactly once: "Copy complete!" only after a normal exit
// with code 0 (and, for a copy onto a mounted disk, with the same disk still
// mounted), "Copy failed!" otherwise.
class CmdProcess : public QObject
{
    Q_OBJECT

public:
    explicit CmdProcess(QObject* parent = nullptr);
    ~CmdProcess() override;

    void executeCmd(QString program, QStringList arguments);
    // The same for a program that writes onto the file system mounted on
    // the device path `mountPoint` ("/media"): it runs only while the mount
    // table lists that mount. Without it nothing runs and the user reads
    // "Copy failed!", so nothing lands in the bare directory on internal
    // storage; a mount gone by the end, or another disk mounted there by
    // then, is reported as a failure too. The program's working directory
    // is the mount: it names its target by a relative path (".") so that a
    // disk pulled during the run never turns its writes to the bare
    // directory or to a disk put in meanwhile.
    void executeCmdOnto(const QString& mountPoint, QString program, QStringList arguments);
    // True when the mount table lists a file system mounted on the device path.
    static bool isMounted(const QString& mountPoint);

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
    // The "Copying..." overlay, unless one is open.
    void showOverlay();
    void report(bool success);

    // Which file system is mounted on the device path: the device id of the
    // directory there (st_dev names the file system) and its inode (the same
    // for every mount of one kind; it tells apart the folders that stand for
    // disks on the simulated device). False when there is none to examine.
    static bool mountedFileSystem(const QString& mountPoint, dev_t& device, ino_t& root);

    QProcess* process;
    bool reported;
    QString requiredMount;
    // The file system on requiredMount when the program started.
    dev_t requiredDevice = 0;
    ino_t requiredRoot = 0;
};

#endif
