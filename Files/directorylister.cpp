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
    QList<QFileInfo> list;
    for (const Entry& entry : readForSuffixes(directory, suffixes))
        list.append(entry.info);
    return list;
}

QVector<CFileManager::Entry> CFileManager::readForSuffixes(const QString& directory, const QStringList& suffixes)
{
    // Unsorted: only the directories need the name order, and the files get
    // their own; sorting all entries by name first costs more than the read.
    const QFileInfoList entries = QDir(directory).entryInfoList(QDir::NoFilter, QDir::Unsorted);
    // The times and sizes straight from the folder, one stat per entry kept:
    // QFileInfo would stat again for the size and, for the time, reread the
    // time zone file in its local-time conversion.
    const int folder = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::vector<Entry> kept;
    std::vector<qint64> times;
    kept.reserve(static_cast<std::size_t>(entries.size()));
    times.reserve(static_cast<std::size_t>(entries.size()));
    // Indexes into `kept`: the directories, then one group per suffix.
    std::vector<int> directories;
    std::vector<std::vector<int>> groups(static_cast<std::size_t>(suffixes.size()));
    for (const QFileInfo& info : entries) {
        QString name = info.fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        std::vector<int>* group = nullptr;
        if (info.isDir()) {
            // Nothing before the last dot: the entry ".".
            if (dot == 0)
                continue;
            group = &directories;
        } else {
            const QStringRef suffix = dot < 0 ? QStringRef() : name.midRef(dot + 1);
            for (int i = 0; i < suffixes.size() && !group; ++i) {
                if (suffixes.at(i) == suffix)
                    group = &groups[static_cast<std::size_t>(i)];
            }
            if (!group)
                continue;
        }
        Entry entry{info, std::move(name), 0, false};
        qint64 time = 0;
        struct stat st;
        if (folder >= 0 && ::fstatat(folder, QFile::encodeName(entry.name).constData(), &st, 0) == 0) {
            time = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
            entry.size = st.st_size;
            entry.isFile = S_ISREG(st.st_mode);
        } else {
            time = info.lastModified().toMSecsSinceEpoch();
            entry.size = info.size();
            entry.isFile = info.isFile();
        }
        group->push_back(static_cast<int>(kept.size()));
        kept.push_back(std::move(entry));
        times.push_back(time);
    }
    if (folder >= 0)
        ::close(folder);

    // Names compare without regard to case through their case-folded forms,
    // folded once each rather than at every comparison.
    std::vector<QString> folded;
    folded.reserve(kept.size());
    for (const Entry& entry : kept)
        folded.push_back(entry.name.toCaseFolded());
    auto byName = [&](int a, int b) {
        return folded[static_cast<std::size_t>(a)] < folded[static_cast<std::size_t>(b)];
    };
    auto newestFirst = [&](int a, int b) {
        const qint64 ta = times[static_cast<std::size_t>(a)];
        const qint64 tb = times[static_cast<std::size_t>(b)];
        return ta != tb ? tb < ta : byName(a, b);
    };
    QVector<Entry> list;
    list.reserve(static_cast<int>(kept.size()));
    std::sort(directories.begin(), directories.end(), byName);
    for (int i : directories)
        list.append(std::move(kept[static_cast<std::size_t>(i)]));
    dirCount = list.size();
    for (std::vector<int>& group : groups) {
        std::sort(group.begin(), group.end(), newestFirst);
        for (int i : group)
            list.append(std::move(kept[static_cast<std::size_t>(i)]));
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
