/*
 * Draws the talent screen and its raise pop-up, and keeps the player's unsent point reservations.
 * A tap on an icon opens TalentView, whose OK button calls back into reserve; that moves points
 * from the shared balance into a local list and redraws. The sure button sends the list as one
 * string, and the server's answer, arriving in NetCmdReceived, clears it. The shared talent block
 * is the one source for balance and held values, and while the screen lives its balance already
 * lacks the reserved points. CreateLayer must have run before reserve, as the first redraw builds
 * the records that reserve looks up.
 */
#include "tactics/SkillTalent.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "tactics/TacticsArt.h"
#include "tactics/TacticsBlock.h"
#include "tactics/TalentTables.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

// These tie the create functions to the MainLayer calls of the same names. TalentView::create
// takes its arguments in the order btn_Talent_Callback passes them: parent, talent id, whether it
// may be raised.
GAME_SCREEN(gotoTacticsSkillTalent, &SkillTalent::create);
GAME_SCREEN(gotoTacticsTalentView, &TalentView::create);

namespace {

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kTopLeft(0, 1);
const eng::Color3B kGrey(120, 120, 120);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kCaption(20, 170, 255);

// Returns a reference into the shared block, not a copy, so a change to tfd here is seen by every
// other reader of the block.
TacticsViewSkillTalentSC& talentState() { return MNetData::share()->block<TacticsBlock>().talent; }

// Grid places by family: x then y of places 1..12 (0 where the family has none).
const float kPlaceX[3][12] = {
    {75, 137, 199, 75, 137, 137, 199, 75, 137, 199, 75, 199},
    {335, 397, 459, 335, 459, 335, 397, 397, 459, 335, 397, 0},
    {595, 657, 719, 595, 657, 657, 719, 657, 719, 595, 657, 0},
};
// The y values are negative because places are measured down from the container's origin, which
// stands at the page's top-left.
const float kPlaceY[3][12] = {
    {-125, -125, -125, -187, -187, -249, -249, -311, -311, -311, -373, -373},
    {-125, -125, -125, -187, -187, -249, -249, -311, -311, -373, -373, 0},
    {-125, -125, -125, -187, -187, -249, -249, -311, -311, -373, -373, 0},
};
// Must match the filled entries of the two tables above; place() uses these counts to refuse the
// zero that pads the shorter families.
const int kPlaces[3] = {12, 11, 11};

// Link scale and turn by family and place 1..12.
const talent::Link kLinks[3][12] = {
    {{}, {}, {}, {0.2f, 0}, {0.2f, 0}, {0.2f, 0}, {0.5f, 0}, {0.2f, 90}, {0.2f, 0}, {0.2f, 0}, {0.2f, 0}, {0.2f, 0}},
    {{}, {}, {}, {0.2f, 0}, {0.2f, 0}, {0.2f, 0}, {0.2f, 270}, {0.2f, 0}, {0.5f, 0}, {0.5f, 0}, {0.2f, 0}, {}},
    {{}, {}, {}, {0.2f, 90}, {0.2f, 0}, {0.2f, 0}, {0.5f, 0}, {0.2f, 0}, {0.2f, 0}, {0.7f, 0}, {0.2f, 0}, {}},
};

// Per-family pictures and x offsets inside the container. The matching y offsets are the same for
// all three families and stand in drawFamily.
struct FamilyArt {
    const char* frame;
    float frameX;
    const char* caption;
    float captionX;
    float spentX;
};
const FamilyArt kFamilyArt[3] = {
    {"skilltalent_frame_attack.png", 30, "skilltalent_word_attack.png", 170, 45},
    {"skilltalent_frame_defend.png", 290, "skilltalent_word_defend.png", 430, 305},
    {"skilltalent_frame_defend.png", 550, "skilltalent_word_organize.png", 690, 565},
};

// Indexed by talent::State, so the order has to stay locked, open, full.
const char* const kLinkImage[3] = {"skilltalent_link_gray.png", "skilltalent_link_green.png",
                                   "skilltalent_link_brown.png"};

std::string talentIcon(const SkillTalentItem& t) { return "public/talent/" + t.icon + ".bin"; }

}  // namespace

namespace talent {

// Locked also covers a talent that the balance cannot pay for: with tfd 2 and step 3 it is locked
// whatever its prerequisite. When points and manager level suffice, a prerequisite decides: for
// preLevel 3, a preLv of 2 locks and 3 opens. A preLv of -1 locks even when preLevel is 0.
int state(int tfd, int managerLevel, const SkillTalentItem& t, int preLv, int value) {
    int s = kOpen;
    if (tfd < t.step || managerLevel < t.needLevel)
        s = kLocked;
    else if (t.preId != 0 || t.preLevel != 0)
        s = preLv >= 0 && preLv >= t.preLevel ? kOpen : kLocked;
    // Full is tested last and overrides locked, so a finished talent is still drawn as full when
    // the balance has run out.
    return value >= t.maxValue ? kFull : s;
}

// Family and place both count from 1. Family 2, place 5 gives (459, -187); family 2, place 12 is
// beyond its 11 places and gives (0, 0).
eng::Vec2 place(int family, int gridPos) {
    if (family < 1 || family > 3 || gridPos < 1 || gridPos > kPlaces[family - 1]) return eng::Vec2(0, 0);
    return eng::Vec2(kPlaceX[family - 1][gridPos - 1], kPlaceY[family - 1][gridPos - 1]);
}

// Accepts place 12 for every family, since the table is padded with empty links. An empty link has
// scale 0, the same as the fallback for a bad index.
Link link(int family, int gridPos) {
    if (family < 1 || family > 3 || gridPos < 1 || gridPos > 12) return Link();
    return kLinks[family - 1][gridPos - 1];
}

// Entries at 0 are skipped, and the comma goes in only once something has been written, so none
// leads or trails. Reservations (7, 1), (8, 0), (9, 2) give "7,1,9,2"; no reservations give an
// empty string.
std::string reservationText(const std::vector<SingleSkillSC>& reservations) {
    std::string out;
    for (const SingleSkillSC& r : reservations) {
        if (r.lv <= 0) continue;
        if (!out.empty()) out += ",";
        out += std::to_string(r.id) + "," + std::to_string(r.lv);
    }
    return out;
}

}  // namespace talent

// ---- the screen

SkillTalent* SkillTalent::create() {
    // Both sheets are added before the screen is built, because its pictures are asked for by
    // frame name. The destructor removes the same two.
    screenart::addSheet(kSheet);
    screenart::addSheet(kBigSheet);
    return eng::createAutoreleased<SkillTalent>();
}

// Reservations end with the screen: their points go back to the balance,
// so it is right until the server next sends it.
SkillTalent::~SkillTalent() {
    talentState().tfd += mReserved;
    // This frees the records only. The sprites and labels they point to belong to the node tree.
    for (std::vector<SingleTalent*>& v : mTalents) DeletePointerFromVector(v);
    DeletePointerFromVector(mReservations);
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kBigSheet);
}

void SkillTalent::CreateLayer() {
    const tacticsart::Page p = tacticsart::page(this, "skilltalent_title.png", this,
                                                menu_selector(SkillTalent::btn_Close_Callback),
                                                menu_selector(SkillTalent::btn_Back_Callback));
    // Has to be set before redraw below, which places the family containers at this point.
    mTopLeft = p.topLeft;
    const float x0 = p.topLeft.x, y0 = p.topLeft.y;
    eng::Sprite* word = tacticsart::picture(this, "skilltalent_word_talent_point.png", eng::Vec2(0, 0.5f), x0 + 56, y0 - 450, 2);
    mPoints = tacticsart::text(this, "", "Arial", 20, eng::Color3B::WHITE, eng::Vec2(0, 0.5f),
                               x0 + 56 + word->getContentSize().width + 5, y0 - 450, 2);
    // The two buttons stand on their bottom-left corners, level with the
    // points line.
    mReset = tacticsart::button(this, "skilltalent_btn_reset_talent_up.png", "skilltalent_btn_reset_talent_down.png", this,
                                menu_selector(SkillTalent::btn_Reset_Callback), x0 + 207, y0 - 469, eng::Vec2(0, 0));
    mSure = tacticsart::button(this, "skilltalent_btn_sure_up.png", "skilltalent_btn_sure_down.png", this,
                               menu_selector(SkillTalent::btn_Sure_Callback), x0 + 387, y0 - 469, eng::Vec2(0, 0));
    tacticsart::picture(this, "skilltalent_word_talent_point_hint.png", eng::Vec2(0, 0.5f), x0 + 512, y0 - 452, 2);
    redraw();
    openWithMoveToRight();
}

// Safe to repeat: drawFamily creates what is missing and updates the rest. Call it after any
// change to reservations or to the shared block. Reset depends on what the server holds, sure on
// what is reserved here, and the points label shows the balance with reservations already taken
// off.
void SkillTalent::redraw() {
    for (int f = 1; f <= kFamilies; ++f) drawFamily(f);
    const TacticsViewSkillTalentSC& t = talentState();
    if (mReset) mReset->setEnabled(!t.skill.empty());
    if (mSure) mSure->setEnabled(mReserved > 0);
    if (mPoints) mPoints->setString(std::to_string(t.tfd));
}

// Returns the record itself for changing, or null before drawFamily has made one for this id.
SingleSkillSC* SkillTalent::reservation(int id) {
    for (SingleSkillSC* r : mReservations)
        if (r->id == id) return r;
    return nullptr;
}

int SkillTalent::reservedFor(int id) const {
    for (const SingleSkillSC* r : mReservations)
        if (r->id == id) return r->lv;
    return 0;
}

// A talent held at 2 with 1 reserved gives 3; one that is neither held nor reserved gives 0.
int SkillTalent::valueOf(int id) const {
    const SingleSkillSC* held = talentState().getSingleSkill(id);
    return reservedFor(id) + (held ? held->lv : 0);
}

void SkillTalent::drawFamily(int family) {
    // A reference to the array slot, so the sprite created on the first draw is found again on
    // later ones. The same pattern is used for the spent label.
    eng::Sprite*& container = mContainers[family - 1];
    const FamilyArt& art = kFamilyArt[family - 1];
    const TacticsViewSkillTalentSC& held = talentState();
    if (!container) {
        container = eng::Sprite::create();
        container->setPosition(mTopLeft);
        addChild(container, 3);
        tacticsart::picture(container, art.frame, kTopLeft, art.frameX, -60, -2);
        tacticsart::picture(container, art.caption, kTopLeft, art.captionX, -65, 1);
        mSpentWord[family - 1] =
            tacticsart::picture(container, "skilltalent_word_yfp.png", kTopLeft, art.spentX, -402, 1);
    }
    // The spent label waits for the family's allot entry, which a later
    // answer may be the first to bring.
    MLabel*& spent = mSpent[family - 1];
    // The figure comes from the server's allot entry, so points that are only reserved are not
    // counted in it.
    for (const TalentAllotSC& a : held.allot)
        if (a.type == family) {
            const eng::Sprite* yfp = mSpentWord[family - 1];
            // The word picture hangs from its top-left corner at -402, so the label is lowered by
            // half the picture's height to sit level with its middle.
            if (!spent && yfp)
                spent = tacticsart::text(container, "", "Arial", 20, eng::Color3B::WHITE, eng::Vec2(0, 0.5f),
                                         art.spentX + yfp->getContentSize().width + 5,
                                         -402 - yfp->getContentSize().height / 2, 1);
            if (spent) spent->setString(std::to_string(a.cost));
            break;
        }
    const int managerLevel = MNetData::share()->mUserInfo.lv;
    const std::vector<SkillTalentItem*>& rows = SkillTalentConfig::share()->family(family);
    std::vector<SingleTalent*>& drawn = mTalents[family - 1];
    for (size_t k = 0; k < rows.size(); ++k) {
        const SkillTalentItem& t = *rows[k];
        // Records are matched to config rows by index, so the family's row order must not change
        // while the screen lives.
        if (k >= drawn.size()) drawn.push_back(new SingleTalent());
        SingleTalent& s = *drawn[k];
        // Every talent gets a record at 0, so reserve can raise it later. The order of creation is
        // also the order in which reservations are sent.
        if (!reservation(t.id)) mReservations.push_back(new SingleSkillSC{t.id, 0, 0});
        const int value = valueOf(t.id);
        // Only the value held by the server counts for a prerequisite. Points reserved on it do
        // not open the next talent until they are saved and held.
        const SingleSkillSC* pre = held.getSingleSkill(t.preId);
        const int state = talent::state(held.tfd, managerLevel, t, pre ? pre->lv : -1, value);
        const eng::Vec2 at = talent::place(family, t.gridPos);
        // The link's picture depends on the state, so a change of state replaces the sprite. The
        // comparison needs the state of the previous draw, which is why s.state is stored only at
        // the end of the loop.
        if (t.preId > 0 && (!s.link || s.state != state)) {
            if (s.link) s.link->removeFromParentAndCleanup(true);
            s.link = tacticsart::picture(container, kLinkImage[state], eng::Vec2(0.5f, 0), at.x, at.y, -1);
            const talent::Link l = talent::link(family, t.gridPos);
            s.link->setScaleY(l.scale);
            s.link->setRotation(l.rotation);
        }
        // Without an icon file the talent has no button and cannot be tapped, but its frame and
        // number are still drawn. The check runs again on the next redraw.
        if (!s.icon && ResManager::share()->fileIsExsit(talentIcon(t))) {
            s.icon = screenart::placeFileButton(container, talentIcon(t), this,
                                                menu_selector(SkillTalent::btn_Talent_Callback), at.x, at.y, 1);
            // The button carries the talent id, which btn_Talent_Callback reads back.
            if (s.icon) s.icon->mUserNumber = t.id;
        }
        if (s.icon) s.icon->setEnabled(state != talent::kLocked, true);
        if (!s.iconFrame) s.iconFrame = tacticsart::picture(container, "skilltalent_icon_frame.png", kCentre, at.x, at.y, 2);
        const eng::Size f = s.iconFrame->getContentSize();
        // Sits towards the frame's lower right corner: for a 48 by 48 frame, 16 to the right and
        // 19 down from the centre.
        if (!s.numberFrame)
            s.numberFrame = tacticsart::picture(container, "skilltalent_frame_number.png", kCentre, at.x + f.width / 3,
                                                at.y - f.height / 3 - 3, 3);
        const eng::Color3B tint = state == talent::kLocked ? kGrey : eng::Color3B::WHITE;
        s.iconFrame->setColor(tint);
        s.numberFrame->setColor(tint);
        const std::string text = std::to_string(value) + "/" + std::to_string(t.maxValue);
        if (!s.value)
            s.value = tacticsart::text(container, text, "Arial", 15, kGreen, kCentre, s.numberFrame->getPositionX(),
                                       s.numberFrame->getPositionY(), 4);
        s.value->setString(text);
        s.value->setColor(state == talent::kLocked ? kGrey : kGreen);
        s.state = state;
    }
}

// Three figures move together by one step, so tfd plus mReserved stays the same: with balance 5
// and step 2, the balance becomes 3 and the reserved total 2. Limits are not checked here; the
// pop-up's OK button is what holds back a locked or full talent. An unknown id changes nothing.
void SkillTalent::reserve(int id) {
    const SkillTalentItem* t = SkillTalentConfig::share()->getSkillTalentItem(id);
    SingleSkillSC* r = reservation(id);
    if (!t || !r) return;
    r->lv += t->step;
    mReserved += t->step;
    talentState().tfd -= t->step;
    redraw();
}

std::string SkillTalent::reservationText() const {
    std::vector<SingleSkillSC> list;
    for (const SingleSkillSC* r : mReservations) list.push_back(*r);
    return talent::reservationText(list);
}

// Sets reservations to 0 without giving points back to tfd, unlike the destructor. It suits the
// moment after a server answer; a caller that wants to cancel must return mReserved to the balance
// first.
void SkillTalent::clearReservations() {
    mReserved = 0;
    for (SingleSkillSC* r : mReservations) r->lv = 0;
    redraw();
}

void SkillTalent::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTacticsSkillTalent();
}

void SkillTalent::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->goOutTacticsSkillTalent();
    ml->gotoTacticsDepartment();
}

// Only sends the request. Nothing on the screen changes until the answer reaches NetCmdReceived.
void SkillTalent::btn_Reset_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsResetTalentPointPacket();
}

// The reservations stay in place after sending and are cleared when the answer arrives.
void SkillTalent::btn_Sure_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsSaveTalentPointPacket(reservationText());
}

void SkillTalent::btn_Talent_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    // Starts as locked, so a button that matches no record opens a pop-up that cannot raise. Open
    // and full talents both pass as raisable; the pop-up itself sorts out the full ones.
    int state = 0;
    for (int f = 1; f <= kFamilies; ++f)
        for (const SingleTalent* s : mTalents[f - 1])
            if (s->icon == b) state = s->state;
    MainLayer::share()->gotoTacticsTalentView(this, b->mUserNumber, state != talent::kLocked);
}

// The work is queued as an action of this screen instead of being done inside the dispatch. Both
// answers clear the reservations, and only a save also shows a message.
void SkillTalent::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_TacticsResetTalentPoint) {
        runAction(eng::CallFunc::create([this] { clearReservations(); }));
    } else if (type == PT_TacticsSaveTalentPoint) {
        runAction(eng::CallFunc::create([this] {
            clearReservations();
            MainLayer::share()->showDialogWithString(screenart::lang("c_td_save_talent_ok").c_str());
        }));
    }
}

// ---- the pop-up

TalentView* TalentView::create(SkillTalent* parent, int talentId, bool canRaise) {
    // Built by hand because the parent, id and flag must be in place before CreateLayer reads
    // them. The parent is retained here and released in the destructor, which also covers a failed
    // init through the delete below.
    auto* v = new TalentView();
    v->mParent = parent;
    if (parent) parent->retain();
    v->mId = talentId;
    v->mCanRaise = canRaise;
    if (v->init()) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

TalentView::~TalentView() {
    if (mParent) mParent->release();
}

// As the skill page: the mask goes when the pop-up leaves the scene.
void TalentView::onExit() {
    // The flag makes sure the mask is hidden once, and only if this pop-up showed it.
    if (mMasked) DialogOps::hideMask();
    mMasked = false;
    LBase::onExit();
}

// Values count from 1 and the array from 0, so value 3 reads text[2]. Value 0, and value 4 asked
// for as the next effect of a talent at 3, give the "nothing" text.
std::string TalentView::effectText(int id, int value) {
    const TalentLevelDescSC* d = TalentLevelDescConfig::share()->getTalentLevelDesc(id);
    if (!d || value < 1 || value > 3) return screenart::lang("c_nothing");
    return d->text[value - 1];
}

void TalentView::CreateLayer() {
    MainLayer::share()->showMask();
    mMasked = true;
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "pub_skillDecImg.png", &size);
    const float x0 = o.x, y0 = o.y, w = size.width;
    tacticsart::button(this, "btn_close_up.png", "btn_close_down.png", this, menu_selector(TalentView::btn_Close_Callback),
                       x0 + w - 25, y0 - 27);
    mOk = tacticsart::button(this, "skilltalent_btn_ok_up.png", "skilltalent_btn_ok_down.png", this,
                             menu_selector(TalentView::btn_Ok_Callback), x0 + 95, y0 - 440);
    if (mOk) mOk->setEnabled(mCanRaise);
    tacticsart::button(this, "public_cancelBtn.png", "public_cancelBtn2.png", this,
                       menu_selector(TalentView::btn_Close_Callback), x0 + 305, y0 - 440);
    const SkillTalentItem* t = SkillTalentConfig::share()->getSkillTalentItem(mId);
    // For an unknown id the pop-up keeps just its background and buttons, so it can still be
    // closed.
    if (!t) return;
    const int value = mParent ? mParent->valueOf(mId) : 0;
    // A full talent arrives with mCanRaise true, so the OK button needs this second check against
    // the maximum.
    if (value >= t->maxValue && mOk) mOk->setEnabled(false);
    tacticsart::picture(this, "public_skillNameFrame.png", eng::Vec2(0, 0.5f), x0 + 25, y0 - 62, 1);
    tacticsart::text(this, t->name + " (" + std::to_string(value) + "/" + std::to_string(t->maxValue) + ")", "Arial", 22,
                     value < 1 ? eng::Color3B(255, 0, 0) : kGreen, kCentre, x0 + 175, y0 - 64, 2);
    const std::string icon = talentIcon(*t);
    if (ResManager::share()->fileIsExsit(icon)) {
        eng::Sprite* pic = mCanRaise ? eng::Sprite::create(ResManager::share()->getResPath(icon))
                                     : Utils::createSpriteWithGrayColor(ResManager::share()->getResPath(icon));
        if (pic) {
            pic->setPosition(x0 + 52, y0 - 62);
            addChild(pic, 2);
        }
    }
    eng::Sprite* frame = tacticsart::picture(this, "public_skillIcon_frame.png", kCentre, x0 + 52, y0 - 62, 3);
    if (!mCanRaise) frame->setColor(kGrey);
    tacticsart::picture(this, "public_cutLine.png", kCentre, x0 + w / 2, y0 - 105, 1);
    // Draws the caption at the left, the value if there is one, and a cutting line `gap` below.
    // The two effect rows pass no value and a gap of 60, which leaves room for their text: caption
    // at y0 - 258, text at y0 - 293, line at y0 - 318.
    auto row = [&](float y, const char* caption, const std::string& value, float gap) {
        tacticsart::text(this, screenart::lang(caption), "Arial", 20, kCaption, eng::Vec2(0, 0.5f), x0 + 25, y);
        if (!value.empty()) tacticsart::text(this, value, "Arial", 20, eng::Color3B::WHITE, kCentre, x0 + 200, y);
        tacticsart::picture(this, "public_cutLine.png", kCentre, x0 + w / 2, y - gap, 1);
    };
    const std::string level = screenart::lang("c_level");
    const std::string nothing = screenart::lang("c_nothing");
    row(y0 - 138, "c_SkillTalent_needManagerLevel", t->needLevel == 0 ? nothing : std::to_string(t->needLevel) + level,
        20);
    const SkillTalentItem* pre = t->preId ? SkillTalentConfig::share()->getSkillTalentItem(t->preId) : nullptr;
    row(y0 - 178, "c_SkillTalent_needSkill", pre ? "(" + pre->name + ")" + std::to_string(t->preLevel) + level : nothing,
        20);
    row(y0 - 218, "c_SkillTalent_upLevelNeed", std::to_string(t->step) + screenart::lang("c_td_need_talent_point"), 20);
    row(y0 - 258, "c_SkillTalent_skillEffect", "", 60);
    row(y0 - 338, "c_SkillTalent_nextEffect", "", 60);
    // Pairs a height with a text, first for the present value and then for the value one higher.
    // At value 0 the first reads "nothing" and the second shows the effect of value 1.
    for (const auto& effect : {std::make_pair(y0 - 293, effectText(mId, value)),
                               std::make_pair(y0 - 373, effectText(mId, value + 1))}) {
        // The fixed box, 20 narrower than the background on each side, keeps the effect text
        // centred within its row.
        MLabel* l = MLabel::create(effect.second, "Arial", 20, eng::Size(w - 40, 50), eng::TextHAlignment::CENTER,
                                   eng::TextVAlignment::CENTER);
        if (!l) continue;
        l->setColor(eng::Color3B::WHITE);
        l->setPosition(x0 + w / 2, effect.first);
        addChild(l, 2);
    }
}

void TalentView::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTacticsTalentView();
}

void TalentView::btn_Ok_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Reserve comes before the pop-up goes, while its hold on the parent is certain. The parent
    // redraws itself inside the call.
    if (mParent) mParent->reserve(mId);
    MainLayer::share()->goOutTacticsTalentView();
}
