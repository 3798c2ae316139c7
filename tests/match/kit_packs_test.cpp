// The kit packs parsed off the frame thread: the pack the draw picks comes
// out as the loader step would have read it, a broken or missing pack is
// handled as the step handles it, and stopping the parse while it runs is
// safe (run under ThreadSanitizer).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "eng/FileUtils.h"
#include "match/KitPacks.h"
#include "match/Player.h"
#include "standin/TestFiles.h"

namespace {

const char* const kC7C8 = "ground/common_30_0903_c7c8.xml";
const char* const kC5C7 = "ground/common_30_0903_c5c7.xml";

// A pack of `regions` regions over the atlas `atlas`: bodies, heads and
// shirts of a running player, plus a region whose key names no layer.
std::string pack(const std::string& atlas, int regions) {
    std::string xml = "<pack img=\"" + atlas + "\">\n";
    const char* keys[] = {"bodyrun_1", "headrun_1", "clothrun_1"};
    for (int i = 0; i < regions; ++i) {
        const std::string n = std::string(keys[i % 3]) + "_" + std::to_string(100 + i / 3);
        xml += "<r n=\"" + n + "\" x=\"" + std::to_string(i) + "\" y=\"2\" w=\"3\" h=\"4\" a=\"5\" b=\"6\" c=\"7\" d=\"8\"/>\n";
    }
    xml += "<r n=\"xyz_001\" x=\"1\" y=\"1\" w=\"1\" h=\"1\" a=\"0\" b=\"0\" c=\"0\" d=\"0\"/>\n</pack>\n";
    return xml;
}

class KitPacks : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        root = testsupport::makeTempDir("kit_packs");
        std::filesystem::create_directories(root + "/ground");
        eng::FileUtils::getInstance()->setResourceRoot(root);
        PlayerManager::destroy();
    }
    void TearDown() override {
        PlayerManager::destroy();
        eng::FileUtils::getInstance()->setResourceRoot("");
    }
    void put(const std::string& name, const std::string& text) { testsupport::writeFile(root + "/" + name, text); }
};

TEST_F(KitPacks, TheDrawnPackComesOutAsTheLoaderWouldReadIt) {
    put(kC7C8, pack("kit_c7c8.png", 300));
    put(kC5C7, pack("kit_c5c7.png", 120));
    struct Case {
        const char* name;
        const char* atlas;
        size_t bodies;
    };
    for (const Case& c : {Case{kC7C8, "ground/kit_c7c8.png", 100}, Case{kC5C7, "ground/kit_c5c7.png", 40}}) {
        SCOPED_TRACE(c.name);
        KitPackParse parse;
        parse.start({kC7C8, kC5C7});
        KitPack got;
        ASSERT_EQ(parse.take(c.name, got), KitPackParse::Result::Parsed);
        EXPECT_FALSE(parse.started()) << "one take per start";
        KitPack read;
        ASSERT_TRUE(parseKitPack(testsupport::readFile(root + "/" + c.name), c.name, read));
        EXPECT_EQ(got.atlas, c.atlas);
        EXPECT_EQ(got.atlas, read.atlas);
        const int body = PlayerManager::layerOfKey("bodyrun_1_");
        ASSERT_EQ(got.frames[body].size(), 1u);
        EXPECT_EQ(got.frames[body].at("bodyrun_1_").size(), c.bodies);
        for (size_t layer = 0; layer < got.frames.size(); ++layer) {
            ASSERT_EQ(got.frames[layer].size(), read.frames[layer].size()) << layer;
            for (const auto& [key, regions] : read.frames[layer]) {
                ASSERT_EQ(got.frames[layer].count(key), 1u) << key;
                const std::vector<Frame_Data>& g = got.frames[layer].at(key);
                ASSERT_EQ(g.size(), regions.size()) << key;
                for (size_t i = 0; i < g.size(); ++i) {
                    EXPECT_EQ(g[i].name, regions[i].name);
                    EXPECT_EQ(g[i].a1, regions[i].a1);
                    EXPECT_EQ(g[i].a8, regions[i].a8);
                }
            }
        }
    }
}

TEST_F(KitPacks, ABrokenPackIsRefusedAndAMissingOneIsLeftToTheLoader) {
    put(kC7C8, "<pack img=\"kit.png\"><r n=\"bodyrun_1_100\" x=\"1\"");  // cut short
    KitPackParse parse;
    parse.start({kC7C8, kC5C7});
    KitPack got;
    EXPECT_EQ(parse.take(kC7C8, got), KitPackParse::Result::Broken);
    parse.start({kC7C8, kC5C7});
    EXPECT_EQ(parse.take(kC5C7, got), KitPackParse::Result::NotParsed);
    EXPECT_EQ(parse.take(kC5C7, got), KitPackParse::Result::NotParsed) << "not started";
    EXPECT_TRUE(got.atlas.empty());
}

// The draw decides the same pack and kits whether the worker parsed the
// packs or the loader step reads the drawn one itself, and the tables match.
TEST_F(KitPacks, ThePlayerManagerDrawsAndReadsTheSameWithTheWorker) {
    put(kC7C8, pack("kit_c7c8.png", 90));
    put(kC5C7, pack("kit_c5c7.png", 60));
    for (long seed : {1L, 2L, 3L, 4L, 5L, 6L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        PlayerManager* pm = PlayerManager::share();
        pm->loadData_PlayerFrame();
        const std::string packRead = pm->playerPack(), atlasRead = pm->playerAtlas();
        const auto home = pm->homeKit(), away = pm->awayKit();
        const size_t bodies = pm->getPlayerFrameDataVec("bodyrun_1_")->size();
        PlayerManager::destroy();

        srand48(seed);
        pm = PlayerManager::share();
        pm->preparePlayerFrames();
        pm->loadData_PlayerFrame();
        EXPECT_FALSE(pm->preparingPlayerFrames());
        EXPECT_EQ(pm->playerPack(), packRead);
        EXPECT_EQ(pm->playerAtlas(), atlasRead);
        EXPECT_EQ(pm->homeKit(), home);
        EXPECT_EQ(pm->awayKit(), away);
        ASSERT_NE(pm->getPlayerFrameDataVec("bodyrun_1_"), nullptr);
        EXPECT_EQ(pm->getPlayerFrameDataVec("bodyrun_1_")->size(), bodies);
        PlayerManager::destroy();
    }
}

// The match ends (its tables cleared) or the manager goes while the worker
// still parses: the worker is waited for, never left writing freed tables.
TEST_F(KitPacks, StoppingWhileTheWorkerParsesIsSafe) {
    put(kC7C8, pack("kit_c7c8.png", 3000));
    put(kC5C7, pack("kit_c5c7.png", 3000));
    for (int round = 0; round < 4; ++round) {
        PlayerManager* pm = PlayerManager::share();
        pm->preparePlayerFrames();
        if (round % 2) pm->clearPlayerVec();
        PlayerManager::destroy();
    }
    PlayerManager* pm = PlayerManager::share();
    pm->preparePlayerFrames();
    pm->clearPlayerVec();
    EXPECT_FALSE(pm->preparingPlayerFrames());
    pm->loadData_PlayerFrame();  // read by the step itself
    EXPECT_NE(pm->getPlayerFrameDataVec("bodyrun_1_"), nullptr);
}

}  // namespace
