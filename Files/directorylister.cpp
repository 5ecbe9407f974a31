#include "Files/directorylister.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <dirent.h>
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
    const QString prefix = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    QList<QFileInfo> list;
    for (const Entry& entry : readForSuffixes(directory, suffixes))
        list.append(QFileInfo(prefix + entry.name));
    return list;
}

QVector<CFileManager::Entry> CFileManager::readForSuffixes(const QString& directory, const QStringList& suffixes)
{
    // One pass over the folder's own entries: the entry type comes with the
    // name, so only the job files (whose times order the list) and the links
    // and entries of unknown type are stated, once each. What is kept is what
    // a listing of files and directories without hidden or system entries
    // gives: "." and ".." stay, a link counts as what it points to, a broken
    // link, a device, a pipe or a socket is left out. Unsorted: only the
    // directories need the name order, and the files get their own.
    const QByteArray folderName = QFile::encodeName(directory);
    const int folder = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* reading = folder >= 0 ? ::fdopendir(folder) : nullptr;
    if (!reading) {
        if (folder >= 0)
            ::close(folder);
        dirCount = 0;
        fileCount = 0;
        return {};
    }
    std::vector<Entry> kept;
    std::vector<qint64> times;
    // Indexes into `kept`: the directories, then one group per suffix.
    std::vector<int> directories;
    std::vector<std::vector<int>> groups(static_cast<std::size_t>(suffixes.size()));
    while (const dirent* item = ::readdir(reading)) {
        const char* raw = item->d_name;
        const bool dotOrDotDot = raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0'));
        if (raw[0] == '.' && !dotOrDotDot)
            continue;  // hidden
        if (raw[0] == '.' && raw[1] == '\0')
            continue;  // nothing before the last dot: the entry "."
        bool isDir = item->d_type == DT_DIR;
        bool isFile = item->d_type == DT_REG;
        struct stat st;
        bool stated = false;
        if (item->d_type == DT_LNK || item->d_type == DT_UNKNOWN) {
            if (::fstatat(folder, raw, &st, 0) != 0)
                continue;  // a broken link, or gone
            stated = true;
            isDir = S_ISDIR(st.st_mode);
            isFile = S_ISREG(st.st_mode);
        }
        if (!isDir && !isFile)
            continue;  // a device, a pipe or a socket

        QString name = QFile::decodeName(raw);
        std::vector<int>* group = nullptr;
        if (isDir) {
            group = &directories;
        } else {
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            const QStringRef suffix = dot < 0 ? QStringRef() : name.midRef(dot + 1);
            for (int i = 0; i < suffixes.size() && !group; ++i) {
                if (suffixes.at(i) == suffix)
                    group = &groups[static_cast<std::size_t>(i)];
            }
            if (!group)
                continue;
            // The newest-first order needs each job file's time.
            if (!stated && ::fstatat(folder, raw, &st, 0) != 0)
                continue;  // gone since the folder was read
            stated = true;
        }
        Entry entry{std::move(name), 0, isFile};
        qint64 time = 0;
        if (stated) {
            time = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
            entry.size = st.st_size;
        }
        group->push_back(static_cast<int>(kept.size()));
        kept.push_back(std::move(entry));
        times.push_back(time);
    }
    ::closedir(reading);  // closes `folder` too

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
