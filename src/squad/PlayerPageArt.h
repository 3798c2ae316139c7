#pragma once
// What the player sub-pages (star-up, break-up, experience items,
// equipment) share: their panel with its close button, file pictures,
// dropping their sheets, and the redraw of the open hub after an answer
// changed the player.
#include <string>

#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"

namespace playerpage {

// The sheet's frames and its texture out of the engine's caches.
void dropSheet(const std::string& plist);
// A packaged picture file, or null when this device lacks it.
eng::Sprite* fileSprite(const std::string& path);

// The panel "playerInfo_smallUI.png" (tag 9000) centred on the visible
// screen by its top-left corner, with the close button 25 in from its right
// edge and 21 down from its top. Returns the corner; `size` takes the panel's.
eng::Vec2 addSmallPanel(LBase* page, eng::SEL_MenuHandler close, eng::Size* size = nullptr);

// When the my-players screen is open: the player reloaded by key, its page
// redrawn, and its list too when `list`.
void refreshHub(int key, bool list);
// The same for the hub's own current player, page only.
void refreshHubCurrent();

}  // namespace playerpage
