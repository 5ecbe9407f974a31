#ifndef TESTS_SUPPORT_UPDATE_SERVICE_H
#define TESTS_SUPPORT_UPDATE_SERVICE_H

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// A local HTTPS stand-in for the update service (update_service.py) with a
// throwaway certificate authority made at test time. Everything stays on
// 127.0.0.1.
namespace testsupport {

struct TestCertificates {
    std::string caFile;     // the throwaway CA
    std::string goodCert;   // "localhost" and 127.0.0.1, signed by the CA
    std::string goodKey;
    std::string otherCert;  // another host name, signed by the CA
    std::string otherKey;
};

// Made once per process with openssl in the sandbox (or in `dir` when given).
const TestCertificates& testCertificates(const std::string& dir = std::string());

// One request as the service saw it.
struct RecordedRequest {
    int port = 0;  // index of the listening port
    std::string method;
    std::string path;
    std::string cookie;
    std::string range;
    std::string body;
};

class UpdateService {
public:
    // `ports` listening ports; with otherName the service shows the
    // certificate made out to another host name.
    explicit UpdateService(int ports = 1, bool otherName = false, const std::string& workDir = std::string());
    ~UpdateService();
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    bool running() const { return pid > 0 && !ports.empty(); }
    int port(int index = 0) const { return ports.at(index); }
    std::string baseUrl(int index = 0) const;
    std::string url(const std::string& path, int index = 0) const { return baseUrl(index) + path; }

    // Replaces the service's script (see update_service.py), atomically.
    void setScript(const std::string& json);
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    void clearRequests();
    const std::string& directory() const { return dir; }

private:
    std::string dir;
    pid_t pid = -1;
    std::vector<int> ports;
};

// One member of a test archive (update_archives.py): type "file", "dir",
// "symlink", "hardlink" or "chr", or one of the crafted kinds the script
// lists; names are stored exactly as given.
struct ArchiveMember {
    ArchiveMember(std::string name, std::string type = "file", std::string content = std::string(),
                  std::string target = std::string(), int mode = 0644, std::string sizeField = std::string())
        : name(std::move(name)), type(std::move(type)), content(std::move(content)), target(std::move(target)),
          mode(mode), sizeField(std::move(sizeField))
    {
    }
    std::string name;
    std::string type;
    std::string content;  // file
    std::string target;   // links
    int mode;
    std::string sizeField;  // when not empty: the raw bytes of the header's size field
};

// Writes a gzip-compressed tar archive (GNU format, or pax) of the members.
void makeArchive(const std::string& out, const std::vector<ArchiveMember>& members, bool pax = false);

// MD5 of data as 32 lower-case hexadecimal digits.
std::string md5Hex(const std::string& data);

// Puts wrappers running the host's tar and gzip into the sandbox's bin in
// place of the fake tar (for unpacking tests, which touch sandbox paths only).
void useHostTar();

// Unpacks archive with the host's tar (through the wrappers of useHostTar)
// into a fresh folder "inside" of the empty folder scratch, and tells whether
// everything stayed there: nothing new beside "inside", no device node, FIFO
// or socket below it, and every symbolic link below it resolves inside (a
// link that loops leads nowhere). `why`
// names the first thing that did not. A failing tar is such a thing too,
// unless `tarFailed` is given: then it is set, and only what tar made beside
// "inside" counts (the installer refuses the unpack and throws it away).
bool hostTarUnpacksInside(const std::string& archive, const std::string& scratch, std::string& why,
                          bool* tarFailed = nullptr);

// A loopback port on which nothing listens (connections are refused).
int closedLoopbackPort();

// Runs program with args (no shell) and waits: its exit status, -1 when it
// could not be run.
int runProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace testsupport

#endif
