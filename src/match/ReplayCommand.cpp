#include "match/ReplayCommand.h"

#include <fstream>
#include <ostream>

#include <json/writer.h>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "match/BattleLogWriter.h"
#include "match/GameVideo.h"
#include "match/MatchData.h"
#include "match/SyntheticMatch.h"

namespace {

Json::Value teamJson(const std::string& name, const std::string& icon, const TeamStats* s) {
    Json::Value t(Json::objectValue);
    t["name"] = name;
    t["icon"] = icon;
    Json::Value st(Json::objectValue);
    TeamStats none;
    if (!s) s = &none;
    st["shots"] = s->shots;
    st["on_target"] = s->onTarget;
    st["possession"] = s->possession;
    st["pass_success"] = s->passSuccess;
    st["steals"] = s->steals;
    st["saves"] = s->saves;
    t["stats"] = st;
    return t;
}

// The summary takes the file and --summary only: playing the log (--realtime,
// --snapshots, --every) is runReplayPlayCommand's.
bool parseReplayArgs(const std::vector<std::string>& args, std::string& file, std::string& why) {
    for (const std::string& a : args) {
        if (a == "--summary") continue;
        if (!a.empty() && a[0] == '-') {
            why = a + " does not go with --summary";
            return false;
        }
        if (!file.empty()) {
            why = "more than one file";
            return false;
        }
        file = a;
    }
    if (file.empty()) {
        why = "usage: replay FILE --summary";
        return false;
    }
    return true;
}

}  // namespace

Json::Value battleLogSummary(const GameVideo& video, const MatchData& match) {
    Json::Value root(Json::objectValue);
    const MatchHeader* h = match.getMatchHeader();
    root["home"] = teamJson(h ? h->homeName() : "", h ? h->homeIcon() : "", match.getHomeStats());
    root["away"] = teamJson(h ? h->awayName() : "", h ? h->awayIcon() : "", match.getAwayStats());

    Json::Value lineup(Json::arrayValue);
    for (int id = 1; id <= 22; ++id) {
        const PlayerInitialData* p = video.getPlayerInitialData(id);
        if (!p) continue;
        Json::Value e(Json::objectValue);
        e["id"] = p->id;
        e["name"] = p->name;
        e["star"] = p->starLevel;
        lineup.append(e);
    }
    root["lineup"] = lineup;

    Json::Value score(Json::arrayValue);
    score.append(match.getFinalHomeScore());
    score.append(match.getFinalAwayScore());
    root["final_score"] = score;

    Json::Value halves(Json::arrayValue);
    for (int i = 0; i < 2; ++i) {
        const HalfData& half = video.getHalf(i);
        Json::Value o(Json::objectValue);
        o["events"] = Json::UInt64(half.events.size());
        o["skills"] = Json::UInt64(half.skills.size());
        o["player_actions"] = Json::UInt64(half.playerActionCount());
        o["keeper_actions"] = Json::UInt64(half.keeperActionCount());
        o["ball_actions"] = Json::UInt64(half.balls.size());
        Json::Value lines(Json::arrayValue);
        for (const GameEvent& e : half.events.entries())
            if (e.type == 13) lines.append(e.text);
        o["commentary"] = lines;
        halves.append(o);
    }
    root["halves"] = halves;
    return root;
}

int ReplayFault::status() const {
    switch (kind) {
        case None: return 0;
        case Line:
        case File:
        case Log: return 2;
        case Unfinished:
        case Snapshots: return 1;
    }
    return 1;
}

ReplayFault summariseBattleLog(const std::string& file, std::ostream& out) {
    std::string bytes;
    if (!eng::FileUtils::readWholeFile(file, bytes, GameVideo::kMaxLogFileBytes))
        return {ReplayFault::File, "cannot read " + file};
    GameVideo* video = GameVideo::share();
    // The reason goes out as the one error line; the reader's own log lines
    // would only repeat it.
    eng::LogSink previous = eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    const bool ok = video->ParseData(bytes.data(), bytes.size());
    eng::setLogSink(previous);
    if (!ok) return {ReplayFault::Log, video->lastError()};
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    out << Json::writeString(w, battleLogSummary(*video, *MatchData::share())) << "\n";
    return {};
}

int runReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file, why;
    if (!parseReplayArgs(args, file, why)) {
        err << "error: " << why << "\n";
        return 2;
    }
    const ReplayFault fault = summariseBattleLog(file, out);
    if (fault) err << "error: " << fault.why << "\n";
    return fault.status();
}

ReplayFault writeSyntheticLog(uint32_t seed, const std::string& path, std::ostream& out) {
    std::vector<uint8_t> log = battlelog::writeBattleLog(battlelog::makeSyntheticMatch(seed));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(log.data()), static_cast<std::streamsize>(log.size()));
    f.close();
    if (!f) return {ReplayFault::File, "cannot write " + path};
    out << "wrote " << path << " (" << log.size() << " bytes)\n";
    return {};
}

int runSynthCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string path;
    long long seed = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seed" && i + 1 < args.size()) {
            try {
                seed = std::stoll(args[++i]);
            } catch (...) {
                seed = -1;
            }
            if (seed < 0 || seed > 0xffffffffLL) {
                err << "error: --seed needs a number from 0 to 4294967295\n";
                return 2;
            }
        } else if (path.empty() && !args[i].empty() && args[i][0] != '-') {
            path = args[i];
        } else {
            err << "error: usage: synth --seed N OUT\n";
            return 2;
        }
    }
    if (seed < 0 || path.empty()) {
        err << "error: usage: synth --seed N OUT\n";
        return 2;
    }
    const ReplayFault fault = writeSyntheticLog(static_cast<uint32_t>(seed), path, out);
    if (fault) err << "error: " << fault.why << "\n";
    return fault.status();
}
