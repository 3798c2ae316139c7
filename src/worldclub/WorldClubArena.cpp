/*
 * Entrance screen with one door to the league and one to the hegemony match. CreateLayer picks the
 * doors and their state from mInitHedge, the minutes to the hegemony match kept in StadiumBlock,
 * and update() runs the countdown. A door only sends a request: the screen stays open until one of
 * the two answers arrives and then closes itself, while the root layer opens the next screen.
 */
#include "worldclub/WorldClubArena.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "data/MNetData.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "stadium/StadiumCalls.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"
#include "worldclub/LeagueArt.h"

GAME_SCREEN(gotoWorldClubArena, &WorldClubArena::create);

WorldClubArena* WorldClubArena::create() { return finishCreate(new WorldClubArena()); }

// Pairs with the addSheet in CreateLayer, so the arena's pictures are held only as long as the
// screen exists.
WorldClubArena::~WorldClubArena() { screenart::removeSheet(leagueart::kArenaSheet); }

void WorldClubArena::CreateLayer() {
    // Comes before everything else, as the frames placed below are looked up by name and the sheet
    // must be there by then.
    screenart::addSheet(leagueart::kArenaSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(WorldClubArena::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 0, 0);
    if (close) addChild(close, 10);
    leagueart::button(this, o.x, o.y, "btn_back_up.png", "btn_back_down.png", this,
                      menu_selector(WorldClubArena::btn_Back_Callback), eng::Vec2(0, 1), 10);

    // Each half of the background has its picture in the middle: a width of 800 puts them 200 and
    // 600 from the left edge.
    const float leftX = o.x + size.width / 4, rightX = o.x + size.width * 3 / 4, midY = o.y - size.height / 2 + 20;
    eng::Sprite* left = screenbits::addFrame(this, "wc_league_base.png", leftX, midY);
    eng::Sprite* right = screenbits::addFrame(this, "wc_hegemony_base.png", rightX, midY);
    const float doorY = midY - left->getContentSize().height / 2 - 30;
    mLeague = door(leftX, doorY, "wc_btn_into", menu_selector(WorldClubArena::btn_League_Callback));

    // Three cases: above 0 the match is still to come, and its door is shown with a countdown; 0
    // means it is running; below 0 there is none, so no hegemony door is made and the league's
    // door stays open.
    const int minutes = MNetData::share()->block<StadiumBlock>().mInitHedge;
    const float hegemonyY = midY - right->getContentSize().height / 2 - 30;
    if (minutes > 0) {
        mHegemony = door(rightX, hegemonyY, "wc_btn_check", menu_selector(WorldClubArena::btn_Hegemony_Callback));
        screenbits::addFrame(this, "wc_word_zb_sy_time.png", rightX - 60, hegemonyY + 40);
        if (MLabel* l = MLabel::create("00 : 00 : 00", "Arial Bold", 20)) {
            l->setAnchorPoint(eng::Vec2(0, 0.5f));
            l->setPosition(rightX, hegemonyY + 40);
            // The tag is what update() searches for, and it is given in this case only, so in the
            // other two update() finds no label and does nothing.
            addChild(l, 6, kTagCountdown);
        }
    } else if (minutes == 0) {
        // The hegemony match runs: its door is the way in, the league's is shut.
        if (mLeague) mLeague->setEnabled(false);
        screenbits::addFrame(this, "wc_word_zb_ongoing.png", rightX, hegemonyY + 40);
        mHegemony = door(rightX, hegemonyY, "wc_btn_into", menu_selector(WorldClubArena::btn_Hegemony_Callback));
    }
    // The starting point of the countdown: the minutes are counted from the opening of this
    // screen, so it is set before updates are scheduled.
    openTime = Utils::getCurrentTime();
    scheduleUpdate();
    openWithMoveToRight();
}

// A door from its "_up", "_down" and "_over" (disabled) frames.
MButton* WorldClubArena::door(float x, float y, const std::string& name, eng::SEL_MenuHandler handler) {
    MButton* b = leagueart::button(this, x, y, (name + "_up.png").c_str(), (name + "_down.png").c_str(), this, handler);
    // The disabled picture matters for the league's door, which is shut while the hegemony match
    // runs.
    if (b) b->setDisabledImg(screenart::frame(name + "_over.png"));
    return b;
}

// Null whenever no countdown was made, which callers must expect.
MLabel* WorldClubArena::countdownLabel() const { return dynamic_cast<MLabel*>(getChildByTag(kTagCountdown)); }

void WorldClubArena::update(float) {
    if (MLabel* l = countdownLabel())
        l->setString(Utils::getCountDownForMinute(openTime, MNetData::share()->block<StadiumBlock>().mInitHedge));
}

void WorldClubArena::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutWorldClubArena();
}

void WorldClubArena::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The main layer is held in a local because this screen may be gone after the next call;
    // nothing below it touches a member.
    MainLayer* ml = MainLayer::share();
    ml->goOutWorldClubArena();
    ml->gotoMainStadium();
}

void WorldClubArena::btn_League_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RLeagueGetInfoPacket(4);
}

void WorldClubArena::btn_Hegemony_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RHegemonyMatchGetInfoPacket("");
}

// The root layer opens the board or the hegemony screen on the same answer.
void WorldClubArena::NetCmdReceived(MProtocolType type, void*) {
    // Other answers pass through here too and must not close the screen.
    if (type != PT_LeagueGetInfo && type != PT_HegemonyMatchGetInfo) return;
    // The closing is queued and not done inside the dispatch. The lambda captures nothing, so it
    // does not depend on this object while the screen is being removed.
    runAction(eng::CallFunc::create([] { MainLayer::share()->goOutWorldClubArena(); }));
}
