/*
 * Shows the help table as one long column of labels inside a scroll window. CreateLayer puts up
 * the mask, background, title and close button, then addScrollView measures the labels, sizes the
 * content to their sum and hangs them from its top. The layer receives the touches itself and
 * passes them to the window by hand.
 */
#include "city/HelpSystem.h"

#include "app/MainLayer.h"
#include "city/CityTables.h"
#include "framework/AudioManager.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

// The width is fixed and the height left 0, so the label grows with its wrapped lines and can be
// measured. With the top left anchor it hangs down from its position.
MLabel* blockLabel(const std::string& text) {
    MLabel* l = MLabel::create(text, "Arial", 20, eng::Size(HelpSystem::kWidth, 0), eng::TextHAlignment::LEFT);
    l->setColor(eng::Color3B(0, 0, 0));
    l->setAnchorPoint(eng::Vec2(0, 1));
    return l;
}

}  // namespace

HelpSystem* HelpSystem::create() { return eng::createAutoreleased<HelpSystem>(); }

HelpSystem::~HelpSystem() { screenart::removeSheet(kSheet); }

void HelpSystem::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void HelpSystem::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 origin = screenart::centredBackground(this, "public_newbackground.png", &size);
    eng::Sprite* title = screenart::frame("hs_help.png");
    title->setPosition(origin.x + 395, origin.y - 22);
    addChild(title, 1);
    MButton* close = screenart::button(0, 0, "public_newcloseBtn.png", "public_newcloseBtn2.png", this,
                                       menu_selector(HelpSystem::btn_Close_Callback));
    screenart::placeAtTopRight(close, origin, size, 7, 5);
    if (close) addChild(close, 10);
    // This is the window's lower left corner: with a height of 390 its top edge lies at origin.y -
    // 79.
    addScrollView(eng::Vec2(origin.x + 30, origin.y - 469));
}

void HelpSystem::addScrollView(const eng::Vec2& point) {
    // Titles and texts measured first: the content's height is their sum.
    struct Entry {
        MLabel* title;
        MLabel* text;
    };
    std::vector<Entry> entries;
    float height = 0;
    for (const HSItem* item : HelpSystemConfig::share()->getHSItemVec()) {
        Entry e{blockLabel(item->title), blockLabel(item->text)};
        // 20 is the gap after each entry. A title of 24 and a text of 96 take 140, two such
        // entries 280.
        height += e.title->getContentSize().height + e.text->getContentSize().height + 20;
        entries.push_back(e);
    }
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(kWidth, height));
    mScroll = eng::ScrollView::create(eng::Size(kWidth, kHeight), content);
    mScroll->setAnchorPoint(eng::Vec2(0, 0));
    mScroll->setPosition(point);
    mScroll->setTouchEnabled(true);
    mScroll->setDirection(eng::ScrollViewDirection::VERTICAL);
    mScroll->setContentSize(eng::Size(kWidth, height));
    mScroll->setDelegate(this);
    float above = 0;
    for (const Entry& e : entries) {
        // y grows upwards, so places are counted down from the full height. In a content of 280, a
        // second entry after 140 has its title at 140 and, with a title of 24, its text at 116.
        e.title->setPosition(0, height - above);
        content->addChild(e.title);
        e.text->setPosition(0, height - above - e.title->getContentSize().height);
        content->addChild(e.text);
        above += e.title->getContentSize().height + e.text->getContentSize().height + 20;
    }
    addChild(mScroll, 5);
    // Starts at the first entry by aligning both top edges: a content of 1000 gets the offset
    // -610, a short one of 200 gets 190.
    mScroll->setContentOffset(eng::Vec2(0, kHeight - height));
}

// The window's own result is ignored: the layer claims the touch in any case, so the later events
// arrive here to be passed on.
bool HelpSystem::onTouchBegan(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchBegan(touch);
    return true;
}
void HelpSystem::onTouchMoved(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchMoved(touch);
}
void HelpSystem::onTouchEnded(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchEnded(touch);
}
void HelpSystem::onTouchCancelled(eng::Touch* touch) {
    if (mScroll) mScroll->onTouchCancelled(touch);
}

void HelpSystem::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutHelpSystem();
}

// Pairs this screen's factory with gotoHelpSystem, the call the settings panel's help button
// makes.
GAME_SCREEN(gotoHelpSystem, &HelpSystem::create);
