// A table file that is refused, or a value in it that is, is said once, and
// the line names the file (and the line of the row, for a value).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "city/CBuildingConfigData.h"
#include "competitions/CupMatchData.h"
#include "eng/Log.h"
#include "widgets/SliceFormat.h"

namespace {

// Feeds broken input to the building table, the cup tables and the slice parser, and counts the
// log lines that name the file at fault. The fixture's sink keeps lines of warning level or above
// as tag and text, and linesWith searches them. Each case clears the lines and destroys both
// tables before it loads, so what is counted comes from that load alone.
class TableNaming : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel level, const std::string& tag, const std::string& text) {
            if (level >= eng::LogLevel::Warn) warnings.push_back(tag + ": " + text);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is.
        eng::setLogSink(nullptr);
        CBuildingConfigData::destroy();
        CupMatchData::destroy();
    }
    int linesWith(const std::string& part) const {
        int n = 0;
        // Adds one per line that holds the part, however often the part occurs in it.
        for (const std::string& w : warnings) n += w.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> warnings;
};

const char* const kBuildingFile = "mainui/main_config.xml";

TEST_F(TableNaming, ARefusedFileOrValueNamesItsFileOnce) {
    const std::string row = "<r><id>%ID%</id><n>Stadium</n><v>1</v><v>2</v><x/><c>1:M:qiubi:10</c>"
                            "<c>1:M:yanjiu:5</c><c>1:M:euro:1</c></r>";
    auto building = [row](const std::string& id) {
        std::string r = row;
        r.replace(r.find("%ID%"), 4, id);
        return "<root><rows>\n" + r + "\n</rows></root>";
    };
    // 1e300 is readable as a number but far above the int limit of 2147483647, so there the value
    // is refused and not the file.
    const struct {
        const char* name;
        std::function<void()> load;
        std::string says;
    } cases[] = {
        {"truncated", [] { CBuildingConfigData::share()->loadFromBytes("<root><rows><r><id>1"); },
         std::string(kBuildingFile) + " line "},
        {"empty", [] { CBuildingConfigData::share()->loadFromBytes(""); }, std::string(kBuildingFile) + " is empty"},
        {"garbage", [] { CBuildingConfigData::share()->loadFromBytes("\x01\x02 not xml"); },
         std::string(kBuildingFile) + " line "},
        {"a number past int", [&] { CBuildingConfigData::share()->loadFromBytes(building("1e300")); },
         std::string("table number in ") + kBuildingFile + " line 2"},
        {"an empty cup table", [] { CupMatchData::share()->loadFromBytes("", "<root/>"); },
         std::string(CupMatchData::kCupFile) + " is empty"},
        {"an empty cup team table", [] { CupMatchData::share()->loadFromBytes("<root/>", " \n"); },
         std::string(CupMatchData::kTeamFile) + " is empty"},
        {"a broken animation", [] {
             slice::Document doc;
             slice::parse("<anim><modules>", doc, "mainui/stadium/mainstadium.xml");
         },
         "mainui/stadium/mainstadium.xml line "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        CBuildingConfigData::destroy();
        CupMatchData::destroy();
        c.load();
        // Exactly one: zero would be a silent refusal, two the same fault said twice.
        EXPECT_EQ(linesWith(c.says), 1) << (warnings.empty() ? "no warning" : warnings[0]);
    }
    // Outside a table's read a refused number names no file.
    warnings.clear();
    // The same row with a valid id raises no line naming the file, so the row itself is not what
    // the cases above were warned about.
    CBuildingConfigData::share()->loadFromBytes(building("7"));
    EXPECT_EQ(linesWith(kBuildingFile), 0);
}

}  // namespace
