#pragma once
// Small helpers shared by the widgets.
#include <string>

#include "eng/Node.h"
#include "eng/Sprite.h"
#include "eng/Texture.h"

namespace widgetutil {

// One opaque white pixel, cached; sprites made from it are tinted with
// setColor (underlines, cursors).
eng::Texture2D* solidPixelTexture();
// A solid rectangle sprite of the given size and colour.
eng::Sprite* solidSprite(float width, float height, const eng::Color3B& color);

// A sprite of a sprite-sheet frame, or (logged once per name) a
// placeholder of the frame's manifest size when the frame is not in the
// cache, so a screen shows and lays out without its artwork. Never null.
eng::Sprite* frameSprite(const std::string& frameName);
// The placeholder alone: a sprite standing in for the missing picture `name`.
eng::Sprite* missingSprite(const std::string& name, const eng::Size& size, eng::Texture2D* batchTexture = nullptr);

// The rectangle a button-like node answers touches in: its position in
// world space (through its parent) minus the anchor part of the scaled
// content size, and the scaled content size.
eng::Rect anchoredWorldRect(const eng::Node* node, const eng::Vec2& anchor, float scale);

// The node and its parent are visible (the rule the buttons use).
bool selfAndParentVisible(const eng::Node* node);

}  // namespace widgetutil
