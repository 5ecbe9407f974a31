#include "Files/ResumePrintConfigSaveFile.h"

#include "Execute/executegetserialobject.h"
#include "serial/SerialObject.h"
#include "tools/devicepaths.h"
#include "tools/fileio.h"
#include "tools/timings.h"
#include "tools/toolrunner.h"

#include <QByteArray>
#include <QDebug>
#include <QString>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace FILESNAMESPACE {
namespace {

const char* const kResumePrintConfigSaveFileTrace = "Files/ResumePrintConfigSaveFile";
const char* const kResumeFile = "/data/.resume_print_file";
const char* const kDataDir = "/data";
const char* const kDataPartition = "/dev/mmcblk0p3";

void sleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void sleepUs(int us)
{
    if (us > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(us));
}

// Flushes the file systems after the file changed.
void syncFileSystems()
{
#ifdef SIMULATED_DEVICE
    // The sandbox lives on the host's file systems: flushing all of them twice
    // a second would only slow the host. The file and its directory are
    // flushed where they are written.
#else
    ::sync();
#endif
}

enum class WriteResult { Written, OpenFailed, WriteFailed };

// Replaces the resume file with content: a temporary file beside it is
// written and flushed, then renamed over it, so the file never holds
// anything but a complete number.
std::string temporaryPath()
{
    return DevicePaths::path(std::string(kResumeFile)) + ".tmp";
}

WriteResult replaceResumeFile(const QByteArray& content, int pauseUs)
{
    const std::string target = DevicePaths::path(std::string(kResumeFile));
    const std::string temporary = temporaryPath();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return WriteResult::OpenFailed;

    sleepUs(pauseUs);
    bool ok = FileIO::writeAll(fd, content.constData(), static_cast<size_t>(content.size())) == 0;
    sleepUs(pauseUs);
    ok = ok && ::fsync(fd) == 0;
    sleepUs(pauseUs);
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.c_str());
        qCritical() << kResumeFile << " write failed:" << std::strerror(error);
        return WriteResult::WriteFailed;
    }
    FileIO::syncDirectory(DevicePaths::path(std::string(kDataDir)));
    return WriteResult::Written;
}

// Runs a platform tool by name (found on PATH), without a shell, and waits
// for it. True when it ran and exited with status 0.
bool runTool(const std::vector<std::string>& arguments)
{
    if (!ToolRunner::permitted(arguments))
        return false;
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        qCritical() << kResumePrintConfigSaveFileTrace << "runTool" << argv[0] << "cannot be run:" << std::strerror(rc);
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Checks and remounts the data partition. The check runs only on an
// unmounted partition: checking a mounted ext4 file system damages it.
void repairDataPartition()
{
    const std::string device = DevicePaths::path(std::string(kDataPartition));
    const std::string dataDir = DevicePaths::path(std::string(kDataDir));
    if (runTool({"umount", device})) {
        runTool({"fsck.ext4", "-a", device});
        runTool({"mount", device, dataDir});
    } else {
        qCritical() << kResumePrintConfigSaveFileTrace << "startPrintPthread" << "umount" << kDataPartition
                    << "failed, check skipped until a later pass";
    }
    runTool({"sync"});
}

}  // namespace

CResumePrintConfigSaveFile::CResumePrintConfigSaveFile()
    : m_resumePrintNumber(0), m_serialObject(nullptr), m_saveRowsTid(false)
{
    qCritical() << kResumePrintConfigSaveFileTrace << "CResumePrintConfigSaveFile";
    m_serialObject = ExecuteGetSerialObject()->serial();
    m_file.setFileName(DevicePaths::path(kResumeFile));
    createFileIfMissing();
    pthread_mutex_init(&m_mutex, nullptr);
}

CResumePrintConfigSaveFile::CResumePrintConfigSaveFile(std::function<bool()> isPrinting)
    : m_resumePrintNumber(0), m_serialObject(nullptr), m_saveRowsTid(false),
      m_isPrinting(std::move(isPrinting))
{
    qCritical() << kResumePrintConfigSaveFileTrace << "CResumePrintConfigSaveFile";
    m_file.setFileName(DevicePaths::path(kResumeFile));
    createFileIfMissing();
    pthread_mutex_init(&m_mutex, nullptr);
}

CResumePrintConfigSaveFile::~CResumePrintConfigSaveFile()
{
    qCritical() << kResumePrintConfigSaveFileTrace << "~CResumePrintConfigSaveFile";
    // The writer asks the link and uses the file: it must not outlive them.
    {
        std::lock_guard<std::mutex> lock(m_writerStateMutex);
        m_stopWriter = true;
    }
    m_writerWake.notify_all();
    if (m_writer.joinable())
        m_writer.join();
    pthread_mutex_destroy(&m_mutex);
}

void CResumePrintConfigSaveFile::createFileIfMissing()
{
    // A temporary file that a power cut left behind is of no use any more.
    ::unlink(temporaryPath().c_str());
    if (m_file.exists())
        return;
    if (replaceResumeFile(QByteArray("0"), timings().resumeCreatePauseUs) != WriteResult::OpenFailed)
        return;
    const bool removed = m_file.remove();
    qCritical() << kResumeFile << " Failed to open!" << " Remove file result: "
                << (removed ? "true" : "false");
    if (removed)
        syncFileSystems();
}

bool CResumePrintConfigSaveFile::printerPrinting() const
{
    if (m_isPrinting)
        return m_isPrinting();
    return m_serialObject && m_serialObject->isPrinterPrinting();
}

void CResumePrintConfigSaveFile::setResumePrintNumber(int number)
{
    m_resumePrintNumber.store(number);

    std::lock_guard<std::mutex> lock(m_writerStateMutex);
    if (m_saveRowsTid || m_stopWriter)
        return;
    // A writer that has ended is joined before the next one starts.
    if (m_writer.joinable())
        m_writer.join();
    qCritical() << kResumePrintConfigSaveFileTrace << "setResumePrintNumber" << "!m_saveRowsTid";
    try {
        m_writer = std::thread(startPrintPthread, this);
    } catch (const std::system_error&) {
        qCritical() << kResumePrintConfigSaveFileTrace << "setResumePrintNumber" << __LINE__ << "create pthread error";
        return;
    }
    m_saveRowsTid = true;
}

bool CResumePrintConfigSaveFile::isWriterRunning()
{
    std::lock_guard<std::mutex> lock(m_writerStateMutex);
    return m_saveRowsTid;
}

bool CResumePrintConfigSaveFile::writerSleep(int ms)
{
    std::unique_lock<std::mutex> lock(m_writerStateMutex);
    return !m_writerWake.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), [this] { return m_stopWriter; });
}

int CResumePrintConfigSaveFile::getResumePrintNumber()
{
    pthread_mutex_lock(&m_mutex);
    const bool opened = m_file.open(QIODevice::ReadOnly);
    sleepMs(timings().resumeReadWaitMs);
    const QByteArray line = opened ? m_file.readLine() : QByteArray();
    bool ok = false;
    int number = QString::fromLatin1(line).trimmed().toInt(&ok, 10);
    if (!ok)
        number = 0;
    qCritical() << kResumePrintConfigSaveFileTrace << "getResumePrintNumber" << "ResumePrintNumber:" << number;
    m_file.close();
    pthread_mutex_unlock(&m_mutex);
    return number;
}

bool CResumePrintConfigSaveFile::removeFileLocked()
{
    const bool removed = m_file.remove();
    qCritical() << kResumePrintConfigSaveFileTrace << "removeResumePrintConfigFile" << (removed ? "true" : "false");
    return removed;
}

void CResumePrintConfigSaveFile::removeResumePrintConfigFile()
{
    pthread_mutex_lock(&m_mutex);
    removeFileLocked();
    pthread_mutex_unlock(&m_mutex);
    syncFileSystems();
}

void CResumePrintConfigSaveFile::writerLoop()
{
    int failures = 0;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_writerStateMutex);
            if (m_stopWriter || !printerPrinting()) {
                m_saveRowsTid = false;
                return;
            }
        }

        pthread_mutex_lock(&m_mutex);
        const QByteArray text = QByteArray::number(m_resumePrintNumber.load());
        // A number that did not reach the storage is a failed pass, however
        // far the write got.
        if (replaceResumeFile(text, 0) == WriteResult::Written) {
            syncFileSystems();
            pthread_mutex_unlock(&m_mutex);
            writerSleep(timings().resumeWritePeriodMs);
            continue;
        }

        if (++failures > 9) {
            qCritical() << kResumeFile << " Failed to open!";
            removeFileLocked();
            syncFileSystems();
            failures = 0;
        }
        repairDataPartition();
        writerSleep(timings().resumeRepairWaitMs);
        pthread_mutex_unlock(&m_mutex);
    }
}

void* startPrintPthread(void* object)
{
    static_cast<CResumePrintConfigSaveFile*>(object)->writerLoop();
    return nullptr;
}

CResumePrintConfigSaveFile* ResumePrintConfigSaveFile()
{
    static CResumePrintConfigSaveFile instance;
    return &instance;
}

}  // namespace FILESNAMESPACE
