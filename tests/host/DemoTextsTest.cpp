// Every text key the game's sources ask for has its text in the demo's
// language files, so no screen of the demo shows a raw key: a key written
// whole must be there as it is (or, kept in a table as the start of a
// numbered family, with a number after it), a key the code builds from a
// start and a number or a server's word must have texts that begin with
// that start.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "standin/TestFiles.h"

namespace {

namespace fs = std::filesystem;

const std::string kRes = GAME_DEMO_RES;
const std::string kSources = kRes + "/../../src";


std::set<std::string> demoKeys() {
    std::set<std::string> keys;
    for (const char* file : {"/natural/lang/local_lang_cn.xml", "/lang/lang_cn.xml"}) {
        const std::string text = testsupport::onDisk(kRes + file);
        EXPECT_FALSE(text.empty()) << file;
        const std::string open = "key=\"";
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
            at += open.size();
            const size_t close = text.find('"', at);
            if (close == std::string::npos) break;
            keys.insert(text.substr(at, close - at));
        }
    }
    return keys;
}

struct KeyUse {
    std::string key;
    bool start;  // followed by "+": the start of a key the code completes
    std::string where;
};

std::vector<KeyUse> sourceKeys() {
    std::vector<KeyUse> uses;
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".def") continue;
        const std::string text = testsupport::onDisk(entry.path().string());
        // A string literal "c_..." of word characters, and whether a "+"
        // (after a closing parenthesis, as in std::string("c_...") + x)
        // follows it.
        for (size_t at = text.find("\"c_"); at != std::string::npos; at = text.find("\"c_", at + 1)) {
            size_t end = at + 1;
            while (end < text.size() && word(text[end])) ++end;
            if (end >= text.size() || text[end] != '"') continue;
            size_t next = end + 1;
            if (next < text.size() && text[next] == ')') ++next;
            while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
            uses.push_back({text.substr(at + 1, end - at - 1), next < text.size() && text[next] == '+',
                            entry.path().filename().string()});
        }
    }
    return uses;
}

TEST(DemoTexts, EveryKeyTheSourcesAskForHasItsText) {
    const std::set<std::string> keys = demoKeys();
    const std::vector<KeyUse> uses = sourceKeys();
    ASSERT_GT(uses.size(), 100u) << "the sources were not found under " << kSources;
    for (const KeyUse& u : uses) {
        // A start kept in a table (the guide's lines) is completed by a number.
        auto it = keys.lower_bound(u.key);
        const bool started = it != keys.end() && it->compare(0, u.key.size(), u.key) == 0 &&
                             (u.start || (it->size() > u.key.size() && std::isdigit((*it)[u.key.size()])));
        EXPECT_TRUE(keys.count(u.key) || started) << "no demo text of " << u.key << (u.start ? "..." : "") << " ("
                                                  << u.where << ")";
    }
}

// The keys the code builds from a start and a number, with the numbers its
// screens reach.
TEST(DemoTexts, TheNumberedKeysHaveATextForEachNumberShown) {
    const std::set<std::string> keys = demoKeys();
    struct Family {
        const char* start;
        int first, last;
    };
    const Family families[] = {
        {"c_equipment_pos", 1, 5},         // the five places an item is worn
        {"c_equipment_type", 0, 4},        // any position and the four lines
        {"c_stadiumBuild_direction", 0, 4},  // the four stands, and none chosen yet
        {"c_train_trainTypeName", 1, 3},   // light, normal and hard training
        {"c_blackMarket_randomPlayer", 1, 3},
        {"c_pg_front_attr", 1, 4},
        {"c_pg_center_attr", 1, 4},
        {"c_pg_behind_attr", 1, 4},
        {"c_pg_goalkeeper_attr", 1, 4},
    };
    for (const Family& f : families)
        for (int n = f.first; n <= f.last; ++n) {
            const std::string key = f.start + std::to_string(n);
            EXPECT_TRUE(keys.count(key)) << "no demo text of " << key;
        }
}

}  // namespace
