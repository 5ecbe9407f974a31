#include "Files/directorylister.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

int CFileManager::dirCount = 0;
int CFileManager::fileCount = 0;

bool compare(const QFileInfo& a, const QFileInfo& b)
{
    return b.lastModified() < a.lastModified();
}

namespace {

// Files and directories, hidden ones left out ("." and ".." stay), by name
// without regard to case. An unreadable directory gives nothing.
QList<QFileInfo> readEntries(const QString& directory)
{
    return QDir(directory).entryInfoList(QDir::NoFilter, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

QList<QFileInfo> CFileManager::checkNeedFileOut(const QString& directory, QString suffix, bool recursive)
{
    dirCount = 0;
    QList<QFileInfo> list;
    list.append(checkRecursion(readEntries(directory), suffix, recursive));
    if (list.size() > dirCount) {
        // Each time is read once: comparing QFileInfo values directly asks
        // the file system again at every comparison.
        std::vector<std::pair<qint64, int>> keyed;
        keyed.reserve(static_cast<std::size_t>(list.size() - dirCount));
        for (int i = dirCount; i < list.size(); ++i)
            keyed.emplace_back(list.at(i).lastModified().toMSecsSinceEpoch(), i);
        std::sort(keyed.begin(), keyed.end(),
                  [](const std::pair<qint64, int>& a, const std::pair<qint64, int>& b) { return b.first < a.first; });
        QList<QFileInfo> sorted = list.mid(0, dirCount);
        for (const auto& entry : keyed)
            sorted.append(list.at(entry.second));
        list = sorted;
    }
    fileCount = list.size() - dirCount;
    return list;
}

QList<QFileInfo> CFileManager::checkRecursion(QList<QFileInfo> entries, QString suffix, bool recursive)
{
    QList<QFileInfo> result;
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // Nothing before the last dot: the entry ".".
            if (entry.fileName().lastIndexOf(QLatin1Char('.')) == 0)
                continue;
            if (!recursive) {
                result.insert(dirCount, entry);
                ++dirCount;
            } else if (entry.fileName() != QLatin1String("..")) {
                result.append(checkRecursion(readEntries(entry.filePath()), suffix, true));
            }
            continue;
        }
        if (entry.suffix() == suffix)
            result.append(entry);
    }
    return result;
}

QList<QFileInfo> CFileManager::listForSuffixes(const QString& directory, const QStringList& suffixes)
{
    // Unsorted: only the directories need the name order, and the files get
    // their own; sorting all entries by name first costs more than the read.
    const QFileInfoList entries = QDir(directory).entryInfoList(QDir::NoFilter, QDir::Unsorted);
    QList<QFileInfo> directories;
    struct File {
        qint64 time;
        int entry;
    };
    std::vector<std::vector<File>> groups(static_cast<std::size_t>(suffixes.size()));
    // The times straight from the folder: QFileInfo's local-time conversion
    // rereads the time zone file for every file.
    const int folder = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < entries.size(); ++i) {
        const QFileInfo& entry = entries.at(i);
        if (entry.isDir()) {
            if (entry.fileName().lastIndexOf(QLatin1Char('.')) != 0)
                directories.append(entry);
            continue;
        }
        const int group = suffixes.indexOf(entry.suffix());
        if (group < 0)
            continue;
        struct stat st;
        qint64 time = 0;
        if (folder >= 0 && ::fstatat(folder, QFile::encodeName(entry.fileName()).constData(), &st, 0) == 0)
            time = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        else
            time = entry.lastModified().toMSecsSinceEpoch();
        groups[static_cast<std::size_t>(group)].push_back({time, i});
    }
    if (folder >= 0)
        ::close(folder);
    auto byName = [](const QFileInfo& a, const QFileInfo& b) {
        return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
    };
    std::sort(directories.begin(), directories.end(), byName);

    QList<QFileInfo> list = directories;
    dirCount = directories.size();
    for (std::vector<File>& group : groups) {
        std::sort(group.begin(), group.end(), [&](const File& a, const File& b) {
            if (a.time != b.time)
                return b.time < a.time;
            return byName(entries.at(a.entry), entries.at(b.entry));
        });
        for (const File& file : group)
            list.append(entries.at(file.entry));
    }
    fileCount = list.size() - dirCount;
    return list;
}

int CFileManager::getDirCount()
{
    return dirCount;
}

int CFileManager::getFileCount()
{
    return fileCount;
}
