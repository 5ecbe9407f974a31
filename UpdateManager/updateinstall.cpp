// Download stage and installation of the update manager: archives into the
// installed-software tree, their MD5 checks, and the installation, which
// verifies everything before it changes any installed version.
#include "UpdateManager/packagetree.h"
#include "UpdateManager/tarmembers.h"
#include "UpdateManager/updatemanager.h"

#include "tools/buildinfo.h"
#include "tools/toolrunner.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool pathExists(const std::string& path)
{
    // lstat does not follow links, so a dangling symbolic link counts as present. Any failure,
    // such as a folder that may not be searched, reads as absent.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Makes the names in directory `path` (renames, new and removed entries)
// durable, then flushes its file system.
void syncDirectory(const std::string& path)
{
    // Best effort: a directory that cannot be opened is skipped, and callers get no result to act
    // on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::syncfs(fd);
        ::close(fd);
    }
}

// Removes path with its contents, in-process and only below the tree's
// kind directory `kindDir`.
void removeBelow(const std::string& path, const std::string& kindDir)
{
    // The guard for every recursive delete here. The path must be longer than kindDir and begin
    // with it, so the kind directory itself is never removed, and an empty kindDir (a type without
    // a directory) removes nothing. The prefix test relies on kindDir ending in a slash; without
    // one, a sibling whose name merely starts the same would pass.
    if (kindDir.empty() || path.size() <= kindDir.size() || path.compare(0, kindDir.size(), kindDir) != 0 ||
        path.find("/..") != std::string::npos)
        return;
    std::error_code ec;
    // remove_all deletes symbolic links themselves, not what they point to. A missing path is no
    // error, and other errors end up in ec unreported, so callers that need the name free find out
    // from their next rename.
    std::filesystem::remove_all(path, ec);
}

// runProgram's answer for a file the system cannot execute by itself (ENOEXEC).
const int kNotExecutableFormat = -2;

// Runs argv (no shell) and waits: the exit status, -1 when it did not run or
// ended by a signal, kNotExecutableFormat when the file has no format the
// system runs. searchPath looks the program up on PATH.
int runProgram(const std::vector<std::string>& args, bool searchPath)
{
    if (!ToolRunner::permitted(args))
        return -1;
    // The pointers lead into the strings of args, which outlive the spawn; exec needs the closing
    // null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int err = searchPath ? ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ)
                               : ::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    // Both answers are negative while exit statuses run from 0 to 255, so a caller can tell them
    // apart from anything the program returns.
    if (err != 0)
        return err == ENOEXEC ? kNotExecutableFormat : -1;
    int status = 0;
    // Only an interrupted wait is repeated; the empty body is intended.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string trim(const std::string& s)
{
    // "\r" is among the characters cut, so lines ending in CRLF lose it as well.
    const size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::string();
    const size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

std::string archiveName(const std::string& url)
{
    // "a/b.tgz" gives "b.tgz"; a url ending in "/" gives an empty name, which
    // downloadLatestVersion refuses.
    const size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

}  // namespace

std::string UpdateManager::unpackDirectory(const download_packet_info& packet) const
{
    // dest is the kind directory plus the archive's name, so "temp" lies beside the version
    // directories. That lets renameTempDirToVersionDir put a package in place with a single
    // rename.
    return std::filesystem::path(packet.dest).parent_path().string() + "/temp";
}

std::string UpdateManager::versionDirectory(const download_packet_info& packet) const
{
    return std::filesystem::path(packet.dest).parent_path().string() + "/" + packet.version;
}

int UpdateManager::downloadLatestVersion()
{
    setCurrentFirmwareUpdateProcess(UPDATE_DOWNLOAD_START);
    ziduredido::DownloadParam request;
    request.vid = BuildInfo::vendorIdText;
    request.pid = BuildInfo::productIdText;
    request.sessionId = packageUpdateInfo.sessionId;
    packetList.clear();

    // The version becomes a directory name and a blank-separated word in the journal. regex_match
    // covers the whole string, so slashes, blanks and ".." cannot get in.
    static const std::regex versionForm("[0-9]+\\.[0-9]+\\.[0-9]+");
    // The whole list is judged before any archive on disk is touched; a single bad entry refuses
    // them all and leaves packetList empty.
    for (const ziduredido::PackageInfo& p : packageUpdateInfo.packages) {
        const std::string name = archiveName(p.url);
        if (!std::regex_match(p.version, versionForm) || name.empty() || name == "." || name == ".." ||
            kindDirectory(p.type).empty()) {
            setCurrentFirmwareUpdateProcess(UPDATE_DOWNLOAD_ERROR);
            return -1;
        }
    }
    for (const ziduredido::PackageInfo& p : packageUpdateInfo.packages) {
        download_packet_info info{p.type, kindDirectory(p.type) + archiveName(p.url), p.version, p.md5};
        std::printf("dInfo.dest = %s\n", info.dest.c_str());
        // Every package is listed, also those already on disk, because the installation works from
        // packetList alone.
        packetList.push_back(info);
        // checkPacketDamage takes non-const references, and p is const, hence the copy.
        std::string md5 = p.md5;
        // A good archive from an earlier run is not fetched again; a damaged one has just been
        // deleted by this check and is requested anew.
        if (checkPacketDamage(info.dest, md5) != 0)
            request.packages.push_back(ziduredido::PkgDownloadInfo{p.type, p.version, p.url, info.dest});
    }
    std::fflush(stdout);

    if (!request.packages.empty()) {
        setCurrentFirmwareUpdateProcess(UPDATE_DOWNLOADING);
        const int rc = updateServer.download(
            request, [this](int result, const std::string& message) { downloadFinishedCB(result, message); },
            [this](ziduredido::PackageType type, double total, double now) { downloadProgressCB(type, total, now); });
        if (rc != 0) {
            qDebug() << "download error: " << rc;
            setCurrentFirmwareUpdateProcess(UPDATE_DOWNLOAD_ERROR);
            return -1;
        }
        return 0;
    }
    // Every archive was already on disk and intact, so the update is ready without a download.
    qDebug() << "download success";
    setCurrentFirmwareUpdateProcess(UPDATE_READY);
    emit sig_findNewVersion();
    return 0;
}

int UpdateManager::checkPacketDamage(std::string& path, std::string& md5)
{
    if (!pathExists(path))
        return -1;
    std::string actual;
    // The comparison is exact and getFileMD5SUM yields lower-case hex, so the expected sum must be
    // lower-case too.
    if (getFileMD5SUM(path, actual) && actual == md5)
        return 0;
    // An unreadable or mismatching file is deleted, so a -1 normally means that the archive has to
    // be downloaded again.
    std::remove(path.c_str());
    return -1;
}

bool UpdateManager::getFileMD5SUM(std::string& path, std::string& md5)
{
    md5.clear();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("cannot read %s\n", path.c_str());
        std::fflush(stdout);
        return false;
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    char block[4096];
    // Hashing block by block keeps memory use constant whatever the archive's size. On a read
    // error md5 stays empty, as cleared at the top.
    for (;;) {
        const qint64 n = file.read(block, sizeof block);
        if (n < 0) {
            std::printf("cannot read %s\n", path.c_str());
            std::fflush(stdout);
            return false;
        }
        if (n == 0)
            break;
        hash.addData(block, int(n));
    }
    md5 = hash.result().toHex().toStdString();
    std::printf("%s\n", md5.c_str());
    std::fflush(stdout);
    return true;
}

int UpdateManager::checkAllPacketDamage()
{
    for (download_packet_info& packet : packetList) {
        if (checkPacketDamage(packet.dest, packet.md5) != 0) {
            std::remove(packet.dest.c_str());
            return -1;
        }
    }
    return 0;
}

int UpdateManager::refuseInstallation(const std::string& why)
{
    // The reason goes to the log only; the constant -1 lets callers refuse with a single return
    // statement.
    qDebug() << "UpdateManager/UpdateManager" << "startInstallUpdatePackets" << QString::fromStdString(why);
    setCurrentFirmwareUpdateProcess(UPDATE_DOWNLOAD_ERROR);
    return -1;
}

int UpdateManager::startInstallUpdatePackets()
{
    qCritical() << "UpdateManager/UpdateManager" << "startInstallUpdatePackets";
    setCurrentFirmwareUpdateProcess(UPDATE_UNPACKING);
    // Every archive again against the service's MD5 (it may have lain on disk
    // for days), then every member list, before anything is unpacked; each
    // unpacked tree is judged again as tar wrote it.
    for (download_packet_info& packet : packetList) {
        if (checkPacketDamage(packet.dest, packet.md5) != 0)
            return refuseInstallation("archive no longer matches its MD5: " + packet.dest);
    }
    for (const download_packet_info& packet : packetList) {
        std::string reason;
        if (!tarMembersStayInside(packet.dest, reason))
            return refuseInstallation("archive refused: " + packet.dest + ": " + reason);
    }
    // A refusal from here on takes back what was unpacked: the tree shares
    // its storage with the configuration and the log.
    if (decompressPacketToTempDir() != 0) {
        removeUnpackDirectories();
        return refuseInstallation("unpacking failed");
    }
    // Reads the unpacked trees, so it can only follow the unpacking; installed versions are still
    // untouched at this point.
    if (checkDecompressedPacketDamage() != 0) {
        removeUnpackDirectories();
        setCurrentFirmwareUpdateProcess(UPDATE_DOWNLOAD_ERROR);
        return -1;
    }

    std::function<void()> hook;
    {
        // Copied under the lock but called without it, so a hook that calls a setter using
        // hookLock does not deadlock.
        std::lock_guard<std::mutex> guard(hookLock);
        hook = beforeInstallCommit;
    }
    if (hook)
        hook();

    // The journal names every package before the first version directory
    // changes; a package counts as installed only once its installer has
    // succeeded, and whatever is cut off before that is rolled back.
    journal.clear();
    // Whether a version directory exists must be noted now: once the renames begin, the old and
    // the new one can no longer be told apart by name.
    for (const download_packet_info& packet : packetList)
        journal.push_back({packet.type, packet.version, pathExists(versionDirectory(packet)), false});
    if (!writeInstallJournal(journal)) {
        removeUnpackDirectories();
        journal.clear();
        return refuseInstallation("cannot write the installation journal");
    }
    // No installer runs unless every rename succeeded. If the second of three installers fails,
    // the first package stays installed, and the second and third are rolled back.
    if (renameTempDirToVersionDir() != 0 || upgradeFirewareToPrinter() != 0) {
        for (const JournalEntry& entry : journal) {
            if (!entry.installed)
                rollBack(entry);
        }
    }
    // Versions replaced by a successful reinstall go only now.
    for (const JournalEntry& entry : journal)
        removeBelow(asideDirectory(entry.type, entry.version), kindDirectory(entry.type));
    // Removed only after rollback and cleanup: if the power fails earlier,
    // recoverInterruptedInstallation still finds the journal and can repeat both.
    removeInstallJournal();
    // Must be read before the journal is cleared, since all_of over an empty list is true.
    const bool allInstalled =
        std::all_of(journal.begin(), journal.end(), [](const JournalEntry& e) { return e.installed; });
    journal.clear();
    if (!allInstalled)
        return refuseInstallation("installation failed and was rolled back");
    emit sig_upgradeCompleted();
    setCurrentFirmwareUpdateProcess(UPDATE_COMPLETED);
    return 0;
}

std::string UpdateManager::installJournalPath()
{
    return programRoot() + "install.journal";
}

std::string UpdateManager::asideDirectory(int type, const std::string& version)
{
    // In the same kind directory, so moving a version aside and back is a plain rename. The
    // leading dot hides it from listings that skip hidden names, as getLatestVersionNumber's does.
    return kindDirectory(type) + ".replaced-" + version;
}

bool UpdateManager::writeInstallJournal(const std::vector<JournalEntry>& entries)
{
    const std::string path = installJournalPath();
    const std::string temporary = path + ".tmp";
    // One line per package: type, version, hadVersion, installed. A reinstall of 1.2.0 of type 2
    // that has not finished reads "2 1.2.0 1 0".
    std::string text = "install-journal 1\n";
    for (const JournalEntry& e : entries)
        text += std::to_string(e.type) + " " + e.version + " " + (e.hadVersion ? "1" : "0") + " " +
                (e.installed ? "1" : "0") + "\n";
    // Written to a second file, flushed and then renamed over the journal, so a power cut leaves
    // either the old journal or the complete new one. The directory sync afterwards makes the
    // rename itself durable.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as failure; it is not continued.
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    // Closed on its own line, so the descriptor is released after a failed write too.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    syncDirectory(programRoot());
    return true;
}

void UpdateManager::removeInstallJournal()
{
    std::remove(installJournalPath().c_str());
    syncDirectory(programRoot());
}

void UpdateManager::rollBack(const JournalEntry& entry)
{
    const std::string kindDir = kindDirectory(entry.type);
    if (kindDir.empty())
        return;
    const std::string version = kindDir + entry.version;
    const std::string aside = asideDirectory(entry.type, entry.version);
    // An aside directory proves that the old version was moved away, so whatever has the version's
    // name now is the new package and gives way. Without one, hadVersion decides: if false, the
    // directory can only come from this installation. Running this twice does no harm: after the
    // first time the aside is gone and hadVersion keeps the restored directory.
    if (pathExists(aside)) {
        removeBelow(version, kindDir);
        std::rename(aside.c_str(), version.c_str());
    } else if (!entry.hadVersion) {
        removeBelow(version, kindDir);
    }
    // With neither, the old directory was never moved: it stays.
    removeBelow(kindDir + "temp", kindDir);
    syncDirectory(kindDir);
}

void UpdateManager::removeUnpackDirectories()
{
    for (const download_packet_info& packet : packetList)
        removeBelow(unpackDirectory(packet), kindDirectory(packet.type));
    syncDirectory(programRoot());
}

void UpdateManager::recoverInterruptedInstallation()
{
    std::ifstream in(installJournalPath());
    std::string header;
    // A journal with another first line is not acted on, but it is still removed below.
    if (in.is_open() && std::getline(in, header) && header == "install-journal 1") {
        qCritical() << "UpdateManager/UpdateManager" << "recoverInterruptedInstallation";
        JournalEntry entry{0, std::string(), false, false};
        int had = 0, installed = 0;
        std::regex versionForm("[0-9]+\\.[0-9]+\\.[0-9]+");
        // Extraction fails on an incomplete last entry, which ends the loop before anything is
        // done for it.
        while (in >> entry.type >> entry.version >> had >> installed) {
            // Type and version become paths that are deleted or renamed, so they must pass the
            // same form as in downloadLatestVersion; other entries are skipped.
            if (kindDirectory(entry.type).empty() || !std::regex_match(entry.version, versionForm))
                continue;
            entry.hadVersion = had != 0;
            entry.installed = installed != 0;
            if (entry.installed)
                removeBelow(asideDirectory(entry.type, entry.version), kindDirectory(entry.type));
            else
                rollBack(entry);
        }
    }
    in.close();
    // Left over when writeInstallJournal was cut off before its rename.
    std::remove((installJournalPath() + ".tmp").c_str());
    if (pathExists(installJournalPath()))
        removeInstallJournal();
    // Unpacking happens before a journal exists, so an interruption there leaves only "temp"
    // directories; they are cleared for each kind, journal or not.
    for (int type = ziduredido::PACKAGE_KERNEL; type <= ziduredido::PACKAGE_SOFTWARE; ++type)
        removeBelow(kindDirectory(type) + "temp", kindDirectory(type));
}

void UpdateManager::stepHook(const std::string& step, int type)
{
    std::function<void(const std::string&, int)> hook;
    {
        // As with beforeInstallCommit, the hook is copied under the lock and called outside it.
        std::lock_guard<std::mutex> guard(hookLock);
        hook = installStepHook;
    }
    if (hook)
        hook(step, type);
}

void UpdateManager::setInstallStepHook(std::function<void(const std::string& step, int type)> hook)
{
    std::lock_guard<std::mutex> guard(hookLock);
    installStepHook = std::move(hook);
}

int UpdateManager::decompressPacketToTempDir()
{
    qCritical() << "UpdateManager/UpdateManager" << "decompressPacketToTempDir";
    setCurrentFirmwareUpdateProcess(UPDATE_UNPACKING);
    for (const download_packet_info& packet : packetList) {
        const std::string temp = unpackDirectory(packet);
        // Remains of an earlier run must go first: tarMembersStayInside judged the archive for an
        // empty directory, and old files would otherwise be installed with the package.
        removeBelow(temp, kindDirectory(packet.type));
        ::mkdir(temp.c_str(), 0775);
        syncDirectory(temp);
        const int status = runProgram({"tar", "-xzvf", packet.dest, "-C", temp}, true);
        // Flushes the unpacked contents to disk before a later rename can make them the installed
        // version.
        syncDirectory(temp);
        if (status != 0) {
            qDebug() << "UpdateManager/UpdateManager" << "decompressPacketToTempDir" << "tar failed ("
                     << status << ") for" << QString::fromStdString(packet.dest);
            // The unpack directories are left as they are; startInstallUpdatePackets removes them
            // for all packages.
            return -1;
        }
        // What tar wrote is the package, whatever its headers said.
        std::string reason;
        if (!unpackedPackageIsSafe(temp, reason)) {
            qDebug() << "UpdateManager/UpdateManager" << "decompressPacketToTempDir" << "package refused:"
                     << QString::fromStdString(packet.dest) << QString::fromStdString(reason);
            return -1;
        }
        // Reached only once this package's tree has been accepted.
        stepHook("unpacked", packet.type);
    }
    return 0;
}

int UpdateManager::checkDecompressedPacketDamage()
{
    qCritical() << "UpdateManager/UpdateManager" << "checkDecompressedPacketDamage";
    for (const download_packet_info& packet : packetList) {
        const std::string temp = unpackDirectory(packet);
        std::ifstream manifest(temp + "/md5sum.list");
        // The manifest is optional: a package without one passes this step.
        if (!manifest.is_open())
            continue;
        std::string line;
        while (std::getline(manifest, line)) {
            line = trim(line);
            // Splits at the first blank only, so a path may contain blanks: "abc  lib/my file"
            // gives the sum "abc" and the path "lib/my file". A line without a path, an empty one
            // included, is refused below.
            const size_t blank = line.find_first_of(" \t");
            const std::string listed = trim(line.substr(0, blank));
            std::string path = blank == std::string::npos ? std::string() : trim(line.substr(blank));
            // Only files of the package itself: the path, with the links
            // it passes, must stay inside the unpack directory.
            std::error_code ec;
            const std::filesystem::path top = std::filesystem::canonical(temp, ec);
            // weakly_canonical follows links and resolves ".." without needing the last part to
            // exist; a file that is missing then fails in getFileMD5SUM.
            const std::filesystem::path named = std::filesystem::weakly_canonical(temp + "/" + path, ec);
            // The closing slash keeps a neighbour such as "temp2" from passing as part of "temp".
            const std::string inside = top.string() + "/";
            if (ec || path.empty() || path[0] == '/' || named.string().compare(0, inside.size(), inside) != 0) {
                qDebug() << "md5sum.list check error." << QString::fromStdString(path) << "is not in the package";
                return -1;
            }
            path = temp + "/" + path;
            std::string actual;
            if (!getFileMD5SUM(path, actual) || actual != listed) {
                qDebug() << "md5sum.list check error.";
                return -1;
            }
        }
    }
    return 0;
}

int UpdateManager::renameTempDirToVersionDir()
{
    qCritical() << "UpdateManager/UpdateManager" << "renameTempDirToVersionDir";
    for (const download_packet_info& packet : packetList) {
        const std::string kindDir = kindDirectory(packet.type);
        const std::string temp = unpackDirectory(packet);
        const std::string version = versionDirectory(packet);
        // An installed directory of the same version stays aside until the
        // new one's installer has succeeded.
        const std::string aside = asideDirectory(packet.type, packet.version);
        // A stale aside directory would make the rename below fail, since a directory cannot
        // replace one that is not empty.
        removeBelow(aside, kindDir);
        // Moving the old version away also frees the name for the new one. Between the two renames
        // no directory has the version's name; after a cut-off there, rollBack finds the aside and
        // puts it back.
        if (pathExists(version) && std::rename(version.c_str(), aside.c_str()) != 0)
            return -1;
        // On failure, packages earlier in the list keep their new directories; the caller rolls
        // back all journal entries, which covers them too.
        if (!pathExists(temp) || std::rename(temp.c_str(), version.c_str()) != 0)
            return -1;
        // The contents now live in the version directory. If the installer fails later, the
        // archive is gone and has to be downloaded again.
        std::remove(packet.dest.c_str());
        syncDirectory(kindDir);
        stepHook("renamed", packet.type);
    }
    return 0;
}

int UpdateManager::upgradeFirewareToPrinter()
{
    qCritical() << "UpdateManager/UpdateManager" << "upgradeFirewareToPrinter";
    setCurrentFirmwareUpdateProcess(UPDATE_INSTALLING);
    // By reference, because the installed flags set here are what startInstallUpdatePackets reads
    // to decide on the rollback.
    for (JournalEntry& entry : journal) {
        const std::string installer = kindDirectory(entry.type) + entry.version + "/run.sh";
        std::printf("%s\n", installer.c_str());
        std::fflush(stdout);
        // A package without a run.sh needs no further step and counts as installed.
        if (pathExists(installer)) {
            // A non-zero exit, a signal or a failed start: that package and
            // the ones after it are not installed.
            int status = runProgram({installer}, false);
            // A script without a "#!" line is run by the shell, as the shell itself would.
            if (status == kNotExecutableFormat)
                status = runProgram({"/bin/sh", installer}, false);
            qDebug() << "UpdateManager/UpdateManager" << "upgradeFirewareToPrinter"
                     << QString::fromStdString(installer) << "exit status" << status;
            if (status != 0)
                return -1;
        }
        entry.installed = true;
        // Saved after each package, not once at the end: if the power fails during the next
        // installer, recovery keeps this package and rolls back only those still marked 0.
        if (!writeInstallJournal(journal))
            return -1;
    }
    return 0;
}
