// Label sizes from the text metric, and the text field's input hooks.
#include "eng/Label.h"
#include "eng/TextField.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(ResLabel, ContentSizeFollowsTextAndDimensions) {
    Label* l = Label::create("Hello", "Arial", 20);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(), Size(50, 25));
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(l->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(l->getVerticalAlignment(), TextVAlignment::TOP);
    l->setString("\xE4\xB8\xAD\xE6\x96\x87\n12");  // two CJK, then a second line
    // A CJK character is as wide as the font size, so the first line is 2 x 20 = 40 and "12" is
    // 20. The widest line gives the width, and two lines of 25 give the height.
    EXPECT_EQ(l->getContentSize(), Size(40, 50));
    EXPECT_EQ(l->getLayout().lines.size(), 2u);
    l->setFontSize(10);
    // Changing the font size measures again without a new setString: both directions halve.
    EXPECT_EQ(l->getContentSize(), Size(20, 25));

    // A fixed width wraps and is the width; a zero height is measured.
    Label* w = Label::create("aaaa bbbb cccc", "Arial", 10, Size(40, 0), TextHAlignment::LEFT);
    // At size 10 a character is 5 wide. "aaaa" takes 20, but "aaaa bbbb" would take 9 x 5 = 45,
    // more than 40, so each word gets its own line.
    EXPECT_EQ(w->getLayout().lines, (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
    // The height is three lines of 12.5.
    EXPECT_EQ(w->getContentSize(), Size(40, 37.5f));
    Label* fixed = Label::create("x", "Arial", 10, Size(100, 30), TextHAlignment::RIGHT, TextVAlignment::CENTER);
    // With both dimensions given, the measured text (5 x 12.5) has no say in the size.
    EXPECT_EQ(fixed->getContentSize(), Size(100, 30));
    EXPECT_EQ(fixed->getVerticalAlignment(), TextVAlignment::CENTER);

    std::string d;
    l->setColor(Color3B(255, 0, 0));
    l->describe(d);
    // The description writes the line break as a backslash and an n, which keeps it on one line,
    // and leaves the UTF-8 bytes as they are.
    EXPECT_NE(d.find("text=\"\xE4\xB8\xAD\xE6\x96\x87\\n12\" font=\"Arial\" size=10"), std::string::npos) << d;
}

TEST(ResLabel, ReplacedMetricAppliesOnRelayout) {
    Label* l = Label::create("abc", "Arial", 10);
    TextMetrics wide;
    wide.advance = [](uint32_t, float size) { return size * 2; };
    // The metric is shared by all labels. The call returns the one it replaces, which is kept so
    // that it can be put back.
    TextMetrics old = setTextMetrics(wide);
    // The label was laid out at 3 x 5 = 15. Measured again with the new advance of 2 x 10 per
    // character, it is 3 x 20 = 60 wide.
    l->relayout();
    EXPECT_EQ(l->getContentSize().width, 60);
    // Without this, every later test that expects sizes from the default metric would fail.
    setTextMetrics(old);
}

namespace {
// Records the hooks in the order they arrive. Returning true refuses an insert or an attach. The
// event is pushed before the answer is given, so a refused one is recorded too.
struct Recorder : TextFieldDelegate {
    std::vector<std::string> events;
    bool vetoInsert = false;
    bool vetoAttach = false;
    bool onTextFieldAttachWithIME(TextField*) override {
        events.push_back("attach");
        return vetoAttach;
    }
    bool onTextFieldDetachWithIME(TextField*) override {
        events.push_back("detach");
        return false;
    }
    bool onTextFieldInsertText(TextField*, const char* text, int len) override {
        // The text is taken by its length in bytes, so the recorder does not depend on where the
        // string ends.
        events.push_back("insert:" + std::string(text, static_cast<size_t>(len)));
        return vetoInsert;
    }
    bool onTextFieldDeleteBackward(TextField*, const char* text, int len) override {
        events.push_back("delete:" + std::string(text, static_cast<size_t>(len)));
        return false;
    }
};
}  // namespace

TEST(ResTextField, TypingGoesToTheAttachedField) {
    TextField* f = TextField::textFieldWithPlaceHolder("name?", "Arial", 20);
    ASSERT_NE(f, nullptr);
    Recorder r;
    f->setDelegate(&r);
    EXPECT_TRUE(f->isShowingPlaceHolder());
    EXPECT_EQ(f->getString(), "");
    // Five characters at size 20 are 5 x 10 = 50 wide, though the field's own string is still
    // empty.
    EXPECT_EQ(f->getContentSize().width, 50);  // the placeholder is what shows

    EXPECT_FALSE(TextField::imeInsertText("x"));  // nobody attached
    ASSERT_TRUE(f->attachWithIME());
    EXPECT_TRUE(TextField::imeInsertText("ab"));
    EXPECT_TRUE(TextField::imeInsertText("\xE4\xB8\xAD"));
    EXPECT_EQ(f->getString(), "ab\xE4\xB8\xAD");
    // The count is in characters, not bytes: a, b and one CJK character of three bytes.
    EXPECT_EQ(f->getCharCount(), 3);
    EXPECT_TRUE(TextField::imeDeleteBackward());  // a whole UTF-8 character
    EXPECT_EQ(f->getString(), "ab");
    r.vetoInsert = true;
    // The delegate is asked and refuses, so the string stays "ab".
    TextField::imeInsertText("zz");
    EXPECT_EQ(f->getString(), "ab");
    r.vetoInsert = false;
    // Enter reaches the delegate as an insert of "\n" before the field detaches.
    EXPECT_TRUE(TextField::imePressEnter());  // no line break; closes the input method
    EXPECT_EQ(f->getString(), "ab");
    EXPECT_FALSE(f->isAttachedWithIME());
    // The refused "zz" is in the list, and the delete reports the whole three-byte character as
    // one event.
    EXPECT_EQ(r.events, (std::vector<std::string>{"attach", "insert:ab", "insert:\xE4\xB8\xAD", "delete:\xE4\xB8\xAD",
                                                  "insert:zz", "insert:\n", "detach"}));
}

TEST(ResTextField, OneFieldAttachedAndVetoes) {
    TextField* a = TextField::textFieldWithPlaceHolder("a", Size(100, 20), TextHAlignment::LEFT, "Arial", 12);
    TextField* b = TextField::textFieldWithPlaceHolder("b", "Arial", 12);
    Recorder ra;
    a->setDelegate(&ra);
    ra.vetoAttach = true;
    // A refusal by the delegate makes attachWithIME itself return false.
    EXPECT_FALSE(a->attachWithIME());
    ra.vetoAttach = false;
    EXPECT_TRUE(a->attachWithIME());
    // One field at a time takes the typing, so attaching b detaches a, and the text typed next
    // must reach b alone.
    EXPECT_TRUE(b->attachWithIME());  // takes over
    EXPECT_FALSE(a->isAttachedWithIME());
    EXPECT_EQ(TextField::attachedField(), b);
    TextField::imeInsertText("hi");
    EXPECT_EQ(b->getString(), "hi");
    EXPECT_EQ(a->getString(), "");
    // "hi" is two characters, so the first two deletes empty the field and the third finds
    // nothing.
    TextField::imeDeleteBackward();
    TextField::imeDeleteBackward();
    TextField::imeDeleteBackward();  // empty: nothing to delete
    EXPECT_TRUE(b->isShowingPlaceHolder());
    b->detachWithIME();
    EXPECT_EQ(TextField::attachedField(), nullptr);
}
