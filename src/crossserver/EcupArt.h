#pragma once
// What the e-cup's screens build alike: their sheets (frames added when
// built, frames and texture dropped when destroyed), a club icon button
// and the screen's background with its close button.
#include <string>

#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Types.h"

class MButton;

namespace ecupart {

// Adds the sheet's frames; `drop` removes them and the texture cached
// under the sheet's path.
void addSheet(const char* plist);
void dropSheet(const char* plist);

// A button of the club icon "public/teamicon/<ico>.bin" (the first team
// icon when that file is missing), centred at (x, y) in `parent`.
MButton* clubIcon(eng::Node* parent, const std::string& ico, float x, float y, eng::Ref* target,
                  eng::SEL_MenuHandler selector, int z);

// A screen's frame: its sheet added, "public_newbackground.png" centred on
// the screen, anchored at its top-left, under tag 101, the title picture at
// its top centre and the close button (when `close` is given) at its
// top-right corner. Returns the background (its size in `size`).
eng::Node* background(eng::Node* screen, const char* sheet, const char* title, eng::Size* size, eng::Ref* target,
                      eng::SEL_MenuHandler close);

}  // namespace ecupart
