/*
 * Opens a window for one club, asks the server for the configured data of that club's players and
 * draws one row per player when the answer comes. CreateLayer builds the fixed parts and sends the
 * ids; a PT_InitConfig answer leads through NetCmdReceived to addTeamStarInfo, which reads the
 * shared player book in MNetData. Until then the row node stays empty, and for a club missing from
 * the table nothing is requested.
 */
#include "scout/CTeamStarInfo.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/ScreenParts.h"

CTeamStarInfo* CTeamStarInfo::create(int clubId) {
    CTeamStarInfo* w = new CTeamStarInfo();
    w->mClubId = clubId;
    return finishCreate(w);
}

std::string CTeamStarInfo::getHeadStarPath(int qlv) {
    return "publicHeadFrame_starImg" + std::to_string(qlv >= 1 && qlv <= 10 ? qlv : 1) + ".png";
}

std::string CTeamStarInfo::getPosTypePath(int pt) {
    return "posImage" + std::to_string(pt >= 1 && pt <= 4 ? pt : 4) + ".png";
}

void CTeamStarInfo::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_smallInfoWindow.png", &size);
    mLeft = o.x;
    mTop = o.y;
    screenart::placeButton(this, "btn_close_up.png", "btn_close_down.png", this,
                           menu_selector(CTeamStarInfo::btn_Close_Callback), mLeft + size.width - 25, mTop - 27);
    // Heading and rows hang on a node of their own, so a new answer can clear them without
    // touching the background or the close button.
    mRows = eng::Node::create();
    addChild(mRows, 3);
    if (const PlayerBookClubSC* club = PlayerBookClubConfig::share()->getPlayerBookClub(mClubId)) {
        // Joins the ids with commas and no trailing one: players 3, 7 and 12 give "3,7,12".
        std::string ids;
        for (int id : club->players) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        MyDatabase::share()->RInitConfigPacket("hero", ids);
    } else {
        ENG_LOGW("CTeamStarInfo", "CTeamStarInfo --- club %d is not in the club table: nothing asked", mClubId);
    }
    openWithMoveToRight();
}

void CTeamStarInfo::btn_Close_Callback(eng::Ref*) { MainLayer::share()->goOutTeamStarInfo(); }

void CTeamStarInfo::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_InitConfig) return;
    runAction(eng::CallFunc::create([this] { NetCmd_InitConfig_Callback(); }));
}

void CTeamStarInfo::NetCmd_InitConfig_Callback() { addTeamStarInfo(); }

void CTeamStarInfo::addTeamStarInfo() {
    mRows->removeAllChildren();
    const eng::Vec2 centre(0.5f, 0.5f);
    screenart::placeText(mRows, screenart::lang("c_playerSeek_teamStar"), "Arial", 22, eng::Color3B(0, 255, 0), centre,
                         mLeft + 195, mTop - 30);
    // Rows run downward from 100 below the top edge: the first three stand at 100, 135 and 170.
    float y = mTop - 100;
    for (const SPlayerBaseInfo& p : MNetData::share()->squad.playerBook) {
        screenart::placePicture(mRows, getHeadStarPath(p.qlv), centre, mLeft + 120, y);
        screenart::placePicture(mRows, getPosTypePath(p.pt), centre, mLeft + 165, y);
        screenart::placeText(mRows, p.fname, "Arial", 20, eng::Color3B(255, 255, 255), eng::Vec2(0, 0.5f), mLeft + 200,
                             y);
        y -= kRowStep;
    }
}

GAME_SCREEN(gotoTeamStarInfo, &CTeamStarInfo::create);
