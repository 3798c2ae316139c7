#pragma once
// Drawing the position guide's and the special training's screens share:
// book pictures from their files, their grey copies and the level labels.
#include <string>

#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Sprite.h"
#include "eng/Types.h"

class MButton;
class MLabel;

namespace posguideart {

// The level label of a book cell: "Lv. n", green, anchored at its
// bottom-right corner.
MLabel* levelLabel(eng::Node* parent, int lv, float x, float y);
void setLevelText(MLabel* label, int lv);
// The picture file as a sprite, or its grey copy; null when it cannot be read.
eng::Sprite* filePicture(const std::string& file, bool grey);
// A grey copy of a sheet picture (a tinted placeholder without its sheet).
eng::Sprite* greyFrame(const std::string& frame);
// A button of sheet pictures with its own disabled picture, centred at
// (x, y); missing pictures stand in as placeholders of their size.
MButton* frameButton(float x, float y, const char* up, const char* down, const char* disabled, eng::Ref* target,
                     eng::SEL_MenuHandler selector);
// A button whose picture is a file (a book's), pressed and not alike,
// centred at (x, y).
MButton* fileButton(float x, float y, const std::string& file, eng::Ref* target, eng::SEL_MenuHandler selector);
// Removes the node from its parent and nulls the pointer.
template <class T>
void drop(T*& node) {
    if (node) node->removeFromParentAndCleanup(true);
    node = nullptr;
}

}  // namespace posguideart
