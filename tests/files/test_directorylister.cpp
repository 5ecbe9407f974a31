// The file browser's directory lister: directories first, then the files of
// one suffix, newest first.

#include "Files/directorylister.h"
#include "tests/support/sandbox.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString makeFolder(const std::string& name)
{
    const std::string dir = testsupport::sandboxPath("/media/" + name);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    testsupport::makeDirs(dir);
    return QString::fromStdString(dir);
}

void makeFile(const QString& dir, const QString& name, const QString& time = QString())
{
    const QString path = dir + "/" + name;
    testsupport::writeFile(path.toStdString(), "G28\n");
    if (!time.isEmpty()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromString("2024-05-01T" + time, Qt::ISODate),
                                     QFileDevice::FileModificationTime));
    }
}

QStringList names(const QList<QFileInfo>& list)
{
    QStringList out;
    for (const QFileInfo& info : list)
        out << info.fileName();
    return out;
}

}  // namespace

TEST(DirectoryLister, DirectoriesFirstThenNewestFilesOfTheSuffix)
{
    const QString dir = makeFolder("lister");
    testsupport::makeDirs(dir.toStdString() + "/models");
    testsupport::makeDirs(dir.toStdString() + "/.hidden-dir");
    makeFile(dir, "a.gx", "10:00:00");
    makeFile(dir, "b.gx", "11:00:00");
    makeFile(dir, "c.g");
    makeFile(dir, "PART.GX");
    makeFile(dir, "gx");
    makeFile(dir, ".hidden.gx");

    const QList<QFileInfo> list = CFileManager::checkNeedFileOut(dir, "gx", false);
    EXPECT_EQ(names(list), (QStringList{"..", "models", "b.gx", "a.gx"}));
    EXPECT_EQ(CFileManager::getDirCount(), 2);
    EXPECT_EQ(CFileManager::getFileCount(), 2);

    // Another suffix of the same folder brings the directories again.
    EXPECT_EQ(names(CFileManager::checkNeedFileOut(dir, "g", false)), (QStringList{"..", "models", "c.g"}));
    EXPECT_EQ(CFileManager::dirCount, 2);
    EXPECT_EQ(CFileManager::fileCount, 1);
}

TEST(DirectoryLister, EmptyAndRecursiveListings)
{
    const QString empty = makeFolder("empty");
    EXPECT_EQ(names(CFileManager::checkNeedFileOut(empty, "gx", false)), QStringList{".."});
    EXPECT_EQ(CFileManager::getDirCount(), 1);
    EXPECT_EQ(CFileManager::getFileCount(), 0);

    // Recursive: no directory listed, the files of the whole tree instead.
    const QString tree = makeFolder("tree");
    testsupport::makeDirs(tree.toStdString() + "/one/two");
    makeFile(tree, "top.gx", "09:00:00");
    makeFile(tree + "/one", "mid.gx", "10:00:00");
    makeFile(tree + "/one/two", "low.gx", "11:00:00");
    makeFile(tree + "/one/two", "skip.g");
    EXPECT_EQ(names(CFileManager::checkNeedFileOut(tree, "gx", true)), (QStringList{"low.gx", "mid.gx", "top.gx"}));
    EXPECT_EQ(CFileManager::getDirCount(), 0);
    EXPECT_EQ(CFileManager::getFileCount(), 3);

    // A folder that cannot be read gives no entries at all.
    EXPECT_TRUE(CFileManager::checkNeedFileOut(tree + "/missing", "gx", false).isEmpty());
}

TEST(DirectoryLister, OneReadForEverySuffixKeepsTheOrderOfTheListings)
{
    const QString dir = makeFolder("suffixes");
    for (const char* folder : {"beta", "Alpha", "gamma", ".hidden-dir"})
        testsupport::makeDirs(dir.toStdString() + "/" + folder);
    makeFile(dir, "old.gx", "09:00:00");
    makeFile(dir, "new.gx", "12:00:00");
    makeFile(dir, "z.gcode", "10:00:00");
    makeFile(dir, "Y.gcode", "10:00:00");
    makeFile(dir, "x.gcode", "10:00:00");
    makeFile(dir, "late.gcode", "13:00:00");
    makeFile(dir, "c.g", "08:00:00");
    makeFile(dir, "PART.GX");
    makeFile(dir, ".hidden.gx");
    makeFile(dir, "notes.txt");

    const QStringList suffixes{"gx", "gcode", "g"};
    const QList<QFileInfo> list = CFileManager::listForSuffixes(dir, suffixes);
    // Directories as one listing gives them, then each suffix's files newest
    // first; equal times by name.
    EXPECT_EQ(names(list), (QStringList{"..", "Alpha", "beta", "gamma", "new.gx", "old.gx", "late.gcode", "x.gcode",
                                        "Y.gcode", "z.gcode", "c.g"}));
    EXPECT_EQ(CFileManager::getDirCount(), 4);
    EXPECT_EQ(CFileManager::getFileCount(), 7);

    // The same as listing the folder once per suffix.
    QStringList perSuffix;
    for (const QString& suffix : suffixes) {
        const QList<QFileInfo> one = CFileManager::checkNeedFileOut(dir, suffix, false);
        if (perSuffix.isEmpty())
            perSuffix = names(one.mid(0, CFileManager::getDirCount()));
        perSuffix += names(one.mid(CFileManager::getDirCount()));
    }
    QStringList withoutTies = names(list);
    withoutTies.removeAll("x.gcode");
    withoutTies.removeAll("Y.gcode");
    withoutTies.removeAll("z.gcode");
    perSuffix.removeAll("x.gcode");
    perSuffix.removeAll("Y.gcode");
    perSuffix.removeAll("z.gcode");
    EXPECT_EQ(withoutTies, perSuffix);
    EXPECT_TRUE(CFileManager::listForSuffixes(dir + "/missing", suffixes).isEmpty());
}

// The folder's own entry types decide what is listed, as a listing of files
// and directories without hidden or system entries does: links count as what
// they point to, broken links, pipes and hidden names are left out, names
// keep their characters, and a linked job file is ordered by its target's
// time.
TEST(DirectoryLister, EntryTypesFromTheFolderListWhatAFileListingDoes)
{
    const QString dir = makeFolder("types");
    const std::string d = dir.toStdString();
    for (const char* folder : {"sub", "dirlike.gx", "\xc3\x9cnicode dir", ".hidden-dir"})
        testsupport::makeDirs(d + "/" + folder);
    makeFile(dir, "a.gx", "10:00:00");
    makeFile(dir, QString::fromUtf8("\xc3\xa9t\xc3\xa9.gcode"), "11:00:00");
    makeFile(dir, "target.txt", "12:00:00");
    makeFile(dir, ".hidden.gx");
    ASSERT_EQ(::symlink("target.txt", (d + "/link.gcode").c_str()), 0);
    ASSERT_EQ(::symlink("sub", (d + "/linkdir").c_str()), 0);
    ASSERT_EQ(::symlink("missing.gx", (d + "/broken.gx").c_str()), 0);
    ASSERT_EQ(::mkfifo((d + "/pipe.gx").c_str(), 0600), 0);

    const QVector<CFileManager::Entry> entries = CFileManager::readForSuffixes(dir, {"gx", "gcode"});
    QStringList listed;
    for (const CFileManager::Entry& entry : entries)
        listed << entry.name;
    EXPECT_EQ(listed, (QStringList{"..", "dirlike.gx", "linkdir", "sub", QString::fromUtf8("\xc3\x9cnicode dir"),
                                   "a.gx", "link.gcode", QString::fromUtf8("\xc3\xa9t\xc3\xa9.gcode")}));
    EXPECT_EQ(CFileManager::getDirCount(), 5);
    EXPECT_EQ(CFileManager::getFileCount(), 3);
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries.at(i).isFile, i >= 5) << entries.at(i).name.toStdString();
    EXPECT_EQ(entries.at(6).size, 4);  // the target's "G28\n"
}
