#pragma once
// Small helpers shared by the widgets.
#include <string>

#include "eng/Node.h"
#include "eng/Sprite.h"
#include "eng/Texture.h"

namespace widgetutil {

// One opaque white pixel, cached.
eng::Texture2D* solidPixelTexture();
// A solid rectangle sprite of the given size and colour (underlines,
// cursors): it draws its whole box, a white texture tinted with setColor.
eng::Sprite* solidSprite(float width, float height, const eng::Color3B& color);

// The rectangle a button-like node answers touches in, which is the one it
// draws: the content size times `scale`, its `anchor` part placed at the
// node's position, taken to world space through the node's whole transform,
// so a scaled parent (or grandparent) scales the area as it scales the
// pictures.
eng::Rect anchoredWorldRect(const eng::Node* node, const eng::Vec2& anchor, float scale);

// The picture `name` (a sprite-frame name when fromFrame, else a file), or,
// when this device lacks it, a placeholder sprite of the picture's size
// (eng::Image::pictureSize) that the snapshot draws as a labelled box, so a
// screen keeps its layout and its touch areas without its artwork. Logged
// once per missing name. Never null.
eng::Sprite* pictureOrPlaceholder(const std::string& name, bool fromFrame);

// The node and every node above it are visible (the rule the buttons use):
// a control inside a hidden page or panel is not drawn, so it takes no tap
// either, however deep it sits under the hidden node.
bool visibleUpToRoot(const eng::Node* node);

}  // namespace widgetutil
