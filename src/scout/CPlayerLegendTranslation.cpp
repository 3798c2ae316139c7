/*
 * Builds a confirmation panel around one player copied from the seek result, and sends the request
 * when the translate button is pressed. create copies the player and his index before the layer is
 * built, since both the drawing and the later request depend on them. The answer arrives through
 * NetCmdReceived, which queues translation_Callback to close this screen and the two seek screens
 * behind it.
 */
#include "scout/CPlayerLegendTranslation.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "scout/LegendArt.h"
#include "scout/SeekState.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoPlayerLegendTranslation, &CPlayerLegendTranslation::create);

// ---------------------------------------------------------------- the screen

namespace {
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kLeft(0, 0.5f);
}  // namespace

CPlayerLegendTranslation* CPlayerLegendTranslation::create(int index) {
    auto* s = new CPlayerLegendTranslation();
    // Copied by value, so the panel keeps its data whatever happens to the seek result. Without a
    // player at that index mPlayer stays as constructed, while mIndex still takes the index passed
    // in.
    if (const SPlayerBaseInfo* p = seek::resultPlayer(index)) s->mPlayer = *p;
    s->mIndex = index;
    screenart::addSheet(kSheet);
    return finishCreate(s);
}

CPlayerLegendTranslation::~CPlayerLegendTranslation() { screenart::removeSheet(kSheet); }

void CPlayerLegendTranslation::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "player_legend_background.png", &size);
    if (MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(CPlayerLegendTranslation::btn_Close_Callback))) {
        screenart::placeAtTopRight(close, o, size, 25, 27);
        addChild(close, 10);
    }
    setPlayerImage(this, o.x + size.width / 2, o.y - size.height / 2);
    openWithMoveToRight();
}

// Places everything relative to the panel picture's top and left edges, so its size decides the
// layout. With a picture of 300 by 400 at x 400, y 300, top is 300 + 20 + 200 = 520 and left is
// 250: the face is at 470, the name at 425, the three lines at 400, 380 and 360, and the buttons
// at 150.
void CPlayerLegendTranslation::setPlayerImage(eng::Node* panel, float x, float y) {
    const SPlayerBaseInfo& p = mPlayer;
    eng::Sprite* back = screenart::placePicture(panel, "player_legend_background_02.png", kCentre, x, y + 20, 1);
    const eng::Size bs = back->getContentSize();
    const float top = y + 20 + bs.height / 2, left = x - bs.width / 2;
    eng::Sprite* face = legendart::head(p.ico);
    face->setPosition(x, top - 50);
    panel->addChild(face, 2);
    const eng::Color3B black = eng::Color3B::BLACK;
    mName = screenart::placeText(panel, p.fname + screenart::lang("c_PlayerLegend_legendHeart"), "Arial", 15, black,
                                 kCentre, x, top - 95, 2);
    const PlayerBookClubSC* club = PlayerBookClubConfig::share()->getPlayerBookClub(p.team);
    const std::string lines[] = {
        screenart::lang("c_PlayerLegend_country") + CNationConfig::share()->getNationNameById(p.country),
        screenart::lang("c_PlayerLegend_position") + legendart::positionText(p.pt),
        screenart::lang("c_PlayerLegend_team") + (club ? club->name : std::string()),
    };
    for (int i = 0; i < 3; ++i) {
        MLabel* l = screenart::placeText(panel, lines[i], "Arial", 13, black, kLeft, left + 10,
                                         top - 120 - 20.f * static_cast<float>(i), 2);
        if (i == 1) mPosition = l;
    }
    MLabel* info = MLabel::create(screenart::lang("c_PlayerLegend_translationInfo"), "Arial", 20,
                                  eng::Size(300, 0), eng::TextHAlignment::CENTER);
    if (info) {
        info->setColor(black);
        // Anchored at its top edge, so a text that wraps to more lines at width 300 grows
        // downwards, away from the lines above.
        info->setAnchorPoint(eng::Vec2(0.5f, 1));
        info->setPosition(x, top - 180);
        panel->addChild(info, 2);
    }
    const float by = top - bs.height + 30;
    mTranslate = screenart::placeButton(panel, "legend_translation_btn_up.png", "legend_translation_btn_down.png", this,
                                        menu_selector(CPlayerLegendTranslation::btn_translation_Callback), x - 70, by);
    // Cancel shares the close button's handler, so leaving either way sends nothing.
    screenart::placeButton(panel, "player_legend_cancel_btn_up.png", "player_legend_cancel_btn_down.png", this,
                           menu_selector(CPlayerLegendTranslation::btn_Close_Callback), x + 70, by);
}

void CPlayerLegendTranslation::btn_translation_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The server gets the slot that was sought and the player's index in its result, not the
    // copied player.
    MyDatabase::share()->RPlayerlegendTranslationPacket(seek::state().soughtSlot, mIndex);
}

void CPlayerLegendTranslation::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutPlayerLegendTranslation();
}

void CPlayerLegendTranslation::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_PlayerLegendTranslation) return;
    // Run as an action and not straight from the network call, because the callback takes this
    // screen down.
    runAction(eng::CallFunc::create([this] { translation_Callback(); }));
}

void CPlayerLegendTranslation::translation_Callback() {
    // Fetched first and kept in a local: the two later calls run after this screen is gone and
    // must not touch a member.
    MainLayer* root = MainLayer::share();
    root->goOutPlayerLegendTranslation();  // this screen is gone from here on
    root->goOutSeekTeamPlayer();
    root->goOutPlayerSeek();
}
