// The depth count that every XML read passes first: it follows what TinyXML
// reads as markup (so text it skips cannot hide elements from the count, nor
// close them early), and a document nested past the bound reaches neither
// TinyXML nor the reader.
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "eng/UserDefault.h"
#include "eng/XmlDepth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace eng;

namespace {
// Opens `depth` levels and only then closes them all, so the deepest point is at the middle of the
// string. An `open` may carry a whole child, as `<dict><key>k</key>` does, and still adds one
// lasting level per copy.
std::string nested(int depth, const std::string& open = "<a>", const std::string& close = "</a>") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}
// Adds no closing tags of its own. When each unit opens `<a>` and its `</a>` is hidden in a
// comment or a value, n units leave n elements open, one inside the other.
std::string repeated(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
}
}  // namespace

// Where a row hides its closes, counting them by mistake would give 1 in place of 400. The table
// of 5000 rows checks the reverse: siblings do not add up, so `<t>` with its `<r/>` children stays
// at 2.
TEST(XmlDepth, CountsWhatTinyXmlReadsAsElements) {
    const struct {
        const char* what;
        std::string bytes;
        int depth;
    } cases[] = {
        {"empty", "", 0},
        {"a table of rows", "<?xml version=\"1.0\"?><t>" + repeated("<r a=\"1\" b='x>y'/>", 5000) + "</t>", 2},
        {"text, entities and UTF-8 between elements",
         "<t><r>&amp;&#x41;&#66; \xe4\xb8\xad</r><r><![CDATA[<a><a>]]></r><!-- <a><a> --></t>", 2},
        {"plain nesting", nested(300), 300},
        {"closes inside a comment do not count", repeated("<a><!--</a>-->", 400), 400},
        {"closes inside CDATA do not count", repeated("<a><![CDATA[</a>]]>", 400), 400},
        {"closes inside a quoted value do not count", repeated("<a x=\"</a>\">", 400), 400},
        // TinyXML steps over a UTF-8 lead byte's whole sequence, and over a
        // character reference up to its ';'.
        {"a lead byte swallows the close after it", repeated("<a>\xe0</a>", 400), 400},
        {"a character reference swallows a close", repeated("<a>&#x</a>x1;", 400), 400},
        {"a lead byte swallows a closing quote", repeated("<a x=\"\xe0\"></a>\">", 400), 400},
        // Comments and CDATA are read byte by byte.
        {"a lead byte in a comment leaves its end", "<a><!--\xe0--></a>" + nested(300), 300},
        {"an end tag of another name ends the parse", "<a></b>" + nested(300), 1},
        {"an unknown tag at the top runs to its '>'", "</ <!-- >" + nested(300) + "-->", 300},
        {"a declaration value may hold a '>'", "<?xml version=\"></a>\"?>" + nested(300), 300},
        {"text outside the root ends the document", "<a/>x" + nested(300), 1},
    };
    // The huge bound keeps the early stop out of the way. With the default one, the 300 and 400
    // rows would all come back as 257.
    for (const auto& c : cases) EXPECT_EQ(xmlNestingDepth(c.bytes, 1 << 30), c.depth) << c.what;
}

TEST(XmlDepth, StopsCountingPastTheBoundAndRefusesWithOneWarning) {
    std::vector<std::string> warnings;
    setLogSink([&](LogLevel level, const std::string& tag, const std::string& text) {
        if (level >= LogLevel::Warn) warnings.push_back(tag + ": " + text);
    });
    const std::string deep = nested(100000);
    // The count gives up one past the bound, so 100000 levels report 257, which is enough to tell
    // that the document is too deep.
    EXPECT_EQ(xmlNestingDepth(deep), kXmlMaxDepth + 1);
    EXPECT_FALSE(xmlDepthAllowed(deep, "level.xml"));
    // Exactly 256 levels still pass, and without a warning: the comparison below expects just the
    // one from the refused document.
    EXPECT_TRUE(xmlDepthAllowed(nested(kXmlMaxDepth), "level.xml"));
    // The sink holds a reference to the local `warnings`, so it has to be removed before the test
    // returns.
    setLogSink(nullptr);
    EXPECT_EQ(warnings, std::vector<std::string>{"level.xml: XML nested deeper than 256 levels: refused"});
}

// A sprite sheet and the stored settings, the engine's own XML readers.
TEST(XmlDepth, DeepSheetAndSettingsAreRefusedWhole) {
    std::vector<std::string> warnings;
    setLogSink([&](LogLevel level, const std::string& tag, const std::string& text) {
        if (level >= LogLevel::Warn) warnings.push_back(tag + ": " + text);
    });
    const std::string dir = ::testing::TempDir() + "xml_depth/";
    std::filesystem::create_directories(dir);
    FileUtils::resetForTests();
    FileUtils::getInstance()->setWritablePath(dir);
    UserDefault::resetForTests();
    const std::string sheet = dir + "deep.plist";
    // The temporary stream is closed at the end of this statement, so the sheet is complete on
    // disk before it is loaded.
    std::ofstream(sheet) << "<?xml version=\"1.0\"?><plist version=\"1.0\">"
                         << nested(100000, "<dict><key>k</key>", "</dict>") << "</plist>";
    auto* texture = new Texture2D();
    texture->initWithSize(8, 8);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, texture));
    texture->release();

    // Written after the reset and before the next getInstance(), so the settings are read from
    // this file. The key "a" names its outermost nested element, yet the default comes back.
    std::ofstream(dir + "UserDefault.xml") << "<userDefaultRoot>" << nested(100000) << "</userDefaultRoot>";
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("a", "none"), "none");
    setLogSink(nullptr);

    // Compares order and number too: the sheet gives two warnings, the parser's refusal and then
    // the cache's with the path, and the settings give one.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Plist: XML nested deeper than 256 levels: refused",
                                                  "SpriteFrameCache: sprite sheet unreadable: " + sheet,
                                                  "UserDefault: XML nested deeper than 256 levels: refused"}));
    // Both singletons were pointed at the temporary directory; resetting them keeps it from
    // carrying over into later tests.
    UserDefault::resetForTests();
    FileUtils::resetForTests();
}
