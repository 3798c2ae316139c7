#include "match/ReplayPlay.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>

#include "eng/Director.h"
#include "eng/Scene.h"
#include "match/GameVideo.h"
#include "match/Ground.h"
#include "match/Match.h"
#include "match/MatchData.h"

HeadlessReplay::HeadlessReplay() = default;

HeadlessReplay::~HeadlessReplay() {
    if (mMatch) {
        mMatch->removeFromParent();
        mMatch->release();
    }
}

bool HeadlessReplay::load(const char* log, size_t length, std::string& why) {
    GameVideo* video = GameVideo::share();
    if (!video->ParseData(log, length)) {
        why = video->lastError();
        return false;
    }
    MatchData::share()->clearScore();
    Match::loadResources();
    eng::Director* d = eng::Director::getInstance();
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

long HeadlessReplay::play(bool realtime, long limit) {
    if (!mMatch) return 0;
    eng::Director* d = eng::Director::getInstance();
    const double frame = 1.0 / 60.0;
    auto begin = std::chrono::steady_clock::now();
    long n = 0;
    while (mMatch->getMatchState() != 2 && n < limit) {
        d->step(1, frame);
        ++n;
        if (realtime) std::this_thread::sleep_until(begin + std::chrono::duration<double>(frame * n));
    }
    return n;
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
        case ReplayEvent::Skill: return s + "skill " + e.text + " by " + std::to_string(e.id);
    }
    return s;
}

namespace {

struct Printer : ReplayObserver {
    std::ostream& out;
    explicit Printer(std::ostream& o) : out(o) {}
    void onReplayEvent(const ReplayEvent& e) override {
        if (e.kind == ReplayEvent::GoalAnimation || e.kind == ReplayEvent::SecondHalf) return;
        out << formatReplayEvent(e) << "\n";
    }
};

}  // namespace

int runReplayPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    bool realtime = false;
    for (const std::string& a : args) {
        if (a == "--realtime") {
            realtime = true;
        } else if (!a.empty() && a[0] == '-') {
            err << "error: unknown option " << a << "\n";
            return 2;
        } else if (file.empty()) {
            file = a;
        } else {
            err << "error: more than one file\n";
            return 2;
        }
    }
    if (file.empty()) {
        err << "error: usage: replay FILE [--summary | --realtime]\n";
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "error: cannot read " << file << "\n";
        return 2;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    HeadlessReplay replay;
    std::string why;
    if (!replay.load(bytes.data(), bytes.size(), why)) {
        err << "error: " << why << "\n";
        return 2;
    }
    Printer printer(out);
    replay.setObserver(&printer);
    replay.play(realtime);
    if (replay.match()->getMatchState() != 2) {
        err << "error: the replay did not reach full time\n";
        return 1;
    }
    return 0;
}
