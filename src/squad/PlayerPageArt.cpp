/*
 * Art and refresh helpers for the player sub-pages. A page can build its panel with addSmallPanel,
 * take loose pictures from fileSprite and hand its sheet to dropSheet when it goes. After an
 * answer, refreshHub brings the hub up to date, and does nothing when MainLayer has none open.
 */
#include "squad/PlayerPageArt.h"

#include "app/MainLayer.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "framework/ResManager.h"
#include "squad/CMyPlayerInfo.h"
#include "widgets/MButton.h"
#include "widgets/ScreenArt.h"

namespace playerpage {

void dropSheet(const std::string& plist) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    const std::string path = ResManager::share()->getResPath(plist);
    if (path.empty()) return;
    // The texture's name is asked for while the sheet's frames are still in the cache, because the
    // removal below may take away what the lookup needs.
    const std::string texture = frames->textureFileForSheet(path);
    frames->removeSpriteFramesFromFile(path);
    if (!texture.empty()) eng::TextureCache::getInstance()->removeTextureForKey(texture);
}

eng::Sprite* fileSprite(const std::string& path) {
    ResManager* res = ResManager::share();
    return res->fileIsExsit(path) ? eng::Sprite::create(res->getResPath(path)) : nullptr;
}

eng::Vec2 addSmallPanel(LBase* page, eng::SEL_MenuHandler close, eng::Size* size) {
    eng::Size s;
    const eng::Vec2 o = screenart::centredBackground(page, "playerInfo_smallUI.png", &s, 9000);
    if (MButton* b = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", page, close)) {
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        b->setPosition(o.x + s.width - 25, o.y - 21);
        page->addChild(b, 99);
    }
    if (size) *size = s;
    return o;
}

void refreshHub(int key, bool list) {
    CMyPlayerInfo* hub = MainLayer::share()->getMyPlayerInfo();
    if (!hub) return;
    // The new record goes in first, since the redraws below show what the hub holds.
    hub->setPlayerBaseInfoByKey(key);
    hub->refreshCurPageAllInfo();
    if (list) hub->refreshPlayerListInfo();
}

void refreshHubCurrent() {
    if (CMyPlayerInfo* hub = MainLayer::share()->getMyPlayerInfo()) refreshHub(hub->currentKey(), false);
}

}  // namespace playerpage
