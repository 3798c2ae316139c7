#pragma once
// The one writer of state files (version files, stored settings, the device
// id). A durable write syncs the disk, which on a phone's flash can take
// far longer than a frame, so the frame thread only hands the bytes over:
// one thread writes each file as FileUtils::writeWholeFile does (side file,
// every step checked, fsync, rename, folder sync), in the order the writes
// to that file were handed over, and across files in the order they were
// handed over, so a crash leaves the files as they were at some point of
// that order. A write still waiting last in line when another to the same
// file comes is replaced by it (the last content wins; both callers hear
// the outcome). Until a write has ended, FileUtils::readWholeFile of that
// path reads what it will leave, so a reader sees a write at once.
//
// Outcomes come back on the frame thread: the director calls deliver() at
// the start of every frame, which runs the call-backs of the writes that
// ended. A failed write is logged by the writer as writeWholeFile logs it;
// the old file stays as it was.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class DurableWriter {
public:
    // Told whether the content was written whole.
    using Done = std::function<void(bool written)>;

    static DurableWriter& instance();

    // Hands `data` over to replace the file at `path`; returns at once. The
    // thread starts on the first write.
    void write(const std::string& path, std::string data, Done done = nullptr);
    // The content the waiting or running write to `path` leaves there; false
    // when no write to it is open.
    bool pending(const std::string& path, std::string& out) const;
    // Runs, on the calling thread, the call-backs of the writes that ended
    // since the last call, in the order the writes ended.
    void deliver();
    // Blocks until every write handed over so far has ended, at most
    // `limit`; false (logged, with the number still open) when over.
    bool drain(std::chrono::milliseconds limit);
    // Writes whose content is not on disk yet (waiting or running).
    size_t openWrites() const;

    // A shutdown's bound: waits for the writes, then the thread ends.
    static constexpr std::chrono::milliseconds kShutdownLimit{5000};
    // The program has one writer, instance(); a writer of its own serves a
    // test of the exit, with its own bound.
    explicit DurableWriter(std::chrono::milliseconds exitLimit = kShutdownLimit);
    // Waits at most the exit bound for the open writes; a write still open
    // then (a disk that does not answer) is logged as lost and left to its
    // thread, which ends once that write returns.
    ~DurableWriter();

private:
    DurableWriter(const DurableWriter&) = delete;
    DurableWriter& operator=(const DurableWriter&) = delete;

    struct Job {
        std::string path;
        std::string data;
        std::vector<Done> done;
    };
    // Shared by the writer and its thread, so a thread left running at
    // exit still has it.
    struct State {
        mutable std::mutex mutex;
        std::condition_variable wake;   // a job came, or stop
        std::condition_variable ended;  // a job ended
        std::deque<Job> waiting;        // in the order they will land
        Job running;
        bool hasRunning = false;
        std::vector<std::pair<std::vector<Done>, bool>> endedDone;
        bool stop = false;
        size_t open() const { return waiting.size() + (hasRunning ? 1 : 0); }
    };
    static void run(std::shared_ptr<State> state);

    const std::shared_ptr<State> mState = std::make_shared<State>();
    const std::chrono::milliseconds mExitLimit;
    std::thread mThread;  // started under mState->mutex
};

}  // namespace eng
