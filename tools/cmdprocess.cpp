/*
 * Runs one external program through QProcess and turns its end into one visible result.
 * executeCmd() asks ToolRunner for permission and starts the program; executeCmdOnto() first
 * checks that a disk is mounted and remembers which one. QProcess signals then lead to error() or
 * finished(), and both end in report(), which swaps the overlay for a result dialog and schedules
 * the object's deletion. So an instance must live on the heap, serves one command and must not be
 * used after its report.
 */
#include "tools/cmdprocess.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"

#include "tools/devicepaths.h"
#include "tools/toolrunner.h"

#include <QDebug>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* const kCmdprocessTrace = "tools/cmdprocess";
}  // namespace

CmdProcess* CmdProcess::instCmdProcess = nullptr;

CmdProcess::CmdProcess(QObject* parent)
    : QObject(parent), process(nullptr), reported(false)
{
    qCritical() << kCmdprocessTrace << "CmdProcess";
    process = new QProcess(this);
    instCmdProcess = this;
    connect(process, SIGNAL(started()), this, SLOT(started()));
    connect(process, SIGNAL(finished(int,QProcess::ExitStatus)), this, SLOT(finished(int,QProcess::ExitStatus)));
    connect(process, SIGNAL(readyRead()), this, SLOT(readyRead()));
    connect(process, SIGNAL(readyReadStandardOutput()), this, SLOT(readyReadStandardOutput()));
    connect(process, SIGNAL(errorOccurred(QProcess::ProcessError)), this, SLOT(error(QProcess::ProcessError)));
}

CmdProcess::~CmdProcess()
{
    qCritical() << kCmdprocessTrace << "~CmdProcess";
    if (process) {
        process->deleteLater();
        process = nullptr;
    }
    // A newer runner may have taken the pointer over: with A built, then B, destroying A must
    // leave it at B.
    if (instCmdProcess == this)
        instCmdProcess = nullptr;
}

QString CmdProcess::processErrorName(int error)
{
    static const char* const names[] = {"FailedToStart", "Crashed", "Timedout", "ReadError", "WriteError",
                                        "UnknownError"};
    // The table follows the numeric order of QProcess::ProcessError: 1 gives "Crashed", while -1
    // or 6 gives a null string.
    return error >= 0 && error < 6 ? QString::fromLatin1(names[error]) : QString();
}

QString CmdProcess::processStateName(int state)
{
    static const char* const names[] = {"NotRunning", "Starting", "Running"};
    return state >= 0 && state < 3 ? QString::fromLatin1(names[state]) : QString();
}

void CmdProcess::executeCmd(QString program, QStringList arguments)
{
    qCritical() << kCmdprocessTrace << "executeCmd";
    if (process->state() != QProcess::NotRunning) {
        // The running command keeps its one report.
        qDebug() << "executeCmd: a command still runs, not started:" << program;
        return;
    }
    reported = false;
    // The overlay must be up before a refusal, because report() shows its result dialog only when
    // it finds an overlay to replace.
    showOverlay();
    if (!ToolRunner::permitted(program, arguments)) {
        report(false);
        return;
    }
    process->start(program, arguments, QIODevice::ReadWrite);
}

void CmdProcess::showOverlay()
{
    if (!OneLableDialog::instOneLableDialog) {
        OneLableDialog::instOneLableDialog = new OneLableDialog(tr("Copying..."), nullptr);
        OneLableDialog::instOneLableDialog->show();
    }
}

void CmdProcess::executeCmdOnto(const QString& mountPoint, QString program, QStringList arguments)
{
    // While a command runs, the checks and the remembered mount are skipped, so its values stay
    // intact for finished(); executeCmd() then turns the new call away.
    const bool idle = process->state() == QProcess::NotRunning;
    dev_t device = 0;
    ino_t root = 0;
    if (idle && (!isMounted(mountPoint) || !mountedFileSystem(mountPoint, device, root))) {
        qCritical() << kCmdprocessTrace << "executeCmdOnto" << mountPoint << "is not mounted, not started:" << program;
        reported = false;
        showOverlay();
        report(false);
        return;
    }
    if (idle) {
        requiredMount = mountPoint;
        requiredDevice = device;
        requiredRoot = root;
        // The program runs inside the mount: relative paths stay on that
        // file system even when the disk goes away meanwhile, instead of
        // landing in the bare folder below it.
        process->setWorkingDirectory(DevicePaths::path(mountPoint));
    }
    executeCmd(program, arguments);
}

bool CmdProcess::isMounted(const QString& mountPoint)
{
    std::ifstream table(DevicePaths::path(std::string("/proc/mounts")));
    const std::string wanted = mountPoint.toStdString();
    std::string line;
    // The second field is the mount directory and must match exactly: "/dev/sda1 /media vfat rw 0
    // 0" matches "/media" but not "/media/usb".
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device;
        std::string directory;
        if (fields >> device >> directory && directory == wanted)
            return true;
    }
    return false;
}

// stat() also succeeds on a bare directory, so callers ask isMounted() first. On failure the two
// outputs are left as they were.
bool CmdProcess::mountedFileSystem(const QString& mountPoint, dev_t& device, ino_t& root)
{
    struct stat st;
    if (::stat(DevicePaths::path(mountPoint.toStdString()).c_str(), &st) != 0)
        return false;
    device = st.st_dev;
    root = st.st_ino;
    return true;
}

void CmdProcess::started()
{
    qCritical() << kCmdprocessTrace << "started";
}

void CmdProcess::readyRead()
{
    qCritical() << kCmdprocessTrace << "readyRead";
    qDebug() << "readyRead: " << QString::fromLocal8Bit(process->readAll());
}

void CmdProcess::readyReadStandardOutput()
{
    qCritical() << kCmdprocessTrace << "readyReadStandardOutput";
    qDebug() << "readyReadStandardOutput: " << QString::fromLocal8Bit(process->readAllStandardOutput());
}

void CmdProcess::stateChanged(QProcess::ProcessState state)
{
    qCritical() << kCmdprocessTrace << "stateChanged";
    qDebug() << "ProcessState: " << processStateName(state);
}

// Covers a program that could not be started, for which QProcess never emits finished().
void CmdProcess::error(QProcess::ProcessError processError)
{
    qCritical() << kCmdprocessTrace << "error";
    qDebug() << "ProcessError: " << processErrorName(processError);
    // A crash is followed by finished(); that one reports it.
    if (processError == QProcess::Crashed)
        return;
    report(false);
}

// sync() comes before the mount check and the report, so the user reads the result only after
// pending writes have been flushed.
void CmdProcess::finished(int exitCode, QProcess::ExitStatus exitStatus)
{
    qCritical() << kCmdprocessTrace << "finished";
    qDebug() << "exitCode: " << exitCode;
    qDebug() << "exitStatus: " << static_cast<int>(exitStatus);
    ::sync();
    // The same disk: a disk pulled during the run and another put in
    // before its end must not pass for the one the program wrote to.
    dev_t device = 0;
    ino_t root = 0;
    // An empty requiredMount means a plain executeCmd() run with no disk to check. Otherwise a
    // program that exits with 0 still counts as failed when the mount is gone or either id
    // differs.
    const bool stillMounted = requiredMount.isEmpty() ||
                              (isMounted(requiredMount) && mountedFileSystem(requiredMount, device, root) &&
                               device == requiredDevice && root == requiredRoot);
    if (!stillMounted)
        qDebug() << "finished: " << requiredMount << "no longer holds the disk the copy started on";
    report(exitStatus == QProcess::NormalExit && exitCode == 0 && stillMounted);
}

void CmdProcess::report(bool success)
{
    if (reported)
        return;
    // Set before exec(), whose event loop can deliver further signals: a second report would
    // otherwise open another dialog.
    reported = true;
    if (OneLableDialog::instOneLableDialog) {
        OneLableDialog* overlay = OneLableDialog::instOneLableDialog;
        OneLableDialog::instOneLableDialog = nullptr;
        overlay->close();
        OneButtonDialog* result = new OneButtonDialog(tr("Copy"), success ? tr("Copy complete!") : tr("Copy failed!"),
                                                      QString(), nullptr);
        OneButtonDialog::instOneButtonDialog = result;
        result->exec();
    }
    // Deferred because report() can run inside a signal of the QProcess this object owns; deleting
    // at once would destroy the sender in mid-emission.
    deleteLater();
}
