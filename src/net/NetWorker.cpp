/*
 * Runs HTTP posts on a background thread, with one slot for the request and one for the result,
 * each under its own lock. handOver() fills the request slot and wakes run(), which empties it,
 * performs the transfer while onBody() collects the answer, and then marks the result finished for
 * take(). A second hand-over before the pick-up replaces the first, and a result not taken before
 * the next pick-up is discarded.
 */
#include "net/NetWorker.h"

#include <curl/curl.h>

#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/NetUrl.h"

NetWorker* NetWorker::start() {
    // Must come before the thread starts, since the library's global setup has to be complete
    // before other threads use it.
    curl_global_init(CURL_GLOBAL_ALL);
    // Never freed: the thread runs until the process ends.
    NetWorker* w = new NetWorker();
    std::thread(&NetWorker::run, w).detach();
    return w;
}

void NetWorker::handOver(uint64_t id, const std::string& url, const std::string& body,
                         long connectTimeoutMs, long transferLimitMs, size_t answerLimit) {
    {
        std::lock_guard<std::mutex> lock(mSendLock);
        mPending = true;
        mPendingId = id;
        mUrl = url;
        mBody = body;
        mConnectTimeoutMs = connectTimeoutMs;
        mTransferLimitMs = transferLimitMs;
        mAnswerLimit = answerLimit;
    }
    // Notified after the lock is released, so the woken thread need not wait for it. mPending
    // keeps the request if the worker is still busy and misses the signal.
    mWake.notify_one();
}

bool NetWorker::take(uint64_t id, NetResult* out) {
    std::lock_guard<std::mutex> lock(mReceiveLock);
    if (!mFinished) return false;
    if (mResult.id != id) {
        // The answer of a request that is no longer owed one.
        ENG_LOGW("MNetThread", "dropped the answer of hand-over %llu", static_cast<unsigned long long>(mResult.id));
        mFinished = false;
        mResult = NetResult();
        return false;
    }
    *out = std::move(mResult);
    // A moved-from string has no defined content, so the slot is reset explicitly.
    mResult = NetResult();
    mFinished = false;
    return true;
}

size_t NetWorker::onBody(char* data, size_t size, size_t count, void* self) {
    size_t n = size * count;
    if (n == 0) return 0;
    NetWorker* w = static_cast<NetWorker*>(self);
    // The body grows inside the shared result, hence the lock for each chunk. take() ignores it
    // until mFinished is set.
    std::lock_guard<std::mutex> lock(w->mReceiveLock);
    std::string& body = w->mResult.body;
    // Subtracting cannot wrap, because the stored size never passes the limit, while adding n
    // could overflow. With a limit of 1000 and 900 bytes stored, a chunk of 100 fits and one of
    // 101 is refused.
    if (n > w->mActiveLimit - body.size()) {  // the body never exceeds the limit
        w->mOverLimit = true;
        return 0;  // ends the transfer with a write error
    }
    if (body.empty()) {
        // A body of announced length is kept in one block of its own size.
        curl_off_t announced = -1;
        if (curl_easy_getinfo(static_cast<CURL*>(w->mCurl), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) ==
                CURLE_OK &&
            announced > 0 && static_cast<uint64_t>(announced) <= w->mActiveLimit)
            body.reserve(static_cast<size_t>(announced));
    }
    body.append(data, n);
    return n;
}

// Header lines are discarded, but the full size must be returned, or the library treats it as an
// error and aborts the transfer.
size_t NetWorker::onHeader(char*, size_t size, size_t count, void*) { return size * count; }

void NetWorker::run() {
    CURL* curl = curl_easy_init();
    mCurl = curl;
    if (!curl) {
        ENG_LOGE("MNetThread", "get a easy handle failed.");
        return;
    }
    if (curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &NetWorker::onBody) != CURLE_OK ||
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this) != CURLE_OK ||
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &NetWorker::onHeader) != CURLE_OK) {
        ENG_LOGE("MNetThread", "curl_easy_setopt failed.");
        curl_easy_cleanup(curl);
        return;
    }
    for (;;) {
        uint64_t id;
        std::string url, body;
        long connectMs, limitMs;
        size_t answerLimit;
        {
            std::unique_lock<std::mutex> lock(mSendLock);
            // The condition covers both false wake-ups and a hand-over made before this wait
            // began.
            mWake.wait(lock, [this] { return mPending; });
            mPending = false;
            id = mPendingId;
            // Swapping takes the strings without copying them and leaves the slot empty.
            url.swap(mUrl);
            body.swap(mBody);
            connectMs = mConnectTimeoutMs;
            limitMs = mTransferLimitMs;
            answerLimit = mAnswerLimit;
        }
        // Needs no lock: onBody() runs inside curl_easy_perform on this same thread.
        mActiveLimit = answerLimit;
        mOverLimit = false;
        {
            std::lock_guard<std::mutex> lock(mReceiveLock);
            mFinished = false;
            mResult = NetResult();
            mResult.id = id;
        }
        const std::string wireUrl = Utils::UrlEncode(url);
        curl_easy_setopt(curl, CURLOPT_URL, wireUrl.c_str());
        // Keeps the library from using signals for timeouts, which are not suited to a
        // multi-threaded process.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes. Without it the
        // body would be cut at its first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limitMs);
        // An announced length over the limit is refused before any byte is
        // kept (0 would mean no limit to the library; the callback still holds).
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(answerLimit));
        ENG_LOGD("MNetThread", "post %s", neturl::redact(url).c_str());
        CURLcode rc = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // CURLE_OK only means that the transfer worked. An HTTP status such as 404 or 500 also
        // lands here, so the receiver has to check httpStatus as well.
        if (rc == CURLE_OK) {
            ENG_LOGI("MNetThread", "---------- upload success.----------");
        } else {
            ENG_LOGW("MNetThread", "-------- connect to net failed. ----------code : %ld", static_cast<long>(rc));
            if (mOverLimit || rc == CURLE_FILESIZE_EXCEEDED)
                ENG_LOGW("MNetThread", "the answer is longer than the limit of %zu bytes: refused", answerLimit);
        }
        std::lock_guard<std::mutex> lock(mReceiveLock);
        mResult.errorCode = rc;
        mResult.httpStatus = status;
        if (rc != CURLE_OK) std::string().swap(mResult.body);  // nothing of it is kept
        mFinished = true;
    }
}
