#pragma once
// Plays a battle log through the real replay engine without a window, as
// fast as the machine allows or at the replay's own pace, and reports what
// the player would follow (ReplayObserver). The host's "replay FILE" and the
// benchmarks use it.
#include <iosfwd>
#include <string>
#include <vector>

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
    // Engine frames of 1/60 s until full time; realtime paces them by the
    // wall clock. Returns the frames run; stops after `limit` frames.
    long play(bool realtime, long limit = 400000);
    Match* match() const { return mMatch; }

private:
    Match* mMatch = nullptr;  // retained
};

// One line per event: the clock, then what happened.
std::string formatReplayEvent(const ReplayEvent& e);

// host replay FILE [--realtime]
int runReplayPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
