/*
 * Copies a file so that its destination name shows either the old content or the complete new one.
 * The blocks go into a hidden temporary file in the destination's folder, which is synced,
 * optionally verified, and then renamed over the destination; a failure or a cancel on the way
 * removes it instead. A notes file, guarded by one mutex, records the temporary before it is
 * created and forgets it after the rename or removal, so a later clean-up of the folder can delete
 * what an interrupted run left behind. MD5 helpers, a synced delete, progress scaling and, in
 * simulated builds, injected read and write faults complete the set.
 */
#include "Files/filecopy.h"

#include "tools/devicepaths.h"
#include "tools/fileio.h"
#include "tools/toolrunner.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace filecopy {

namespace {
constexpr unsigned kBlock = 4096;
constexpr qint64 kDigestPiece = 2048;
constexpr qint64 kToolOutputMax = 256;
}  // namespace

// Loops over short reads, so a count below length means the end of the file was reached;
// copyBlocks relies on that to recognise the last block. An error gives -1 even when some bytes
// had already arrived.
int readFile(int fd, void* buffer, unsigned length)
{
    if (length == 0)
        return 0;
    unsigned total = 0;
    char* out = static_cast<char*>(buffer);
    while (total < length) {
        const ssize_t n = ::read(fd, out + total, length - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        total += static_cast<unsigned>(n);
    }
    return static_cast<int>(total);
}

// Returns either the full length or -1, never a partial count. A write that accepts nothing counts
// as a failure, otherwise the loop could spin forever.
int writeFile(int fd, const void* buffer, unsigned length)
{
    if (length == 0)
        return 0;
    unsigned total = 0;
    const char* in = static_cast<const char*>(buffer);
    while (total < length) {
        const ssize_t n = ::write(fd, in + total, length - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        total += static_cast<unsigned>(n);
    }
    return static_cast<int>(total);
}

namespace {

#ifdef SIMULATED_DEVICE
struct Fault {
    std::atomic<std::int64_t> after{-1};
    std::atomic<int> error{0};
};
Fault readFault;
Fault writeFault;

// Bytes the fault still lets through at `done`; -1 for no fault.
std::int64_t allowance(const Fault& fault, std::int64_t done)
{
    // With a limit of 5000 bytes, the first 4096-byte block sees an allowance of 5000 and passes;
    // at 4096 done only 904 remain, so a second full block triggers the fault.
    const std::int64_t after = fault.after.load();
    return after < 0 ? -1 : std::max<std::int64_t>(0, after - done);
}
#endif

// The leading dot makes these files hidden, so the directory listing skips them while a copy is
// under way.
const QString kTemporaryPrefix = QStringLiteral(".copy-tmp-");
constexpr int kTemporaryHashChars = 16;

QByteArray folderOf(const QString& path)
{
    // For "/a.txt" the slash is at 0 and left(0) would be empty, hence the explicit root.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return (slash <= 0 ? QStringLiteral("/") : path.left(slash)).toUtf8();
}

// Makes a rename or removal in the folder of `path` last.
void syncFolderOf(const QString& path)
{
    const int fd = ::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The temporary files this program is writing, one path a line, kept on
// internal storage: after a kill or a power cut the clean-up removes exactly
// these and never a file of the same look that someone else put on a disk.
const char* const kNotesFile = "/data/.copy-notes";
const char* const kNotesTemporarySuffix = ".tmp";
std::mutex notesMutex;

std::string notesPath()
{
    return DevicePaths::path(std::string(kNotesFile));
}

// Takes no lock itself: notesMutex is not recursive and the callers already hold it across their
// whole read-change-write sequence. A notes file that cannot be opened counts as an empty list.
QStringList readNotes()
{
    QFile file(QString::fromStdString(notesPath()));
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool writeNotes(const QStringList& notes)
{
    const QByteArray content =
        notes.isEmpty() ? QByteArray() : (notes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    const std::string path = notesPath();
    const int rc = FileIO::replaceFile(path, path + kNotesTemporarySuffix, content.toStdString(), 0644);
    if (rc != 0)
        qCritical().noquote() << "Files/filecopy" << "write notes error:" << std::strerror(-rc);
    return rc == 0;
}

// Notes the temporary file before the first byte goes into it.
void noteTemporary(const QString& temporary)
{
    // The notes hold one path a line, so a path containing a line feed would be read back as two
    // different paths.
    if (temporary.contains(QLatin1Char('\n')))
        return;
    std::lock_guard<std::mutex> lock(notesMutex);
    QStringList notes = readNotes();
    if (!notes.contains(temporary))
        writeNotes(notes << temporary);
}

// Forgets the temporary file once it took its name or was thrown away.
void clearNote(const QString& temporary)
{
    std::lock_guard<std::mutex> lock(notesMutex);
    QStringList notes = readNotes();
    if (notes.removeAll(temporary) > 0)
        writeNotes(notes);
}

}  // namespace

// The same destination always yields the same temporary name, which lets commit and discard work
// it out again from the destination alone. It stays in the destination's folder because rename
// cannot cross file systems. Whatever the length of the original name, the result has 26
// characters: 10 of prefix and 16 hex digits.
QString temporaryPath(const QString& destination)
{
    const int slash = destination.lastIndexOf(QLatin1Char('/'));
    const QString name = destination.mid(slash + 1);
    // A fixed length keeps the name within every file system's limit.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex();
    return destination.left(slash + 1) + kTemporaryPrefix + QString::fromLatin1(hash.left(kTemporaryHashChars));
}

// Accepts lower-case hex digits only, matching what toHex produces in temporaryPath.
bool isTemporaryName(const QString& fileName)
{
    if (fileName.size() != kTemporaryPrefix.size() + kTemporaryHashChars || !fileName.startsWith(kTemporaryPrefix))
        return false;
    for (int i = kTemporaryPrefix.size(); i < fileName.size(); ++i) {
        const QChar c = fileName.at(i);
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

int removeLeftovers(const QString& folder)
{
    std::lock_guard<std::mutex> lock(notesMutex);
    ::unlink((notesPath() + kNotesTemporarySuffix).c_str());
    // The folder is expected without a trailing slash, since noted paths are compared with this
    // prefix as plain text.
    const QString prefix = folder + QLatin1Char('/');
    const QStringList notes = readNotes();
    QStringList kept;
    int removed = 0;
    for (const QString& path : notes) {
        const QString name = path.mid(prefix.size());
        // Notes for other folders, including subfolders of this one, are kept for a clean-up of
        // their own folder.
        if (!path.startsWith(prefix) || name.contains(QLatin1Char('/')) || !isTemporaryName(name)) {
            kept << path;
            continue;
        }
        qCritical().noquote() << "Files/filecopy removeLeftovers" << "remove file:" << path;
        if (::unlink(path.toUtf8().constData()) == 0)
            ++removed;
    }
    // The prefix ends in a slash, so for "/mnt/usb/" folderOf yields "/mnt/usb", the cleaned
    // folder itself and not its parent.
    if (removed > 0)
        syncFolderOf(prefix);
    if (kept.size() != notes.size())
        writeNotes(kept);
    return removed;
}

// Leaves a partial destination behind on failure or cancel; removing it is up to the caller, as
// copyFile does through discard.
int copyBlocks(const QString& from, const QString& to, const Hooks& hooks, const QString& trace)
{
    const QByteArray source = from.toUtf8();
    const QByteArray destination = to.toUtf8();
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        qCritical().noquote() << trace << "open sourse file error.";
        return kOpenFailed;
    }
    // Comes after the source has opened, so a missing source leaves no note, and before the open
    // below creates the file. Destinations with an ordinary name are not noted.
    if (isTemporaryName(to.section(QLatin1Char('/'), -1)))
        noteTemporary(to);
    const int out = ::open(destination.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0664);
    if (out < 0) {
        qCritical().noquote() << trace << "open destination file error.";
        ::close(in);
        return kOpenFailed;
    }
    // Every exit after both files are open goes through here. A sync or close error turns only a
    // success into kWriteFailed; an earlier failure or cancel keeps its own code.
    auto finish = [&](int result) {
        ::close(in);
        // The copy is on the medium before anyone trusts it.
        if (::fsync(out) != 0 && result == kDone) {
            qCritical().noquote() << trace << "sync destination file error: " << to;
            result = kWriteFailed;
        }
        if (::close(out) != 0 && result == kDone)
            result = kWriteFailed;
        ::sync();
        return result;
    };

    char buffer[kBlock];
    std::int64_t copied = 0;
    for (;;) {
        std::memset(buffer, 0, sizeof buffer);
        int got = readFile(in, buffer, kBlock);
#ifdef SIMULATED_DEVICE
        const std::int64_t readable = allowance(readFault, copied);
        if (readable >= 0 && got > readable) {
            errno = readFault.error.load();
            got = -1;
        }
#endif
        if (got < 0) {
            qCritical().noquote() << trace << "read sourse file error: " << from;
            return finish(kReadFailed);
        }
        if (hooks.cancelBeforeWrite && hooks.cancelBeforeWrite()) {
            qCritical().noquote() << trace << "cancel copy " << to;
            return finish(kCancelled);
        }
        int written = -1;
#ifdef SIMULATED_DEVICE
        const std::int64_t writable = allowance(writeFault, copied);
        if (writable >= 0 && got > writable) {
            // The disk fills part-way through this block.
            writeFile(out, buffer, static_cast<unsigned>(writable));
            errno = writeFault.error.load();
        } else
#endif
            written = writeFile(out, buffer, static_cast<unsigned>(got));
        // A source whose size is a multiple of the block ends with an empty read: 8192 bytes give
        // 4096, 4096 and 0. That last round has nothing to write and must not count as a failure.
        if (got > 0 && written != got) {
            qDebug().noquote() << trace << "copy file write fail" << written << got;
            return finish(kWriteFailed);
        }
        copied += got;
        if (got < static_cast<int>(kBlock)) {
            qCritical().noquote() << trace << "copy " << to << " complete";
            return finish(kDone);
        }
        // Runs after full blocks only: a 5000-byte file reports 4096 and then finishes above
        // without a report of 5000. Returning false cancels, even if the block just written was
        // the last one with data.
        if (hooks.afterBlock && !hooks.afterBlock(copied))
            return finish(kCancelled);
    }
}

// The note is cleared only after the rename has been synced. An interruption in between leaves a
// note without a file, which removeLeftovers simply drops.
bool commit(const QString& destination)
{
    const QString temporary = temporaryPath(destination);
    if (::rename(temporary.toUtf8().constData(), destination.toUtf8().constData()) != 0) {
        qCritical().noquote() << "Files/filecopy commit" << "rename error:" << temporary << destination;
        discard(destination);
        return false;
    }
    syncFolderOf(destination);
    clearNote(temporary);
    return true;
}

// Takes the final destination, not the temporary path, and leaves the destination itself
// untouched.
void discard(const QString& destination)
{
    const QString temporary = temporaryPath(destination);
    if (::unlink(temporary.toUtf8().constData()) == 0)
        syncFolderOf(destination);
    clearNote(temporary);
}

int copyFile(const QString& from, const QString& to, const Hooks& hooks, const QString& trace)
{
    const int result = copyBlocks(from, temporaryPath(to), hooks, trace);
    if (result != kDone) {
        discard(to);
        return result;
    }
    // The check reads the temporary file, so a rejected copy never replaces an existing
    // destination.
    if (hooks.verify && !hooks.verify(temporaryPath(to))) {
        discard(to);
        return kVerifyFailed;
    }
    return commit(to) ? kDone : kWriteFailed;
}

// Blocks until the tool ends, without a time limit, so a large file holds up the calling thread.
// The result is empty when the tool is not permitted or does not start.
QString md5Tool(const QString& path, const QString& trace)
{
    const QString program = QStringLiteral("md5sum");
    if (!ToolRunner::permitted(program, QStringList{path}))
        return QString();
    QProcess tool;
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.start(program, QStringList{path});
    if (!tool.waitForStarted()) {
        qCritical().noquote() << trace << "popen file error";
        return QString();
    }
    tool.closeWriteChannel();
    tool.waitForFinished(-1);
    QString text = QString::fromUtf8(tool.readAllStandardOutput().left(kToolOutputMax)).trimmed();
    // A name with a backslash or a line feed makes the tool mark its line.
    if (text.startsWith(QLatin1Char('\\')))
        text.remove(0, 1);
    // The digest is what precedes the first blank: 32 hex digits put the blank at 32, and left(32)
    // drops the file name.
    const int blank = text.indexOf(QLatin1Char(' '), 1);
    return blank > 0 ? text.left(blank) : text;
}

QString md5OfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (;;) {
        const QByteArray piece = file.read(kDigestPiece);
        if (piece.isEmpty())
            break;
        hash.addData(piece);
    }
    // An empty piece means either the end or a read error; only this check keeps a partial digest
    // from being returned. An empty file still gives a digest, not an empty string.
    if (file.error() != QFileDevice::NoError)
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

void removeAndSync(const QString& path)
{
    if (path.isEmpty())
        return;
    ::unlink(path.toUtf8().constData());
    ::sync();
}

// Scales 64-bit byte counts to int for a progress display; value and maximum must be converted
// with the same max to stay in proportion. For a max of 6442450944 (6 GiB) the shift is 2, giving
// 1610612736, and a value of 3 GiB becomes 805306368, exactly half.
int progressUnits(std::int64_t value, std::int64_t max)
{
    int shift = 0;
    while ((max >> shift) > INT_MAX)
        ++shift;
    if (value < 0)
        return 0;
    const std::int64_t scaled = value >> shift;
    return scaled > INT_MAX ? INT_MAX : static_cast<int>(scaled);
}

#ifdef SIMULATED_DEVICE
void failReadsAfter(std::int64_t bytes, int error)
{
    // The error is stored before the limit that arms the fault, so a copy on another thread that
    // sees the new limit also finds its error. A negative limit switches the fault off.
    readFault.error = error;
    readFault.after = bytes;
}

void failWritesAfter(std::int64_t bytes, int error)
{
    writeFault.error = error;
    writeFault.after = bytes;
}
#endif

}  // namespace filecopy
