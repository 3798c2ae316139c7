/*
 * Builds the pop-up that describes one skill, in a single pass over the skill table. CreateLayer
 * puts up the mask, places the frames and labels relative to the background's top left corner,
 * then stacks one label per level into a layer that becomes the content of a scroll view. The
 * height of that stack decides the size, place and starting offset of the view, so the labels have
 * to be measured before it is made. Closing goes through MainLayer, and the destructor takes the
 * mask down.
 */
#include "squad/SkillInstDialog.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "squad/PlayerTables.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoTacticsSkillInstructionDialog, [](int first, int skillId) { return SkillInstDialog::create(first, skillId); });

namespace {

constexpr const char* kFont = "Arial";
const eng::Color3B kHeading(20, 170, 255);

// The anchor is the middle of the left edge, so x is where the text starts whatever its length,
// and a heading and its value given the same y line up.
MLabel* line(eng::Node* parent, const std::string& text, const eng::Color3B& colour, float x, float y) {
    MLabel* l = MLabel::create(text, kFont, 20);
    l->setColor(colour);
    l->setAnchorPoint(eng::Vec2(0, 0.5f));
    l->setPosition(x, y);
    parent->addChild(l, 3);
    return l;
}

}  // namespace

SkillInstDialog* SkillInstDialog::create(int, int skillId) {
    auto* d = new SkillInstDialog();
    // Set before CreateLayer runs, which looks the skill up by this id.
    d->mSkillId = skillId;
    return finishCreate(d);
}

// Hiding the mask here and not in the close callback covers every way the dialog can be removed.
SkillInstDialog::~SkillInstDialog() { DialogOps::hideMask(); }

void SkillInstDialog::CreateLayer() {
    MainLayer::share()->showMask();
    eng::Size bs;
    // The returned point is the left and top edge of the background; distances are subtracted from
    // top to move down.
    const eng::Vec2 o = addCentredBackground(this, "pub_skillDecImg.png", &bs);
    const float left = o.x, top = o.y, width = bs.width;
    if (MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(SkillInstDialog::btn_Close_Callback))) {
        close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        close->setPosition(left + width - 25, top - 27);
        addChild(close, 5);
    }
    eng::Sprite* nameFrame = screenart::frame("public_skillNameFrame.png");
    nameFrame->setAnchorPoint(eng::Vec2(0, 0.5f));
    nameFrame->setPosition(left + 45, top - 35);
    addChild(nameFrame, 1);
    eng::Sprite* iconFrame = screenart::frame("public_iconFrame.png");
    iconFrame->setPosition(left + 45, top - 35);
    addChild(iconFrame, 2);

    const SSkillConfig* skill = CSkillInfoData::share()->getSSkillConfig(mSkillId);
    // On this path mScroll and mLines stay null, so scrollView() and levelLines() return null.
    if (!skill) return;  // an unknown skill: the frames and the close button only
    ResManager* res = ResManager::share();
    const std::string icon = "public/skillicon/" + skill->icon + ".bin";
    // A missing picture leaves the icon frame empty, and the rest of the dialog is still built.
    if (res->fileIsExsit(icon))
        if (eng::Sprite* s = eng::Sprite::create(res->getResPath(icon))) {
            s->setPosition(left + 45, top - 35);
            addChild(s, 3);
        }
    MLabel* name = MLabel::create(skill->name, kFont, 20);
    name->setPosition(left + width / 2, top - 35);
    addChild(name, 3);
    MLanguage* lang = MLanguage::share();
    const eng::Color3B white = eng::Color3B::WHITE;
    line(this, lang->getLocalLang("c_Skill_type"), kHeading, left + 27, top - 85);
    line(this, skill->type, white, left + 125, top - 85);
    line(this, lang->getLocalLang("c_Skill_maxLevel"), kHeading, left + 195, top - 85);
    line(this, Utils::numtostr(skill->maxLevel), white, left + 295, top - 85);
    line(this, lang->getLocalLang("c_Skill_bestPos"), kHeading, left + 27, top - 115);
    line(this, skill->bestPos, white, left + 240, top - 115);
    eng::Sprite* cut = screenart::frame("public_cutLine.png");
    cut->setPosition(left + width / 2, top - 135);
    addChild(cut, 2);
    line(this, lang->getLocalLang("c_Skill_effect"), kHeading, left + 27, top - 160);

    // The highest level at the bottom, level 1 on top.
    mLines = eng::Layer::create();
    // Labels are added from the bottom up while the table starts at level 1, so the index runs
    // backwards. With three levels, i = 0 takes levelEffects[2] as "LV3" at the bottom and i = 2
    // takes levelEffects[0] as "LV1" on top.
    const size_t n = skill->levelEffects.size();
    float h = 0;
    for (size_t i = 0; i < n; ++i) {
        // The width is fixed and the height is left at 0, so long text wraps and the real height
        // is read back from the label below.
        MLabel* l = MLabel::create("LV" + std::to_string(n - i) + " : " + skill->levelEffects[n - 1 - i], kFont, 18,
                                   eng::Size(width - 50, 0), eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
        l->setColor(white);
        l->setAnchorPoint(eng::Vec2(0, 0));
        l->setPosition(27, h);
        mLines->addChild(l);
        // The fraction is dropped to keep each label on a whole position: a height of 43.6 moves
        // the next one up by 43.
        h += static_cast<float>(static_cast<int>(l->getContentSize().height));
    }
    mLines->setContentSize(eng::Size(kViewWidth, h));
    // A short list shrinks the view to its own height: 120 stays 120, while 400 is cut to 295 and
    // scrolls.
    const float viewHeight = std::min(h, kViewHeight);
    mScroll = eng::ScrollView::create(eng::Size(kViewWidth, viewHeight), mLines);
    mScroll->setDirection(eng::ScrollViewDirection::VERTICAL);
    mScroll->setDelegate(this);
    mScroll->setContentSize(eng::Size(kViewWidth, h));
    mScroll->setAnchorPoint(eng::Vec2(0, 0));
    // The view is placed by its lower left corner, so taking off its height keeps its upper edge
    // at top - 175 for any list length.
    mScroll->setPosition(left, top - 175 - viewHeight);
    // Offset 0 would show the bottom of a long list. With h = 400 the offset is 295 - 400 = -105,
    // which brings level 1 into view; a list that fits stays at 0.
    mScroll->setContentOffset(eng::Vec2(0, h > kViewHeight ? kViewHeight - h : 0), false);
    addChild(mScroll, 3);
}

void SkillInstDialog::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTacticsSkillInstructionDialog();
}
