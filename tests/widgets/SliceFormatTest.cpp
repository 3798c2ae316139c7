/*
 * Checks the reader that turns slice XML into lists of images, modules, frames and actions, and
 * the arithmetic that places a piece. No scene is needed: parse() works on text and place() on
 * plain numbers. A piece's four matrix values give a code from 0 to 7, and the code decides flip,
 * rotation and shift. Failed parses must leave the document empty.
 */
#include "widgets/SliceFormat.h"

#include <gtest/gtest.h>

#include <vector>

#include "standin/TestFiles.h"

namespace {

// Paths are relative to the widgets fixture folder; the build has to define GAME_FIXTURES.
std::string readFixture(const std::string& rel) {
    return testsupport::readFile(std::string(GAME_FIXTURES) + "/widgets/" + rel);
}

TEST(SliceFormat, ReadsImagesModulesFramesAndActions) {
    slice::Document doc;
    ASSERT_TRUE(slice::parse(readFixture("slice/building.xml"), doc, "slice/building.xml"));
    // Only picture attributes count; a Windows path keeps its file name.
    ASSERT_EQ(doc.images.size(), 2u);
    EXPECT_EQ(doc.images[0], "b.png");
    EXPECT_EQ(doc.images[1], "c.jpg");

    ASSERT_EQ(doc.modules.size(), 3u);
    EXPECT_EQ(doc.modules[1].x, 40);
    EXPECT_EQ(doc.modules[1].w, 20);
    EXPECT_EQ(doc.modules[1].image, 1);
    EXPECT_EQ(doc.modules[2].w, 8);  // ints truncate

    ASSERT_EQ(doc.frames.size(), 3u);
    ASSERT_EQ(doc.frames[0].pieces.size(), 2u);
    EXPECT_FLOAT_EQ(doc.frames[0].pieces[1].x, 2.5f);  // positions stay float
    EXPECT_FLOAT_EQ(doc.frames[0].pieces[1].y, -3.f);
    EXPECT_EQ(doc.frames[0].pieces[0].m01, 1);

    // The MechModel entry is skipped, the others keep their order.
    ASSERT_EQ(doc.actions.size(), 3u);
    EXPECT_EQ(doc.actions[0].frames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(doc.actions[1].frames, (std::vector<int>{1}));
}

TEST(SliceFormat, BrokenOrEmptyFilesGiveAnEmptyDocument) {
    // The same document goes through all the parses, so each one must also clear what an earlier
    // one left.
    slice::Document doc;
    EXPECT_FALSE(slice::parse("<anim><modules>", doc, "cut.xml"));
    EXPECT_TRUE(doc.images.empty() && doc.modules.empty() && doc.frames.empty() && doc.actions.empty());
    EXPECT_FALSE(slice::parse("", doc, "empty.xml"));

    // A root alone, and absurd numbers, read as empty lists and clamped values.
    ASSERT_TRUE(slice::parse("<a x='p.png'><m><q w='1e30' x='nan' h='-1e30'/></m></a>", doc, "huge.xml"));
    ASSERT_EQ(doc.modules.size(), 1u);
    EXPECT_EQ(doc.modules[0].w, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int and so cannot simply be
    // negated as one.
    EXPECT_EQ(doc.modules[0].h, -2147483647 - 1);
    EXPECT_EQ(doc.modules[0].x, 0);
    EXPECT_TRUE(doc.frames.empty());
    EXPECT_TRUE(doc.actions.empty());
}

TEST(SliceFormat, AFileCutInsideAMultiByteCharacterFailsCleanly) {
    // The reader once stepped over the whole character, past the end of the
    // text, and went on parsing whatever memory followed.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<anim first=\"b.png\">";
    // In turn: a two-byte lead inside an open attribute value, two bytes of a three-byte character
    // in the content, three bytes of a four-byte character in an attribute, and a lead byte
    // followed by markup with another at the very end.
    const std::vector<std::string> cuts = {head.substr(0, head.size() - 2) + "\xdd",
                                           head + "<modules/>\n\xe4\xb8",
                                           head + "<frames><f><p m02=\"\xf0\x9f\x98",
                                           head + "\xdd/>\n  \xdd"};
    for (const std::string& bytes : cuts) {
        slice::Document doc;
        EXPECT_FALSE(slice::parse(bytes, doc, "broken.xml")) << bytes;
        // The head already names b.png, so an empty image list shows that a failure discards what
        // was read before it.
        EXPECT_TRUE(doc.images.empty() && doc.modules.empty() && doc.frames.empty()) << bytes;
    }
}

TEST(SliceFormat, PlacingWithAClampedWidthStaysFinite) {
    slice::Piece p;
    p.m00 = -1;
    p.m11 = 1;  // code 2: shifted left by one width
    const slice::Placement at = slice::place(p, -2147483647 - 1);
    // The shift is 0 - (-2147483648). Negating that width as an int would overflow, so the sum has
    // to be done in floating point.
    EXPECT_FLOAT_EQ(at.x, 2147483648.f);
    EXPECT_TRUE(at.flipX);
}

TEST(SliceFormat, BaseDirectory) {
    // The slash stays on the end, so a picture's name can be appended directly; a bare file name
    // gives an empty directory.
    EXPECT_EQ(slice::baseDirectory("mainui/x.xml"), "mainui/");
    EXPECT_EQ(slice::baseDirectory("a/b/c.xml"), "a/b/");
    EXPECT_EQ(slice::baseDirectory("c.xml"), "");
}

// One row of the table: the matrix, then the code, flip, rotation and position it must give.
struct TransCase {
    int m00, m01, m10, m11;
    int code;
    bool flip;
    float rot;
    float x, y;  // placement of a piece at (10, 20) on a module 40 wide
};

TEST(SliceFormat, TransformationTable) {
    // y changes sign, so 20 becomes -20. Some codes also shift by the width of 40: code 1 to x =
    // 50, code 2 to x = -30, code 4 to y = -60 and code 7 to y = 20. The last three rows match
    // none of the eight matrices and count as code 0, unturned.
    const TransCase cases[] = {
        {1, 0, 0, 1, 0, false, 0, 10, -20},     {1, 0, 0, -1, 1, true, 180, 50, -20},
        {-1, 0, 0, 1, 2, true, 0, -30, -20},    {-1, 0, 0, -1, 3, false, 180, 10, -20},
        {0, 1, 1, 0, 4, true, 270, 10, -60},    {0, -1, 1, 0, 5, false, 90, 10, -20},
        {0, 1, -1, 0, 6, false, 270, 10, -20},  {0, -1, -1, 0, 7, true, 90, 10, 20},
        {1, 1, 1, 1, 0, false, 0, 10, -20},     {0, 0, 0, 0, 0, false, 0, 10, -20},
        {2, 0, 0, 1, 0, false, 0, 10, -20},
    };
    for (const TransCase& c : cases) {
        // Names the matrix of the failing row, since all rows share the same expectations.
        SCOPED_TRACE(::testing::Message() << c.m00 << c.m01 << c.m10 << c.m11);
        EXPECT_EQ(slice::transCode(c.m00, c.m01, c.m10, c.m11), c.code);
        slice::Piece p;
        p.x = 10;
        p.y = 20;
        p.m00 = c.m00;
        p.m01 = c.m01;
        p.m10 = c.m10;
        p.m11 = c.m11;
        slice::Placement pl = slice::place(p, 40);
        EXPECT_EQ(pl.flipX, c.flip);
        EXPECT_FLOAT_EQ(pl.rotation, c.rot);
        EXPECT_FLOAT_EQ(pl.x, c.x);
        EXPECT_FLOAT_EQ(pl.y, c.y);
    }
}

}  // namespace
