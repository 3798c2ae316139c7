#include "eng/DurableWriter.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {

DurableWriter& DurableWriter::instance() {
    static DurableWriter writer;
    return writer;
}

DurableWriter::~DurableWriter() {
    // At exit: what was handed over still lands, within the bound. Nothing
    // is logged here, the log may already be gone.
    std::unique_lock<std::mutex> lock(mMutex);
    mEnded.wait_for(lock, kShutdownLimit, [this] { return mWaiting.empty() && !mHasRunning; });
    mStop = true;
    lock.unlock();
    mWake.notify_all();
    if (mThread.joinable()) {
        if (openWrites() == 0) mThread.join();
        else mThread.detach();  // a disk that does not answer must not hang the exit
    }
}

void DurableWriter::write(const std::string& path, std::string data, Done done) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        Job* same = nullptr;
        for (Job& j : mWaiting)
            if (j.path == path) same = &j;
        if (same) {
            same->data = std::move(data);
            if (done) same->done.push_back(std::move(done));
        } else {
            Job j{path, std::move(data), {}};
            if (done) j.done.push_back(std::move(done));
            mWaiting.push_back(std::move(j));
        }
        mStop = false;
        if (!mThread.joinable()) mThread = std::thread(&DurableWriter::run, this);
    }
    mWake.notify_one();
}

bool DurableWriter::pending(const std::string& path, std::string& out) const {
    std::lock_guard<std::mutex> lock(mMutex);
    for (const Job& j : mWaiting)
        if (j.path == path) {
            out = j.data;
            return true;
        }
    if (mHasRunning && mRunning.path == path) {
        out = mRunning.data;
        return true;
    }
    return false;
}

void DurableWriter::deliver() {
    std::vector<std::pair<std::vector<Done>, bool>> ended;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mEndedDone.empty()) return;
        ended.swap(mEndedDone);
    }
    for (auto& e : ended)
        for (Done& d : e.first) d(e.second);
}

bool DurableWriter::drain(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mMutex);
    if (mEnded.wait_for(lock, limit, [this] { return mWaiting.empty() && !mHasRunning; })) return true;
    ENG_LOGW("DurableWriter", "%zu state file write(s) still open after %lld ms",
             mWaiting.size() + (mHasRunning ? 1 : 0), static_cast<long long>(limit.count()));
    return false;
}

size_t DurableWriter::openWrites() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mWaiting.size() + (mHasRunning ? 1 : 0);
}

void DurableWriter::run() {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStop || !mWaiting.empty(); });
        if (mWaiting.empty()) return;  // stopping with nothing left
        mRunning = std::move(mWaiting.front());
        mWaiting.pop_front();
        mHasRunning = true;
        lock.unlock();
        // The running job's path and data are read by pending() under the
        // lock while this runs; they are not changed until it ends.
        const bool ok = FileUtils::writeWholeFile(mRunning.path, mRunning.data);
        lock.lock();
        mEndedDone.emplace_back(std::move(mRunning.done), ok);
        mRunning = Job();
        mHasRunning = false;
        mEnded.notify_all();
    }
}

}  // namespace eng
