/*
 * Turns a battle log into one JSON summary line and writes synthetic logs to disk. A log is parsed
 * into the shared GameVideo store first, and the summary is then read from that store and from the
 * shared MatchData, so it describes whatever was parsed last. Faults come back as a ReplayFault,
 * whose kind decides the exit status.
 */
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

// Null stats are replaced by a default TeamStats, so the stats object has the same keys for both
// teams whether or not the log gave any.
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

}  // namespace

Json::Value battleLogSummary(const GameVideo& video, const MatchData& match) {
    Json::Value root(Json::objectValue);
    const MatchHeader* h = match.getMatchHeader();
    root["home"] = teamJson(h ? h->homeName() : "", h ? h->homeIcon() : "", match.getHomeStats());
    root["away"] = teamJson(h ? h->awayName() : "", h ? h->awayIcon() : "", match.getAwayStats());

    Json::Value lineup(Json::arrayValue);
    // Ids without initial data are skipped, so the array can be shorter than 22 and a reader must
    // go by each entry's id, not its position.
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
        // The cast picks one Json::Value constructor; a plain size_t can be ambiguous between the
        // integer overloads on some platforms.
        o["events"] = Json::UInt64(half.events.size());
        o["skills"] = Json::UInt64(half.skills.size());
        o["player_actions"] = Json::UInt64(half.playerActionCount());
        o["keeper_actions"] = Json::UInt64(half.keeperActionCount());
        o["ball_actions"] = Json::UInt64(half.balls.size());
        Json::Value lines(Json::arrayValue);
        // Only events of type 13 give their text here, while the events count above covers every
        // type.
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
    // Reached only by a value outside the listed kinds, which then counts as a run that went
    // wrong.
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
    // Put back before the result is looked at, so a refused log does not leave logging silenced.
    eng::setLogSink(previous);
    if (!ok) return {ReplayFault::Log, video->lastError()};
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    out << Json::writeString(w, battleLogSummary(*video, *MatchData::share())) << "\n";
    return {};
}

ReplayFault writeSyntheticLog(uint32_t seed, const std::string& path, std::ostream& out) {
    std::vector<uint8_t> log = battlelog::writeBattleLog(battlelog::makeSyntheticMatch(seed));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(log.data()), static_cast<std::streamsize>(log.size()));
    // Closing flushes the buffer, so a write that fails late, as on a full disk, shows in the
    // stream state. A failed open sets that state too, which lets the one test below cover
    // opening, writing and closing.
    f.close();
    if (!f) return {ReplayFault::File, "cannot write " + path};
    out << "wrote " << path << " (" << log.size() << " bytes)\n";
    return {};
}
