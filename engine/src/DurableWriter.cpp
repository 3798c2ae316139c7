#include "eng/DurableWriter.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {

DurableWriter& DurableWriter::instance() {
    static DurableWriter writer;
    return writer;
}

DurableWriter::DurableWriter(std::chrono::milliseconds exitLimit) : mExitLimit(exitLimit) {}

DurableWriter::~DurableWriter() {
    // At exit: what was handed over still lands, within the bound. The log
    // outlives this writer (its state is made before the first write).
    State& s = *mState;
    std::vector<std::string> lost;  // the running write first, then the waiting ones
    bool runningLost = false;
    std::unique_lock<std::mutex> lock(s.mutex);
    const bool landed = s.ended.wait_for(lock, mExitLimit, [&s] { return s.open() == 0; });
    s.stop = true;
    if (!landed) {
        // A disk that does not answer must not hang the exit: the thread is
        // left to end by itself once its write returns, and starts no other.
        runningLost = s.hasRunning;
        if (runningLost) lost.push_back(s.running.path);
        for (const Job& j : s.waiting) lost.push_back(j.path);
    }
    lock.unlock();
    s.wake.notify_all();
    for (size_t i = 0; i < lost.size(); ++i)
        ENG_LOGE("DurableWriter", "%s not written at exit: %s after %lld ms; the file on disk stays as it was",
                 lost[i].c_str(), i == 0 && runningLost ? "its write still open" : "still waiting",
                 static_cast<long long>(mExitLimit.count()));
    if (mThread.joinable()) {
        if (landed) mThread.join();
        else mThread.detach();
    }
}

void DurableWriter::write(const std::string& path, std::string data, Done done) {
    State& s = *mState;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // The files must only ever show a state that the handed-over order
        // passes through (a crash can come between any two landings), and
        // writes land in queue order. So each entry stands for a run of
        // writes handed over one after the other to one file, and lands as
        // the last of them: a new write joins only the queue's last entry.
        // Joining an earlier entry would land it before the other files'
        // writes that were handed over between them; moving that entry to
        // the back would land those writes without it.
        if (!s.waiting.empty() && s.waiting.back().path == path) {
            s.waiting.back().data = std::move(data);
            if (done) s.waiting.back().done.push_back(std::move(done));
        } else {
            Job j{path, std::move(data), {}};
            if (done) j.done.push_back(std::move(done));
            s.waiting.push_back(std::move(j));
        }
        if (!mThread.joinable()) mThread = std::thread(&DurableWriter::run, mState);
    }
    s.wake.notify_one();
}

bool DurableWriter::pending(const std::string& path, std::string& out) const {
    const State& s = *mState;
    std::lock_guard<std::mutex> lock(s.mutex);
    // The last write to the path in line is what it will hold.
    for (auto it = s.waiting.rbegin(); it != s.waiting.rend(); ++it)
        if (it->path == path) {
            out = it->data;
            return true;
        }
    if (s.hasRunning && s.running.path == path) {
        out = s.running.data;
        return true;
    }
    return false;
}

void DurableWriter::deliver() {
    std::vector<std::pair<std::vector<Done>, bool>> ended;
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        if (mState->endedDone.empty()) return;
        ended.swap(mState->endedDone);
    }
    for (auto& e : ended)
        for (Done& d : e.first) d(e.second);
}

bool DurableWriter::drain(std::chrono::milliseconds limit) {
    State& s = *mState;
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.ended.wait_for(lock, limit, [&s] { return s.open() == 0; })) return true;
    ENG_LOGW("DurableWriter", "%zu state file write(s) still open after %lld ms", s.open(),
             static_cast<long long>(limit.count()));
    return false;
}

size_t DurableWriter::openWrites() const {
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->open();
}

// Owns its share of the state: it may outlive the writer.
void DurableWriter::run(std::shared_ptr<State> state) {
    State& s = *state;
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&s] { return s.stop || !s.waiting.empty(); });
        // Stopped only at exit: with nothing left, or given up on (start no more).
        if (s.stop) return;
        s.running = std::move(s.waiting.front());
        s.waiting.pop_front();
        s.hasRunning = true;
        lock.unlock();
        // The running job's path and data are read by pending() under the
        // lock while this runs; they are not changed until it ends.
        const bool ok = FileUtils::writeWholeFile(s.running.path, s.running.data);
        lock.lock();
        s.endedDone.emplace_back(std::move(s.running.done), ok);
        s.running = Job();
        s.hasRunning = false;
        s.ended.notify_all();
    }
}

}  // namespace eng
