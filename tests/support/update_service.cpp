/*
 * Runs the local update service as a child process and prepares what it serves: throwaway
 * certificates, scripted answers and archives. The constructor makes the certificates and a work
 * folder, starts the Python service and learns its ports from a pipe. After that the two sides
 * share only files in that folder: setScript replaces the script, and requests() reads the log
 * back. The archive helpers run other programs through runProgram, and hostTarUnpacksInside checks
 * what the host's tar makes of an archive.
 */
#include "tests/support/update_service.h"

#include "tests/support/testpaths.h"
#include "tests/support/watchdog.h"

#include <QCryptographicHash>
#include <json/json.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

// The pointers borrow the strings' storage, so `program` and `args` must outlive the returned
// vector. The closing null marks the end of the list for posix_spawn.
std::vector<char*> argvOf(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string makeTempDir(const std::string& parent)
{
    // mkdtemp writes the chosen name over the X's in place, so the pattern itself becomes the
    // result.
    std::string pattern = parent + "/update-service-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string defaultParent()
{
    const char* root = std::getenv("SIM_ROOT");
    return root && *root ? root : "/tmp";
}

// Makes a key with a signing request, then lets the CA sign it. The CA's key must already lie in
// `dir` as ca.key, and `name` becomes both the common name and the stem of the file names.
void makeLeaf(const std::string& openssl, const std::string& dir, const std::string& name,
              const std::string& altNames, const TestCertificates& ca)
{
    const std::string ext = dir + "/" + name + ".ext";
    writeText(ext, "subjectAltName=" + altNames + "\nbasicConstraints=CA:FALSE\n"
                   "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n");
    const std::string key = dir + "/" + name + ".key", csr = dir + "/" + name + ".csr",
                      cert = dir + "/" + name + ".pem";
    // -nodes leaves the key unencrypted, so openssl asks for no passphrase. The second command
    // runs only when the first succeeded, as it reads the request that one writes.
    if (runProgram(openssl, {"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                             "-keyout", key, "-out", csr, "-subj", "/CN=" + name}) != 0 ||
        runProgram(openssl, {"x509", "-req", "-in", csr, "-CA", ca.caFile, "-CAkey", dir + "/ca.key",
                             "-CAcreateserial", "-out", cert, "-days", "2", "-extfile", ext}) != 0)
        throw std::runtime_error("openssl could not make the certificate for " + name);
}

}  // namespace

// Runs a program to its end with its output discarded and returns its exit code. The result is -1
// when it could not be started or a signal ended it. The name is used as a path: PATH is not
// searched.
int runProgram(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv = argvOf(program, args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int err = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0)
        return -1;
    int status = 0;
    // A signal handled in this process can interrupt the wait; the child still has to be
    // collected, so the wait is repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const TestCertificates& testCertificates(const std::string& where)
{
    static std::once_flag once;
    static TestCertificates certs;
    // One set serves the whole process, so `where` counts only in the call that makes it. If
    // openssl fails, the exception leaves the flag unset and the next call tries again.
    std::call_once(once, [&] {
        const std::string dir = makeTempDir(where.empty() ? defaultParent() : where);
        const std::string openssl = UPDATE_TEST_OPENSSL;
        certs.caFile = dir + "/ca.pem";
        if (runProgram(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                 "-keyout", dir + "/ca.key", "-out", certs.caFile, "-days", "2", "-subj",
                                 "/CN=Throwaway Update Test CA"}) != 0)
            throw std::runtime_error("openssl could not make the test CA");
        // The first certificate covers the address that baseUrl() uses. The second, from the same
        // CA, names another host, so a client that checks names must refuse it although the
        // signature is good.
        makeLeaf(openssl, dir, "localhost", "DNS:localhost,IP:127.0.0.1", certs);
        makeLeaf(openssl, dir, "other.invalid", "DNS:other.invalid", certs);
        certs.goodCert = dir + "/localhost.pem";
        certs.goodKey = dir + "/localhost.key";
        certs.otherCert = dir + "/other.invalid.pem";
        certs.otherKey = dir + "/other.invalid.key";
    });
    return certs;
}

UpdateService::UpdateService(int portCount, bool otherName, const std::string& workDir)
{
    const TestCertificates& certs = testCertificates(workDir);
    dir = makeTempDir(workDir.empty() ? defaultParent() : workDir);
    // The script and the log exist before the child starts, so it finds both files at the paths it
    // is given.
    setScript("{\"routes\": []}");
    writeText(dir + "/requests.log", "");

    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    const std::string python = UPDATE_TEST_PYTHON3;
    // -u stops Python from buffering its output; otherwise the line with the ports could stay in
    // the child while this side waits.
    std::vector<std::string> args = {"-u", updateServiceScript(),
                                     "--cert", otherName ? certs.otherCert : certs.goodCert,
                                     "--key", otherName ? certs.otherKey : certs.goodKey,
                                     "--config", dir + "/script.json",
                                     "--log", dir + "/requests.log",
                                     "--ports", std::to_string(portCount)};
    std::vector<char*> argv = argvOf(python, args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end. Both original descriptors are then
    // closed in the child, since the duplicate is the one it needs.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const int err = ::posix_spawn(&pid, python.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (err != 0) {
        ::close(out[0]);
        pid = -1;
        throw std::runtime_error("could not start the update service");
    }
    // The first line names the ports. A hang guard only: on a busy machine
    // the interpreter's start and the certificates' loading take seconds.
    std::string line;
    char c;
    struct pollfd p {out[0], POLLIN, 0};
    // The limit applies to each byte. This side has closed its write end, so a service that dies
    // early ends the read at once instead of using up the limit.
    while (::poll(&p, 1, testsupport::kHangLimitMs) > 0) {
        if (::read(out[0], &c, 1) != 1 || c == '\n')
            break;
        line += c;
    }
    ::close(out[0]);
    // The ports are separated by white space: "40001 40002" gives two entries, which must match a
    // portCount of 2.
    std::istringstream words(line);
    int port;
    while (words >> port)
        ports.push_back(port);
    if (int(ports.size()) != portCount)
        throw std::runtime_error("the update service did not name its ports");
}

UpdateService::~UpdateService()
{
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status;
        // Collecting the child keeps it from staying as a zombie, and the service is gone when the
        // destructor returns.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

std::string UpdateService::baseUrl(int index) const
{
    return "https://127.0.0.1:" + std::to_string(port(index));
}

void UpdateService::setScript(const std::string& json)
{
    // Written beside the real file and renamed over it, so a service reading at that moment gets
    // the whole old script or the whole new one. Both names are in one folder, as a rename cannot
    // cross file systems.
    writeText(dir + "/script.json.new", json);
    std::rename((dir + "/script.json.new").c_str(), (dir + "/script.json").c_str());
}

std::vector<RecordedRequest> UpdateService::requests() const
{
    std::vector<RecordedRequest> out;
    std::ifstream in(dir + "/requests.log");
    std::string line;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    while (std::getline(in, line)) {
        Json::Value v;
        std::string errors;
        // A line that does not parse to an object is skipped, for example one only half written
        // when the log is read. Fields absent from an object come out as 0 or an empty string.
        if (!reader->parse(line.data(), line.data() + line.size(), &v, &errors) || !v.isObject())
            continue;
        RecordedRequest r;
        r.port = v["port"].asInt();
        r.method = v["method"].asString();
        r.path = v["path"].asString();
        r.cookie = v["cookie"].asString();
        r.range = v["range"].asString();
        r.body = v["body"].asString();
        out.push_back(r);
    }
    return out;
}

std::vector<RecordedRequest> UpdateService::requestsTo(const std::string& path) const
{
    std::vector<RecordedRequest> out;
    // The log is read afresh for each call; the path must match exactly, and the order of the
    // requests is kept.
    for (const RecordedRequest& r : requests()) {
        if (r.path == path)
            out.push_back(r);
    }
    return out;
}

void UpdateService::clearRequests()
{
    writeText(dir + "/requests.log", "");
}

// Describes the members in a JSON file next to the archive and lets the Python script build it
// from that.
void makeArchive(const std::string& out, const std::vector<ArchiveMember>& members, bool pax)
{
    Json::Value spec(Json::arrayValue);
    for (const ArchiveMember& m : members) {
        Json::Value v(Json::objectValue);
        v["name"] = m.name;
        v["type"] = m.type;
        v["content"] = m.content;
        v["target"] = m.target;
        v["mode"] = m.mode;
        if (!m.sizeField.empty())
            v["sizefield"] = m.sizeField;
        spec.append(v);
    }
    // Only the first member carries the format mark. The test for an empty list matters because
    // indexing an empty JSON array would add a member to it.
    if (pax && !spec.empty())
        spec[0]["format"] = "pax";
    const std::string specPath = out + ".spec.json";
    writeText(specPath, Json::writeString(Json::StreamWriterBuilder(), spec));
    const int rc = runProgram(UPDATE_TEST_PYTHON3, {updateArchiveScript(), specPath, out});
    // Removed before the result is looked at, so a failed run leaves no description behind.
    std::remove(specPath.c_str());
    if (rc != 0)
        throw std::runtime_error("could not make the archive " + out);
}

std::string md5Hex(const std::string& data)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(data), QCryptographicHash::Md5).toHex().toStdString();
}

// Puts the host's tar and gzip into the sandbox's bin folder, which must exist. gzip is needed
// too, because tar starts it by name to unpack a compressed archive.
void useHostTar()
{
    // Small wrappers rather than links, so that a fake written over them
    // later never writes through to the host's program.
    for (const auto& tool : {std::make_pair("tar", UPDATE_TEST_TAR), std::make_pair("gzip", UPDATE_TEST_GZIP)}) {
        const std::string wrapper = defaultParent() + "/bin/" + tool.first;
        ::unlink(wrapper.c_str());
        // exec lets the tool take the shell's place, so its exit code reaches the caller, and the
        // quoted "$@" keeps arguments with spaces whole.
        writeText(wrapper, std::string("#!/bin/sh\nexec '") + tool.second + "' \"$@\"\n");
        ::chmod(wrapper.c_str(), 0755);
    }
}

// Unpacks into a subfolder of `scratch`, then looks for anything that got out, for special files
// and for links leading outside. `why` is set only when the result is false.
bool hostTarUnpacksInside(const std::string& archive, const std::string& scratch, std::string& why, bool* tarFailed)
{
    namespace fs = std::filesystem;
    useHostTar();
    const fs::path inside = fs::path(scratch) / "inside";
    fs::create_directories(inside);
    const int status = runProgram(defaultParent() + "/bin/tar", {"-xzf", archive, "-C", inside.string()});
    std::error_code ec;
    // Anything beside "inside" counts as an escape, so `scratch` must hold nothing else
    // beforehand, not even the archive. This comes before tar's exit code, because a failing tar
    // may already have written outside.
    for (const auto& entry : fs::directory_iterator(scratch)) {
        if (entry.path() != inside) {
            why = "tar made " + entry.path().string();
            return false;
        }
    }
    if (status != 0) {
        // Without `tarFailed` a failure of tar is a failed check; with it, the caller is told and
        // the check passes.
        if (!tarFailed) {
            why = "tar failed (" + std::to_string(status) + ")";
            return false;
        }
        // The installer refuses what tar fails on and throws the folder away.
        *tarFailed = true;
        return true;
    }
    if (tarFailed)
        *tarFailed = false;
    // Resolved fully, so that links in the path of `scratch` itself do not spoil the prefix
    // comparison below.
    const std::string top = fs::canonical(inside).string();
    for (auto it = fs::recursive_directory_iterator(inside, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Looks at the entry itself; following a link here would report the kind of its target.
        const fs::file_status kind = it->symlink_status();
        if (fs::is_character_file(kind) || fs::is_block_file(kind) || fs::is_fifo(kind) || fs::is_socket(kind)) {
            why = "a node at " + it->path().string();
            return false;
        }
        if (!fs::is_symlink(kind))
            continue;
        const fs::path target = fs::read_symlink(it->path());
        std::error_code resolveError;
        // A relative target counts from the link's own folder, and its last parts need not exist.
        // With the top /s/inside, a link in /s/inside/a to ../b lands on /s/inside/b and passes,
        // while ../../x lands on /s/x and is refused.
        const std::string landing =
            fs::weakly_canonical(it->path().parent_path() / target, resolveError).lexically_normal().string();
        // A link that loops leads nowhere.
        if (resolveError == std::errc::too_many_symbolic_link_levels)
            continue;
        // The slash in the comparison matters: /s/inside2 begins with /s/inside but lies outside
        // it. Absolute targets are refused even when they point inside.
        if (resolveError || target.is_absolute() || (landing != top && landing.compare(0, top.size() + 1, top + "/") != 0)) {
            why = it->path().string() + " -> " + target.string() + " leads to " + landing;
            return false;
        }
    }
    return true;
}

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads. The socket
// never listens and is closed before returning, so a connection to that port should be refused. A
// failed call gives 0.
int closedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

}  // namespace testsupport
