#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

#include "WidgetFixture.h"
#include "eng/Layer.h"
#include "eng/TextMetrics.h"

#include <algorithm>
#include <vector>

namespace ti = touchinjector;

namespace {

// A screen that takes every touch, drawn or not, as a modal screen does.
class Modal : public eng::Layer {
public:
    static Modal* create() {
        auto* m = new Modal();
        m->init();
        m->setTouchMode(eng::TouchMode::OneByOne);
        m->setTouchPriority(-128);
        m->setTouchEnabled(true);
        m->autorelease();
        return m;
    }
    bool onTouchBegan(eng::Touch*) override { return true; }
};

class TextTest : public wtest::SceneTest {
protected:
    MEditText* field(float x, float y) {
        MEditText* e = MEditText::create(nullptr, "name", eng::Size(200, 30), eng::TextHAlignment::LEFT, "Arial", 20);
        e->setPosition(x, y);
        scene->addChild(e);
        return e;
    }
};

TEST_F(TextTest, ShadowLabel) {
    MLabel* l = MLabel::create("Hello", "Arial", 20);
    scene->addChild(l);
    l->createShadowLabel(eng::Color3B::BLACK);
    ASSERT_TRUE(l->isShadowOn());
    eng::Label* front = l->getFrontLabel();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(l->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_EQ(l->getOpacity(), 150);
    EXPECT_EQ(front->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(front->getPosition(), eng::Vec2(1, 1));
    EXPECT_EQ(front->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(front->getString(), "Hello");

    l->setColor(eng::Color3B(255, 0, 0));  // only the text turns red
    EXPECT_EQ(front->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(l->getColor(), eng::Color3B(0, 0, 0));
    l->setString("Bye");
    EXPECT_EQ(front->getString(), "Bye");
    l->setVisible(false);
    EXPECT_FALSE(front->isVisible());
    l->setVisible(true);

    l->setColor(eng::Color3B(255, 255, 255));
    l->removeShadowLabel();
    EXPECT_FALSE(l->isShadowOn());
    EXPECT_EQ(l->getChildrenCount(), 0);
    EXPECT_EQ(l->getColor(), eng::Color3B(255, 255, 255));
    l->setShadowOpacity(10);  // no shadow: nothing
    EXPECT_EQ(l->getOpacity(), 150);
}

// With the shadow on, the picture shows the text over a dark copy of it
// one point down and to the left; turning it off leaves the text alone.
TEST_F(TextTest, TheShadowShowsAsADarkCopyOnePointBelowLeft) {
    scene->addChild(eng::LayerColor::create(eng::Color4B(128, 128, 128, 255), 800, 480));
    MLabel* l = MLabel::create("HHHH", "Arial", 40);
    l->setAnchorPoint(eng::Vec2(0, 0));
    l->setPosition(100, 100);  // 80 x 50
    scene->addChild(l);
    // Over the grey, the text's pixels are light and the shadow's (black at
    // 150) dark; each kind's count and extent (scene points).
    struct Extent {
        int count = 0, x0 = 1000, y0 = 1000, x1 = -1, y1 = -1;
        void add(int x, int y) {
            ++count;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    };
    auto look = [&](Extent& light, Extent& dark) {
        light = dark = Extent();
        const eng::SnapshotImage img = wtest::picture();
        for (int y = 90; y < 160; ++y)
            for (int x = 90; x < 190; ++x) {
                const eng::Color4B c = wtest::at(img, x + 0.5f, y + 0.5f);
                if (c.r > 180 && c.g > 180) light.add(x, y);
                if (c.r < 90) dark.add(x, y);
            }
    };
    Extent light, dark;
    l->createShadowLabel(eng::Color3B::BLACK);
    look(light, dark);
    EXPECT_GT(light.count, 60);
    EXPECT_GT(dark.count, 30);
    EXPECT_GE(light.x0 - dark.x0, 1);  // it reaches out on the left and below
    EXPECT_LE(light.x0 - dark.x0, 2);
    EXPECT_GE(light.y0 - dark.y0, 1);
    EXPECT_LE(light.y0 - dark.y0, 2);
    EXPECT_LT(dark.x1, light.x1);  // and not on the right or above
    EXPECT_LT(dark.y1, light.y1);

    l->setColor(eng::Color3B(255, 0, 0));  // the text turns red, the shadow stays dark
    look(light, dark);
    EXPECT_EQ(light.count, 0);
    EXPECT_GT(dark.count, 30);
    l->setColor(eng::Color3B(255, 255, 255));

    l->removeShadowLabel();  // one label, white at the opacity it had
    look(light, dark);
    EXPECT_GT(light.count, 60);
    EXPECT_EQ(dark.count, 0);
}

TEST_F(TextTest, TypingKeepsTheInputText) {
    MEditText* e = field(100, 100);
    int pr = 0;
    ASSERT_TRUE(eng::TouchDispatcher::getInstance()->getPriority(e, &pr));
    EXPECT_EQ(pr, -129);
    EXPECT_EQ(e->getShownText(), "name");
    ti::tap(150, 115);
    ASSERT_TRUE(e->isAttachedWithIME());
    eng::TextField::imeInsertText("abc");
    EXPECT_EQ(e->getInputText(), "abc");
    EXPECT_EQ(e->getShownText(), "abc");
    eng::TextField::imeDeleteBackward();
    EXPECT_EQ(e->getInputText(), "ab");
    eng::TextField::imePressEnter();  // no line break, and the input method closes
    EXPECT_EQ(e->getInputText(), "ab");
    EXPECT_FALSE(e->isAttachedWithIME());

    e->setInputText("");
    EXPECT_EQ(e->getInputText(), "ab");
    e->setInputText("xyz");
    EXPECT_EQ(e->getString(), "xyz");
}

TEST_F(TextTest, ClearEmptiesWhatSetInputTextCannot) {
    MEditText* e = field(0, 0);
    e->setPasswordMode(true);
    e->setInputText("secret");
    e->clearInputText();
    EXPECT_EQ(e->getInputText(), "");
    EXPECT_EQ(e->getString(), "");
    EXPECT_NE(e->getShownText(), "******");  // no stars of the old text
    EXPECT_FALSE(e->getCursor()->isVisible());
    EXPECT_FLOAT_EQ(e->getCursor()->getPositionX(), 0);
    e->setInputText("ab");  // typing again starts from nothing
    EXPECT_EQ(e->getInputText(), "ab");
}

TEST_F(TextTest, PasswordModeShowsStarsWithTheCursorAfterThem) {
    MEditText* e = field(0, 0);
    e->setPasswordMode(true);
    e->setInputText("p\xc3\xa4s");  // three characters, four bytes
    EXPECT_EQ(e->getShownText(), "***");
    EXPECT_FLOAT_EQ(e->getCursor()->getPositionX(), eng::textWidth("***", 20));
}

TEST_F(TextTest, CursorStopsBeforeTheRightEdge) {
    MEditText* e = field(0, 0);
    e->setInputText(std::string(100, 'w'));
    EXPECT_FLOAT_EQ(e->getCursor()->getPositionX(), 200 - 6);
}

// The cursor is drawn as a bar one point wide and as high as the font,
// centred on the field's height, just after the text.
TEST_F(TextTest, CursorIsABarOfTheFontsHeightInThePicture) {
    scene->addChild(eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 800, 480));
    const eng::Color4B black(0, 0, 0, 255);
    for (int fontSize : {20, 14}) {
        SCOPED_TRACE(fontSize);
        MEditText* e = MEditText::create(nullptr, "name", eng::Size(200, 30), eng::TextHAlignment::LEFT, "Arial",
                                         static_cast<float>(fontSize));
        e->setPosition(100, 100);
        scene->addChild(e);
        EXPECT_TRUE(wtest::columnsOf(wtest::picture(), 115, 90, 310, black).empty());  // no text yet: no cursor
        e->setInputText("ab");
        const eng::SnapshotImage img = wtest::picture();
        const int x = 100 + static_cast<int>(eng::textWidth("ab", static_cast<float>(fontSize)));
        const std::vector<int> cols = wtest::columnsOf(img, 115, 90, 310, black);
        ASSERT_EQ(cols.size(), 1u);  // one bar, one point wide
        EXPECT_NEAR(cols[0], x, 1);
        const std::vector<int> rows = wtest::rowsOf(img, cols[0], 90, 140, black);
        ASSERT_EQ(static_cast<int>(rows.size()), fontSize);
        EXPECT_EQ(rows.front(), 115 - fontSize / 2);
        EXPECT_EQ(static_cast<int>(rows.size()), rows.back() - rows.front() + 1);  // unbroken
        e->removeFromParent();
    }
}

TEST_F(TextTest, TenPointMoveRule) {
    struct Case {
        const char* name;
        eng::Vec2 down, lastMove, up;
        bool opens;
    };
    const Case cases[] = {
        {"tap", {110, 110}, {110, 110}, {110, 110}, true},
        {"last step of 10", {110, 110}, {110, 110}, {120, 120}, true},
        {"last step over 10", {110, 110}, {110, 110}, {121, 110}, false},
        {"long drag, still at the end", {110, 110}, {150, 120}, {150, 120}, true},
        {"dragged out and released still", {110, 110}, {400, 300}, {400, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MEditText* e = field(100, 100);
        ti::begin(c.down.x, c.down.y);
        ti::move(c.lastMove.x, c.lastMove.y);
        ti::end(c.up.x, c.up.y);
        EXPECT_EQ(e->isAttachedWithIME(), c.opens);
        e->removeFromParent();
    }
}

TEST_F(TextTest, OnlyOneCursorShows) {
    MEditText* a = field(100, 100);
    MEditText* b = field(100, 200);
    a->setInputText("first");
    b->setInputText("second");
    EXPECT_EQ(MEditText::group().size(), 2u);
    ti::tap(110, 110);
    EXPECT_TRUE(a->getCursor()->isVisible());
    ti::tap(110, 210);
    EXPECT_FALSE(a->getCursor()->isVisible());
    EXPECT_TRUE(b->getCursor()->isVisible());
    ti::tap(700, 10);  // outside both: cursors hide
    EXPECT_FALSE(b->getCursor()->isVisible());
    // An outside touch is not claimed, so it does not close the input method.
    EXPECT_TRUE(b->isAttachedWithIME());
    b->closeIME();
    b->setEditable(false);
    ti::tap(110, 210);
    EXPECT_FALSE(b->isAttachedWithIME());
    a->removeFromParent();
    EXPECT_EQ(MEditText::group().size(), 1u);
}

// A field that is not drawn (it or a node above it hidden) takes no tap: the
// tap reaches the shown field under it, whose keyboard opens.
TEST_F(TextTest, AHiddenFieldLeavesTheTapToWhatIsShownUnderIt) {
    for (int levelsUp = 0; levelsUp <= 2; ++levelsUp) {
        SCOPED_TRACE(levelsUp);
        MEditText* under = field(100, 100);
        eng::Node* top = eng::Layer::create();
        eng::Node* parent = top;
        for (int i = 1; i < levelsUp; ++i) {
            eng::Node* n = eng::Node::create();
            parent->addChild(n);
            parent = n;
        }
        MEditText* hidden = MEditText::create(nullptr, "hidden", eng::Size(200, 30), eng::TextHAlignment::LEFT,
                                              "Arial", 20);
        hidden->setPosition(100, 100);
        parent->addChild(hidden);
        scene->addChild(top);  // entered after the shown one: served first
        (levelsUp == 0 ? static_cast<eng::Node*>(hidden) : top)->setVisible(false);
        ti::tap(110, 110);
        EXPECT_FALSE(hidden->isAttachedWithIME());
        EXPECT_TRUE(under->isAttachedWithIME());
        under->closeIME();
        // Shown again, it is the one the tap reaches.
        (levelsUp == 0 ? static_cast<eng::Node*>(hidden) : top)->setVisible(true);
        ti::tap(110, 110);
        EXPECT_TRUE(hidden->isAttachedWithIME());
        hidden->closeIME();
        top->removeFromParent();
        under->removeFromParent();
    }
}

// Screens under the scene's root layer, each taking every touch, with a
// button over the field's middle. The button of a screen drawn over the field's screen takes the
// tap; the field's own screen's button, drawn over the field, that of a
// screen drawn under (though entered later), and that of a hidden screen
// over it leave it to the field.
TEST_F(TextTest, AFieldGivesWayOnlyToTheScreensDrawnOverItsOwn) {
    struct Case {
        const char* where;
        bool ownScreen;
        int z;  // of the other screen under the root layer
        bool shown;
        bool fieldTakesIt;
    } cases[] = {{"its own screen", true, 0, true, true},
                 {"a screen over it", false, 0, true, false},
                 {"a screen under it", false, -1, true, true},
                 {"a hidden screen over it", false, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        eng::Node* root = eng::Node::create();
        scene->addChild(root);
        eng::Node* own = eng::Node::create();
        root->addChild(own);
        MEditText* e = MEditText::create(nullptr, "name", eng::Size(200, 30), eng::TextHAlignment::LEFT, "Arial", 20);
        e->setPosition(100, 100);
        own->addChild(e, 1);
        wtest::Recorder rec;
        MButton* b = MButton::create(200, 115, "btn/normal.png", nullptr, nullptr, &rec,
                                     menu_selector(wtest::Recorder::onClick), false);
        if (c.ownScreen) {
            own->addChild(b, 2);
        } else {
            eng::Node* other = Modal::create();
            other->addChild(b);
            root->addChild(other, c.z);
            other->setVisible(c.shown);
        }
        ti::tap(200, 115);
        frames();
        EXPECT_EQ(e->isAttachedWithIME(), c.fieldTakesIt);
        EXPECT_EQ(rec.clicks, c.fieldTakesIt ? 0 : 1);
        e->closeIME();
        root->removeFromParent();
    }
}

TEST_F(TextTest, BackgroundIsCentredBehind) {
    MEditText* e = field(0, 0);
    eng::Sprite* bg = eng::Sprite::create("btn/pressed.png");  // 120 x 50
    e->setBackground(bg);
    EXPECT_EQ(bg->getPosition(), eng::Vec2((200 - 120) / 2.f, (30 - 50) / 2.f));
    EXPECT_EQ(bg->getZOrder(), -1);
    e->setBackground(nullptr);
    EXPECT_EQ(e->getBackground(), bg);
    e->setBackground(eng::Sprite::create("btn/normal.png"));
    EXPECT_EQ(bg->getParent(), nullptr);
}

}  // namespace
