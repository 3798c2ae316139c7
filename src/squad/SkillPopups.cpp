/*
 * Two pop-ups that turn a button press into a server call and close once its answer has arrived.
 * Both take what they show from SquadBlock while building their layer, so the answer that fills it
 * has to come before they are opened. The callbacks only send through MyDatabase; NetCmdReceived
 * picks out the one matching answer and runs the handler as an action. The handler closes the
 * pop-up through MainLayer and tells the CPlayerOtherInfo page, if there is one, to update.
 */
#include "squad/SkillPopups.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/SkillResearchConfig.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "squad/CPlayerOtherInfo.h"
#include "squad/PlayerPageArt.h"
#include "squad/SquadBlock.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoChooseSandglass, &CChooseSandglass::create);
GAME_SCREEN(gotoUnderstandSkill, [](int key, int current) { return CUnderstandSkill::create(key, current); });

using screenart::placeButton;
using screenart::placePicture;
using screenart::placeText;

namespace {
const eng::Vec2 kCentre(0.5f, 0.5f);
}

// ---- the sandglass chooser

CChooseSandglass* CChooseSandglass::create() { return finishCreate(new CChooseSandglass()); }

// Whole hours only, as the integer division drops the rest: 7200 gives 2, 5400 gives 1 and
// anything under 3600 gives 0.
std::string CChooseSandglass::hoursText(int safeSeconds) {
    return std::to_string(safeSeconds / 3600) + screenart::lang("c_playerSkill_hour");
}

void CChooseSandglass::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "playerInfo_chooseSandglassUI.png", &size);
    // Created at 0, 0 and moved afterwards, because the final position depends on the button's own
    // height.
    if (MButton* close = placeButton(this, "btn_close_up.png", "btn_close_down.png", this,
                                     menu_selector(CChooseSandglass::btn_close_Callback), 0, 0))
        close->setPosition(o.x + size.width - 40, o.y - close->getContentSize().height);
    const std::vector<SProtectSandglassInfo>& list = MNetData::share()->block<SquadBlock>().m_safeInfo;
    for (size_t i = 0; i < list.size(); ++i) {
        // The column follows from the place in the list, so an entry skipped below leaves a gap
        // and the others keep their places.
        const float x0 = o.x + kColumnStep * static_cast<float>(i);
        // The cost of an entry serves as the id of the sandglass item, which supplies the picture
        // and the name.
        const Item* item = ItemData::share()->getItem(list[i].cost);
        if (!item) continue;
        if (eng::Sprite* pic = playerpage::fileSprite("public/item/" + item->icon + ".bin")) {
            pic->setPosition(x0 + 98, o.y - 64);
            addChild(pic, 2);
        }
        placeText(this, item->name, "Arial", 18, eng::Color3B::BLACK, kCentre, x0 + 98, o.y - 110);
        placePicture(this, "playerInfo_sandglassProtectTime.png", kCentre, x0 + 75, o.y - 140, 1);
        placeText(this, hoursText(list[i].safe), "Arial", 18, eng::Color3B::BLACK, eng::Vec2(0, 0.5f), x0 + 122,
                  o.y - 140);
        MButton* use = placeButton(this, "playerInfo_useBnt.png", "playerInfo_useBnt2.png", this,
                                   menu_selector(CChooseSandglass::btn_use_Callback), x0 + 105, o.y - 180);
        // The button carries the key of its entry, which lets one callback serve all columns.
        use->mUserNumber = list[i].key;
    }
}

void CChooseSandglass::btn_use_Callback(eng::Ref* sender) {
    // A sender that is not an MButton has no key to give, so nothing is sent. The chooser stays
    // open until the answer comes.
    if (auto* b = dynamic_cast<MButton*>(sender)) MyDatabase::share()->RUseSafeInfo(b->mUserNumber);
}

void CChooseSandglass::btn_close_Callback(eng::Ref*) { MainLayer::share()->goOutChooseSandglass(); }

void CChooseSandglass::NetCmdReceived(MProtocolType type, void*) {
    // The handler closes this pop-up, so it is handed to an action and not called from within the
    // delivery of the answer.
    if (type == PT_UseSafeInfo) runAction(eng::CallFunc::create([this] { NetCmd_useSandglass_Callback(); }));
}

void CChooseSandglass::NetCmd_useSandglass_Callback() {
    MainLayer* ml = MainLayer::share();
    // Closing frees this pop-up: nothing of it is read afterwards.
    ml->goOutChooseSandglass();
    // The page is reached through the local ml, not through a member, and may be absent.
    if (CPlayerOtherInfo* page = ml->getPlayerOtherInfo()) page->refreshSkillUpProtectTime();
}

// ---- the understood-skill pop-up

CUnderstandSkill* CUnderstandSkill::create(int key, int currentSkillId) {
    auto* p = new CUnderstandSkill();
    // Both values are set before the layer is built: mCurrent fills the right column there, and
    // mKey is kept for the save call.
    p->mKey = key;
    p->mCurrent = currentSkillId;
    return finishCreate(p);
}

void CUnderstandSkill::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "playerInfo_understandUI.png", &size);
    // The cross shares the keep button's callback, so closing the pop-up means keeping the current
    // skill.
    placeButton(this, "btn_close_up.png", "btn_close_down.png", this, menu_selector(CUnderstandSkill::btn_keep_Callback),
                o.x + size.width - 25, o.y - 27, kCentre, 5);
    // The new skill on the left is the one ParseStudySkill stored; the current one on the right
    // came in through create.
    mChange = addColumn(o.x + 118, o.y, "playerInfo_newSkill.png", MNetData::share()->block<SquadBlock>().m_studySkill,
              "playerInfo_changeBtn.png", "playerInfo_changeBtn2.png", menu_selector(CUnderstandSkill::btn_change_Callback));
    mKeep = addColumn(o.x + 310, o.y, "playerInfo_curSkill.png", mCurrent, "playerInfo_saveBtn.png", "playerInfo_saveBtn2.png",
              menu_selector(CUnderstandSkill::btn_keep_Callback));
}

// A skill the table lacks leaves its column with the title and the frame.
MButton* CUnderstandSkill::addColumn(float x, float top, const char* title, int skillId, const char* up, const char* down,
                                     eng::SEL_MenuHandler sel) {
    placePicture(this, title, kCentre, x, top - 20, 1);
    placePicture(this, "playerInfo_skillFrame.png", kCentre, x, top - 90, 1);
    // Only the name, icon and text depend on the table row. The button is added after this block,
    // so the choice can be made even for an unknown skill.
    if (const SkillResearchItem* row = SkillResearchConfig::share()->getSkillItem(skillId)) {
        placeText(this, row->name, "Arial", 20, eng::Color3B::BLACK, kCentre, x, top - 45);
        if (eng::Sprite* icon = playerpage::fileSprite("public/skillicon/" + row->icon + ".bin")) {
            icon->setPosition(x, top - 90);
            addChild(icon, 2);
        }
        // The text box is 70 high and hangs from its upper edge at top - 125, so it ends at top -
        // 195, above the centre of the button at top - 220.
        MLabel* text = MLabel::create(row->str1, "Arial", 16, eng::Size(145, 70), eng::TextHAlignment::CENTER,
                                      eng::TextVAlignment::TOP);
        text->setColor(eng::Color3B::BLACK);
        text->setAnchorPoint(eng::Vec2(0.5f, 1));
        text->setPosition(x, top - 125);
        addChild(text, 2);
    }
    return placeButton(this, up, down, this, sel, x, top - 220, kCentre, 3);
}

// Only sends the request; the pop-up stays until PT_SaveSkill arrives and the handler below closes
// it.
void CUnderstandSkill::btn_change_Callback(eng::Ref*) { MyDatabase::share()->RSaveSkill(mKey); }

// Keeping the current skill needs no server call, so the pop-up just closes.
void CUnderstandSkill::btn_keep_Callback(eng::Ref*) { MainLayer::share()->goOutUnderstandSkill(); }

void CUnderstandSkill::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_SaveSkill) runAction(eng::CallFunc::create([this] { NetCmd_saveSkill_Callback(); }));
}

void CUnderstandSkill::NetCmd_saveSkill_Callback() {
    MainLayer* ml = MainLayer::share();
    // The page is told while m_studySkill still holds the new id; with the order reversed, a
    // handler reading it would find 0.
    if (CPlayerOtherInfo* page = ml->getPlayerOtherInfo()) page->NetCmd_saveStudySkill_Callback();
    MNetData::share()->block<SquadBlock>().m_studySkill = 0;
    // Closing comes last, since the pop-up may be gone after this call and no member may be used
    // any more.
    ml->goOutUnderstandSkill();
}
