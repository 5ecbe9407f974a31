/*
 * Asks the update endpoints for packages, downloads them and reports each outcome back to the
 * service. The facade forwards to an implementation that offers every operation either blocking or
 * on a worker thread of its own. A check remembers its parameters and the endpoint whose answer it
 * took, and the feedback after a download uses both. Parameters and callbacks pass to the workers
 * through members guarded by checkLock and downloadLock, and each worker copies them before doing
 * any slow work. Two flags end transfers early: shuttingDown for the whole client, stopFlag for
 * downloads.
 */
#include "ziduredido/updateserver.h"

#include "ziduredido/endpoints.h"
#include "ziduredido/networkmanager.h"

#include <cstdio>
#include <sys/time.h>

namespace ziduredido {

// One package-list download in progress: the trampolines reach the client
// and the progress function of this run through it.
struct UpdateServerImpl::DownloadRun {
    // Not owned. The run lives on the stack of runDownload, which outlasts the transfers that use
    // it.
    UpdateServerImpl* impl;
    DownloadProgressCallback progress;
};

// ---------------------------------------------------------------------------
// Facade

UpdateServer::UpdateServer(int timeout, bool test)
    : impl(std::make_shared<UpdateServerImpl>(timeout, test))
{
}

void UpdateServer::setErrorCB(ErrorCallback cb)
{
    impl->setErrorCB(std::move(cb));
}

int UpdateServer::checkUpdate(PackageUpdateInfo& out, const CheckParam& param)
{
    return impl->checkUpdate(out, param);
}

int UpdateServer::checkUpdate(const CheckParam& param, CheckCallback cb)
{
    return impl->checkUpdate(param, std::move(cb));
}

int UpdateServer::download(const DownloadParam& param, DownloadProgressCallback progress)
{
    return impl->download(param, std::move(progress));
}

int UpdateServer::download(const DownloadParam& param, DownloadFinishedCallback finished,
                           DownloadProgressCallback progress)
{
    return impl->download(param, std::move(finished), std::move(progress));
}

int UpdateServer::stopDownload()
{
    return impl->stopDownload();
}

// ---------------------------------------------------------------------------
// Implementation

UpdateServerImpl::UpdateServerImpl(int timeout, bool test)
    : timeout(timeout), endpoints(endpoints::baseUrls(test))
{
}

UpdateServerImpl::~UpdateServerImpl()
{
    // Running transfers end at their next progress call; then both threads
    // are joined.
    shuttingDown = true;
    // Setting both flags before the first join lets the two workers wind down at the same time.
    stopFlag = true;
    if (checkWorker.started)
        ::pthread_join(checkWorker.id, nullptr);
    if (downloadWorker.started)
        ::pthread_join(downloadWorker.id, nullptr);
}

void UpdateServerImpl::setErrorCB(ErrorCallback cb)
{
    std::lock_guard<std::mutex> guard(errorLock);
    errorCallback = std::move(cb);
}

std::string UpdateServerImpl::currentBaseUrl()
{
    std::lock_guard<std::mutex> guard(checkLock);
    return baseUrl;
}

void UpdateServerImpl::errorOccured(int code, const std::string& message)
{
    if (shuttingDown)
        return;
    ErrorCallback cb;
    {
        // The callback is copied and then called without the lock, so it may itself call
        // setErrorCB without blocking on errorLock.
        std::lock_guard<std::mutex> guard(errorLock);
        cb = errorCallback;
    }
    if (cb)
        cb(code, message);
}

void UpdateServerImpl::downloadCB(const DownloadFinishedCallback& cb, int result, const std::string& message)
{
    // Once shutdown has begun the finished callback is no longer called.
    if (cb && !shuttingDown)
        cb(result, message);
}

bool UpdateServerImpl::threadExist(const Worker& worker) const
{
    // A worker can have started set and running cleared: its thread is done but still has to be
    // joined.
    return worker.started && worker.running.load();
}

int UpdateServerImpl::startWorker(Worker& worker, void* (*body)(void*))
{
    // Callers get here only when threadExist is false, so the old thread has already cleared
    // running as its last use of the client. The join is therefore short and cannot wait for a
    // thread that needs the lock held by the caller.
    if (worker.started) {
        ::pthread_join(worker.id, nullptr);
        worker.started = false;
    }
    // Set before the thread exists: a quick worker could finish and clear the flag before
    // pthread_create returns, and setting it afterwards would mark a finished worker as running
    // for good.
    worker.running = true;
    const int err = ::pthread_create(&worker.id, nullptr, body, this);
    if (err != 0) {
        worker.running = false;
        return err;
    }
    worker.started = true;
    return 0;
}

// ---------------------------------------------------------------------------
// Check

int UpdateServerImpl::exchange(const std::string& endpoint, const std::string& body, PackageUpdateInfo& answer)
{
    answer = PackageUpdateInfo();
    RequestParam param;
    param.timeout = timeout;
    param.headers = httpHeaders;
    param.retryCount = 1;
    // Only shutdown ends a check early; stopDownload has no effect on it.
    param.abort = &shuttingDown;

    struct timeval start {}, end {};
    ::gettimeofday(&start, nullptr);
    NetworkManager network;
    ResponseResult response;
    // The HTTP status is not looked at here. Any reply with a body is passed to readReply, whose
    // ErrorCode decides.
    const int rc = network.post(endpoint + "/update", body, param, response);
    if (rc != 0) {
        std::fprintf(stderr, "post check date error, %d, response data, (%s)\n", rc, response.body.c_str());
        errorOccured(-1, "post check data error");
        answer.result = -1;
    } else {
        ServiceReply reply = readReply(response.body, true);
        if (reply.kind == ServiceReply::Unreadable) {
            std::fprintf(stderr, "json parse error\n");
            answer.result = -1;
        } else if (reply.kind == ServiceReply::Success) {
            answer.result = 0;
            answer.sessionId = reply.sessionId;
            answer.packages = reply.packages;
        } else {
            errorOccured(reply.code, reply.message);
            // The service's own code becomes the result, so callers may see values other than 0
            // and -1.
            answer.result = reply.code;
        }
    }
    ::gettimeofday(&end, nullptr);
    // From 10 s 900000 us to 12 s 100000 us this is 2000 + (-800) = 1200 ms; the negative
    // microsecond part corrects the seconds.
    return int((end.tv_sec - start.tv_sec) * 1000 + (end.tv_usec - start.tv_usec) / 1000);
}

int UpdateServerImpl::checkUpdate(PackageUpdateInfo& out, const CheckParam& param)
{
    {
        // The lock covers only the copy. Holding it during the requests would block the callers of
        // currentBaseUrl and feedback for as long as the network takes.
        std::lock_guard<std::mutex> guard(checkLock);
        checkParam = param;
    }
    out = PackageUpdateInfo();
    if (param.sn.empty() || param.vid.empty() || param.pid.empty() || param.packageVersions.empty()) {
        out.result = -1;
        out.message = "invalid params(sn|vid|pid|packageVersions)";
        std::fprintf(stderr, "checkUpdate invalid param\n");
        return -1;
    }
    // Stays -1 if shutdown begins before any endpoint was asked.
    out.result = -1;
    const std::string body = getCheckParamJson(param);

    PackageUpdateInfo taken;
    int takenTime = 0;
    std::string takenUrl;
    for (size_t i = 0; i < endpoints.size() && !shuttingDown; ++i) {
        PackageUpdateInfo answer;
        const int ms = exchange(endpoints[i], body, answer);
        // The first answer is always taken, good or bad, so there is something to compare with. If
        // the first succeeds in 300 ms, a second good answer in 120 ms replaces it only when it
        // offers packages; if the first failed, any good one does.
        bool replace = i == 0;
        if (!replace && answer.result == 0) {
            // A good answer beats a failed one; between good answers the
            // quicker one offering packages wins.
            replace = taken.result != 0 || (ms < takenTime && !answer.packages.empty());
        }
        if (replace) {
            taken = answer;
            takenTime = ms;
            takenUrl = endpoints[i];
        }
    }
    // Filled as soon as one endpoint was asked, even if all of them failed; later feedback then
    // goes to the first.
    if (!takenUrl.empty()) {
        out = taken;
        std::lock_guard<std::mutex> guard(checkLock);
        baseUrl = takenUrl;
    }
    return out.result;
}

void* checkThreadFunc(void* arg)
{
    auto* impl = static_cast<UpdateServerImpl*>(arg);
    if (!impl) {
        std::fprintf(stderr, "%s: invalid param\n", "checkThreadFunc");
        return nullptr;
    }
    CheckParam param;
    CheckCallback cb;
    {
        // checkUpdate holds this lock while it creates the thread, so the copy waits until the
        // starter has returned from startWorker.
        std::lock_guard<std::mutex> guard(impl->checkLock);
        param = impl->checkParam;
        cb = impl->checkCallback;
    }
    PackageUpdateInfo info;
    impl->checkUpdate(info, param);
    if (cb && !impl->shuttingDown)
        cb(info);
    // Cleared only after the callback, so a checkUpdate made from inside the callback finds the
    // worker running and does not try to join its own thread.
    impl->checkWorker.running = false;  // last touch of the client
    return nullptr;
}

int UpdateServerImpl::checkUpdate(const CheckParam& param, CheckCallback cb)
{
    std::lock_guard<std::mutex> guard(checkLock);
    checkCallback = std::move(cb);
    checkParam = param;
    // While a check is running no second thread is started; the call stores its arguments and
    // returns 0.
    if (threadExist(checkWorker))
        return 0;
    const int err = startWorker(checkWorker, &checkThreadFunc);
    if (err != 0)
        std::fprintf(stderr, "%s: create check thread fail\n", "checkUpdate");
    return err;
}

// ---------------------------------------------------------------------------
// Download

int UpdateServerImpl::downloadProgressCB(DownloadRun* run, PackageType type, double total, double now)
{
    // A non-zero return travels back through progressCB to libcurl and makes download() return 1.
    // stopFlag is thus noticed when a transfer reports growth.
    if (run->progress)
        run->progress(type, total, now);
    return stopFlag ? 1 : 0;
}

// The progress signature has no room for a package type, so there is one function per type to
// supply it.
int UpdateServerImpl::kernelDownloadCB(void* data, double total, double now)
{
    auto* run = static_cast<DownloadRun*>(data);
    return run ? run->impl->downloadProgressCB(run, PACKAGE_KERNEL, total, now) : 0;
}

int UpdateServerImpl::controlDownloadCB(void* data, double total, double now)
{
    auto* run = static_cast<DownloadRun*>(data);
    return run ? run->impl->downloadProgressCB(run, PACKAGE_CONTROL, total, now) : 0;
}

int UpdateServerImpl::libraryDownloadCB(void* data, double total, double now)
{
    auto* run = static_cast<DownloadRun*>(data);
    return run ? run->impl->downloadProgressCB(run, PACKAGE_LIBRARY, total, now) : 0;
}

int UpdateServerImpl::softwareDownloadCB(void* data, double total, double now)
{
    auto* run = static_cast<DownloadRun*>(data);
    return run ? run->impl->downloadProgressCB(run, PACKAGE_SOFTWARE, total, now) : 0;
}

// Turns a transfer result into the value that is sent as feedback: -1 failed, 1 cancelled, 0
// complete. Only a failure reaches the error callback; a cancellation is just logged.
int UpdateServerImpl::checkDownloadResult(int result, const std::string& url, const std::string& response)
{
    // (The response text is in `response`; the status was judged by the
    // transfer, which returns 0 only for a complete 200 or 206 reply.)
    if (result < 0) {
        errorOccured(-1, response);
        std::fprintf(stderr, "download url (%s) error, %s\n", url.c_str(), response.c_str());
        return -1;
    }
    if (result == 1) {
        std::fprintf(stderr, "download cancelled\n");
        return 1;
    }
    return 0;
}

// Reports one package's outcome. Problems here go to the log and the error callback but do not
// change the result of the download.
void UpdateServerImpl::feedback(const DownloadParam& param, PackageType type, const std::string& version,
                                int result)
{
    std::string url;
    CheckParam check;
    {
        // Base URL and check parameters are copied under one lock, and the lock is released before
        // the request is sent.
        std::lock_guard<std::mutex> guard(checkLock);
        url = baseUrl;
        check = checkParam;
    }
    RequestParam request;
    request.timeout = timeout;
    request.headers = httpHeaders;
    request.retryCount = 1;
    request.abort = &shuttingDown;
    if (!param.sessionId.empty())
        request.cookie = "SessionID=" + param.sessionId;
    const std::string body = getFeedbackJson(param, check, type, version, result);

    NetworkManager network;
    ResponseResult response;
    const int rc = network.post(url + "/download/feedback", body, request, response);
    if (rc != 0) {
        std::fprintf(stderr, "%s: post download feedback date error, %d\n", "feedback", rc);
        errorOccured(-1, "post download feedfack data error");
        return;
    }
    const ServiceReply reply = readReply(response.body, false);
    if (reply.kind == ServiceReply::Unreadable) {
        std::fprintf(stderr, "%s: json parse error\n", "feedback");
    } else if (reply.kind == ServiceReply::ServiceError) {
        std::fprintf(stderr, "%s: post feedback error, %d\n", "feedback", reply.code);
        errorOccured(reply.code, reply.message);
    }
}

int UpdateServerImpl::runDownload(const DownloadParam& param, const DownloadProgressCallback& progress)
{
    if (param.vid.empty() || param.pid.empty() || param.sessionId.empty() || param.packages.empty()) {
        std::fprintf(stderr, "invaid param\n");
        return -1;
    }
    DownloadRun run{this, progress};
    RequestParam request;
    // The limit applies to each attempt, not the whole package. A file needing 150 seconds can
    // still arrive over several attempts, since each continues from the bytes already saved.
    request.timeout = 60;
    request.retryCount = 50;
    request.headers = httpHeaders;
    request.cookie = "SessionID=" + param.sessionId;
    request.progressData = &run;
    request.abort = &shuttingDown;

    int result = 0;
    for (const PkgDownloadInfo& package : param.packages) {
        switch (package.type) {
        case PACKAGE_KERNEL: request.progressCallback = &kernelDownloadCB; break;
        case PACKAGE_CONTROL: request.progressCallback = &controlDownloadCB; break;
        case PACKAGE_LIBRARY: request.progressCallback = &libraryDownloadCB; break;
        case PACKAGE_SOFTWARE: request.progressCallback = &softwareDownloadCB; break;
        // A package of unknown type is passed over, without a download or feedback, and leaves
        // result as it was.
        default: continue;
        }
        NetworkManager network;
        ResponseResult response;
        const int rc = network.download(package.url, package.dest, request, response);
        result = checkDownloadResult(rc, package.url, response.body);
        // During shutdown no further request is started, so the destructor's join is not held up
        // by feedback.
        if (shuttingDown)
            return result;
        feedback(param, package.type, package.version, result);
        // The first failed or cancelled package ends the run after its feedback was sent; the
        // packages behind it are not tried.
        if (result != 0)
            break;
    }
    return result;
}

int UpdateServerImpl::download(const DownloadParam& param, DownloadProgressCallback progress)
{
    {
        std::lock_guard<std::mutex> guard(downloadLock);
        downloadParam = param;
        progressCallback = progress;
    }
    return runDownload(param, progress);
}

void* downloadThreadFunc(void* arg)
{
    auto* impl = static_cast<UpdateServerImpl*>(arg);
    if (!impl) {
        std::fprintf(stderr, "%s: invalid param\n", "downloadThreadFunc");
        return nullptr;
    }
    DownloadParam param;
    DownloadFinishedCallback finished;
    DownloadProgressCallback progress;
    {
        // Copied under the lock because a later download() call may replace these members while
        // this run is in progress.
        std::lock_guard<std::mutex> guard(impl->downloadLock);
        param = impl->downloadParam;
        finished = impl->finishedCallback;
        progress = impl->progressCallback;
    }
    const int result = impl->runDownload(param, progress);
    const char* message = result == 0 ? "download success" : result == 1 ? "download canceled" : "download error";
    impl->downloadCB(finished, result, message);
    // After this store a new download() may join the thread and start another, so nothing below
    // may use impl.
    impl->downloadWorker.running = false;  // last touch of the client
    return nullptr;
}

int UpdateServerImpl::download(const DownloadParam& param, DownloadFinishedCallback finished,
                               DownloadProgressCallback progress)
{
    std::lock_guard<std::mutex> guard(downloadLock);
    downloadParam = param;
    finishedCallback = std::move(finished);
    progressCallback = std::move(progress);
    if (threadExist(downloadWorker))
        return 0;
    // Cleared only when a new worker is about to start. A repeated call during a running download
    // returns above and so does not undo a stop already requested.
    stopFlag = false;
    const int err = startWorker(downloadWorker, &downloadThreadFunc);
    if (err != 0)
        std::fprintf(stderr, "%s: download thread create fail, %d\n", "download", err);
    return err;
}

int UpdateServerImpl::stopDownload()
{
    // Returns at once without waiting for the transfer; the finished callback later receives
    // result 1 if the download was cancelled by it.
    stopFlag = true;
    return 0;
}

}  // namespace ziduredido
