// The main job: a synthetic match from a fixed seed, played headless through
// the replay engine, printed as "host replay" prints it, with a picture of
// the kick-off, the first goal, half time and full time.
//   host demo [--out DIR] [--ticks N] [--seed S] [--res DIR]
// The resource root is the demo's own small folder (client texts, the
// commentary table, pitch tiles), or --res DIR; pictures it lacks are drawn
// as labelled placeholders.
// --ticks cuts the replay after N ticks (engine frames of 1/60 s): the short
// form for CI, which still pictures the kick-off and whatever it reached.
// Then the login road from the logo to the city load (LoginRoad.h), against
// stand-in servers started in-process, or against running ones with the
// options "host serve" prints (--url-root, --update-url, --so-key);
// --account NAME names the channel account.
// --frame-stats prints, at the end, the wall time of each frame's work over
// the whole run (the slowest frames with what ran in them) and the peak
// memory, with what the replay of the match added to it; --no-snapshots
// leaves the pictures out (they cost memory and time a phone never spends).
// A missing picture or table is said once, and summed at the end; --verbose
// says every line about one.
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "FrameReport.h"
#include "HostCommand.h"
#include "eng/Log.h"
#include "LoginRoad.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "MatchRoad.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "match/BattleLogWriter.h"
#include "match/Match.h"
#include "match/ReplayPlay.h"
#include "match/SyntheticMatch.h"
#include "shell_desktop.h"

namespace {

constexpr uint32_t kDefaultSeed = 7;
constexpr long kFullReplayLimit = 400000;
// The goal picture waits a little so the scorer's celebration has begun.
constexpr long kGoalPictureDelay = 30;

const char* const kKickOff = "kick_off.png";
const char* const kFirstGoal = "first_goal.png";
const char* const kHalfTime = "half_time.png";
const char* const kFullTime = "full_time.png";
const char* const kLogName = "match.bin";

// "07_": a picture's place in the demo's one sequence.
bool isNumbered(const std::string& name) {
    return name.size() > 7 && std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '_' &&
           name.compare(name.size() - 4, 4, ".png") == 0;
}

void removeNumberedPictures(const std::filesystem::path& dir) {
    std::error_code ec;
    std::vector<std::filesystem::path> old;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (isNumbered(it->path().filename().string())) old.push_back(it->path());
    for (const std::filesystem::path& p : old) std::filesystem::remove(p, ec);
}

// The pictures are taken under their screens' names; once all are in, each
// gets its place in the order taken ("01_kick_off.png" ...), so the names
// run in one sequence, whatever a road left out.
bool numberInOrder(std::vector<std::string>& files) {
    bool ok = true;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path from(files[i]);
        char place[24];
        std::snprintf(place, sizeof place, "%02zu_", i + 1);
        const std::filesystem::path to = from.parent_path() / (place + from.filename().string());
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            std::fprintf(stderr, "error: cannot name the snapshot %s: %s\n", to.c_str(), ec.message().c_str());
            ok = false;
            continue;
        }
        files[i] = to.string();
    }
    return ok;
}

// Asks for the pictures when the moments come; they are taken once the
// frame that brought the moment has run.
struct Moments : ReplayObserver {
    HeadlessReplay& replay;
    ReplaySnapshots& shots;
    bool kickOff = false, goal = false;
    Moments(HeadlessReplay& r, ReplaySnapshots& s) : replay(r), shots(s) {}

    void onReplayEvent(const ReplayEvent& e) override {
        long now = replay.ticks() + 1;  // the frame running
        if (e.kind == ReplayEvent::KickOff && !kickOff) {
            kickOff = true;
            shots.requestAt(now, kKickOff);
        } else if (e.kind == ReplayEvent::Goal && !goal) {
            goal = true;
            shots.requestAt(now + kGoalPictureDelay, kFirstGoal);
        } else if (e.kind == ReplayEvent::HalfTime) {
            shots.requestAt(now, kHalfTime);
        } else if (e.kind == ReplayEvent::FullTime) {
            shots.requestAt(now, kFullTime);
        }
    }
};

int runDemo(const HostArgs& args) {
    const std::string res = args.text("--res", GAME_DEMO_RES);
    const std::string out = args.text("--out", "out/demo");
    const long ticks = static_cast<long>(args.number("--ticks", 0));  // 0: to full time
    const uint32_t seed = static_cast<uint32_t>(args.number("--seed", kDefaultSeed));
    const bool snapshots = !args.has("--no-snapshots");
    // Every missing-file line with --verbose, not the first of each name.
    eng::setMissingOnce(!args.has("--verbose"));
    std::error_code resEc;
    if (!std::filesystem::is_directory(res, resEc)) return refuseHostLine("demo", "no resource folder " + res);
    useResourceFolder(res);

    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(out, ec);
    if (!ec) dir = dir.lexically_normal();
    ReplaySnapshots shots(dir.string());
    if (ec || !shots.prepare()) {
        std::fprintf(stderr, "error: cannot make the folder %s\n", out.c_str());
        return 1;
    }
    // A shorter run than the last one must not leave the last one's pictures.
    removeNumberedPictures(dir);
    std::filesystem::remove(dir / kLogName, ec);

    battlelog::MatchDesc desc = battlelog::makeSyntheticMatch(seed);
    std::vector<uint8_t> log = battlelog::writeBattleLog(desc);
    std::string logPath = (dir / kLogName).string();
    std::ofstream file(logPath, std::ios::binary);
    file.write(reinterpret_cast<const char*>(log.data()), static_cast<std::streamsize>(log.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "error: cannot write %s\n", logPath.c_str());
        return 1;
    }
    std::printf("demo: synthetic match, seed %u: %s v %s (%s)\n", seed, desc.home.name.c_str(),
                desc.away.name.c_str(), logPath.c_str());
    std::fflush(stdout);

    const bool frameStats = args.has("--frame-stats");
    framereport::begin(frameStats);
    const long peakBeforeReplay = framereport::peakResidentKb();
    int rc = 0;
    {
        HeadlessReplay replay;
        std::string why;
        if (!replay.load(reinterpret_cast<const char*>(log.data()), log.size(), why)) {
            std::fprintf(stderr, "error: %s\n", why.c_str());
            return 1;
        }
        Moments moments(replay, shots);
        ReplayPrinter printer(std::cout, snapshots ? &moments : nullptr);
        replay.setObserver(&printer);
        long limit = ticks > 0 ? ticks : kFullReplayLimit;
        long ran = replay.play(false, limit, [&shots](long tick) { shots.afterTick(tick); });
        std::cout.flush();
        bool over = replay.match()->getMatchState() == 2;
        if (!over && ticks == 0) {
            std::fprintf(stderr, "error: the replay did not reach full time\n");
            rc = 1;
        }
        std::printf("demo: %ld ticks%s\n", ran, over ? ", full time" : ", cut short");
        replay.setObserver(nullptr);
    }
    if (frameStats)
        std::printf("demo: the replay raised the peak memory by %.1f MB\n",
                    static_cast<double>(framereport::peakResidentKb() - peakBeforeReplay) / 1024.0);
    eng::Director::getInstance()->reset();
    Match::releaseResources();

    if (shots.failed()) {
        std::fprintf(stderr, "error: some snapshots could not be written\n");
        rc = 1;
    }

    // The login road, from the logo to the city load.
    LoginRoadOptions roadOpt;
    roadOpt.res = res;
    roadOpt.outDir = dir.string();
    roadOpt.account = args.text("--account", roadOpt.account);
    roadOpt.urlRoot = args.text("--url-root");
    roadOpt.updateUrl = args.text("--update-url");
    roadOpt.soKey = args.text("--so-key");
    roadOpt.cityTour = true;
    roadOpt.snapshots = snapshots;
    LoginRoadResult road;
    std::printf("demo: login road\n");
    std::fflush(stdout);
    bool reached = playLoginRoad(roadOpt, road, std::cout);
    std::cout.flush();
    if (!reached) {
        std::fprintf(stderr, "error: the login road stopped: %s\n", road.failure.c_str());
        rc = 1;
    }

    // One world-road stage match from a city-less start: the road after
    // the login road, with the replay skipped after --ticks frames when given.
    MatchRoadOptions match;
    match.res = res;
    match.outDir = snapshots ? dir.string() : std::string();
    match.seed = seed;
    match.ticks = ticks > 0 ? ticks : -1;
    match.installDir = (dir / "install").string();  // the login road's, as a second start finds it
    MatchRoadResult matchRoad;
    std::printf("demo: match road\n");
    std::fflush(stdout);
    if (!playMatchRoad(match, matchRoad, std::cout)) {
        std::fprintf(stderr, "error: the match road stopped: %s\n", matchRoad.failure.c_str());
        rc = 1;
    }
    std::cout.flush();
    MainScene::purge();
    MainLayer::purge();
    eng::Director::getInstance()->reset();
    Match::releaseResources();

    std::vector<std::string> written = shots.written();
    written.insert(written.end(), road.snapshots.begin(), road.snapshots.end());
    written.insert(written.end(), matchRoad.snapshots.begin(), matchRoad.snapshots.end());
    if (!numberInOrder(written)) rc = 1;
    std::printf("demo: %zu snapshots in %s\n", written.size(), dir.string().c_str());
    for (const std::string& f : written) std::printf("  %s\n", f.c_str());
    framereport::print();
    return rc;
}

HostCommandRegistrar regDemo(
    "demo", "the main job: a synthetic match replayed, the login road, then a world-tour match",
    HostUsage{{},
              {{"--out", HostOption::Text, "DIR", "the folder of the snapshots and the log (default out/demo)"},
               {"--ticks", HostOption::Number, "N", "cut each replay after N frames", 1, kFullReplayLimit},
               {"--seed", HostOption::Number, "S", "the synthetic match's seed (default 7)", 0, UINT32_MAX},
               {"--res", HostOption::Text, "DIR", "the resource folder (default: host/demo_res)"},
               {"--account", HostOption::Text, "NAME", "the account the stand-in channel login signs in"},
               {"--url-root", HostOption::Text, "URL", "play the road against this game server (host serve)", LLONG_MIN,
                LLONG_MAX, judgeHttpUrl},
               {"--update-url", HostOption::Text, "URL", "the update server of that road (host serve)", LLONG_MIN,
                LLONG_MAX, judgeHttpUrl},
               {"--so-key", HostOption::Text, "HEX", "the public key the update server's library is checked with",
                LLONG_MIN, LLONG_MAX, judgeHexKey},
               {"--frame-stats", HostOption::Flag, nullptr, "end with the frame times and the peak memory"},
               {"--no-snapshots", HostOption::Flag, nullptr, "take no pictures (as a phone runs it)"},
               {"--verbose", HostOption::Flag, nullptr, "every line about a missing file"}}},
    &runDemo);

}  // namespace
