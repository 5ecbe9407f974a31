#ifndef ZIDUREDIDO_NETWORKMANAGER_H
#define ZIDUREDIDO_NETWORKMANAGER_H

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace ziduredido {

// Options of one request.
struct RequestParam {
    typedef int (*ProgressCallback)(void* data, double total, double now);

    int timeout = 0;              // seconds for a whole attempt; 0 or less: no limit
    bool put = false;             // post only: send with the method PUT
    std::string cookie;           // value of the Cookie header when not empty
    std::vector<std::string> headers;  // complete header lines, sent unchanged
    int retryCount = 1;           // download only: attempts, at least one
    ProgressCallback progressCallback = nullptr;  // non-zero return cancels
    void* progressData = nullptr;
    // When set, the transfer ends at the library's next progress call after
    // the flag turns true (the owner is shutting down); the request fails.
    const std::atomic<bool>* abort = nullptr;
};

// Outcome of one request: the HTTP status and the reply body or failure text.
struct ResponseResult {
    int code = 200;
    std::string body;
};

// Blocking HTTPS requests on one libcurl easy handle each. Only https:// URLs
// are accepted; the peer's certificate and host name are always verified and
// redirects are never followed. One manager serves one request on one thread.
class NetworkManager {
public:
    NetworkManager();

    // 0 on success, -1 on failure.
    int get(const std::string& url, const RequestParam& param, ResponseResult& result);
    // body must stay valid during the call. 0 on success (a reply with at least
    // one body byte), -1 on failure.
    int post(const std::string& url, const std::string& body, const RequestParam& param, ResponseResult& result);
    // Streams url into dest + ".part", resuming from that file's length on each
    // further attempt, and renames it to dest when complete. 0 on success, 1
    // when the progress callback cancelled, -1 on failure (no file left).
    int download(const std::string& url, const std::string& dest, const RequestParam& param,
                 ResponseResult& result);

    // Library write callbacks: the in-memory reply of get/post, and the
    // partial file of a download (userdata is the attempt's sink).
    static size_t write_func_common(void* data, size_t size, size_t count, void* buffer);
    static size_t write_func_download(void* data, size_t size, size_t count, void* sink);

    // Largest reply body that get and post keep.
    static constexpr size_t kMaxReplyBytes = 1024 * 1024;

private:
    friend int progressCB(void* manager, double dltotal, double dlnow, double ultotal, double ulnow);
    friend struct TransferHooks;

    double resumeOffset = 0;
    double lastReported = 0;
    RequestParam::ProgressCallback progressCallback = nullptr;
    void* progressData = nullptr;
};

// Progress trampoline of a download: reports only growth of the whole file's
// count, across attempts, with totals that include the bytes already in the
// partial file; non-zero cancels.
int progressCB(void* manager, double dltotal, double dlnow, double ultotal, double ulnow);

}  // namespace ziduredido

#endif
