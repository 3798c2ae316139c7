#pragma once
// What the item windows draw alike: an item's picture (its file, or the
// default picture when the file is missing) and the attribute lines of a
// piece of equipment, main lines in one green column and, from the fourth
// line on, refine lines in a light-blue column beside them.
#include <functional>
#include <string>
#include <vector>

#include "data/Records.h"
#include "eng/Node.h"
#include "eng/Sprite.h"
#include "eng/Types.h"

struct Item;
class MButton;
class MLabel;

namespace itemart {

extern const eng::Color3B kAttrGreen;
extern const eng::Color3B kRefineBlue;

// The picture of an item row: "public/item/" icon ".bin", or the default
// item picture when that file is not there (and a placeholder of `size`
// when even that cannot be read). `file` takes the name shown.
eng::Sprite* picture(const Item* row, const eng::Size& size, std::string* file = nullptr);

// An "Arial" label at (x, y) with that anchor and colour, added to `parent`.
MLabel* label(eng::Node* parent, const std::string& text, float size, float x, float y, const eng::Vec2& anchor,
              const eng::Color3B& colour);
// A button of sprite frames centred at (x, y), added to `parent` above its
// pictures; null when it cannot be made.
MButton* centredButton(eng::Node* parent, float x, float y, const char* up, const char* down, eng::Ref* target,
                       eng::SEL_MenuHandler selector);

// One attribute line: its name's text, eight blanks, "+" and the value.
std::string attrText(const SEquipmentAttr& a);

// Adds the headings and lines of `equ` through `add(text, x, y, colour)`:
// under four lines one column at x0 + 120, else the main column at x0 + 10
// and the refine column (heading at x0 + 5 + w / 2, lines at `rightX`).
// Headings stand at y0 - 200, line i at y0 - 235 - 30 i.
using AddLine = std::function<void(const std::string& text, float x, float y, const eng::Color3B& colour)>;
void attrLines(const std::vector<SEquipmentAttr>& equ, float x0, float y0, float w, float rightX, const AddLine& add);

}  // namespace itemart
