#include "Files/directorylister.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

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
    if (list.size() > dirCount)
        std::sort(list.begin() + dirCount, list.end(), compare);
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

int CFileManager::getDirCount()
{
    return dirCount;
}

int CFileManager::getFileCount()
{
    return fileCount;
}
