#pragma once
// Pieces the welfare screens share: item pictures and item buttons of a
// reward entry, "Arial" texts, and the click through to the item pop-up.
#include <string>
#include <vector>

#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Sprite.h"
#include "eng/Types.h"

class MButton;
class MLabel;
struct Item;

namespace welfareart {

// The item a reward entry ("P:1001:5") names when it has three parts and
// the item table knows it; `count` takes the third part. `itemsOnly`: the
// kind must be "P".
const Item* entryItem(const std::string& entry, bool itemsOnly, std::string* count = nullptr);
// The item's picture (the default picture when its own file is missing).
eng::Sprite* itemPicture(const Item* item);
// A button of the item's picture holding the item id.
MButton* itemButton(const Item* item, eng::Ref* target, eng::SEL_MenuHandler selector);
// An "Arial" text at (x, y) with that anchor and colour, added to `parent`.
MLabel* text(eng::Node* parent, const std::string& shown, float size, float x, float y,
             const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f), const eng::Color3B& colour = eng::Color3B(255, 255, 255),
             int z = 3);
// The text of a language key.
std::string lang(const std::string& key);
// The click sound and, for an id of 1 or more, the item pop-up.
void openItem(eng::Ref* sender);

}  // namespace welfareart
