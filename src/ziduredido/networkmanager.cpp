/*
 * Runs blocking HTTPS requests through libcurl, either collecting the reply in memory or streaming
 * it into a partial file. Every attempt gets its own easy handle with the common options, and
 * libcurl calls back for body bytes and progress. In a download the header callback also fills a
 * sink with status and range, and the first body bytes make decide() settle whether anything may
 * be written. The attempt loop reads the same sink afterwards to finish, retry or give up.
 * Progress state lives in the manager, so it carries over between attempts of one download.
 */
#include "ziduredido/networkmanager.h"

#include "ziduredido/endpoints.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <strings.h>
#include <unistd.h>

namespace ziduredido {

// Per-request state reached from the library's callbacks.
struct TransferHooks {
    NetworkManager* manager = nullptr;
    const RequestParam* param = nullptr;
    bool download = false;

    // A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK. The abort
    // flag is tested first, so shutdown works even for requests without a progress callback.
    static int xferinfo(void* p, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
    {
        auto* hooks = static_cast<TransferHooks*>(p);
        if (hooks->param->abort && hooks->param->abort->load())
            return 1;
        if (hooks->download)
            return progressCB(hooks->manager, double(dltotal), double(dlnow), double(ultotal), double(ulnow));
        if (hooks->param->progressCallback)
            return hooks->param->progressCallback(hooks->param->progressData, double(dltotal), double(dlnow));
        return 0;
    }
};

namespace {

// Managers are created on the check thread and the download thread, possibly at the same moment;
// call_once keeps the global initialisation to a single run.
void initLibraryOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isHttpsUrl(const std::string& url)
{
    return url.compare(0, 8, "https://") == 0;
}

// The header list of a request, freed with it.
struct HeaderList {
    curl_slist* list = nullptr;
    explicit HeaderList(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            // curl_slist_append copies the line and returns null on failure, leaving the old list
            // intact. Keeping the old head then drops that one header instead of leaking the whole
            // list.
            curl_slist* grown = curl_slist_append(list, line.c_str());
            if (grown)
                list = grown;
        }
    }
    ~HeaderList() { curl_slist_free_all(list); }
    // A copy would free the same list twice.
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
};

// Options every request shares: HTTPS only, verified peer and host name, no
// redirect followed, the time-out, headers, cookie and progress reporting.
void setCommonOptions(CURL* h, const std::string& url, const RequestParam& param, const HeaderList& headers,
                      TransferHooks* hooks, bool progress)
{
    // libcurl copies string options, so url and the local ca need not outlive this call. The
    // header list and the hooks are kept as pointers and must live until the transfer is over.
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string ca = endpoints::caFile();
    if (!ca.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.c_str());
    // Requests run on worker threads, where libcurl must not use signals for its time-outs.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    if (param.timeout > 0)
        curl_easy_setopt(h, CURLOPT_TIMEOUT, long(param.timeout));
    if (headers.list)
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list);
    if (!param.cookie.empty())
        curl_easy_setopt(h, CURLOPT_COOKIE, param.cookie.c_str());
    // A request with only an abort flag needs the callback too. While NOPROGRESS keeps its default
    // of 1, libcurl never calls it.
    if (progress || param.abort) {
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &TransferHooks::xferinfo);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, hooks);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }
}

long responseCode(CURL* h)
{
    long code = 0;
    if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK)
        return 0;
    return code;
}

// The status a reply must carry before any of its bytes reach the partial
// file of a download attempt that began at `offset`.
enum class Verdict { Undecided, Write, Retry, Stop };

struct DownloadSink {
    FILE* file = nullptr;
    long offset = 0;              // length of the partial file when the attempt began
    long status = 0;              // from the reply's status line
    long long rangeStart = -1;    // first byte of a Content-Range, -1 when none
    Verdict verdict = Verdict::Undecided;
    double* resumeOffset = nullptr;  // the manager's, zeroed when the file starts over
};

// The flush must come first: bytes still in the stdio buffer would otherwise be written after the
// truncation and end up in the emptied file.
bool emptyFile(FILE* f)
{
    return std::fflush(f) == 0 && ::ftruncate(::fileno(f), 0) == 0 && std::fseek(f, 0, SEEK_SET) == 0;
}

bool isRetryableStatus(long status)
{
    return (status >= 500 && status < 600) || status == 408 || status == 429;
}

// Settles the verdict once per attempt; later calls keep it, so a file emptied here is not emptied
// again by the next block of data. It runs before the first body bytes are written and once more
// after the transfer, for replies that had no body.
void decide(DownloadSink& sink)
{
    if (sink.verdict != Verdict::Undecided)
        return;
    if (sink.status == 200) {
        if (sink.offset > 0) {
            // The whole resource instead of the rest: start the file over.
            if (!emptyFile(sink.file)) {
                sink.verdict = Verdict::Retry;
                return;
            }
            *sink.resumeOffset = 0;
        }
        sink.verdict = Verdict::Write;
    } else if (sink.status == 206) {
        // With 400 bytes on disk, "bytes 400-999/1000" continues the file and is written, while a
        // range starting at 0 or a missing Content-Range (-1) would misplace the data and is
        // retried.
        sink.verdict = sink.rangeStart == sink.offset ? Verdict::Write : Verdict::Retry;
    } else if (sink.status == 416 && sink.offset > 0) {
        // The partial file is no prefix the server knows: start over.
        // (Should emptying fail, the next attempt meets the same answer.)
        emptyFile(sink.file);
        sink.verdict = Verdict::Retry;
    } else if (sink.status == 0 || isRetryableStatus(sink.status)) {
        // Status 0 means that no usable status line arrived, for example after a failed
        // connection.
        sink.verdict = Verdict::Retry;
    } else {
        sink.verdict = Verdict::Stop;
    }
}

// libcurl hands over one header line at a time without a terminating null, hence the copy into a
// string. Returning anything but n would fail the transfer.
size_t downloadHeader(char* data, size_t size, size_t count, void* p)
{
    auto* sink = static_cast<DownloadSink*>(p);
    const size_t n = size * count;
    const std::string line(data, n);
    // A transfer can bring several header blocks, such as an interim 100 before the final reply.
    // Each status line therefore replaces the status and forgets the earlier range.
    if (line.compare(0, 5, "HTTP/") == 0) {
        const size_t blank = line.find(' ');
        sink->status = blank == std::string::npos ? 0 : std::strtol(line.c_str() + blank + 1, nullptr, 10);
        sink->rangeStart = -1;
    } else if (n > 14 && ::strncasecmp(line.c_str(), "Content-Range:", 14) == 0) {
        const size_t bytes = line.find("bytes", 14);
        if (bytes != std::string::npos) {
            char* end = nullptr;
            const long long start = std::strtoll(line.c_str() + bytes + 5, &end, 10);
            if (end && *end == '-')
                sink->rangeStart = start;
        }
    }
    return n;
}

const char* const kAbortedText = "download aborted by callback";

}  // namespace

NetworkManager::NetworkManager()
{
    initLibraryOnce();
}

size_t NetworkManager::write_func_common(void* data, size_t size, size_t count, void* buffer)
{
    auto* reply = static_cast<std::string*>(buffer);
    const size_t n = size * count;
    // Comparing with the room left avoids overflow in a sum, and the reply never grows past the
    // limit, so the subtraction cannot wrap. With 1048000 bytes held, 576 more fit and a block of
    // 577 is refused; returning 0 then ends the transfer with a write error.
    if (n > kMaxReplyBytes - reply->size())
        return 0;
    // An exception must not travel through libcurl's C frames.
    try {
        reply->append(static_cast<const char*>(data), n);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return n;
}

size_t NetworkManager::write_func_download(void* data, size_t size, size_t count, void* p)
{
    auto* sink = static_cast<DownloadSink*>(p);
    // The headers have been seen by now, so the body of an error reply is refused here before it
    // can reach the partial file.
    decide(*sink);
    if (sink->verdict != Verdict::Write)
        return 0;
    const size_t n = size * count;
    const size_t written = std::fwrite(data, size, count, sink->file);
    if (written != count) {
        std::printf("save download file failed: %d\n", std::ferror(sink->file));
        // Any value other than n tells libcurl that the write failed; the attempt loop then tries
        // again from the file's new length.
        return size_t(-1);
    }
    return n;
}

namespace {

// One request whose reply is collected in memory (get and post).
struct MemoryReply {
    CURLcode rc = CURLE_OK;
    long status = 0;
    std::string body;
};

// False when no handle could be made (after printing initFailText).
bool performInMemory(NetworkManager* manager, const std::string& url, const RequestParam& param,
                     const char* initFailText, const std::function<void(CURL*)>& setMethod, MemoryReply& out)
{
    CURL* h = curl_easy_init();
    if (!h) {
        std::printf("%s\n", initFailText);
        return false;
    }
    // headers and hooks stay on this stack frame until after curl_easy_cleanup, because the handle
    // refers to both.
    HeaderList headers(param.headers);
    TransferHooks hooks{manager, &param, false};
    setCommonOptions(h, url, param, headers, &hooks, param.progressCallback != nullptr);
    setMethod(h);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &NetworkManager::write_func_common);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &out.body);
    out.rc = curl_easy_perform(h);
    // The status belongs to the handle and has to be read before cleanup.
    out.status = responseCode(h);
    curl_easy_cleanup(h);
    return true;
}

// The outcome of a finished request in `result`: its body and status, or
// the library's text for a failed transfer (then -1).
int deliver(const MemoryReply& reply, ResponseResult& result)
{
    if (reply.rc != CURLE_OK) {
        result.body = curl_easy_strerror(reply.rc);
        return -1;
    }
    result.body = reply.body;
    // An HTTP error status is not a failed transfer: a 500 with a body returns 0 and sets code to
    // 500. Without a status the caller's preset 200 stays.
    if (reply.status)
        result.code = int(reply.status);
    return 0;
}

}  // namespace

int NetworkManager::get(const std::string& url, const RequestParam& param, ResponseResult& result)
{
    result.code = 200;
    result.body.clear();
    if (!isHttpsUrl(url)) {
        result.body = curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL);
        return -1;
    }
    MemoryReply reply;
    if (!performInMemory(this, url, param, "curl_easy_init fail",
                         [](CURL* h) { curl_easy_setopt(h, CURLOPT_HTTPGET, 1L); }, reply))
        return -1;
    return deliver(reply, result);
}

int NetworkManager::post(const std::string& url, const std::string& body, const RequestParam& param,
                         ResponseResult& result)
{
    result.code = 200;
    result.body.clear();
    MemoryReply reply;
    if (!isHttpsUrl(url)) {
        // Setting the code without sending anything lets the refused URL take the same failure
        // path as a failed transfer.
        reply.rc = CURLE_UNSUPPORTED_PROTOCOL;
    } else {
        const auto setMethod = [&](CURL* h) {
            // CUSTOMREQUEST changes only the method word; the body is still sent by the POST
            // options below.
            if (param.put)
                curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT");
            curl_easy_setopt(h, CURLOPT_POST, 1L);
            // libcurl keeps this pointer rather than a copy. The explicit size lets a body
            // containing null bytes go out whole.
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        };
        if (!performInMemory(this, url, param, "curl_easy_init failed", setMethod, reply))
            return -1;
    }
    // An empty reply counts as a failure even when the transfer itself succeeded; the text is then
    // libcurl's message for CURLE_OK.
    if (reply.rc != CURLE_OK || reply.body.empty()) {
        std::printf("post failed: %d\n", int(reply.rc));
        result.body = curl_easy_strerror(reply.rc);
        return -1;
    }
    return deliver(reply, result);
}

int NetworkManager::download(const std::string& url, const std::string& dest, const RequestParam& param,
                             ResponseResult& result)
{
    result.code = 200;
    result.body.clear();
    if (!isHttpsUrl(url)) {
        result.body = curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL);
        std::printf("download failed: %d\n", int(CURLE_UNSUPPORTED_PROTOCOL));
        return -1;
    }
    const std::string partPath = dest + ".part";
    const int attempts = param.retryCount < 1 ? 1 : param.retryCount;
    int ret = -1;

    // Append mode keeps the bytes of an existing partial file and sends every write to its end,
    // which is what makes resuming possible.
    FILE* file = std::fopen(partPath.c_str(), "ab");
    if (!file) {
        std::printf("fopen file (%s) fail\n", partPath.c_str());
    } else {
        HeaderList headers(param.headers);
        // progressCB reads these members, so what an earlier download on this manager left behind
        // is cleared first.
        resumeOffset = 0;
        lastReported = 0;
        progressCallback = param.progressCallback;
        progressData = param.progressData;
        TransferHooks hooks{this, &param, true};

        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (attempt > 0)
                ::usleep(500);
            long offset = -1;
            // Flushing and seeking to the end make ftell report the real length, including bytes
            // saved by the previous attempt.
            if (std::fflush(file) == 0 && std::fseek(file, 0, SEEK_END) == 0)
                offset = std::ftell(file);
            if (offset < 0) {
                std::printf("ftell error\n");
                ret = -1;
                break;
            }
            CURL* h = curl_easy_init();
            if (!h) {
                std::printf("crul_easy_init fail\n");
                ret = -1;
                break;
            }
            // Each attempt needs a fresh sink, since a verdict already made would not be judged
            // again.
            DownloadSink sink;
            sink.file = file;
            sink.offset = offset;
            sink.resumeOffset = &resumeOffset;
            setCommonOptions(h, url, param, headers, &hooks, param.progressCallback != nullptr);
            curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &downloadHeader);
            curl_easy_setopt(h, CURLOPT_HEADERDATA, &sink);
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &NetworkManager::write_func_download);
            curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
            // A range of our own rather than the library's resume: the reply's
            // status and range are judged here before anything is written.
            const std::string range = std::to_string(offset) + "-";
            // With 400 bytes present the range is "400-", everything from byte 400 on. An empty
            // file sends no range and expects a plain 200.
            if (offset > 0)
                curl_easy_setopt(h, CURLOPT_RANGE, range.c_str());
            resumeOffset = double(offset);
            // A partial file started again from nothing reports afresh.
            if (resumeOffset < lastReported)
                lastReported = resumeOffset;

            const CURLcode rc = curl_easy_perform(h);
            if (sink.status == 0)
                sink.status = responseCode(h);
            curl_easy_cleanup(h);

            if (rc == CURLE_ABORTED_BY_CALLBACK) {
                // Both causes end with the same libcurl code. A set abort flag means shutdown and
                // gives -1; otherwise the progress callback asked for it and the result is 1.
                const bool cancelled = !(param.abort && param.abort->load());
                result.body = cancelled ? kAbortedText : curl_easy_strerror(rc);
                std::printf("%s\n", result.body.c_str());
                ret = cancelled ? 1 : -1;
                break;
            }
            // A 200 with an empty body never reaches the write callback, so the verdict may still
            // be open here.
            decide(sink);
            if (rc == CURLE_OK && sink.verdict == Verdict::Write) {
                // Buffered data can still fail to reach a full disk; success is declared only
                // after the flush.
                if (std::fflush(file) != 0) {
                    std::printf("save download file failed: %d\n", std::ferror(file));
                    result.body = curl_easy_strerror(CURLE_WRITE_ERROR);
                    ret = -1;
                    break;
                }
                result.code = sink.status ? int(sink.status) : 200;
                ret = 0;
                break;
            }
            ret = -1;
            // Other statuses, such as 404, would not change on a repeat, so the remaining attempts
            // are skipped.
            if (sink.verdict == Verdict::Stop) {
                result.code = int(sink.status);
                result.body = "HTTP status " + std::to_string(sink.status);
                std::printf("download failed: %s\n", result.body.c_str());
                break;
            }
            // When the server's status explains the failure it is reported; a wrong range or a
            // broken connection is reported with libcurl's text instead.
            if (sink.verdict == Verdict::Retry && sink.status != 0 && sink.status != 200 && sink.status != 206) {
                result.code = int(sink.status);
                result.body = "HTTP status " + std::to_string(sink.status);
            } else {
                result.code = 200;
                result.body = curl_easy_strerror(rc == CURLE_OK ? CURLE_WRITE_ERROR : rc);
            }
            std::printf("download failed: %d, will try again\n", int(rc));
            // The flag may be raised while no transfer is running to notice it; without this test
            // the loop would go on to another attempt.
            if (param.abort && param.abort->load())
                break;
        }
        if (std::fclose(file) != 0 && ret == 0) {
            result.body = curl_easy_strerror(CURLE_WRITE_ERROR);
            ret = -1;
        }
    }

    // The file gets its final name only after it was closed without error, so dest never holds a
    // partial download.
    if (ret == 0) {
        std::remove(dest.c_str());
        if (std::rename(partPath.c_str(), dest.c_str()) != 0) {
            std::printf("rename (%s) fail: %d\n", partPath.c_str(), errno);
            result.body = std::strerror(errno);
            ret = -1;
        }
    }
    // Resuming works between the attempts of one call; once the call fails or is cancelled, its
    // partial file goes.
    if (ret != 0)
        std::remove(partPath.c_str());
    std::fflush(stdout);
    return ret;
}

int progressCB(void* manager, double dltotal, double dlnow, double /*ultotal*/, double /*ulnow*/)
{
    auto* m = static_cast<NetworkManager*>(manager);
    if (!m)
        return 0;
    if (dltotal <= 0 && dlnow <= 0)
        return 0;
    // Counted over the whole file, so that a resumed attempt reports from
    // where the previous one stopped rather than from its own zero.
    const double whole = m->resumeOffset + dlnow;
    // Returning early also skips the callback, so a caller can cancel only when the count has
    // grown.
    if (whole <= m->lastReported)
        return 0;
    m->lastReported = whole;
    if (!m->progressCallback)
        return 0;
    // With 400 bytes already on disk, 600 still to come and 100 received, the callback gets a
    // total of 1000 and a count of 500.
    return m->progressCallback(m->progressData, m->resumeOffset + dltotal, m->resumeOffset + dlnow);
}

}  // namespace ziduredido
