/*
 * Runs the skill page of one player: a row of skill slots, a panel in which a new skill is drawn
 * from a set of candidates, and a panel for raising a skill's level. Buttons send requests, and
 * the answers, routed by NetCmdReceived, redraw from the shared SquadBlock, which holds the
 * candidates, the drawn result and the level-up state. In the drawing panel a refresh brings
 * candidates, a study runs a light over them and shows the result, a save or reset settles it, and
 * a clear rebuilds the panel. That panel's buttons and cells are found again by tag, so a method
 * first checks that the panel or board is there.
 */
#include "squad/CPlayerOtherInfo.h"
#include "eng/Numbers.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/SkillResearchConfig.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "squad/PlayerPageArt.h"
#include "squad/SquadBlock.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoMyPlayerOtherInfo, [](int page, SPlayerBaseInfo p) { return CPlayerOtherInfo::create(page, p); });

using screenart::placeButton;
using screenart::placePicture;
using screenart::placeText;

namespace {

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kRed(255, 0, 0);
constexpr float kLightStepSeconds = 0.25f;
// The run has to offer at least as many steps as there are candidate cells, because the result is
// shown only once every counted candidate has had its step.
constexpr int kLightSteps = 8;

// Hands out the shared block by reference, so what update() writes to ttl is seen by whoever reads
// the block next.
SquadBlock& squad() { return MNetData::share()->block<SquadBlock>(); }

// The candidates of cache entry 0, empty when no understanding is in progress.
const std::map<int, int>& cacheCandidates() {
    // Static, so that the reference returned for a missing entry stays valid after the call.
    // Otherwise the reference points into the shared cache and should not be kept while that cache
    // may change.
    static const std::map<int, int> kNone;
    const auto& cache = squad().m_playerSkillInfo.cache;
    auto it = cache.find(0);
    return it == cache.end() ? kNone : it->second.rs;
}

// Candidate pictures are named by the skill id itself, while a skill already in a slot uses the
// icon name from the research table.
std::string candidatePicture(int id) { return "public/skillicon/skill_" + std::to_string(id) + ".bin"; }

void show(eng::Node* n, bool on) {
    // Accepts null because the level-up panel is built late and its pointers may still be empty.
    if (n) n->setVisible(on);
}

struct PanelButton {
    int tag;
    const char* up;
    const char* down;
    // Picks the place on the board: x 187 when true, 285 when false. A pair given to
    // showPanelButtons needs one of each, or the two buttons would lie on top of each other.
    bool left;
};
const PanelButton kPanelButtons[] = {
    {CPlayerOtherInfo::kTagRefresh, "understand_refreshBtn.png", "understand_refreshBtn2.png", true},
    {CPlayerOtherInfo::kTagGrasp, "understand_graspBtn.png", "understand_praspBtn2.png", false},
    {CPlayerOtherInfo::kTagReplace, "understand_replaceBtn.png", "understand_replaceBtn2.png", true},
    {CPlayerOtherInfo::kTagNotReplace, "understand_notReplaceBtn.png", "understand_notReplaceBtn2.png", false},
    {CPlayerOtherInfo::kTagAgain, "understand_understandBtn.png", "understand_understandBtn2.png", true},
    {CPlayerOtherInfo::kTagRestart, "understand_restarBtn.png", "understand_restarBtn2.png", false},
};

// Where the need-item cells stand for n entries: cell and label positions
// relative to p = half the panel's width; empty for a count with no layout.
struct CellPlace {
    // Only dx and labelDx are measured from the middle of the panel; y and labelY count from its
    // foot.
    float dx, y, labelDx, labelY;
};
std::vector<CellPlace> needLayout(size_t n, const char** picture) {
    // The result has as many places as there are needed items. For three items on a panel 480
    // wide, p is 240 and the cells stand at x 240, 145 and 335.
    switch (n) {
    case 3:
        *picture = "playerInfo_upItemImg1.png";
        return {{0, 300, 10, 285}, {-95, 110, -85, 95}, {95, 110, 105, 95}};
    case 4:
        *picture = "playerInfo_upItemImg2.png";
        return {{-95, 300, -85, 285}, {95, 300, 105, 285}, {-95, 110, -85, 95}, {95, 110, 105, 95}};
    case 5:
        *picture = "playerInfo_upItemImg3.png";
        return {{-110, 215, -100, 200}, {110, 215, 120, 200}, {-95, 110, -85, 95}, {95, 110, 105, 95},
                {0, 300, 10, 300}};
    // Any other count gives a null picture and no places, and the caller then leaves its present
    // arrangement as it is.
    default: *picture = nullptr; return {};
    }
}

}  // namespace

CPlayerOtherInfo* CPlayerOtherInfo::create(int page, SPlayerBaseInfo player) {
    // Both sheets are added before the page is made, and the destructor drops both again.
    screenart::addSheet(kSheet);
    screenart::addSheet(kUnderstandSheet);
    auto* p = new CPlayerOtherInfo();
    p->mPage = page;
    // The page works on its own copy of the player; setPlayerBaseInfoByKey replaces it when the
    // server has changed the record.
    p->mPlayer = std::move(player);
    return finishCreate(p);
}

CPlayerOtherInfo::~CPlayerOtherInfo() {
    playerpage::dropSheet(kSheet);
    playerpage::dropSheet(kUnderstandSheet);
}

// The mask goes when the page leaves the scene, not in the destructor: the
// destructor may run while the root layer releases its children, and taking
// the mask off the root then would change the list being released.
void CPlayerOtherInfo::onExit() {
    // The flag ties this call to the showMask in CreateLayer and lets the mask be hidden once
    // only, even if the page leaves the scene again.
    if (mMasked) DialogOps::hideMask();
    mMasked = false;
    LBase::onExit();
}

std::string CPlayerOtherInfo::getRestTimeStringByTime(int seconds) { return Utils::clockText(seconds); }

// Limits the count to the cells on the board: -2 becomes 0, and anything above kCandidateCells
// becomes kCandidateCells.
int CPlayerOtherInfo::candidateCount(int candidates) { return std::min(std::max(candidates, 0), kCandidateCells); }

template <class F>
void CPlayerOtherInfo::nextFrame(F f) {
    runAction(eng::CallFunc::create(f));
}

void CPlayerOtherInfo::CreateLayer() {
    // The flag is set together with the mask so that onExit knows there is one to take off.
    MainLayer::share()->showMask();
    mMasked = true;
    const eng::Vec2 o = playerpage::addSmallPanel(this, menu_selector(CPlayerOtherInfo::btn_close_Callback));
    // The panel's corner is kept because openUnderstandPanel places its own background on exactly
    // the same spot later.
    mBgLeft = o.x;
    mBgTop = o.y;
    // The slots and the free-times label must exist before refreshPlayerSkillInfo writes to them.
    addPlayerSkillInfo(o.x, o.y);
    refreshPlayerSkillInfo();
    openWithMoveToRight();
}

void CPlayerOtherInfo::addPlayerSkillInfo(float bgLeft, float bgTop) {
    if (eng::Node* old = getChildByTag(kTagBackground)) old->removeFromParentAndCleanup(true);
    eng::Sprite* bg = placePicture(this, "playInfo_skillBg_New.png", eng::Vec2(0, 1), bgLeft, bgTop, 0);
    bg->setTag(kTagBackground);
    placePicture(this, "playInfo_skillFrameBg_New.png", kCentre, bgLeft + 245, bgTop - 185, 1);
    mFreeLabel = placeText(this, "", "Arial", 20, eng::Color3B::BLACK, kCentre, bgLeft + 220, bgTop - 323, 2);
    for (int i = 0; i < kSlots; ++i) {
        SSkillInfo s;
        // The frames stand 149 apart, so slot 2 is centred at bgLeft + 393. The slot's other parts
        // are children of the frame, which is why hiding the frame hides the whole slot.
        s.frame = placePicture(this, "playInfo_skillFrame_New.png", kCentre, bgLeft + 95 + 149.f * i, bgTop - 205, 2);
        s.frame->setTag(kTagSlotFrame + i);
        s.name = placeText(s.frame, screenart::lang("c_playerSkill_commonSkill"), "Arial", 18, eng::Color3B::BLACK,
                           kCentre, 62, 160);
        s.picture = placePicture(s.frame, "playerInfo_skillFrame.png", kCentre, 62, 117, 1);
        s.info = MButton::create(62, 117, nullptr, nullptr, nullptr, this,
                                 menu_selector(CPlayerOtherInfo::btn_skillInfo_Callback), false);
        s.info->setAnchorPoint(kCentre);
        // Until a skill icon is its picture, it answers the skill picture it
        // stands on, not a window's worth of touches.
        s.info->setContentSize(s.picture->getContentSize());
        s.frame->addChild(s.info, 2);
        s.level = placeText(s.frame, "LV.1", "Arial", 18, kGreen, kCentre, 65, 75);
        s.text = MLabel::create("skillDec", "Arial", 12, eng::Size(100, 0), eng::TextHAlignment::CENTER,
                                eng::TextVAlignment::TOP);
        s.text->setColor(eng::Color3B::BLACK);
        // Anchored at the top, so a text that wraps within its width of 100 grows downward, away
        // from the skill picture.
        s.text->setAnchorPoint(eng::Vec2(0.5f, 1));
        s.text->setPosition(61, 63);
        s.frame->addChild(s.text, 2);
        s.understand = placeButton(s.frame, "playInfo_understandBtn_New.png", nullptr, this,
                                   menu_selector(CPlayerOtherInfo::btn_getSkillBtn_Callback), 36, 24);
        // The user number is the slot index, which btn_getSkillBtn_Callback passes on as the slot
        // to open.
        s.understand->mUserNumber = i;
        s.upgrade = placeButton(s.frame, "playInfo_upgradeBtn_New.png", "playInfo_upgradeBtn2_New.png", this,
                                menu_selector(CPlayerOtherInfo::btn_upgrade_Callback), 87, 24);
        s.upgrade->mUserNumber = i;
        // Slots 0, 1 and 2 open at a player slv of 3, 5 and 7.
        s.openStar = 3 + 2 * i;
        mSlots.push_back(s);
    }
}

// Redraws each slot in one of three states: locked, empty or holding a skill. It also hides the
// level-up panel and makes the frames visible again after openUnderstandPanel has hidden them.
void CPlayerOtherInfo::refreshPlayerSkillInfo() {
    show(mUp.panel, false);
    mFreeLabel->setString(screenart::lang("c_playerSkill_freeUnderstandTimes") +
                          std::to_string(squad().m_playerSkillInfo.free));
    mFreeLabel->setVisible(true);
    for (SSkillInfo& s : mSlots) {
        s.frame->setVisible(true);
        // These parts start out hidden and each state shows the ones it needs. The text is not in
        // the list, so every state sets it for itself.
        for (eng::Node* n : {static_cast<eng::Node*>(s.name), static_cast<eng::Node*>(s.level),
                             static_cast<eng::Node*>(s.info), static_cast<eng::Node*>(s.understand),
                             static_cast<eng::Node*>(s.upgrade)})
            n->setVisible(false);
    }
    const std::map<int, int>& candidates = cacheCandidates();
    // The slot the current candidates belong to. The fallback of 0 has no effect, since the value
    // is used only while there are candidates.
    const int cachePos = squad().m_playerSkillInfo.cache.count(0) ? squad().m_playerSkillInfo.cache.at(0).pos : 0;
    for (size_t i = 0; i < mPlayer.skill.size() && i < mSlots.size(); ++i) {
        SSkillInfo& s = mSlots[i];
        const SingleSkillSC& entry = mPlayer.skill[i];
        // The position is read before the picture is removed, because the old node may be gone
        // afterwards and its replacement has to stand in the same place.
        const eng::Vec2 at = s.picture->getPosition();
        // With slv 4, slot 1 needs 5 and stays locked: it shows the lock and the required star,
        // and the continue leaves its buttons hidden.
        if (mPlayer.slv < s.openStar) {
            s.picture->removeFromParentAndCleanup(true);
            s.picture = placePicture(s.frame, "playInfo_Lock_new_New.png", kCentre, at.x, at.y, 1);
            s.text->setString(screenart::lang("c_playerSkill_playerStar") + std::to_string(s.openStar) +
                              screenart::lang("c_playerSkill_understandSkill"));
            s.text->setVisible(true);
            continue;
        }
        s.picture->removeFromParentAndCleanup(true);
        s.picture = placePicture(s.frame, "playerInfo_skillFrame.png", kCentre, at.x, at.y, 1);
        // An id below 1 marks an open slot without a skill. It has nothing to raise, so the
        // upgrade button is shown disabled.
        if (entry.id < 1) {
            s.understand->setVisible(true);
            s.understand->setEnabled(mEmptySlotFlag);
            s.upgrade->setVisible(true);
            s.upgrade->setEnabled(false);
            s.text->setString("");
            continue;
        }
        s.name->setVisible(true);
        s.level->setString("LV." + std::to_string(entry.lv));
        s.level->setVisible(true);
        s.info->setVisible(true);
        s.understand->setVisible(true);
        s.understand->setEnabled(true);
        s.upgrade->setVisible(true);
        s.upgrade->setEnabled(true);
        if (const SkillResearchItem* row = SkillResearchConfig::share()->getSkillItem(entry.id)) {
            s.name->setString(row->name);
            if (eng::Sprite* pic = playerpage::fileSprite("public/skillicon/" + row->icon + ".bin"))
                s.info->setNormalImg(pic);
            // btn_skillInfo_Callback opens the description for this id.
            s.info->mUserNumber = row->id;
            s.text->setVisible(false);
        }
        // While candidates are waiting, only the slot they belong to can go on. With cachePos 1,
        // slot 1 is marked in red and the other slots that hold a skill have their understand
        // button disabled.
        if (!candidates.empty()) {
            const bool own = static_cast<int>(i) == cachePos;
            if (own) {
                s.text->setString(screenart::lang("c_playerSkill_understanding"));
                s.text->setColor(kRed);
                s.text->setPosition(61, 53);
                s.text->setVisible(true);
            } else {
                s.understand->setEnabled(false);
                s.text->setString("");
                s.text->setVisible(false);
            }
            mEmptySlotFlag = !own;
        }
    }
}

// Replaces the page's copy with the current shared record. Redraws use the copy, so this has to
// come before them.
void CPlayerOtherInfo::setPlayerBaseInfoByKey(int key) { mPlayer = MNetData::share()->getPlayerBaseInfoByKey(key); }

void CPlayerOtherInfo::NetCmd_saveStudySkill_Callback() {
    setPlayerBaseInfoByKey(mPlayer.key);
    refreshPlayerSkillInfo();
}

void CPlayerOtherInfo::btn_skillInfo_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    // A user number of 0 means no skill has been put on the button, so there is nothing to
    // describe.
    if (!b || b->mUserNumber == 0) return;
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoTacticsSkillInstructionDialog(1, b->mUserNumber);
}

void CPlayerOtherInfo::btn_upgrade_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The press only shows a notice. The level-up panel is opened by a PT_GoUpSkill answer,
    // through NetCmd_goSkillUp_Callback.
    MainLayer::share()->showDialogWithString(screenart::lang("c_playerSkill_notOpen").c_str());
}

void CPlayerOtherInfo::btn_close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The timer is stopped before the page is taken away. The leave button on the drawing panel
    // uses this callback as well, so it closes the whole page and not just that panel.
    stopCountdown();
    MainLayer::share()->goOutPlayerOtherInfo();
}

void CPlayerOtherInfo::btn_getSkillBtn_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    openUnderstandPanel(b->mUserNumber);
}

// Gives the skill id in the slot being worked on, or 0 when the slot is outside the list or holds
// no skill, so callers need test only for a value above 0.
int CPlayerOtherInfo::currentSkillAtSlot() const {
    if (mUnderstandSlot < 0 || static_cast<size_t>(mUnderstandSlot) >= mPlayer.skill.size()) return 0;
    return std::max(mPlayer.skill[static_cast<size_t>(mUnderstandSlot)].id, 0);
}

// The board is a child of the panel, so this is null as long as no drawing panel is open. The
// answer handlers use that to ignore answers they cannot show.
eng::Node* CPlayerOtherInfo::board() const {
    eng::Node* p = panel();
    return p ? p->getChildByTag(kTagBoard) : nullptr;
}

// Also null when the board is there but the button is not among the two shown at the moment.
MButton* CPlayerOtherInfo::boardButton(int tag) const {
    eng::Node* b = board();
    return b ? dynamic_cast<MButton*>(b->getChildByTag(tag)) : nullptr;
}

// A missing board or tag is passed over, so callers need not know whether the node is still there.
void CPlayerOtherInfo::removeFromBoard(int tag) {
    if (eng::Node* b = board())
        if (eng::Node* n = b->getChildByTag(tag)) n->removeFromParentAndCleanup(true);
}

void CPlayerOtherInfo::removeFromPanel(int tag) {
    if (eng::Node* p = panel())
        if (eng::Node* n = p->getChildByTag(tag)) n->removeFromParentAndCleanup(true);
}

// The slot frames are hidden, not removed: the slot records keep pointing at
// live nodes for a later redraw of the slots.
void CPlayerOtherInfo::openUnderstandPanel(int slot) {
    if (!mReopened) mUnderstandSlot = slot;
    AudioManager::share()->playEffectClickButton();
    eng::Sprite* panel = placePicture(this, "playInfo_skillBg_New.png", eng::Vec2(0, 1), mBgLeft, mBgTop, 50);
    panel->setTag(kTagPanel);
    for (SSkillInfo& s : mSlots) s.frame->setVisible(false);
    eng::Sprite* board = placePicture(panel, "understand_understand_bg.png", eng::Vec2(0, 0), 10, 12, 1);
    // The contents below are children of the board, itself a child of the panel, so removing the
    // panel clears them all at once.
    board->setTag(kTagBoard);

    placePicture(board, "understand_boxBottomBg.png", kCentre, 30, 30);
    placePicture(board, "understand_boxBottomBg.png", kCentre, 350, 30);
    eng::Sprite* refreshFrame = placePicture(board, "understand_refreshFrame.png", kCentre, 130, 170);
    const eng::Size rf = refreshFrame->getContentSize();
    for (int k = 0; k < 2; ++k) {
        eng::Sprite* t = placePicture(refreshFrame, "understand_transparentBg.png", kCentre, rf.width / 2,
                                      rf.height * (k == 0 ? 0.7f : 0.3f));
        placePicture(t, k == 0 ? "understand_skillWriting1.png" : "understand_skillWriting2.png", kCentre,
                     t->getContentSize().width / 2, t->getContentSize().height / 2);
    }
    placePicture(board, "understand_skillFrame.png", kCentre, 188, 310)->setTag(kTagOldCell);
    placePicture(board, "understand_skillFrame.png", kCentre, 284, 310)->setTag(kTagNewCell);

    // The left cell shows the skill the slot holds now. An empty slot, or an id without a row in
    // the research table, leaves that cell bare.
    const int oldSkill = currentSkillAtSlot();
    if (oldSkill > 0)
        if (const SkillResearchItem* row = SkillResearchConfig::share()->getSkillItem(oldSkill))
            if (MButton* b = screenart::placeFileButton(board, "public/skillicon/" + row->icon + ".bin", this,
                                                        menu_selector(CPlayerOtherInfo::btn_skillInfo_Callback), 187.5f,
                                                        311, 3)) {
                b->setTag(kTagOldSkill);
                b->mUserNumber = oldSkill;
            }

    // The caption ends at x 228 and the time begins at 230, so the two read as one line whatever
    // their lengths. The caption stays hidden until startCountdown has a time to go with it.
    mCaption = placeText(board, screenart::lang("c_playerSkill_Time"), "Arial", 20, eng::Color3B::BLACK,
                         eng::Vec2(1, 0.5f), 228, 370);
    mCaption->setVisible(false);
    mCountdown = placeText(board, "", "Arial", 20, eng::Color3B::BLACK, eng::Vec2(0, 0.5f), 230, 370);
    showPanelButtons(kTagRefresh, kTagGrasp);
    // There is nothing to grasp before candidates arrive; the refresh answer enables this button.
    if (MButton* g = boardButton(kTagGrasp)) g->setEnabled(false);
    mCostLabel = placeText(board, "", "Arial", 12, eng::Color3B::BLACK, kCentre, 245, 205);
    setCostText(mCostLabel, squad().m_playerSkillInfo.refreshSub, false);
    mGainLabel = placeText(board, "", "Arial", 12, eng::Color3B::BLACK, kCentre, 245, 185);
    for (int k = 1; k <= kCandidateCells; ++k) {
        // Cells 1 to 4 fill the left column from the top, later ones the right. Cell 6 stands at x
        // 395 and y 345 - 85 = 260.
        const float x = k <= 4 ? 75.f : 395.f;
        const float y = 345.f - 85.f * static_cast<float>((k - 1) % 4);
        // The cell number is multiplied into the tag, so cell k is found again as
        // kTagCandidateCell * k, with k starting at 1.
        placePicture(board, "understand_skillFrame.png", kCentre, x, y)->setTag(kTagCandidateCell * k);
    }
    const std::map<int, int>& candidates = cacheCandidates();
    // Candidates are already waiting, so the panel resumes that round: the time runs, and again
    // and restart replace refresh and grasp. Again can be pressed only while m_playerCache.rs
    // still has entries.
    if (!candidates.empty()) {
        mCostLabel->setString(screenart::lang("c_playerSkill_RestarWriting"));
        startCountdown();
        showPanelButtons(kTagAgain, kTagRestart, !squad().m_playerCache.rs.empty());
        int k = 0;
        for (const auto& kv : candidates) {
            if (k >= kCandidateCells) break;
            const int id = kv.second;
            eng::Node* cell = board->getChildByTag(kTagCandidateCell * (k + 1));
            // Counted before the skip below, so a candidate equal to the present skill leaves its
            // cell empty and the others keep their places.
            ++k;
            if (id == oldSkill || !cell) continue;
            if (MButton* b = screenart::placeFileButton(board, candidatePicture(id), this,
                                                        menu_selector(CPlayerOtherInfo::btn_skillInfo_Callback),
                                                        cell->getPositionX(), cell->getPositionY(), 10)) {
                // The skill id doubles as the tag by which the light and the remove calls find
                // this button. The ids share the board's tags with its cells and buttons, so a new
                // fixed tag must not fall on a skill id.
                b->setTag(id);
                b->mUserNumber = id;
            }
        }
    }
    placePicture(board, "understand_leaveWriting.png", kCentre, 236, 140);
    placeButton(board, "understand_leaveBtn.png", "understand_leaveBtn.png", this,
                menu_selector(CPlayerOtherInfo::btn_close_Callback), 236, 85);
}

// Shows exactly the buttons whose tags are given. Whatever was there is removed and made afresh,
// so a button disabled during the light run comes back enabled; only the left one can be asked to
// start disabled.
void CPlayerOtherInfo::showPanelButtons(int left, int right, bool leftEnabled) {
    eng::Node* b = board();
    if (!b) return;
    for (const PanelButton& pb : kPanelButtons) removeFromBoard(pb.tag);
    for (const PanelButton& pb : kPanelButtons) {
        if (pb.tag != left && pb.tag != right) continue;
        MButton* btn = placeButton(b, pb.up, pb.down, this, menu_selector(CPlayerOtherInfo::btn_publicBtn_Callback),
                                   pb.left ? 187 : 285, 215, eng::Vec2(0.5f, 0), 5);
        btn->setTag(pb.tag);
        if (pb.tag == left && !leftEnabled) btn->setEnabled(false);
    }
}

void CPlayerOtherInfo::addCandidateButtons() {
    eng::Node* b = board();
    if (!b) return;
    int k = 0;
    for (const auto& kv : cacheCandidates()) {
        if (k >= kCandidateCells) break;
        eng::Node* cell = b->getChildByTag(kTagCandidateCell * (k + 1));
        ++k;
        // A candidate whose id is already on the board is not added twice, yet its cell number has
        // been used up, which keeps later candidates in their own cells.
        if (!cell || b->getChildByTag(kv.second)) continue;
        if (MButton* btn = screenart::placeFileButton(b, candidatePicture(kv.second), this,
                                                      menu_selector(CPlayerOtherInfo::btn_skillInfo_Callback),
                                                      cell->getPositionX(), cell->getPositionY(), 10)) {
            btn->setTag(kv.second);
            btn->mUserNumber = kv.second;
        }
    }
}

// Reads only the first entry of a comma-separated list, and from it the second field as the item
// and the third as the count. "1:205:3,1:206:1" gives the prefix, the name of item 205 and "*3".
void CPlayerOtherInfo::setCostText(MLabel* label, const std::string& list, bool gain) {
    if (!label) return;
    const std::vector<std::string> triples = Utils::split(list, ",");
    std::vector<std::string> first = triples.empty() ? std::vector<std::string>() : Utils::split(triples[0], ":");
    std::string item, count;
    // With fewer than three fields both name and count stay empty, and the label shows just the
    // prefix and the star.
    if (first.size() >= 3) {
        if (const Item* it = ItemData::share()->getItem(first[1])) item = it->name;
        count = first[2];
    }
    label->setString(screenart::lang(gain ? "c_playerSkill_Add" : "c_playerSkill_Sub") + item + "*" + count);
}

void CPlayerOtherInfo::startCountdown() {
    if (mCaption) mCaption->setVisible(true);
    // The time is taken from the shared block at each call, so a new answer resets a countdown
    // that is already running.
    mSeconds = squad().m_playerSkillInfo.ttl;
    if (mCountdown) mCountdown->setString(getRestTimeStringByTime(mSeconds));
    // The flag keeps the timer from being scheduled a second time; stopCountdown clears it again.
    if (!mCounting) schedule(schedule_selector(CPlayerOtherInfo::update), 1.0f);
    mCounting = true;
}

void CPlayerOtherInfo::stopCountdown() {
    if (mCounting) unschedule(schedule_selector(CPlayerOtherInfo::update));
    mCounting = false;
}

void CPlayerOtherInfo::update(float) {
    // At zero the display stands still; the timer itself stays scheduled until stopCountdown.
    if (mSeconds <= 0) return;
    --mSeconds;
    // The remaining time goes back to the shared block, so startCountdown continues from here when
    // the panel is rebuilt.
    squad().m_playerSkillInfo.ttl = mSeconds;
    if (mCountdown) mCountdown->setString(getRestTimeStringByTime(mSeconds));
}

void CPlayerOtherInfo::btn_publicBtn_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    MyDatabase* db = MyDatabase::share();
    const int key = mPlayer.key;
    // The tag set by showPanelButtons decides the request. Apart from the refresh case, the board
    // changes only when the answer comes.
    switch (b->getTag()) {
    case kTagRefresh:
        // The old candidates are taken off before the request, while the cache still holds the ids
        // under which their buttons are tagged. Once the answer has replaced them, those buttons
        // could no longer be found this way.
        for (const auto& kv : cacheCandidates()) removeFromBoard(kv.second);
        db->RRefreshSkill(key, mUnderstandSlot);
        break;
    case kTagGrasp:
    // Grasp and again send the same request; they differ only in when they are offered. The light
    // starts from the first candidate each time.
    case kTagAgain:
        mLightStep = 0;
        db->RStudySkill(key);
        break;
    case kTagReplace: db->RSaveSkill(key); break;
    case kTagNotReplace: db->RResetSkill(key); break;
    case kTagRestart: db->RClearSkill(key); break;
    default: break;
    }
}

void CPlayerOtherInfo::NetCmdReceived(MProtocolType type, void*) {
    // Each answer type picks one member function, and types not listed end in the default without
    // any effect.
    void (CPlayerOtherInfo::*cb)() = nullptr;
    switch (type) {
    case PT_RefreshSkill: cb = &CPlayerOtherInfo::NetCmd_refreshSkill_Callback; break;
    case PT_StudySkill: cb = &CPlayerOtherInfo::NetCmd_studySkillUp_Callback; break;
    case PT_SaveSkill: cb = &CPlayerOtherInfo::NetCmd_saveSkill_Callback; break;
    case PT_ResetSkill: cb = &CPlayerOtherInfo::NetCmd_resetSkill_Callback; break;
    case PT_ClearSkill: cb = &CPlayerOtherInfo::NetCmd_clearSkill_Callback; break;
    case PT_GoUpSkill: cb = &CPlayerOtherInfo::NetCmd_goSkillUp_Callback; break;
    case PT_SkillUp: cb = &CPlayerOtherInfo::NetCmd_skilllevelUp_Callback; break;
    case PT_FinishSkillUp: cb = &CPlayerOtherInfo::NetCmd_finishSkillUp_Callback; break;
    case PT_GetSafeInfo: cb = &CPlayerOtherInfo::NetCmd_getSafeInfo_Callback; break;
    case PT_GoSnatchItem: cb = &CPlayerOtherInfo::NetCmd_goSnatchItem_Callback; break;
    case PT_BeginSnatchItem: cb = &CPlayerOtherInfo::NetCmd_beginSnatchItem_Callback; break;
    default: return;
    }
    // The callback runs as an action of the page and not inside the dispatch, since several
    // callbacks remove nodes or rebuild a panel.
    nextFrame([this, cb] { (this->*cb)(); });
}

void CPlayerOtherInfo::NetCmd_refreshSkill_Callback() {
    // A light run still going would walk over the new candidates, so it is stopped and its counter
    // reset even if the board is gone.
    stopActionByTag(kTagLightAction);
    mLightStep = 0;
    if (!board()) return;
    if (MButton* g = boardButton(kTagGrasp)) g->setEnabled(true);
    addCandidateButtons();
    startCountdown();
    // An answer without a cost list leaves the earlier text in place.
    if (!squad().m_playerSkillInfo.sub.empty()) setCostText(mCostLabel, squad().m_playerSkillInfo.sub, false);
}

void CPlayerOtherInfo::NetCmd_studySkillUp_Callback() {
    if (!board()) return;
    // The buttons are blocked while the light runs, so no second request goes out. The ones not on
    // the board come back null and are skipped; showStudySkill later replaces the blocked pair.
    for (int tag : {kTagGrasp, kTagAgain, kTagRestart, kTagRefresh})
        if (MButton* b = boardButton(tag)) b->setEnabled(false);
    stopActionByTag(kTagLightAction);
    std::vector<eng::FiniteTimeAction*> steps;
    // Queues kLightSteps pauses, each followed by one step: 8 * 0.25 = 2 seconds at most. The tag
    // lets a refresh, a clear or the result itself stop the rest.
    for (int i = 0; i < kLightSteps; ++i) {
        steps.push_back(eng::DelayTime::create(kLightStepSeconds));
        steps.push_back(eng::CallFunc::create([this] { lightStepOnce(); }));
    }
    eng::Action* run = eng::Sequence::create(steps);
    run->setTag(kTagLightAction);
    runAction(run);
}

// The light visits each candidate with a cell once, in order; the result
// shows after the last one.
void CPlayerOtherInfo::lightStepOnce() {
    const std::map<int, int>& candidates = cacheCandidates();
    const int count = candidateCount(static_cast<int>(candidates.size()));
    // Without candidates there is nothing to light, so the result is shown at the first step.
    if (count == 0) {
        showStudySkill();
        return;
    }
    // The run has a fixed number of steps: with five candidates, any step after the fifth ends
    // here.
    if (mLightStep >= count) return;
    auto it = candidates.begin();
    // The light follows the map's key order, which is also the order in which the cells were
    // filled. A candidate without a button on the board gets no light but still uses its step.
    std::advance(it, mLightStep);
    eng::Node* b = board();
    if (b) {
        if (eng::Node* old = b->getChildByTag(kTagLight)) old->removeFromParentAndCleanup(true);
        if (eng::Node* target = b->getChildByTag(it->second)) {
            // The light takes itself away: the next step may already stand
            // on the next candidate when this one's time is up.
            eng::Sprite* light = placePicture(b, "understand_lightFrame.png", kCentre, target->getPositionX(),
                                              target->getPositionY(), 12);
            light->setTag(kTagLight);
            light->runAction(eng::Sequence::create(eng::DelayTime::create(kLightStepSeconds), eng::RemoveSelf::create()));
        }
    }
    ++mLightStep;
    // Each step leaves a check behind, and only one that finds the counter at count shows the
    // result. showStudySkill sets the counter back to 0, so a check that comes later finds no
    // match and does nothing.
    runAction(eng::Sequence::create(eng::DelayTime::create(kLightStepSeconds), eng::CallFunc::create([this, count] {
                                        if (mLightStep == count) showStudySkill();
                                    })));
}

// Shows the drawn skill in the new cell and offers to replace or keep the old one. The rest of the
// light run is stopped first, so that it does not go on over the result.
void CPlayerOtherInfo::showStudySkill() {
    stopActionByTag(kTagLightAction);
    mLightStep = 0;
    eng::Node* p = panel();
    eng::Node* b = board();
    if (!p || !b) return;
    showPanelButtons(kTagReplace, kTagNotReplace);
    const int id = squad().m_playerCache.id;
    removeFromPanel(kTagGraspedSkill);
    // This button belongs to the panel, not the board, so the same skill's candidate button keeps
    // its own tag. The board stands at 10, 12, which turns the new cell's 284, 310 into about 295,
    // 322 here.
    if (MButton* btn = screenart::placeFileButton(p, candidatePicture(id), this,
                                                  menu_selector(CPlayerOtherInfo::btn_skillInfo_Callback), 295, 322, 10)) {
        btn->setTag(kTagGraspedSkill);
        btn->mUserNumber = id;
    }
    removeFromBoard(kTagGraspedLight);
    // This frame has its own tag and stays on the drawn candidate until the save or reset answer,
    // unlike the passing light, which removes itself.
    if (eng::Node* target = b->getChildByTag(id))
        placePicture(b, "understand_lightFrame.png", kCentre, target->getPositionX(), target->getPositionY(), 12)
            ->setTag(kTagGraspedLight);
    const SPlayerSkillInfo& info = squad().m_playerSkillInfo;
    if (!info.sub.empty()) setCostText(mCostLabel, info.sub, false);
    if (!info.add.empty()) setCostText(mGainLabel, info.add, true);
}

void CPlayerOtherInfo::NetCmd_saveSkill_Callback() {
    eng::Node* p = panel();
    if (!p) return;
    showPanelButtons(kTagAgain, kTagRestart, !squad().m_playerCache.rs.empty());
    // The skill kept in an earlier round is removed first, so that one node at most carries
    // kTagKeptSkill.
    removeFromPanel(kTagKeptSkill);
    removeFromPanel(kTagGraspedSkill);
    const int id = squad().m_playerCache.id;
    // The drawn candidate is used up and leaves the board.
    removeFromBoard(id);
    // The skill now appears over the old cell: 188, 310 on the board is 198, 322 on the panel.
    if (MButton* btn = screenart::placeFileButton(p, candidatePicture(id), this,
                                                  menu_selector(CPlayerOtherInfo::btn_skillInfo_Callback), 198, 322, 10)) {
        btn->setTag(kTagKeptSkill);
        btn->mUserNumber = id;
    }
    removeFromBoard(kTagGraspedLight);
}

void CPlayerOtherInfo::NetCmd_resetSkill_Callback() {
    eng::Node* p = panel();
    if (!p) return;
    showPanelButtons(kTagAgain, kTagRestart, !squad().m_playerCache.rs.empty());
    if (auto* grasped = dynamic_cast<MButton*>(p->getChildByTag(kTagGraspedSkill))) {
        // The id is read before the button is removed, because it is needed to find the matching
        // candidate, which leaves the board as well.
        const int id = grasped->mUserNumber;
        grasped->removeFromParentAndCleanup(true);
        removeFromBoard(id);
    }
    removeFromBoard(kTagGraspedLight);
}

void CPlayerOtherInfo::NetCmd_clearSkill_Callback() {
    stopActionByTag(kTagLightAction);
    mLightStep = 0;
    if (eng::Node* p = panel()) p->removeFromParentAndCleanup(true);
    // These labels were children of the removed panel. The pointers are cleared at once, since
    // update() and setCostText test them before writing.
    mCaption = nullptr;
    mCountdown = nullptr;
    mCostLabel = nullptr;
    mGainLabel = nullptr;
    stopCountdown();
    mReopened = true;
    // The player is loaded again before the panel is rebuilt, so that the old cell shows the skill
    // the slot holds now.
    setPlayerBaseInfoByKey(mPlayer.key);
    openUnderstandPanel(mUnderstandSlot);
}

// ---- the level-up panel

void CPlayerOtherInfo::addPlayerSkillUpLevelInfo(float x, float y) {
    // Builds the level-up panel once, with placeholder texts and pictures;
    // refreshPlayerSkillUpLevelInfo fills in the real state. All parts are children of the panel,
    // so showing or hiding it covers them too.
    mUp.panel = placePicture(this, "playerInfo_upSkillFrameImg.png", kCentre, x + 245, y - 265, 40);
    eng::Sprite* panel = mUp.panel;
    const float w = panel->getContentSize().width, h = panel->getContentSize().height;
    mUp.protectPicture = placePicture(panel, "playerInfo_protectTimeImg.png", kCentre, 70, 365);
    mUp.protectTime = placeText(panel, "00:00:00", "Arial", 18, kRed, kCentre, 77, 340);
    mUp.sandglass = placeButton(panel, "playerInfo_sandglassBtn.png", "playerInfo_sandglassBtn2.png", this,
                                menu_selector(CPlayerOtherInfo::btn_sandglass_Callback), 388, 355);
    mUp.skillName = placeText(panel, "SkillName", "Arial", 20, kGreen, kCentre, w / 2, 345);
    mUp.needPicture = placePicture(panel, "playerInfo_upItemImg3.png", kCentre, w / 2, h / 2);
    for (int i = 0; i < kNeedCells; ++i) {
        SItemImageInfo c;
        // All cells start on the same spot and are spread out by the refresh, once the number of
        // needed items is known.
        c.cell = placeButton(panel, "public_iconFrame.png", nullptr, this,
                             menu_selector(CPlayerOtherInfo::btn_needItem_Callback), w / 2, 300, kCentre, 3);
        c.count = placeText(panel, "1/1", "Arial", 18, kGreen, kCentre, w / 2 + 10, 300, 4);
        mNeedCells.push_back(c);
    }
    mUp.skillPicture = placePicture(panel, "playerInfo_skillFrame.png", kCentre, w / 2, h / 2, 1);
    mUp.level = placeText(panel, "LV1", "Arial", 18, kGreen, kCentre, w / 2 + 10, h / 2 - 15, 2);
    mUp.itemsDes = placePicture(panel, "playerInfo_getItemDesImg.png", kCentre, w / 2, h / 2 - 45);
    mUp.protectDes = placePicture(panel, "playerInfo_protectDesImg.png", kCentre, w / 2, 50);
    mUp.finish1 = placePicture(panel, "playerInfo_upFinishImg1.png", kCentre, w / 2 - 85, h / 2 - 45);
    mUp.finish2 = placePicture(panel, "playerInfo_upFinishImg2.png", kCentre, w / 2 + 77, h / 2 - 45);
    mUp.upTime = placeText(panel, "00:00:00", "Arial", 20, eng::Color3B::BLACK, kCentre, w / 2, h / 2 - 45, 2);
    // This button and the finish button below share one place; the refresh shows the one that fits
    // the state.
    mUp.levelUp = placeButton(panel, "playerInfo_upSkillLevelBtn.png", "playerInfo_upSkillLevelBtn2.png", this,
                              menu_selector(CPlayerOtherInfo::btn_skillUp_Callback), w / 2, 93);
    mUp.finish = placeButton(panel, "playerInfo_finishUpBtn.png", "playerInfo_finishUpBtn2.png", this,
                             menu_selector(CPlayerOtherInfo::btn_finishUp_Callback), w / 2, 93);
    mUp.costPicture = placePicture(panel, "playerInfo_costYanJiuImg.png", kCentre, 200, 25);
    mUp.cost = placeText(panel, "1000", "Arial", 18, eng::Color3B::BLACK, eng::Vec2(0, 0.5f), 255, 25);
    mUp.back = placeButton(panel, "playerInfo_backBtn.png", "playerInfo_backBtn2.png", this,
                           menu_selector(CPlayerOtherInfo::btn_upBack_Callback), 390, 25);
}

void CPlayerOtherInfo::refreshSkillUpProtectTime() {
    // An end time already past counts as 0: an end of 1300 at time 1000 leaves 300 seconds, an end
    // of 1000 at time 1300 leaves none.
    mProtectSeconds = std::max(0, eng::satSub(squad().m_skillUpSafe, MNetData::share()->currentServerTime()));
    if (mUp.protectTime) mUp.protectTime->setString(getRestTimeStringByTime(mProtectSeconds));
}

void CPlayerOtherInfo::refreshPlayerSkillUpLevelInfo() {
    // Answers may arrive before the panel has been built, and then there is nothing to fill.
    if (!mUp.panel) return;
    const SquadBlock& b = squad();
    mUp.panel->setVisible(true);
    refreshSkillUpProtectTime();
    if (const SkillResearchItem* row = SkillResearchConfig::share()->getSkillItem(b.m_skillUpId)) {
        mUp.skillName->setString(row->name);
        if (eng::Sprite* pic = playerpage::fileSprite("public/skillicon/" + row->icon + ".bin"))
            mUp.skillPicture->setTexture(pic->getTexture());
        mUp.level->setString("LV" + std::to_string(b.m_skillUpLv));
    }
    // All cells are hidden first, so an item that is no longer needed, or an entry skipped below,
    // leaves nothing behind.
    for (SItemImageInfo& c : mNeedCells) {
        c.cell->setVisible(false);
        c.count->setVisible(false);
    }
    for (size_t i = 0; i < b.m_skillUpSub.size() && i < mNeedCells.size(); ++i) {
        const SSkillUpNeedItemInfo& need = b.m_skillUpSub[i];
        // The second field is the item and the third the amount needed. "1:205:3" with 2 owned
        // shows item 205 and "2/3".
        const std::vector<std::string> sub = Utils::split(need.sub, ":");
        if (sub.size() < 3) continue;
        SItemImageInfo& c = mNeedCells[i];
        if (const Item* item = ItemData::share()->getItem(sub[1]))
            if (eng::Sprite* pic = playerpage::fileSprite("public/item/" + item->icon + ".bin")) {
                c.cell->setNormalImg(pic);
                // btn_needItem_Callback sends this item number when the cell is pressed.
                c.cell->mUserNumber = static_cast<int>(Utils::strtolong(sub[1]));
                c.cell->setVisible(true);
            }
        c.count->setString(std::to_string(need.own) + "/" + sub[2]);
        c.count->setVisible(true);
    }
    const char* picture = nullptr;
    const std::vector<CellPlace> places = needLayout(b.m_skillUpSub.size(), &picture);
    const float p = mUp.panel->getContentSize().width / 2;
    if (picture) {
        // The position is read before the old picture is removed, so the new one can take its
        // place.
        const eng::Vec2 at = mUp.needPicture->getPosition();
        mUp.needPicture->removeFromParentAndCleanup(true);
        mUp.needPicture = placePicture(mUp.panel, picture, kCentre, at.x, at.y);
    }
    for (size_t i = 0; i < places.size(); ++i) {
        // needLayout returns up to five places, so mNeedCells must hold at least five cells.
        mNeedCells[i].cell->setPosition(p + places[i].dx, places[i].y);
        mNeedCells[i].count->setPosition(p + places[i].labelDx, places[i].labelY);
    }
    // Flags 1 and 2 show the needed items and the level-up button, 3 and 4 the time and the finish
    // button. Any other flag leaves the visibility of these parts as it was.
    const bool running = b.m_skillUpFlag == 3 || b.m_skillUpFlag == 4;
    if (b.m_skillUpFlag >= 1 && b.m_skillUpFlag <= 4) {
        show(mUp.itemsDes, !running);
        for (eng::Node* n : {static_cast<eng::Node*>(mUp.protectDes), static_cast<eng::Node*>(mUp.finish1),
                             static_cast<eng::Node*>(mUp.finish2), static_cast<eng::Node*>(mUp.upTime)})
            show(n, running);
        show(mUp.levelUp, !running);
        show(mUp.finish, running);
    }
    switch (b.m_skillUpFlag) {
    // Within each pair the flag only decides whether the button can be pressed: 1 allows the
    // level-up and 2 does not; 3 shows the time left with finish disabled, and 4 shows zero with
    // finish enabled.
    case 1: mUp.levelUp->setEnabled(true); break;
    case 2: mUp.levelUp->setEnabled(false); break;
    case 3:
        mUpSeconds = std::max(0, eng::satSub(b.m_skillUpEnd, MNetData::share()->currentServerTime()));
        mUp.upTime->setString(getRestTimeStringByTime(mUpSeconds));
        mUp.finish->setEnabled(false);
        break;
    case 4:
        mUp.upTime->setString(getRestTimeStringByTime(0));
        mUp.finish->setEnabled(true);
        break;
    default: break;
    }
    const std::vector<std::string> cost = Utils::split(b.m_skillUpCost, ":");
    // The third field is the amount; a shorter cost text leaves the label unchanged.
    if (cost.size() >= 3) mUp.cost->setString(cost[2]);
}

void CPlayerOtherInfo::NetCmd_goSkillUp_Callback() {
    // The panel is made at the first such answer and used again afterwards.
    if (!mUp.panel) addPlayerSkillUpLevelInfo(152, 480);
    refreshPlayerSkillUpLevelInfo();
}

void CPlayerOtherInfo::NetCmd_skilllevelUp_Callback() { refreshPlayerSkillUpLevelInfo(); }

// After a finish the level-up state is requested again, and its PT_GoUpSkill answer redraws the
// panel.
void CPlayerOtherInfo::NetCmd_finishSkillUp_Callback() { MyDatabase::share()->RGoUpSkill(mPlayer.key, mUpSlot); }

void CPlayerOtherInfo::NetCmd_getSafeInfo_Callback() { MainLayer::share()->gotoChooseSandglass(); }

void CPlayerOtherInfo::NetCmd_goSnatchItem_Callback() { MainLayer::share()->gotoSnatchObject(); }

void CPlayerOtherInfo::NetCmd_beginSnatchItem_Callback() { refreshPlayerSkillUpLevelInfo(); }

void CPlayerOtherInfo::btn_skillUp_Callback(eng::Ref*) { MyDatabase::share()->RSkillUp(mPlayer.key, mUpSlot); }

void CPlayerOtherInfo::btn_finishUp_Callback(eng::Ref*) { MyDatabase::share()->RFinishSkillUp(mPlayer.key, mUpSlot); }

void CPlayerOtherInfo::btn_sandglass_Callback(eng::Ref*) {
    // The first press with no safe info loads it, and the answer opens the chooser through
    // NetCmd_getSafeInfo_Callback. Once the info is there, the chooser opens directly.
    if (squad().m_safeInfo.empty())
        MyDatabase::share()->RGetSafeInfo();
    else
        MainLayer::share()->gotoChooseSandglass();
}

void CPlayerOtherInfo::btn_needItem_Callback(eng::Ref* sender) {
    if (auto* b = dynamic_cast<MButton*>(sender)) MyDatabase::share()->RGoSnatchItem(b->mUserNumber);
}

// The panel is hidden, not removed, so the pointers in mUp stay good for the next refresh, which
// shows it again.
void CPlayerOtherInfo::btn_upBack_Callback(eng::Ref*) { show(mUp.panel, false); }
