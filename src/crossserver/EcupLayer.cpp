/*
 * Shows the e-cup's main screen from the overview already filed in ecup::state(). CreateLayer lays
 * out empty circles and hidden or lit lines under fixed tags, and refreshCircleImg then finds them
 * by those tags, swaps circles for club icons and sets each line's visibility. A timer counts the
 * stage down locally. Doors either open a screen at once or send a request, in which case
 * NetCmdReceived opens the screen when the answer arrives, so that its data is there to draw.
 */
#include "crossserver/EcupLayer.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "crossserver/EcupArt.h"
#include "crossserver/EcupBlock.h"
#include "data/MNetData.h"
#include "framework/AudioManager.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoEcup, &EcupLayer::create);

namespace {
using screenart::lang;
constexpr const char* kSheet = "mainui/deskcontroller/ecup/ecup_1.plist";
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kRed(255, 0, 0);
// Circles, icons and names share this layer, one above the lines, so a line's end is covered by
// the circle it runs to.
constexpr int kCircleZ = 10;
constexpr int kLineZ = 9;

// The five doors in their row, left to right.
struct DoorRow {
    const char* up;
    const char* down;
};
// The order must follow the Door enum: the index into this table becomes the button's tag, and
// btn_Door_Callback picks the action by that tag.
const DoorRow kDoors[EcupLayer::kDoorCount] = {
    {"ecup_SignUp_Btn.png", "ecup_Sign_Btn2.png"},     {"ecup_Look_Btn.png", "ecup_Look_Btn2.png"},
    {"ecup_Record_Btn.png", "ecup_Record_Btn2.png"},   {"ecup_Rule_Btn.png", "ecup_Rule_Btn2.png"},
    {"ecup_Champion_Btn.png", "ecup_Champion_Btn2.png"},
};

// A winner pair's two lines: the picture, x, the y of the first and of the
// second, and whether both are mirrored left to right.
struct LinePair {
    const char* picture;
    float x;
    float y1;
    float y2;
    bool mirrored;
};
// Indexed by winner pair: 0 to 7 lead out of the outer columns, 8 to 11 out of the next ones and
// 12 and 13 into the final. Pair 14, the final itself, has its own picture and is placed
// separately in CreateLayer.
const LinePair kLines[ecup::kWinnerPairs - 1] = {
    {"ecup_CutLine_1_16.png", 65, 370, 377, false},  {"ecup_CutLine_1_16.png", 65, 273, 277, false},
    {"ecup_CutLine_1_16.png", 65, 170, 175, false},  {"ecup_CutLine_1_16.png", 65, 69, 74, false},
    {"ecup_CutLine_1_16.png", 725, 374, 379, true},  {"ecup_CutLine_1_16.png", 725, 272, 277, true},
    {"ecup_CutLine_1_16.png", 725, 170, 175, true},  {"ecup_CutLine_1_16.png", 725, 69, 74, true},
    {"ecup_CutLine_1_8.png", 187, 323, 328, true},   {"ecup_CutLine_1_8.png", 187, 120, 125, true},
    {"ecup_CutLine_1_8.png", 610, 323, 328, false},  {"ecup_CutLine_1_8.png", 610, 120, 125, false},
    {"ecup_CutLine_1_4.png", 295, 219, 224, false},  {"ecup_CutLine_1_4.png", 503, 219, 224, true},
};

int slotTag(int slot) {
    // Slot 8 gets 80000 and slot 9 gets 90000, which leaves room between them for the line tags
    // 88889 to 88918. Icon tags start at 10000000, above the largest slot tag, 300000, so a lookup
    // by tag on the background cannot mix the three up.
    return slot == ecup::kBracketKeys ? EcupLayer::kTagChampionCircle : slot * EcupLayer::kTagSlotStep;
}
}  // namespace

EcupLayer* EcupLayer::create() { return finishCreate(new EcupLayer()); }

EcupLayer::~EcupLayer() { ecupart::dropSheet(kSheet); }

// Slots are bracket keys plus one. The columns run from both edges towards the middle, and the
// vertical step doubles with each round: h, 2h, then 4h. With circles 50 high, slots 1 and 2 stand
// at y 400 and 350 and slot 17, their winner's, at 375, midway between them. Whatever is not 1 to
// 30 gets the champion's place.
eng::Vec2 EcupLayer::slotPosition(int s, const eng::Size& bg, const eng::Size& circle) {
    const float W = bg.width, H = bg.height, w = circle.width, h = circle.height;
    if (s >= 1 && s <= 8) return eng::Vec2(w / 2 + 5, 400 - (s - 1) * h);
    if (s >= 9 && s <= 16) return eng::Vec2(W - 5 - w / 2, 400 - (s - 9) * h);
    if (s >= 17 && s <= 20) return eng::Vec2(2.5f * w, 375 - 2 * (s - 17) * h);
    if (s >= 21 && s <= 24) return eng::Vec2(W - 2.5f * w, 375 - 2 * (s - 21) * h);
    if (s == 25 || s == 26) return eng::Vec2(4.5f * w + 5, 325 - 4 * (s - 25) * h);
    if (s == 27 || s == 28) return eng::Vec2(W - (4.5f * w + 10), 325 - 4 * (s - 27) * h);
    if (s == 29) return eng::Vec2(W / 2 - w - 5, H / 2 - 17);
    if (s == 30) return eng::Vec2(W / 2 + w, H / 2 - 17);
    return eng::Vec2(W / 2 - 4, H / 2 + 90);
}

void EcupLayer::CreateLayer() {
    eng::Size size;
    mBackground = ecupart::background(this, kSheet, "ecup_Title.png", &size, this,
                                      menu_selector(EcupLayer::btn_Close_Callback));
    eng::Node* bg = mBackground;
    const float W = size.width, H = size.height;
    screenart::placePicture(bg, "ecup_Bg.png", eng::Vec2(0.5f, 0.5f), W / 2, H / 2 - 20, 1);

    // The stage line: "next stage", the stage's name, the time left.
    const EcupShowInfo& info = ecup::state().mEcupShowInfo;
    // This text ends and the stage name begins at the same x, W / 2 - 50, because one is anchored
    // at its right edge and the other at its left.
    screenart::placeText(bg, lang("c_ecup_nextstep"), "Arial", 18, kBlack, eng::Vec2(1, 1), W / 2 - 50, H - 55, 3);
    MLabel* stage = screenart::placeText(bg, lang("c_ecup_game_" + std::to_string(info.next)), "Arial", 20, kRed,
                                         eng::Vec2(0, 1), W / 2 - 50, H - 55, 3);
    // The stage name's width varies with its text, so it is measured to put the countdown 5 to the
    // right of it.
    const float stageWidth = stage ? stage->getContentSize().width : 0;
    mRestTimeLabel = screenart::placeText(bg, "00:00:00", "Arial", 18, kBlack, eng::Vec2(0, 1),
                                          W / 2 - 50 + stageWidth + 5, H - 55, 3);
    // `time` is the stage's end on the server clock.
    mRestTime = ecup::restSeconds(info.time, MNetData::share()->currentServerTime());
    schedule(schedule_selector(EcupLayer::updateTime), 1.0f);

    // The doors are children of the screen, so they are offset from the background's position, its
    // top-left corner. The first starts 220 left of the middle and the last, 4 x 90 further on,
    // 140 right of it.
    const eng::Vec2 o = bg->getPosition();
    for (int d = 0; d < kDoorCount; ++d) {
        MButton* b = screenart::button(0, 0, kDoors[d].up, kDoors[d].down, this,
                                       menu_selector(EcupLayer::btn_Door_Callback));
        mDoors[d] = b;
        if (!b) continue;
        b->setAnchorPoint(eng::Vec2(0, 0));
        b->setTag(d);
        b->showLocation(eng::Vec2(o.x + W / 2 - 220 + 90.f * d, o.y - H + 15));
        addChild(b, 5);
    }

    screenart::placePicture(bg, "ecup_Promotion_Bg.png", eng::Vec2(0.5f, 0.5f), W / 2, H / 2 - 20, 2);
    // Made ahead of the loop because slotPosition needs the small circle's size for each slot. The
    // sprite is then used as slot 1's circle.
    eng::Sprite* small = screenart::frame("ecup_Circle_Small.png");
    const eng::Size circle = small->getContentSize();
    for (int s = 1; s <= ecup::kBracketKeys; ++s) {
        eng::Sprite* c = s == ecup::kBracketKeys ? screenart::frame("ecup_Circle_Big.png")
                         : s == 1                ? small
                                                 : screenart::frame("ecup_Circle_Small.png");
        c->setPosition(slotPosition(s, size, circle));
        bg->addChild(c, kCircleZ, slotTag(s));
    }
    for (int j = 0; j < ecup::kWinnerPairs; ++j) {
        eng::Sprite* first = nullptr;
        eng::Sprite* second = nullptr;
        if (j < ecup::kWinnerPairs - 1) {
            const LinePair& l = kLines[j];
            // The first line is anchored at its bottom and grows upwards from y1; the second is
            // anchored at its top, hangs down from y2 and is flipped to match. They reach for the
            // upper and the lower club of the pair.
            first = screenart::placePicture(bg, l.picture, eng::Vec2(0.5f, 0), l.x, l.y1, kLineZ);
            second = screenart::placePicture(bg, l.picture, eng::Vec2(0.5f, 1), l.x, l.y2, kLineZ);
            second->setFlippedY(true);
            first->setFlippedX(l.mirrored);
            second->setFlippedX(l.mirrored);
        } else {
            // The final's two halves meet under the champion.
            first = screenart::placePicture(bg, "ecup_CutLine_1_2.png", eng::Vec2(1, 0), 399, 219, kLineZ);
            second = screenart::placePicture(bg, "ecup_CutLine_1_2.png", eng::Vec2(0, 0), 393, 219, kLineZ);
            second->setFlippedX(true);
        }
        // Pair 3 gets 88895 and 88896; refreshCircleImg rebuilds the same numbers from pair and
        // side.
        first->setTag(kTagFirstLine + 2 * j);
        second->setTag(kTagFirstLine + 2 * j + 1);
    }
    // Has to follow both loops, since it looks up the circles and lines by the tags they set.
    refreshCircleImg();
    openWithMoveToRight();
}

void EcupLayer::refreshCircleImg() {
    const std::map<int, EcupMap>& bracket = ecup::state().mEcupShowInfo.map;
    for (const auto& entry : bracket) {
        const int k = entry.first;
        const EcupMap& club = entry.second;
        // Skips empty slots, whose plain circle stays, and keys for which the screen has no slot.
        if (k < 0 || k >= ecup::kBracketKeys || club.uid == 0) continue;
        eng::Node* c = mBackground->getChildByTag(slotTag(k + 1));
        // A filled slot has lost its circle, so a further call passes over it and keeps the icon
        // already drawn; only slots still empty can gain a club.
        if (!c) continue;
        const eng::Vec2 at = c->getPosition();
        if (MButton* icon = ecupart::clubIcon(mBackground, club.ico, at.x, at.y, this,
                                              menu_selector(EcupLayer::btn_Club_Callback), kCircleZ)) {
            icon->setTag((k + 1) * kTagIconStep);
            // The tag is taken up by the slot, so the club's uid travels in mUserNumber, where
            // btn_Club_Callback reads it.
            icon->mUserNumber = club.uid;
            if (k != ecup::kChampionKey) icon->setScale(0.5f);
        }
        // The name, centred under its circle, keeps inside the screen and
        // clear of the next column's names.
        MLabel* name = screenart::placeText(mBackground, club.name, "Arial", 12, kBlack, eng::Vec2(0.5f, 1), at.x,
                                            at.y - 10, kCircleZ);
        const float W = mBackground->getContentSize().width;
        // The name is centred, so the distance to the nearer edge counts twice. At x 30 on a
        // background 790 wide with circles 50 wide, the edge allows 56 and the neighbours 94, so
        // 56 is used; at x 125 the limit is 94.
        const float room = std::min(2 * std::min(at.x, W - at.x) - 4, 2 * c->getContentSize().width - 6);
        textfit::toWidth(name, room);
        // Removed last, as its width is still needed for the name above.
        c->removeFromParentAndCleanup(true);
    }
    for (int j = 0; j < ecup::kWinnerPairs; ++j)
        for (int side = 0; side < 2; ++side)
            if (eng::Node* line = mBackground->getChildByTag(kTagFirstLine + 2 * j + side))
                line->setVisible(ecup::lineLit(bracket, j, side == 1));
}

void EcupLayer::updateTime(float) {
    // The count is taken from the server clock once, in CreateLayer, and only lowered here; at 0
    // the timer keeps firing but changes nothing.
    if (mRestTime <= 0) return;
    --mRestTime;
    if (mRestTimeLabel) mRestTimeLabel->setString(Utils::clockText(mRestTime));
}

void EcupLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutEcup();
}

// Sign-up, records and champions need fresh data, so they only send a call and their screens open
// from NetCmdReceived. The group page and the rules open straight away.
void EcupLayer::btn_Door_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase* db = MyDatabase::share();
    switch (static_cast<MButton*>(sender)->getTag()) {
    case kSign: db->REcupSignShowPacket(); break;
    case kLook: MainLayer::share()->gotoEcupTournamentLayer(); break;
    case kRecord: db->REcupMinePacket(); break;
    case kRule: MainLayer::share()->gotoEcupRuleLayer(); break;
    case kChampion: db->REcupChamPacket(1); break;
    default: break;
    }
}

void EcupLayer::btn_Club_Callback(eng::Ref* sender) {
    MyDatabase::share()->RUserInfoPacket(std::to_string(static_cast<MButton*>(sender)->mUserNumber));
}

void EcupLayer::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    case PT_EcupSignShow: screenbits::later(this, &EcupLayer::Netcmd_Sign_Back); break;
    case PT_EcupCham: screenbits::later(this, &EcupLayer::Netcmd_Champion_Back); break;
    case PT_EcupMine: screenbits::later(this, &EcupLayer::Netcmd_Record_Back); break;
    default: break;
    }
}

void EcupLayer::Netcmd_Sign_Back() { MainLayer::share()->gotoEcupSignLayer(); }
void EcupLayer::Netcmd_Champion_Back() { MainLayer::share()->gotoEcupChampionLayer(); }
void EcupLayer::Netcmd_Record_Back() { MainLayer::share()->gotoEcupRecordLayer(); }
