#pragma once
// The HTTP worker: one thread that posts one request at a time and hands the
// result back, tagged with the number of the hand-over it answers.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct NetResult {
    uint64_t id = 0;       // the hand-over this answers
    long errorCode = 0;    // the transfer library's code; 0 when the transfer worked
    long httpStatus = 0;
    std::string body;
};

class NetWorker {
public:
    // Starts the thread; it lives for the whole run.
    static NetWorker* start();

    // An answer longer than `answerLimit` bytes ends the transfer as a failure.
    void handOver(uint64_t id, const std::string& url, const std::string& body,
                  long connectTimeoutMs, long transferLimitMs, size_t answerLimit);
    // Takes the finished result of hand-over `id`. A finished result of any
    // other hand-over is dropped. False while nothing for `id` is finished.
    bool take(uint64_t id, NetResult* out);

private:
    NetWorker() = default;
    void run();
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);

    // Hand-over (send lock).
    std::mutex mSendLock;
    std::condition_variable mWake;
    bool mPending = false;
    uint64_t mPendingId = 0;
    std::string mUrl;
    std::string mBody;
    long mConnectTimeoutMs = 0;
    long mTransferLimitMs = 0;
    size_t mAnswerLimit = 0;

    // The transfer on the wire (worker thread only).
    void* mCurl = nullptr;
    size_t mActiveLimit = 0;
    bool mOverLimit = false;

    // Hand-back (receive lock).
    std::mutex mReceiveLock;
    bool mFinished = false;
    NetResult mResult;
};
