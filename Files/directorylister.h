#ifndef FILES_DIRECTORYLISTER_H
#define FILES_DIRECTORYLISTER_H

#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The file browser's view of one directory: its subdirectories (".." first
// among them, in name order), then its files of one suffix, newest first.
// Static operations only; the two counters describe the last list and are
// meant for the GUI thread.
class CFileManager : public QObject
{
    Q_OBJECT

public:
    // One entry of the browser's listing: its name, its type from the folder
    // (links followed) and, for a job file, the size its one stat gave.
    struct Entry {
        QString name;  // the file name in the folder
        qint64 size = 0;
        bool isFile = false;  // a regular file
    };

    // The listing of directory for files whose suffix equals `suffix`
    // exactly. With `recursive`, no directory is listed and the files of the
    // whole tree are.
    static QList<QFileInfo> checkNeedFileOut(const QString& directory, QString suffix, bool recursive);
    // Filters the entries of one directory (see checkNeedFileOut).
    static QList<QFileInfo> checkRecursion(QList<QFileInfo> entries, QString suffix, bool recursive);

    // The browser's whole view of one directory from a single read: the
    // directories as checkNeedFileOut lists them, then the files of each
    // suffix in turn, each group newest first (equal times by name). The
    // counters cover the whole list.
    static QList<QFileInfo> listForSuffixes(const QString& directory, const QStringList& suffixes);
    // The same list with each entry's name and type, read from the folder
    // itself; only job files, links and entries of unknown type are stated,
    // once each.
    static QVector<Entry> readForSuffixes(const QString& directory, const QStringList& suffixes);

    static int getDirCount();
    static int getFileCount();

    // Directories at the head of the last list, and files after them.
    static int dirCount;
    static int fileCount;
};

// True when a was modified later than b.
bool compare(const QFileInfo& a, const QFileInfo& b);

#endif
