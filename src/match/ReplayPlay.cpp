/*
 * Runs a parsed battle log through the match scene by stepping the director by hand, with no
 * window. HeadlessReplay must load before it can take an observer or play; after each frame play
 * hands the tick count to a callback, which ReplaySnapshots uses to decide on pictures. Events
 * travel separately, from the match to ReplayPrinter, which prints them as text lines.
 * playBattleLog ties these together and turns what went wrong into a ReplayFault.
 */
#include "match/ReplayPlay.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <thread>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Snapshot.h"
#include "match/GameVideo.h"
#include "match/Ground.h"
#include "match/Match.h"
#include "match/MatchData.h"

HeadlessReplay::HeadlessReplay() = default;

// Undoes both holds that load set up: the scene's child link and the reference taken by retain.
// After a failed load there is no match and nothing to undo.
HeadlessReplay::~HeadlessReplay() {
    if (mMatch) {
        mMatch->removeFromParent();
        mMatch->release();
    }
}

// The log is parsed before anything is built, so a refused log leaves mMatch null; play then
// returns 0 and setObserver does nothing.
bool HeadlessReplay::load(const char* log, size_t length, std::string& why) {
    GameVideo* video = GameVideo::share();
    if (!video->ParseData(log, length)) {
        why = video->lastError();
        return false;
    }
    MatchData::share()->clearScore();
    Match::loadResources();
    eng::Director* d = eng::Director::getInstance();
    // A scene that is already running is reused, and the match is added to it as one more child.
    if (!d->getRunningScene()) d->runWithScene(eng::Scene::create());
    mMatch = Match::create();
    if (!mMatch) {
        why = "the match screen could not be built";
        return false;
    }
    mMatch->retain();
    d->getRunningScene()->addChild(mMatch);
    return true;
}

void HeadlessReplay::setObserver(ReplayObserver* o) {
    if (mMatch) mMatch->setObserver(o);
}

// n counts the frames of this call and mTicks those of all calls. After a first call of 100
// frames, a second with limit 50 returns at most 50 and passes 101 to 150 to afterTick.
long HeadlessReplay::play(bool realtime, long limit, const std::function<void(long tick)>& afterTick) {
    if (!mMatch) return 0;
    eng::Director* d = eng::Director::getInstance();
    const double frame = 1.0 / 60.0;
    auto begin = std::chrono::steady_clock::now();
    long n = 0;
    while (mMatch->getMatchState() != 2 && n < limit) {
        d->step(1, frame);
        ++n;
        ++mTicks;
        if (afterTick) afterTick(mTicks);
        // Each deadline is counted from the start, not from the last frame, so delays do not add
        // up: frame 300 is due 5 s after begin. After a slow frame the next deadlines may already
        // have passed, and the loop catches up without sleeping.
        if (realtime) std::this_thread::sleep_until(begin + std::chrono::duration<double>(frame * n));
    }
    return n;
}

ReplaySnapshots::ReplaySnapshots(std::string dir, double scale) : mDir(std::move(dir)), mScale(scale) {}

bool ReplaySnapshots::prepare() {
    std::error_code ec;
    std::filesystem::create_directories(mDir, ec);
    // A folder that already exists is no error; the second test makes sure the path really is a
    // directory.
    if (ec || !std::filesystem::is_directory(mDir, ec)) {
        ENG_LOGE("ReplaySnapshots", "cannot make the folder %s", mDir.c_str());
        mFailed = true;
        return false;
    }
    return true;
}

void ReplaySnapshots::requestAt(long tick, const std::string& name) { mRequests.push_back({tick, name}); }

void ReplaySnapshots::afterTick(long tick) {
    // The test for a positive mEvery also keeps the modulo from dividing by zero.
    if (mEvery > 0 && tick % mEvery == 0) take(everyName(tick));
    for (size_t i = 0; i < mRequests.size();) {
        // A request for tick 250 made after tick 260 is still met, at the next call. Erasing moves
        // the next request into slot i, so i advances only when nothing was erased. A request is
        // dropped even when its picture could not be written.
        if (mRequests[i].tick <= tick) {
            take(mRequests[i].name);
            mRequests.erase(mRequests.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void ReplaySnapshots::take(const std::string& name) {
    std::string path = (std::filesystem::path(mDir) / name).string();
    if (eng::writeSnapshot(nullptr, path, mScale)) {
        mWritten.push_back(path);
    } else {
        ENG_LOGE("ReplaySnapshots", "cannot write %s", path.c_str());
        // Stays set for good, while later pictures are still tried.
        mFailed = true;
    }
}

std::string ReplaySnapshots::everyName(long tick) {
    char buf[40];
    // Zero padding keeps names in tick order when sorted, up to 999999. Longer counts only widen
    // the name, and the buffer holds any 64-bit value.
    std::snprintf(buf, sizeof buf, "tick_%06ld.png", tick);
    return buf;
}

std::string formatReplayEvent(const ReplayEvent& e) {
    std::string s = e.clock + " ";
    switch (e.kind) {
        case ReplayEvent::KickOff: return s + "kick-off (" + (e.half == 0 ? "first" : "second") + " half)";
        case ReplayEvent::Commentary: return s + "commentary: " + e.text;
        case ReplayEvent::Popup: return s + "pop-up: " + e.text;
        case ReplayEvent::Goal:
            return s + "goal " + std::to_string(e.home) + "-" + std::to_string(e.away) + " " + e.text +
                   (e.team.empty() ? "" : " (" + e.team + ")");
        case ReplayEvent::GoalAnimation: return s + "goal animation";
        case ReplayEvent::HalfTime: return s + "half time";
        case ReplayEvent::SecondHalf: return s + "second half";
        case ReplayEvent::FullTime: return s + "full time " + std::to_string(e.home) + "-" + std::to_string(e.away);
        case ReplayEvent::Skill: {
            // By name, as the other lines name the players.
            const PlayerInitialData* p = GameVideo::share()->getPlayerInitialData(e.id);
            // The name comes from the shared store, so the log must still be loaded there. An id 7
            // with no entry or an unnamed one prints as "player 7".
            return s + "skill " + e.text + " by " + (p && !p->name.empty() ? p->name : "player " + std::to_string(e.id));
        }
    }
    return s;
}

void ReplayPrinter::onReplayEvent(const ReplayEvent& e) {
    // The animations' start lines would only repeat the line before them.
    if (e.kind != ReplayEvent::GoalAnimation && e.kind != ReplayEvent::SecondHalf) mOut << formatReplayEvent(e) << "\n";
    // The next observer gets the kinds that are not printed as well.
    if (mNext) mNext->onReplayEvent(e);
}

ReplayFault playBattleLog(const ReplayPlayOptions& opt, std::ostream& out) {
    // Both sides must agree: a folder without an interval, or an interval without a folder, is
    // refused before the log is read.
    if (opt.snapshotDir.empty() != (opt.every <= 0))
        return {ReplayFault::Line, "--snapshots DIR and --every N go together"};
    std::string bytes;
    if (!eng::FileUtils::readWholeFile(opt.file, bytes, GameVideo::kMaxLogFileBytes))
        return {ReplayFault::File, "cannot read " + opt.file};
    HeadlessReplay replay;
    std::string why;
    if (!replay.load(bytes.data(), bytes.size(), why)) return {ReplayFault::Log, why};
    ReplaySnapshots snapshots(opt.snapshotDir);
    if (opt.every > 0) {
        if (!snapshots.prepare()) return {ReplayFault::File, "cannot make the folder " + opt.snapshotDir};
        snapshots.setEvery(opt.every);
    }
    ReplayPrinter printer(out);
    replay.setObserver(&printer);
    std::function<void(long)> afterTick;
    // Without pictures the function stays empty and play skips it. The capture by reference holds
    // because snapshots outlives the play call.
    if (opt.every > 0) afterTick = [&snapshots](long tick) { snapshots.afterTick(tick); };
    // 400000 frames at 60 a second are about 111 minutes of replay, the bound for a log that never
    // reaches state 2.
    replay.play(opt.realtime, 400000, afterTick);
    if (opt.every > 0) out << "snapshots: " << snapshots.written().size() << " in " << opt.snapshotDir << "\n";
    // Tested before the snapshots, so an unfinished replay is the fault reported when both
    // happened.
    if (replay.match()->getMatchState() != 2) return {ReplayFault::Unfinished, "the replay did not reach full time"};
    if (snapshots.failed()) return {ReplayFault::Snapshots, "some snapshots could not be written"};
    return {};
}
