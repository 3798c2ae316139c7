/*
 * Builds single widgets for the league's screens, sets their anchor, position and colour, and adds
 * them to the parent node the caller passes. button, text and itemIcon return null when nothing
 * was made, so callers test the result before tagging it. reward combines itemIcon and text into
 * one entry of a reward table.
 */
#include "worldclub/LeagueArt.h"

#include "data/ItemData.h"
#include "framework/ResManager.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/WidgetUtil.h"

namespace leagueart {

MButton* button(eng::Node* parent, float x, float y, const char* up, const char* down, eng::Ref* target,
                eng::SEL_MenuHandler selector, const eng::Vec2& anchor, int z) {
    MButton* b = screenart::button(x, y, up, down, target, selector);
    if (!b) return nullptr;
    b->setAnchorPoint(anchor);
    parent->addChild(b, z);
    return b;
}

MLabel* text(eng::Node* parent, const std::string& shown, float size, float x, float y, const eng::Vec2& anchor,
             const eng::Color3B& colour, int z) {
    MLabel* l = screenart::label(shown, size);
    if (!l) return nullptr;
    l->setAnchorPoint(anchor);
    l->setPosition(x, y);
    l->setColor(colour);
    parent->addChild(l, z);
    return l;
}

MButton* itemIcon(eng::Node* parent, int itemId, float x, float y, eng::Ref* target, eng::SEL_MenuHandler selector) {
    const Item* item = ItemData::share()->getItem(itemId);
    if (!item) return nullptr;
    const std::string file = "public/item/" + item->icon + ".bin";
    if (!ResManager::share()->fileIsExsit(file)) return nullptr;
    // Made without pictures, since the icon is a file of its own and not a sheet frame;
    // setNormalImg supplies it below.
    MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, target, selector, false);
    if (!b) return nullptr;
    b->setNormalImg(widgetutil::pictureOrPlaceholder(ResManager::share()->getResPath(file), false));
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    b->setTag(itemId);
    parent->addChild(b, 4);
    return b;
}

std::string clubIconFile(const std::string& ico) {
    const std::string file = "public/teamicon/" + ico + ".bin";
    return ResManager::share()->fileIsExsit(file) ? file : "public/teamicon/teamicon_0.bin";
}

bool reward(eng::Node* parent, int itemId, int count, float x, float y, float signDx, float countDx, float dy,
            eng::Ref* target, eng::SEL_MenuHandler selector) {
    // Only the item table decides the result. When the item is known but its picture file is
    // missing, itemIcon adds nothing, yet the sign and the count are still drawn and the reward
    // counts as shown.
    if (!ItemData::share()->getItem(itemId)) return false;
    itemIcon(parent, itemId, x, y, target, selector);
    eng::Sprite* sign = screenart::frame("worldClubLeague_sign_cha.png");
    // y grows upwards, so subtracting dy moves the sign down. HegemonyAward passes 48, 71 and 33:
    // sign 48 and count 71 to the right, both 33 below the icon's centre.
    sign->setPosition(x + signDx, y - dy);
    parent->addChild(sign, 4);
    text(parent, std::to_string(count), 20, x + countDx, y - dy, eng::Vec2(0, 0.5f), eng::Color3B(0, 0, 0), 4);
    return true;
}

}  // namespace leagueart
