#pragma once
// Plays a battle log through the real replay engine without a window, as
// fast as the machine allows or at the replay's own pace, and reports what
// the player would follow (ReplayObserver). The host's "replay FILE" and the
// benchmarks use it.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "match/ReplayCommand.h"
#include "match/ReplayEvents.h"

class Match;

class HeadlessReplay {
public:
    HeadlessReplay();
    ~HeadlessReplay();
    HeadlessReplay(const HeadlessReplay&) = delete;
    HeadlessReplay& operator=(const HeadlessReplay&) = delete;

    // Reads the log into the store and builds the match on a running scene.
    bool load(const char* log, size_t length, std::string& why);
    void setObserver(ReplayObserver* o);
    // Engine frames of 1/60 s (the replay's ticks) until full time; realtime
    // paces them by the wall clock. Returns the frames run; stops after
    // `limit` frames. `afterTick`, when set, runs after every frame with the
    // count of frames run so far (the scene then stands as that frame left it).
    long play(bool realtime, long limit = 400000, const std::function<void(long tick)>& afterTick = {});
    // Frames run so far by play (during a frame: the frames before it).
    long ticks() const { return mTicks; }
    Match* match() const { return mMatch; }

private:
    Match* mMatch = nullptr;  // retained
    long mTicks = 0;
};

// Pictures of the running scene taken between the frames of a replay, into
// one folder: one every N ticks (tick_000300.png) and named ones asked for a
// given tick. Feed it the tick count after every frame (afterTick).
class ReplaySnapshots {
public:
    explicit ReplaySnapshots(std::string dir, double scale = 1.0);

    // Makes the folder when missing; false (logged) when it cannot.
    bool prepare();
    // One picture after every `n` ticks (n > 0), at ticks n, 2n, ...
    void setEvery(long n) { mEvery = n; }
    // `name` after tick `tick`; a tick already passed is taken after the next.
    void requestAt(long tick, const std::string& name);
    void afterTick(long tick);

    // The files written so far, in order, and whether any could not be.
    const std::vector<std::string>& written() const { return mWritten; }
    bool failed() const { return mFailed; }
    const std::string& dir() const { return mDir; }

    // DIR/tick_000300.png
    static std::string everyName(long tick);

private:
    struct Request {
        long tick;
        std::string name;
    };
    void take(const std::string& name);

    std::string mDir;
    double mScale;
    long mEvery = 0;
    std::vector<Request> mRequests;
    std::vector<std::string> mWritten;
    bool mFailed = false;
};

// Prints what the player follows, one line per event, as "host replay"
// does, then hands the event on to `next` (may be null).
class ReplayPrinter : public ReplayObserver {
public:
    explicit ReplayPrinter(std::ostream& out, ReplayObserver* next = nullptr) : mOut(out), mNext(next) {}
    void onReplayEvent(const ReplayEvent& e) override;

private:
    std::ostream& mOut;
    ReplayObserver* mNext;
};

// One line per event: the clock, then what happened.
std::string formatReplayEvent(const ReplayEvent& e);

// The log in `file` played through the replay engine to full time, a line
// per event on `out`; with `every` > 0, a picture of the pitch every that
// many ticks into `snapshotDir` (the two go together).
struct ReplayPlayOptions {
    std::string file;
    bool realtime = false;  // at the speed of the clock
    std::string snapshotDir;
    long every = 0;
};
ReplayFault playBattleLog(const ReplayPlayOptions& options, std::ostream& out);

