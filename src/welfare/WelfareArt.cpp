/*
 * Shared helpers that turn reward entries into items, pictures, buttons and labels for the welfare
 * screens. An item's id travels from itemButton to openItem in the button's mUserNumber.
 */
#include "welfare/WelfareArt.h"

#include "app/MainLayer.h"
#include "data/ItemData.h"
#include "data/TextUtil.h"
#include "framework/AudioManager.h"
#include "items/ItemArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace welfareart {

// An entry is split at its colons: "P:12:3" gives item 12 and the count "3", while "P:12" is
// refused for having too few parts. The count is set before the lookup, so it is filled even when
// no item is found.
const Item* entryItem(const std::string& entry, bool itemsOnly, std::string* count) {
    const std::vector<std::string> parts = datatext::split(entry, ':');
    if (parts.size() < 3 || (itemsOnly && parts[0] != "P")) return nullptr;
    if (count) *count = parts[2];
    return ItemData::share()->getItem(datatext::toIntTrunc(parts[1]));
}

eng::Sprite* itemPicture(const Item* item) { return itemart::picture(item, eng::Size(60, 60)); }

MButton* itemButton(const Item* item, eng::Ref* target, eng::SEL_MenuHandler selector) {
    MButton* b = screenart::button(0, 0, "public/item/item_default.bin", nullptr, target, selector);
    if (!b) return nullptr;
    b->setNormalImg(itemPicture(item));
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Without an item the id is 0, which openItem answers with the click sound alone.
    b->mUserNumber = item ? item->id : 0;
    return b;
}

MLabel* text(eng::Node* parent, const std::string& shown, float size, float x, float y, const eng::Vec2& anchor,
             const eng::Color3B& colour, int z) {
    MLabel* l = MLabel::create(shown, "Arial", size);
    l->setAnchorPoint(anchor);
    l->setPosition(x, y);
    l->setColor(colour);
    parent->addChild(l, z);
    return l;
}

std::string lang(const std::string& key) { return screenart::lang(key); }

void openItem(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* b = dynamic_cast<MButton*>(sender);
    if (b && b->mUserNumber >= 1) MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

}  // namespace welfareart
