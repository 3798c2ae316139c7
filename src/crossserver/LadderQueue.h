#pragma once
// The ladder main screen's match queue as a plain state machine: the
// "search" and "leave" taps, the join answer (a refusal leaves the queue as
// the tap set it: not idle, no wait counting) and the
// one-second ticks of the 30-second wait, after which the finished match is
// looked up in the heartbeat's ladder text. The screen draws what it says.
//
// Two guards keep an old match from being replayed: the lookup takes only a
// report key that the ladder text did not hold when the join was answered,
// and a tick acts only for an answered join that has not been left since
// (a leave and a new search within one tick stop the old wait).
#include <string>
#include <vector>

class LadderQueue {
public:
    static constexpr int kWaitSeconds = 30;

    enum class Tick {
        Counted,     // one second less; the wait goes on
        Replay,      // the wait is over and `key` is the match to replay
        NoOpponent,  // the wait is over and no new match was found
        Stopped,     // no wait to tick for: the timer stops
    };
    struct TickResult {
        Tick what = Tick::Stopped;
        std::string key;
    };

    bool idle() const { return mIdle; }
    int countdown() const { return mCountdown; }
    bool waiting() const { return mWaiting; }

    // The queue button: "search" acts only while idle, "leave" only while
    // not; true when the tap acted (and its call is to be sent).
    bool search();
    bool leave();
    // The join's answer, with the ladder text at that moment.
    void joinAnswered(const std::string& ladderText);
    TickResult tick(const std::string& ladderText);

private:
    bool mIdle = true;
    bool mWaiting = false;  // an answered join counts down
    int mCountdown = kWaitSeconds;
    std::vector<std::string> mKeysAtJoin;
};
