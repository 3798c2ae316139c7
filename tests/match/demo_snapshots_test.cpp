// Pictures taken while a replay plays: every N ticks, and the named ones the
// demo asks for at its moments.
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "standin/UpdateServer.h"
#include "match/ReplayPlay.h"
#include "match/SyntheticMatch.h"
#include "replay_fixture.h"

namespace fs = std::filesystem;

namespace {

using replaytest::ReplayTest;

// The width and height in a PNG file's header, or 0 x 0 when it is not one.
std::pair<int, int> pngSize(const std::string& path) {
    std::string b = testsupport::readFile(path);
    // A PNG opens with an 8-byte signature, then a 4-byte chunk length, then the chunk name at
    // offset 12. IHDR must come first, with its width at 16 and its height at 20, so 24 bytes are
    // the least that can be read.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&b](size_t at) {
        int v = 0;
        // The cast keeps bytes from 0x80 up from being sign-extended over the bits already
        // gathered. As an example, the bytes 00 00 03 20 give 3 * 256 + 32 = 800.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

std::set<std::string> filesIn(const std::string& dir) {
    std::set<std::string> names;
    // Bare names go into a sorted set, so the order in which the folder is listed does not matter.
    // Subfolders are listed by name but not entered.
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

std::string withoutCommentary(const std::string& text) {
    std::istringstream in(text);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.find(" commentary: ") == std::string::npos) kept += line + "\n";
    return kept;
}

std::string folder(const char* prefix) {
    std::string d = testsupport::makeTempDir(prefix);
    // Tests build paths as dir + "/name" and compare them as strings with written(), so a doubled
    // slash would make equal paths differ.
    d.pop_back();  // no trailing '/'
    return d;
}

class DemoSnapshotTest : public ReplayTest {
protected:
    void load(uint32_t seed) {
        // The bytes are held in a member, so they live as long as the test and not just for this
        // call.
        log = battlelog::writeBattleLog(battlelog::makeSyntheticMatch(seed));
        replay = std::make_unique<HeadlessReplay>();
        std::string why;
        ASSERT_TRUE(replay->load(reinterpret_cast<const char*>(log.data()), log.size(), why)) << why;
        replay->setObserver(&rec);
    }
    // The replay leaves its scene before the scene goes.
    void TearDown() override {
        // Left to the member's own destructor, the replay would go only after the base TearDown
        // had reset the Director.
        replay.reset();
        ReplayTest::TearDown();
    }
    std::vector<uint8_t> log;
    std::unique_ptr<HeadlessReplay> replay;
};

TEST_F(DemoSnapshotTest, EveryNTicksWritesAPictureAfterEachMultiple) {
    load(3);
    std::string dir = folder("snapevery");
    ReplaySnapshots shots(dir);
    ASSERT_TRUE(shots.prepare());
    shots.setEvery(100);
    std::vector<long> seen;
    // The second argument limits the number of ticks, and the callback gets tick numbers counted
    // from 1, so 350 ticks report 1 to 350.
    long ran = replay->play(false, 350, [&](long tick) {
        seen.push_back(tick);
        shots.afterTick(tick);
    });
    EXPECT_EQ(ran, 350);
    ASSERT_EQ(seen.size(), 350u);
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen.back(), 350);
    EXPECT_EQ(replay->ticks(), 350);

    // 350 ticks hold three multiples of 100. There is no picture for the start or for the
    // unfinished stretch after 300.
    const std::vector<std::string> expected = {dir + "/tick_000100.png", dir + "/tick_000200.png",
                                               dir + "/tick_000300.png"};
    EXPECT_EQ(shots.written(), expected);
    EXPECT_FALSE(shots.failed());
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"tick_000100.png", "tick_000200.png", "tick_000300.png"}));
    for (const std::string& f : expected) EXPECT_EQ(pngSize(f), std::make_pair(800, 480)) << f;
    fs::remove_all(dir);
}

TEST_F(DemoSnapshotTest, SnapshotsDoNotDisturbAWholeReplay) {
    load(5);
    std::string dir = folder("snapwhole");
    ReplaySnapshots shots(dir);
    ASSERT_TRUE(shots.prepare());
    shots.setEvery(2000);
    // The limit is only a ceiling: the replay should end by itself at full time, which the state 2
    // and the single FullTime event confirm.
    long ran = replay->play(false, 400000, [&](long tick) { shots.afterTick(tick); });
    EXPECT_EQ(replay->match()->getMatchState(), 2);
    EXPECT_EQ(rec.of(ReplayEvent::FullTime).size(), 1u);
    // Integer division counts the whole multiples reached: a run of 5000 ticks would give 2
    // pictures.
    EXPECT_EQ(shots.written().size(), static_cast<size_t>(ran / 2000));
    EXPECT_EQ(filesIn(dir).size(), static_cast<size_t>(ran / 2000));
    fs::remove_all(dir);
}

TEST_F(DemoSnapshotTest, NamedRequestsComeAtTheirTickOrTheNextOne) {
    load(3);
    std::string dir = folder("snapnamed");
    ReplaySnapshots shots(dir);
    ASSERT_TRUE(shots.prepare());
    shots.setEvery(4);
    // The later request is made first, to show that the tick decides when a picture is taken, not
    // the order of asking.
    shots.requestAt(5, "late.png");
    shots.requestAt(2, "early.png");
    shots.afterTick(1);
    EXPECT_TRUE(shots.written().empty());
    shots.afterTick(3);  // 2 has passed: taken now
    shots.afterTick(4);  // the every-N picture
    // Asked for after its tick has gone, so it becomes due at the next call. Tick 5 then serves
    // two requests, and late.png, asked for first, is expected before passed.png. Tick 6 adds
    // nothing, as a request is served once.
    shots.requestAt(1, "passed.png");
    shots.afterTick(5);
    shots.afterTick(6);
    const std::vector<std::string> expected = {dir + "/early.png", dir + "/tick_000004.png", dir + "/late.png",
                                               dir + "/passed.png"};
    EXPECT_EQ(shots.written(), expected);
    fs::remove_all(dir);
}

TEST_F(DemoSnapshotTest, AFolderThatCannotBeMadeFails) {
    std::string dir = folder("snapbad");
    std::string file = dir + "/plain";
    // The temporary stream closes at the end of the statement, so a regular file is in place where
    // the snapshot folder would need a parent directory.
    std::ofstream(file) << "x";
    ReplaySnapshots shots(file + "/sub");
    EXPECT_FALSE(shots.prepare());
    EXPECT_TRUE(shots.failed());
    fs::remove_all(dir);
}

TEST_F(DemoSnapshotTest, ReplayCommandPrintsTheSameLinesAndWritesTheSnapshots) {
    std::string dir = folder("snapcmd");
    std::string logPath = dir + "/m.bin";
    std::vector<uint8_t> bytes = battlelog::writeBattleLog(battlelog::makeSyntheticMatch(3));
    // The temporary stream is flushed and closed at the end of this statement, before
    // playBattleLog opens the file.
    std::ofstream(logPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));

    std::ostringstream plain;
    ReplayPlayOptions opt;
    opt.file = logPath;
    const ReplayFault played = playBattleLog(opt, plain);
    ASSERT_FALSE(played) << played.why;
    // Brings the second run back to the state SetUp gave the first: singletons released, the
    // resource root set again and the random generator reseeded.
    resetAll(replaytest::fixtureRes());

    std::string shotDir = dir + "/shots";
    std::ostringstream out;
    opt.snapshotDir = shotDir;
    opt.every = 1500;
    const ReplayFault shot = playBattleLog(opt, out);
    ASSERT_FALSE(shot) << shot.why;
    std::set<std::string> files = filesIn(shotDir);
    ASSERT_FALSE(files.empty());
    // The set is sorted and the tick numbers are padded with zeros, so its first name is the
    // earliest picture.
    EXPECT_EQ(*files.begin(), "tick_001500.png");
    // The commentary picks its wording at random; every other line must match.
    EXPECT_EQ(withoutCommentary(out.str()),
              withoutCommentary(plain.str()) + "snapshots: " + std::to_string(files.size()) + " in " + shotDir + "\n");
    // Equal outputs alone could both be cut short, so the plain run must also have reached full
    // time.
    EXPECT_NE(plain.str().find("full time"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
