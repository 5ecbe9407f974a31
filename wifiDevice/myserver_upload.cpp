// The slicer's file upload (M28): announcement, packets into a temporary file
// in "/data", the rename to the final name and the received-file stamp.
#include "wifiDevice/myserver.h"

#include "tools/devicepaths.h"
#include "tools/diskspace.h"
#include "tools/fileio.h"
#include "tools/pathmanager.h"
#include "tools/singleton.h"
#include "tools/timings.h"
#include "tools/toolrunner.h"
#include "wifiDevice/slicerprotocol.h"
#include "wifiDevice/uploadfile.h"

#include <QDebug>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

#define UPLOAD_TRACE qCritical() << "wifiDevice/myserver" << __func__ << __LINE__

namespace {

// A read of this few bytes that does not complete a packet is the slicer's abort.
const ssize_t kAbortReadLimit = 10;

std::string dataPath(const QString& name)
{
    return DevicePaths::path(std::string("/data/")) + QFile::encodeName(name).toStdString();
}

// Runs a program found on PATH with exactly these arguments (no shell) and
// waits for it; its exit status, or -1 when it could not run.
int runProgram(const std::vector<std::string>& args)
{
    if (!ToolRunner::permitted(args))
        return -1;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The received-file counter, in the configuration directory.
std::string receivedFileCounterPath()
{
    PathManager* paths = Singleton<PathManager>::instance();
    return QFile::encodeName(paths->path(PathManager::ConfigDir) + QStringLiteral("sysDateForFile.conf")).toStdString();
}

// The counter's new value is written under this name beside it, then renamed.
const char* const kCounterTemporarySuffix = ".tmp";

}  // namespace

void myServer::removeUploadLeftovers()
{
    UploadFile::removeLeftover();
    ::unlink((receivedFileCounterPath() + kCounterTemporarySuffix).c_str());
}

std::uint32_t myServer::crc32(const char* data, int length) const
{
    return SlicerProtocol::crc32(m_crc_table, data, length);
}

long long myServer::check_free_space(const char* path)
{
    const long long freeSpace = DiskSpace::freeBytes(path);
    if (freeSpace < 0) {
        qDebug() << "wifiDevice/myserver" << "check free space failed: " << path;
        return -1;
    }
    qDebug() << "wifiDevice/myserver" << "check free space: freespace = " << freeSpace;
    return freeSpace;
}

#ifdef SIMULATED_DEVICE
void myServer::forceFreeSpace(long long bytes)
{
    DiskSpace::force(bytes);
}

void myServer::unforceFreeSpace()
{
    DiskSpace::unforce();
}
#endif

int myServer::cmd_M28(QString& args)
{
    UPLOAD_TRACE << "args=" << args;
    // A message that filled the whole read may have lost the end of its name.
    const SlicerProtocol::UploadAnnouncement announced =
        (m_lastReadFull && !SlicerProtocol::hasLineEnd(args)) ? SlicerProtocol::UploadAnnouncement()
                                                              : SlicerProtocol::parseUploadArguments(args);
    if (!announced.valid) {
        qDebug() << "wifiDevice/myserver" << "invalid args: " << args;
        return -1;
    }
    const std::string tempPath = UploadFile::temporaryPath();
    qDebug() << "wifiDevice/myserver" << "filesize: " << announced.size << "filepath: " << announced.slicerPath
             << "filename: " << announced.name << "filename_temp: " << QFile::decodeName(tempPath.c_str());
    m_file_name = announced.name;
    m_file_size = announced.size;

    const long long freeSpace = check_free_space("/data");
    if (freeSpace < announced.size) {
        reply(m_command, QByteArray("out of space\r\n"), true);
        emit sig_dialogOneButtonShow(QString(), tr("Storage space is not enough"));
        return -1;
    }

    const QByteArray openFailed = "open failed, File: " + SlicerProtocol::boundedUtf8(announced.slicerPath, 300) + "\r\n";
    // A hidden name or a directory is never written: the power-loss resume
    // file, the upload's own temporary file and other dot files in "/data"
    // belong to the machine.
    if (SlicerProtocol::isRefusedFileName(announced.name)) {
        reply(m_command, openFailed, true);
        return -1;
    }
    const std::string finalPath = dataPath(announced.name);
    UploadFile file;
    if (!file.open()) {
        reply(m_command, openFailed, true);
        UploadFile::removeLeftover();
        return -1;
    }

    emit sig_dialogShow(tr("Receive file"));
    reply(m_command, "Writing to file: " + SlicerProtocol::boundedUtf8(announced.slicerPath, 300) + "\r\n", true);
    UPLOAD_TRACE << "start receive file!";

    unsigned char packet[SlicerProtocol::kPacketSize];
    while (getClientConnectedStatus()) {
        std::size_t have = 0;
        while (have < SlicerProtocol::kPacketSize) {
            const WaitResult ready = waitFor(m_accept_fd, POLLIN, timings().serverPacketTimeoutMs);
            if (ready == Stopping) {
                setClientConnectedStatus(false);
                return 0;
            }
            if (ready == Failed) {
                if (errno == EINTR)
                    continue;
                std::perror("select failed");
                UPLOAD_TRACE << "read select failed";
                continue;
            }
            if (ready == TimedOut) {
                UPLOAD_TRACE << "read select time out";
                return failTransfer();
            }
            const ssize_t n = ::read(m_accept_fd, packet + have, SlicerProtocol::kPacketSize - have);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                UPLOAD_TRACE << "network disconnect";
                return failTransfer();
            }
            if (n == 0) {
                UPLOAD_TRACE << "ret = 0";
                return 0;
            }
            if (have + static_cast<std::size_t>(n) < SlicerProtocol::kPacketSize && n < kAbortReadLimit) {
                UPLOAD_TRACE << "Abort file transfer";
                emit sig_dialogOneButtonShow(tr("Receive file failure"), tr("Abort file transfer"));
                emit sig_dialogClose();
                return 0;
            }
            have += static_cast<std::size_t>(n);
        }

        const SlicerProtocol::PacketHeader header = SlicerProtocol::readPacketHeader(packet);
        const unsigned char* payload = packet + SlicerProtocol::kPacketHeaderSize;
        const qint64 missing = announced.size - file.size();
        const bool lenFits = header.len <= SlicerProtocol::kPacketPayloadSize;
        const std::uint32_t computed =
            lenFits ? SlicerProtocol::crc32(m_crc_table, payload, static_cast<long>(header.len)) : 0;
        // Bytes beyond the announced size are refused like damaged ones, and
        // so is a packet the disk did not take whole.
        const bool accepted = lenFits && static_cast<qint64>(header.len) <= missing && computed == header.crc
                              && file.append(payload, header.len);
        // The last packet is acknowledged only once the file is stored under
        // its name: the slicer must never hear "ok" for a file that is not there.
        if (accepted && file.size() == announced.size) {
            UPLOAD_TRACE << "write file successful!";
            const bool saved = file.complete(
                finalPath, [](const std::string& path) { setFileNewTime(QFile::decodeName(path.c_str())); });
            ::sync();
            write_cmd(SlicerProtocol::packetAck(header.seq, saved).constData());
            if (!saved) {
                emit sig_dialogOneButtonShow(QString(), tr("Receive file failure"));
                emit sig_dialogClose();
            }
            return 0;
        }
        if (accepted) {
            const QByteArray ack = SlicerProtocol::packetAck(header.seq, true);
            write_cmd(ack.constData());
        } else {
            qDebug() << "wifiDevice/myserver" << "magic = " << header.magic << "seq = " << header.seq
                     << "len = " << header.len << "crc = " << header.crc;
            if (lenFits)
                qDebug() << "wifiDevice/myserver" << "crc fail " << computed;
            const QByteArray ack = SlicerProtocol::packetAck(header.seq, false);
            qDebug() << "wifiDevice/myserver" << "ack = " << ack;
            write_cmd(ack.constData());
            emit sig_dialogClose();
            emit sig_dialogShow(tr("CRC ERROR"));
        }

    }
    return 0;
}

int myServer::failTransfer()
{
    setClientConnectedStatus(false);
    timeOutSendFile();
    return 0;
}

void myServer::timeOutSendFile()
{
    UPLOAD_TRACE;
    emit sig_M602();
    emit sig_dialogOneButtonShow(tr("Receive file failure"), tr("Please check network,\ntry again!"));
    emit sig_dialogClose();
}

void myServer::setFileNewTime(QString const& path)
{
    const std::string counterPath = receivedFileCounterPath();
    QFile counter(QFile::decodeName(counterPath.c_str()));
    if (!counter.open(QIODevice::ReadOnly))
        return;
    QByteArray content = counter.readAll();
    const int zero = content.indexOf('\0');
    if (zero >= 0)
        content.truncate(zero);
    qDebug() << "wifiDevice/myserver" << "timeValue = " << QString::fromLatin1(content);
    counter.close();
    long long value = std::strtoll(content.constData(), nullptr, 10);
    if (value < LLONG_MAX)
        ++value;
    const QByteArray next = QByteArray::number(value);
    qDebug() << "wifiDevice/myserver" << "timeValue after = " << next;
    // Replaced whole, never emptied: a power cut keeps the old count or the new one.
    if (FileIO::replaceFile(counterPath, counterPath + kCounterTemporarySuffix, next.toStdString(), 0644) != 0)
        return;

    // The received name reaches touch as one literal argument; no shell.
    const int rc = runProgram({"touch", "-a", "-d", next.toStdString(), QFile::encodeName(path).toStdString()});
    if (rc != 0)
        qDebug() << "wifiDevice/myserver" << "touch time value = " << rc;
}
