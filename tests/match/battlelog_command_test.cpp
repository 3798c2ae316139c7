// The host's replay and synth commands, run through the library.
#include <gtest/gtest.h>

#include <json/reader.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battlelog_test_util.h"
#include "eng/Log.h"
#include "match/ReplayCommand.h"
#include "match/SyntheticMatch.h"

using namespace battlelog;
namespace fs = std::filesystem;

namespace {

// Both shared stores are destroyed before and after each test, so no match left by one test can be
// read by the next. Files go to a folder of the test's own, and the log output is swallowed while
// the test runs.
class BattleLogCommand : public ::testing::Test {
protected:
    void SetUp() override {
        GameVideo::destroy();
        MatchData::destroy();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        mDir = fs::temp_directory_path() / ("blog_cmd_" + std::to_string(::getpid()));
        fs::create_directories(mDir);
        // setLogSink hands back the sink it replaces, which TearDown puts back.
        mOldSink = eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        eng::setLogSink(mOldSink);
        fs::remove_all(mDir);
        GameVideo::destroy();
        MatchData::destroy();
    }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string p = (mDir / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path goes to a reader.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return p;
    }
    // The summary of the log in `file`: what was printed lands in `out`.
    ReplayFault summary(const std::string& file) {
        // The buffer is emptied first, so out holds the print of the latest call alone.
        out.str("");
        return summariseBattleLog(file, out);
    }
    static Json::Value parseJson(const std::string& s) {
        Json::Value v;
        Json::CharReaderBuilder b;
        std::string errs;
        std::istringstream in(s);
        EXPECT_TRUE(Json::parseFromStream(b, in, &v, &errs)) << errs;
        return v;
    }

    fs::path mDir;
    std::ostringstream out;
    eng::LogSink mOldSink;
};

TEST_F(BattleLogCommand, SummaryOfAHandMadeLog) {
    // The quote and the backslash have to be escaped in the printed JSON and come back unchanged
    // when it is parsed.
    MatchDesc m = blogtest::baseMatch("Q\"uote\\d");
    m.players[0].name = "Ann \xc3\xa9";
    auto line = [](uint16_t f, std::string t) {
        EventDesc e;
        e.frame = f;
        e.type = 13;
        e.text = std::move(t);
        return e;
    };
    EventDesc goal;
    goal.frame = 30;
    goal.type = 2;
    goal.values = {3, 1, 0};
    // The commentary is written with frame 20 before frame 10. The summary has to print it by
    // frame, "first" then "second", and leave the goal out of it while still counting three
    // events.
    m.halves[0].events = {line(20, "second"), line(10, "first"), goal};
    m.halves[0].skills = {SkillDesc{5, 1, 9, 30, 0, 0, 0, 0}};
    // One record that runs over 10 frames counts as 10 player actions, because the reader stores
    // one entry per frame.
    m.halves[0].players[2] = {ActionDesc{0, 1, 10, Pt{100, 100, 0}, Pt{200, 200, 0}, 0}};
    m.halves[1].keepers[1] = {ActionDesc{0, 107, 0, Pt{}, Pt{}, 0}, ActionDesc{1, 103, 0, Pt{}, Pt{}, 0}};
    // Five frames give five ball actions, though the log holds a single record.
    m.halves[1].balls = {BallDesc{0, 2, 5, {Pt{1, 1, 0}, Pt{9, 9, 0}, Pt{}}}};
    std::string path = write("hand.bin", writeBattleLog(m));

    const ReplayFault fault = summary(path);
    ASSERT_FALSE(fault) << fault.why;
    const std::string text = out.str();
    ASSERT_FALSE(text.empty());
    // The first newline is also the last character, so the output is exactly one line.
    EXPECT_EQ(text.find('\n'), text.size() - 1);  // one line
    Json::Value v = parseJson(text);
    EXPECT_EQ(v["home"]["name"].asString(), "Q\"uote\\d");
    EXPECT_EQ(v["home"]["icon"].asString(), "12");
    EXPECT_EQ(v["away"]["name"].asString(), "Blues");
    const Json::Value& hs = v["home"]["stats"];
    EXPECT_EQ(hs["shots"].asInt(), 9);
    EXPECT_EQ(hs["on_target"].asInt(), 4);
    // The log stores tenths of a percent: 523 gives 52 here, and 525 gives 53 for the other side.
    EXPECT_EQ(hs["possession"].asInt(), 52);
    EXPECT_EQ(hs["pass_success"].asInt(), 81);
    EXPECT_EQ(hs["steals"].asInt(), 6);
    EXPECT_EQ(hs["saves"].asInt(), 2);
    EXPECT_EQ(v["away"]["stats"]["possession"].asInt(), 53);
    ASSERT_EQ(v["lineup"].size(), 22u);
    for (int i = 0; i < 22; ++i) {
        // The summary lists the players by id from 1 to 22, whereas the log itself starts with the
        // home keeper, id 21.
        EXPECT_EQ(v["lineup"][i]["id"].asInt(), i + 1);
        EXPECT_EQ(v["lineup"][i]["star"].asInt(), (i + 1) % 6);
    }
    EXPECT_EQ(v["lineup"][0]["name"].asString(), "Ann \xc3\xa9");
    EXPECT_EQ(v["lineup"][21]["name"].asString(), "P22");
    EXPECT_EQ(v["final_score"][0].asInt(), 1);
    EXPECT_EQ(v["final_score"][1].asInt(), 0);
    ASSERT_EQ(v["halves"].size(), 2u);
    const Json::Value& h0 = v["halves"][0];
    EXPECT_EQ(h0["events"].asInt(), 3);
    EXPECT_EQ(h0["skills"].asInt(), 1);
    EXPECT_EQ(h0["player_actions"].asInt(), 10);
    EXPECT_EQ(h0["keeper_actions"].asInt(), 0);
    EXPECT_EQ(h0["ball_actions"].asInt(), 0);
    ASSERT_EQ(h0["commentary"].size(), 2u);
    EXPECT_EQ(h0["commentary"][0].asString(), "first");
    EXPECT_EQ(h0["commentary"][1].asString(), "second");
    const Json::Value& h1 = v["halves"][1];
    EXPECT_EQ(h1["keeper_actions"].asInt(), 2);
    EXPECT_EQ(h1["ball_actions"].asInt(), 5);
    EXPECT_EQ(h1["commentary"].size(), 0u);
}

TEST_F(BattleLogCommand, SynthThenReplay) {
    std::string path = (mDir / "synth.bin").string();
    std::ostringstream o;
    const ReplayFault wrote = writeSyntheticLog(5, path, o);
    ASSERT_FALSE(wrote) << wrote.why;
    ASSERT_TRUE(fs::exists(path));
    // The same seed is built again in memory, and the file must have as many bytes as that build.
    EXPECT_EQ(fs::file_size(path), writeBattleLog(makeSyntheticMatch(5)).size());
    const ReplayFault read = summary(path);
    ASSERT_FALSE(read) << read.why;
    Json::Value v = parseJson(out.str());
    EXPECT_EQ(v["home"]["name"].asString(), makeSyntheticMatch(5).home.name);
    // Frames 0 to 2250 make 2251. Twenty field players with an entry in each give 45020, and two
    // keepers give 4502.
    EXPECT_EQ(v["halves"][0]["player_actions"].asInt(), 20 * 2251);
    EXPECT_EQ(v["halves"][1]["keeper_actions"].asInt(), 2 * 2251);
}

TEST_F(BattleLogCommand, RejectedLogsAreOneFaultLineAndExit2) {
    std::vector<uint8_t> good = writeBattleLog(makeSyntheticMatch(3));
    // An empty file, a log cut after 1000 bytes and a log that lacks just its last byte.
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + 1000),
        std::vector<uint8_t>(good.begin(), good.end() - 1),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        const ReplayFault f = summary(write("bad" + std::to_string(i) + ".bin", bad[i]));
        EXPECT_EQ(f.kind, ReplayFault::Log);
        EXPECT_EQ(f.status(), 2);
        // A refused log prints nothing at all, not even the part that could be read.
        EXPECT_EQ(out.str(), "");
        EXPECT_FALSE(f.why.empty());
        EXPECT_EQ(f.why.find('\n'), std::string::npos) << f.why;
    }
    const ReplayFault missing = summary((mDir / "missing.bin").string());
    // A file that cannot be opened is a different kind of fault from a bad log, though both end
    // with status 2.
    EXPECT_EQ(missing.kind, ReplayFault::File);
    EXPECT_EQ(missing.status(), 2);
}

// A synthetic log that cannot be written says so, and writes nothing else.
TEST_F(BattleLogCommand, AnUnwritableSyntheticLogIsAFileFault) {
    std::ostringstream o;
    // The parent folders do not exist, so the file cannot be created.
    const ReplayFault f = writeSyntheticLog(1, (mDir / "no/such/dir/x.bin").string(), o);
    EXPECT_EQ(f.kind, ReplayFault::File);
    EXPECT_EQ(f.status(), 2);
    EXPECT_EQ(o.str(), "");
}

}  // namespace
