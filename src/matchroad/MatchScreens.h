#pragma once
// Small pieces the match road's screens share.
#include <string>

#include "eng/Node.h"
#include "eng/Sprite.h"
#include "widgets/ScreenParts.h"

class MButton;
class MLabel;

namespace matchscreens {

// A sprite-frame picture (or its placeholder) at `pos`, anchored at `anchor`.
eng::Sprite* addFrame(eng::Node* parent, const char* frame, const eng::Vec2& pos,
                      const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f), int z = 0, int tag = -1);
// A button of two sprite frames whose anchor is `anchor`, at `pos`.
MButton* addButton(eng::Node* parent, const char* up, const char* down, const eng::Vec2& pos,
                   const eng::Vec2& anchor, eng::Ref* target, eng::SEL_MenuHandler selector);
// A label; `text` empty makes none (null).
MLabel* addLabel(eng::Node* parent, const std::string& text, const char* font, float size, const eng::Vec2& pos,
                 const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f), int z = 0);
// The team icon "public/teamicon/<ico>.bin" when this device has it.
eng::Sprite* addTeamIcon(eng::Node* parent, const std::string& ico, const eng::Vec2& pos, const eng::Vec2& anchor);
// Removes a sprite sheet from the frame cache.
void removeSheet(const char* plist);
void addSheet(const char* plist);

}  // namespace matchscreens
