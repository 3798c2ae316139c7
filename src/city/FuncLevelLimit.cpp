/*
 * Keeps a small corner banner in step with the manager's level. CreateLayer loads the sheets,
 * hangs the label inside the background and fills it through updateLimit, which can be called
 * again whenever the level changes. The label is not stored but reached through the layer's first
 * child, so the background has to stay first.
 */
#include "city/FuncLevelLimit.h"

#include "city/CityArt.h"
#include "data/MNetData.h"
#include "eng/SpriteFrame.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "widgets/MLabel.h"

namespace {

const char* const kSheets[] = {"mainui/func_open_light.plist", "mainui/func_open_bg.plist"};

// Up to which manager level each text stands: the number in the key is the
// level of the next feature.
struct LimitRow {
    int upTo;
    const char* key;
};
// Rows must stay in ascending order, since the search takes the first one that fits: level 5
// passes the rows up to 4 and stops at 7, which gives c_mll_level8.
const LimitRow kLimits[] = {
    {1, "c_mll_level2"},   {2, "c_mll_level3"},   {3, "c_mll_level4"},   {4, "c_mll_level5"},
    {7, "c_mll_level8"},   {13, "c_mll_level14"}, {14, "c_mll_level15"}, {20, "c_mll_level21"},
    {22, "c_mll_level23"}, {24, "c_mll_level25"}, {25, "c_mll_level26"}, {27, "c_mll_level28"},
    {29, "c_mll_level30"}, {30, "c_mll_level31"}, {31, "c_mll_level32"}, {32, "c_mll_level33"},
    {33, "c_mll_level34"}, {34, "c_mll_level35"}, {37, "c_mll_level38"}, {39, "c_mll_level40"},
};

}  // namespace

const char* FuncLevelLimit::keyForLevel(int level) {
    for (const LimitRow& r : kLimits)
        if (level <= r.upTo) return r.key;
    return nullptr;
}

FuncLevelLimit* FuncLevelLimit::create() { return eng::createAutoreleased<FuncLevelLimit>(); }

FuncLevelLimit::~FuncLevelLimit() {
    for (const char* s : kSheets)
        eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResManager::share()->getResPath(s));
}

void FuncLevelLimit::CreateLayer() {
    for (const char* s : kSheets)
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(s));
    const eng::Rect screen = ScreenRect::GetScreenRect();
    eng::Sprite* bg = cityart::frame("fo_background.png");
    // Anchored by its top right corner, the picture keeps a gap of 10 to the screen's right edge
    // whatever its width.
    bg->setAnchorPoint(eng::Vec2(1, 1));
    bg->setPosition(screen.size.width - 10, 230);
    addChild(bg);
    MLabel* l = MLabel::create("", "Arial", 12, eng::Size(93, 0), eng::TextHAlignment::CENTER);
    l->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
    l->createShadowLabel();
    bg->addChild(l, 0, kTagLabel);
    updateLimit();
}

MLabel* FuncLevelLimit::getLabel() const {
    // Null when the layer has no children yet, which updateLimit tolerates.
    eng::Node* bg = getChildren().empty() ? nullptr : getChildren().front();
    return bg ? dynamic_cast<MLabel*>(bg->getChildByTag(kTagLabel)) : nullptr;
}

void FuncLevelLimit::updateLimit() {
    const char* key = keyForLevel(MNetData::share()->mUserInfo.lv);
    MLabel* l = getLabel();
    if (key && l) l->setString(MLanguage::share()->getLocalLang(key));
}
