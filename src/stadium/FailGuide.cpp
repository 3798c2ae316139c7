/*
 * Shows a modal dialog built from the shared MatchRoadBlock: pveFGet picks the text and failItem
 * gives the row of items. CreateLayer reads both and then resets them, so the block has to be
 * filled before the screen is created. Pressing the get button only sends the request; the screen
 * leaves when the PT_FailGuideGetFG answer reaches NetCmdReceived. The mask raised in CreateLayer
 * is taken down in onExit.
 */
#include "stadium/FailGuide.h"

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "matchroad/FailGuideConfig.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

FailGuide* FailGuide::create() { return finishCreate(new FailGuide()); }

FailGuide::~FailGuide() { screenart::removeSheet(kSheet); }

// On leaving, not on destruction: see PlayerBook::onExit.
void FailGuide::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

float FailGuide::slotX(int n, int count) {
    // The last slot counts without its gap of 10, so three slots span 3 * 58 - 10 = 164 and start
    // at 452 - 82 = 370, then 428 and 486.
    const int width = count * static_cast<int>(kSlotStep) - 10;
    return kRowCentre - static_cast<float>(width / 2) + kSlotStep * static_cast<float>(n);
}

void FailGuide::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    const eng::Vec2 o = screenart::centredBackground(this, "failguide_dialog.png");
    MatchRoadBlock& m = MNetData::share()->block<MatchRoadBlock>();
    if (const FGMsg* msg = FailGuideConfig::share()->getMsg(m.pveFGet)) {
        if (MLabel* text = MLabel::create(msg->text, "Arial", 18, eng::Size(426, 0), eng::TextHAlignment::LEFT)) {
            text->setColor(eng::Color3B(0, 0, 0));
            text->setAnchorPoint(eng::Vec2(0, 1));
            text->setPosition(o.x + 240, o.y - 40);
            addChild(text, 2);
        }
    }
    screenart::placeButton(this, "failguide_btn_get_up.png", "failguide_btn_get_down.png", this,
                           menu_selector(FailGuide::btn_Get_Item_Callback), o.x + 452, o.y - 330);
    const std::vector<std::string> entries =
        m.failItem.empty() ? std::vector<std::string>() : datatext::split(m.failItem, ',');
    const int count = static_cast<int>(entries.size());
    for (int n = 0; n < count; ++n) {
        const std::vector<std::string> parts = datatext::split(entries[static_cast<size_t>(n)], ':');
        // A malformed entry is skipped but still counted, so its place in the row stays empty and
        // the others do not move.
        if (parts.size() < 3) continue;
        const float x = o.x + slotX(n, count), y = o.y - 270;
        if (const Item* item = ItemData::share()->getItem(parts[1])) {
            if (MButton* b = screenart::placeFileButton(this, "public/item/" + item->icon + ".bin", this,
                                                        menu_selector(FailGuide::btn_Item_Callback), x, y)) {
                b->setAnchorPoint(eng::Vec2(0, 0.5f));
                b->mUserNumber = datatext::toInt(parts[1]);
            }
        }
        // The count is drawn even when the item is not in the table, with its right end 46 from
        // the slot's left edge.
        screenart::placeText(this, parts[2], "Arial", 15, eng::Color3B(0, 255, 0), eng::Vec2(1, 0), x + 46, y - 22,
                             3);
    }
    // Shown once per lost match.
    m.pveFNum = 0;
    // Cleared only at the end, since the text lookup and the item row above read them.
    m.pveFGet = 0;
    m.failItem.clear();
}

void FailGuide::btn_Get_Item_Callback(eng::Ref*) { MyDatabase::share()->RFailGuideGetFGPacket(); }

void FailGuide::btn_Item_Callback(eng::Ref* sender) {
    if (const MButton* b = dynamic_cast<MButton*>(sender)) MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

void FailGuide::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_FailGuideGetFG) return;
    // Closing is queued as an action of the screen rather than done inside the dispatch of the
    // answer.
    runAction(eng::CallFunc::create([this] { NetCmd_Fail_Guide_Get_Callback(); }));
}

void FailGuide::NetCmd_Fail_Guide_Get_Callback() { MainLayer::share()->goOutFailGuide(); }

GAME_SCREEN(gotoFailGuide, &FailGuide::create);
