#ifndef ZIDUREDIDO_UPDATESERVER_H
#define ZIDUREDIDO_UPDATESERVER_H

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace ziduredido {

typedef int PackageType;
enum {
    PACKAGE_KERNEL = 0,
    PACKAGE_CONTROL = 1,
    PACKAGE_LIBRARY = 2,
    PACKAGE_SOFTWARE = 3,
};

struct PkgVersionInfo {
    PackageType type;
    int major;
    int minor;
    int patch;
    time_t buildTime;
};

// One check request: the machine and its installed versions.
struct CheckParam {
    std::string sn;
    std::string vid;      // four hexadecimal digits
    std::string pid;      // four hexadecimal digits
    std::string name;
    std::string oemName;
    PkgVersionInfo hardware{};   // its type is not used
    std::vector<PkgVersionInfo> packageVersions;
};

// One package the service offers.
struct PackageInfo {
    PackageType type = PACKAGE_KERNEL;
    time_t buildTime = 0;
    std::string version;
    std::string md5;
    std::string url;
};

// The outcome of a check.
struct PackageUpdateInfo {
    int result = 0;
    std::string message;
    std::string sessionId;
    std::vector<PackageInfo> packages;
};

struct PkgDownloadInfo {
    PackageType type;
    std::string version;
    std::string url;
    std::string dest;
};

struct DownloadParam {
    std::string vid;
    std::string pid;
    std::string sessionId;
    std::vector<PkgDownloadInfo> packages;
};

// What one reply of the service says: unreadable, success (with the session
// id and, for a check, the offered packages) or a service error.
struct ServiceReply {
    enum Kind { Unreadable, Success, ServiceError };
    Kind kind = Unreadable;
    int code = 0;
    std::string message;
    std::string sessionId;
    std::vector<PackageInfo> packages;
};

typedef std::function<void(int code, const std::string& message)> ErrorCallback;
typedef std::function<void(const PackageUpdateInfo& info)> CheckCallback;
typedef std::function<void(int result, const std::string& message)> DownloadFinishedCallback;
typedef std::function<void(PackageType type, double total, double now)> DownloadProgressCallback;

class UpdateServerImpl;

// The update service client: checks for new packages, downloads them and
// reports each outcome. Callbacks run on the client's own threads.
class UpdateServer {
public:
    UpdateServer(int timeout, bool test);

    void setErrorCB(ErrorCallback cb);
    // Check in the calling thread; returns the result of `out`.
    int checkUpdate(PackageUpdateInfo& out, const CheckParam& param);
    // Check in a thread of its own: 0 when started or already running, else
    // the error number of the thread creation.
    int checkUpdate(const CheckParam& param, CheckCallback cb);
    // Download in the calling thread: 0, 1 cancelled, -1 failed.
    int download(const DownloadParam& param, DownloadProgressCallback progress);
    // Download in a thread of its own: 0 when started or already running,
    // else the error number of the thread creation.
    int download(const DownloadParam& param, DownloadFinishedCallback finished, DownloadProgressCallback progress);
    int stopDownload();

private:
    std::shared_ptr<UpdateServerImpl> impl;
};

class UpdateServerImpl {
public:
    UpdateServerImpl(int timeout, bool test);
    ~UpdateServerImpl();
    UpdateServerImpl(const UpdateServerImpl&) = delete;
    UpdateServerImpl& operator=(const UpdateServerImpl&) = delete;

    void setErrorCB(ErrorCallback cb);
    int checkUpdate(PackageUpdateInfo& out, const CheckParam& param);
    int checkUpdate(const CheckParam& param, CheckCallback cb);
    int download(const DownloadParam& param, DownloadProgressCallback progress);
    int download(const DownloadParam& param, DownloadFinishedCallback finished, DownloadProgressCallback progress);
    int stopDownload();

    // The endpoint the last check chose ("" before the first check).
    std::string currentBaseUrl();
    // Whether a check or download thread is still at work.
    bool checkThreadExists() const { return threadExist(checkWorker); }
    bool downloadThreadExists() const { return threadExist(downloadWorker); }

    // Header lines sent with every request.
    static const std::vector<std::string> httpHeaders;

    // Message rules of the service.
    static std::string getCheckParamJson(const CheckParam& param);
    static std::string getFeedbackJson(const DownloadParam& download, const CheckParam& check, PackageType type,
                                       const std::string& version, int result);
    // forCheck picks the check's fallback text and reads the offered packages.
    static ServiceReply readReply(const std::string& body, bool forCheck);
    static bool parserPackageInfo(PackageInfo& out, const Json::Value& member);
    static bool isResponseCodeSuccess(int code) { return code >= 200 && code < 300; }

    // Progress trampolines of the four package kinds (data: a running list).
    static int kernelDownloadCB(void* data, double total, double now);
    static int controlDownloadCB(void* data, double total, double now);
    static int libraryDownloadCB(void* data, double total, double now);
    static int softwareDownloadCB(void* data, double total, double now);

private:
    // A worker thread: `running` is set before it starts and cleared as its
    // last action, so an ended but unjoined thread counts as gone.
    struct Worker {
        pthread_t id{};
        bool started = false;
        std::atomic<bool> running{false};
    };
    struct DownloadRun;

    friend void* checkThreadFunc(void* arg);
    friend void* downloadThreadFunc(void* arg);

    void errorOccured(int code, const std::string& message);
    void downloadCB(const DownloadFinishedCallback& cb, int result, const std::string& message);
    int downloadProgressCB(DownloadRun* run, PackageType type, double total, double now);
    int runDownload(const DownloadParam& param, const DownloadProgressCallback& progress);
    int checkDownloadResult(int result, const std::string& url, const std::string& response);
    void feedback(const DownloadParam& param, PackageType type, const std::string& version, int result);
    int exchange(const std::string& baseUrl, const std::string& body, PackageUpdateInfo& answer);
    bool threadExist(const Worker& worker) const;
    int startWorker(Worker& worker, void* (*body)(void*));

    const int timeout;
    std::string baseUrl;
    const std::vector<std::string> endpoints;

    std::mutex errorLock;
    ErrorCallback errorCallback;

    std::mutex checkLock;
    CheckParam checkParam;
    Worker checkWorker;
    CheckCallback checkCallback;

    std::mutex downloadLock;
    DownloadParam downloadParam;
    DownloadFinishedCallback finishedCallback;
    DownloadProgressCallback progressCallback;
    Worker downloadWorker;
    std::atomic<bool> stopFlag{false};

    // Set when the client is destroyed: running transfers end at once.
    std::atomic<bool> shuttingDown{false};
};

void* checkThreadFunc(void* arg);
void* downloadThreadFunc(void* arg);

}  // namespace ziduredido

#endif
