/*
 * Shows one page of a ranking at a time and keeps the player's own line below it. A tab, an arrow
 * or the jump field sends a request for a page of the current kind; the answer lands in the shared
 * RankState, and NetCmdReceived then has onPage copy the page numbers and redraw the rows.
 * Building the layer sends no request, so the first drawing uses whatever RankState already holds.
 * The lines are created once and then refilled, with mUids linking each name button to the manager
 * it opens.
 */
#include "activity/CRankSort.h"

#include <cmath>

#include "activity/ActivityArt.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "events/RankCalls.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoRankSort, &CRankSort::create);

namespace {

using screenart::lang;
constexpr const char* kFont = "Arial";
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kBlue(0, 0, 255);
// In this kind the name button is hidden, the value column carries the name instead, and the two
// star columns appear.
constexpr int kStarKind = 3;
// The columns: rank, name, value, the star player's name and strength.
constexpr float kColumns[5] = {150, 270, 410, 520, 620};

// The five kinds: tab pictures, request type and the value column's caption.
struct KindRow {
    const char* up;
    const char* down;
    const char* type;
    const char* caption;
};
// Indexed by kind - 1, so kind 4 reads kKinds[3], the "wealth" row. The order must agree with the
// cases in valueOf and with the own line's switch in refreshRankInfo.
constexpr KindRow kKinds[5] = {
    {"btn_manager_up.png", "btn_manager_down.png", "userlv", "c_rankSort_managerLevel"},
    {"btn_rap_up.png", "btn_rap_down.png", "userap", "c_rankSort_teamStrength"},
    {"btn_star_up.png", "btn_star_down.png", "heroal", "c_rankSort_teamName"},
    {"btn_wealth_up.png", "btn_wealth_down.png", "wealth", "c_rankSort_money"},
    {"btn_wage_up.png", "btn_wage_down.png", "wage", "c_rankSort_wage"},
};

const RankState& ranks() { return MNetData::share()->block<RankState>(); }

// A null result means the rank is written as a number; that covers rank 4 and up as well as 0 and
// below.
const char* medalOf(int sort) {
    switch (sort) {
    case 1: return "rank_first.png";
    case 2: return "rank_second.png";
    case 3: return "rank_third.png";
    default: return nullptr;
    }
}

// Accepts null, so a widget that could not be created is skipped instead of stopping the whole
// redraw.
void show(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}

void setText(MLabel* l, const std::string& s) {
    if (l) l->setString(s);
}

}  // namespace

namespace ranksort {

const char* typeOf(int kind) { return kind >= 1 && kind <= 5 ? kKinds[kind - 1].type : ""; }

int jumpPage(const std::string& typed) { return datatext::toIntTrunc(typed); }

std::string valueOf(int kind, const SRankSortDateInfo& line) {
    switch (kind) {
    case 1: return std::to_string(line.lv);
    case 2: return std::to_string(line.AP);
    case 3: return line.name;
    // The limit lies just below 2^63, about 9.223e18, because converting a double outside the
    // range of long long is undefined in C++. NaN and infinity are caught by isfinite before the
    // cast. A value of 1234.9 is cut to 1234, not rounded up.
    case 4:
        // Wealth shows as a whole number; a value no integer holds shows 0.
        return std::isfinite(line.qiubi) && std::fabs(line.qiubi) < 9.2e18
                   ? datatext::key(static_cast<long long>(std::trunc(line.qiubi)))
                   : std::string("0");
    case 5: return std::to_string(line.wage);
    default: return std::string();
    }
}

}  // namespace ranksort

CRankSort* CRankSort::create() { return finishCreate(new CRankSort()); }

// Pairs with the addSheet call at the start of CreateLayer.
CRankSort::~CRankSort() { screenart::removeSheet(kSheet); }

// Places everything relative to o, with x growing to the right and distances down subtracted from
// o.y. The lines must exist before refreshRankInfo fills them, and the page widgets before
// refreshPageInfo.
void CRankSort::CreateLayer() {
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    screenart::placeButton(this, "btn_close_up.png", "btn_close_down.png", this,
                           menu_selector(CRankSort::btn_Close_Callback), o.x + size.width - 25, o.y - 27,
                           eng::Vec2(0.5f, 0.5f), 10);
    // The map key is the kind itself, counted from 1. Tabs stand 72 apart, so the fifth sits at
    // o.y - 80 - 288 = o.y - 368.
    for (int k = 1; k <= 5; ++k)
        mToggles[k] = activityart::tab(this, k, o.x + 60, o.y - 80 - 72.f * (k - 1), kKinds[k - 1].up,
                                       kKinds[k - 1].down, this, menu_selector(CRankSort::btn_optionBtn_CallBack));
    activityart::selectTab(mToggles, mKind);
    screenart::placeButton(this, "Btn_jump_up.png", "Btn_jump_down.png", this, menu_selector(CRankSort::btn_Jump_Callback),
                           o.x + size.width - 70, o.y - size.height + 35);
    // The field starts with a single blank, which jumpPage reads as 0, meaning no page. The jump
    // button puts the same blank back after use.
    mInput = MEditText::create(this, " ", eng::Size(70, 30), eng::TextHAlignment::CENTER, kFont, 20);
    if (mInput) {
        mInput->setBackground(screenart::frame("jumpbox.png"));
        // Left of the jump button (centred 70 from the edge, 80 wide) with a
        // gap, so the field takes none of the button's face.
        mInput->setPosition(o.x + size.width - 185, o.y - size.height + 35);
        addChild(mInput, 10);
    }
    screenart::placePicture(this, "basemap1.png", eng::Vec2(0, 1), o.x + 110, o.y - 50, 1);
    screenart::placePicture(this, "randtext.png", eng::Vec2(0.5f, 0.5f), o.x + size.width / 2 + 55, o.y - 30, 2);

    const float top = o.y - 70;
    // The captions take mRows[0], so line j of the page is mRows[j] and shows list entry j - 1.
    // Loops over the list lines therefore start at 1.
    mRows.push_back(addLine(top, kBlack, false, true));
    for (int j = 1; j <= kLines; ++j) mRows.push_back(addLine(top - 30.f * j, kWhite, true, false));
    // The tenth line sits at o.y - 70 - 300 = o.y - 370, so the own line at o.y - 400 follows one
    // 30 step below. It is kept outside mRows, so clearing the page does not touch it.
    mOwn = addLine(o.y - 360 - 40, kRed, false, false);
    refreshRankInfo();

    const float mid = o.x + size.width / 2, y = o.y - size.height + 35;
    eng::Sprite* box = screenart::placePicture(this, "pb_page_base.png", eng::Vec2(0.5f, 0.5f), mid, y, 2);
    mPageLabel = screenart::placeText(box, "1/1", kFont, 20, kBlack, eng::Vec2(0.5f, 0.5f),
                                      box->getContentSize().width / 2, box->getContentSize().height / 2);
    mPrev = screenart::button(mid - 68, y, "pb_page_btn_left_up.png", "pb_page_btn_left_down.png", this,
                              menu_selector(CRankSort::btn_Previous_Callback), "pb_page_btn_left_over.png");
    mNext = screenart::button(mid + 68, y, "pb_page_btn_right_up.png", "pb_page_btn_right_down.png", this,
                              menu_selector(CRankSort::btn_Next_Callback), "pb_page_btn_right_over.png");
    for (MButton* b : {mPrev, mNext})
        if (b) {
            b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            addChild(b, 3);
        }
    // The page numbers come from the same shared state as the rows drawn above, so the label and
    // the list agree from the start.
    mPage = ranks().mRankPage;
    mPageCount = ranks().mRankPageTotal;
    refreshPageInfo();
    openWithMoveToRight();
}

// Builds one line of widgets and returns their pointers; the caller stores the record. The texts
// given to the caption line are placeholders that refreshRankInfo replaces.
CRankSort::SRankSortInfo CRankSort::addLine(float y, const eng::Color3B& colour, bool underline, bool caption) {
    SRankSortInfo r;
    const eng::Vec2 mid(0.5f, 0.5f);
    r.sortLable = screenart::placeText(this, caption ? "sortLable" : "", kFont, 18, colour, mid, kColumns[0], y, 4);
    if (caption) {
        // The caption line's name column is a plain text in the button's place.
        r.valueLable = screenart::placeText(this, "valueLable", kFont, 18, colour, mid, kColumns[2], y, 4);
        r.playerNameLable = screenart::placeText(this, "playerNameLable", kFont, 18, colour, mid, kColumns[3], y, 4);
        r.playerAPLable = screenart::placeText(this, "playerAPLable", kFont, 18, colour, mid, kColumns[4], y, 4);
    } else {
        r.valueLable = screenart::placeText(this, "", kFont, 18, colour, mid, kColumns[2], y, 4);
        r.playerNameLable = screenart::placeText(this, "", kFont, 18, colour, mid, kColumns[3], y, 4);
        r.playerAPLable = screenart::placeText(this, "", kFont, 18, colour, mid, kColumns[4], y, 4);
    }
    // The caption gets no callback, so its name does not react to a click.
    r.nameButton = MLabelButton::create(caption ? "name" : "", kFont, 18, colour, caption ? colour : kBlue, this,
                                        caption ? nullptr : menu_selector(CRankSort::Item_managerName_Callback));
    if (r.nameButton) {
        r.nameButton->setAnchorPoint(mid);
        r.nameButton->setPosition(kColumns[1], y);
        r.nameButton->setUnderLineVisibility(underline);
        // The tag is the index of the entry pushed on the next line, so the two must stay
        // together. Entries are only appended, which keeps earlier tags valid; 0 means that no
        // manager is attached yet.
        r.nameButton->setTag(static_cast<int>(mUids.size()));
        mUids.push_back(0);
        addChild(r.nameButton, 4);
    }
    // The name is remembered with the sprite so that setSortImg can tell whether the picture has
    // to change.
    r.rankImage = "rank_first.png";
    r.rankImg = screenart::placePicture(this, r.rankImage, mid, kColumns[0], y, 4);
    r.rankImg->setVisible(false);
    // The star columns start hidden and are shown only when the star kind is drawn.
    if (!caption) {
        show(r.playerNameLable, false);
        show(r.playerAPLable, false);
    }
    return r;
}

// Counts by the value label because refreshRankInfo shows it on every filled line in all five
// kinds, while the name button is hidden in the star kind. The caption line is left out.
int CRankSort::linesShown() const {
    int n = 0;
    for (size_t j = 1; j < mRows.size(); ++j) n += mRows[j].valueLable && mRows[j].valueLable->isVisible();
    return n;
}

// Shows either the medal or the rank text, never both. The line must be passed by reference, since
// the sprite pointer in it may be replaced.
void CRankSort::setSortImg(int sort, SRankSortInfo& line) {
    const char* medal = medalOf(sort);
    show(line.sortLable, medal == nullptr);
    if (!medal) {
        show(line.rankImg, false);
        return;
    }
    // A new sprite is made only when the medal differs. The position is copied first, because the
    // old sprite is not to be touched once it has been removed, and rankImage must change together
    // with rankImg.
    if (line.rankImage != medal) {
        const eng::Vec2 at = line.rankImg->getPosition();
        line.rankImg->removeFromParentAndCleanup(true);
        line.rankImg = screenart::placePicture(this, medal, eng::Vec2(0.5f, 0.5f), at.x, at.y, 4);
        line.rankImage = medal;
    }
    line.rankImg->setVisible(true);
}

void CRankSort::refreshRankInfo() {
    for (size_t j = 1; j < mRows.size(); ++j) {
        SRankSortInfo& r = mRows[j];
        for (eng::Node* n : {static_cast<eng::Node*>(r.sortLable), static_cast<eng::Node*>(r.nameButton),
                             static_cast<eng::Node*>(r.valueLable), static_cast<eng::Node*>(r.playerNameLable),
                             static_cast<eng::Node*>(r.playerAPLable), static_cast<eng::Node*>(r.rankImg)})
            show(n, false);
    }
    // Protects the kKinds lookup below; for a kind out of range the list lines simply stay hidden.
    if (mKind < 1 || mKind > 5) return;
    const bool star = mKind == kStarKind;
    SRankSortInfo& cap = mRows[0];
    setText(cap.sortLable, lang("c_rankSort_sort"));
    if (cap.nameButton) cap.nameButton->setString(lang("c_rankSort_name"));
    show(cap.nameButton, !star);
    setText(cap.valueLable, lang(kKinds[mKind - 1].caption));
    setText(cap.playerNameLable, lang("c_rankSort_playerStar"));
    setText(cap.playerAPLable, lang("c_rankSort_strength"));
    show(cap.playerNameLable, star);
    show(cap.playerAPLable, star);

    const std::vector<SRankSortDateInfo>& list = ranks().mRankList;
    // Stops at whichever ends first, the ten lines or the list, so extra entries are ignored.
    for (size_t j = 1; j < mRows.size() && j - 1 < list.size(); ++j) {
        const SRankSortDateInfo& e = list[j - 1];
        SRankSortInfo& r = mRows[j];
        setText(r.sortLable, std::to_string(e.sort));
        setSortImg(e.sort, r);
        if (r.nameButton) {
            r.nameButton->setString(e.name);
            // The id is stored under the button's tag, not under j, because that is where the
            // click handler looks it up.
            mUids[static_cast<size_t>(r.nameButton->getTag())] = e.uid;
        }
        show(r.nameButton, !star);
        setText(r.valueLable, ranksort::valueOf(mKind, e));
        show(r.valueLable, true);
        if (star) {
            setText(r.playerNameLable, e.fname);
            setText(r.playerAPLable, std::to_string(e.heroAP));
            show(r.playerNameLable, true);
            show(r.playerAPLable, true);
        }
    }

    // The own line: the answer's rank with the player's own values.
    const SRankSortDateInfo& self = ranks().mRankSelf;
    const MNetData* s = MNetData::share();
    // Ranks count from 1; anything lower is treated as unranked and gets the "noSort" text without
    // a medal.
    const bool ranked = self.sort >= 1;
    if (!ranked) {
        setText(mOwn.sortLable, lang("c_rankSort_noSort"));
        show(mOwn.sortLable, true);
        show(mOwn.rankImg, false);
    } else {
        setText(mOwn.sortLable, std::to_string(self.sort));
        setSortImg(self.sort, mOwn);
    }
    if (mOwn.nameButton) {
        mOwn.nameButton->setString(s->mUserInfo.name);
        // An id of 0 makes Item_managerName_Callback return without a request.
        mUids[static_cast<size_t>(mOwn.nameButton->getTag())] = 0;
    }
    show(mOwn.nameButton, !star);
    std::string own;
    // Level, strength, name and money come from the player's own local data, so they show even
    // without a rank. The wage is taken from the answer's own line and is therefore left empty
    // when unranked.
    switch (mKind) {
    case 1: own = std::to_string(s->mUserInfo.lv); break;
    case 2: own = std::to_string(s->mUserInfo.AP); break;
    case 3: own = s->mUserInfo.name; break;
    case 4: own = std::to_string(s->money.qiubi); break;
    default: own = ranked ? std::to_string(self.wage) : std::string(); break;
    }
    setText(mOwn.valueLable, own);
    show(mOwn.valueLable, true);
    // In the star kind these labels are visible even for an unranked player, so they are emptied
    // to avoid showing an earlier star.
    setText(mOwn.playerNameLable, star && ranked ? self.fname : std::string());
    setText(mOwn.playerAPLable, star && ranked ? std::to_string(self.heroAP) : std::string());
    show(mOwn.playerNameLable, star);
    show(mOwn.playerAPLable, star);
}

// At 1/5 only the next arrow is enabled, at 3/5 both are, and at 1/1 neither.
void CRankSort::refreshPageInfo() {
    if (mPageLabel) mPageLabel->setString(std::to_string(mPage) + "/" + std::to_string(mPageCount));
    if (mPrev) mPrev->setEnabled(mPage > 1);
    if (mNext) mNext->setEnabled(mPage < mPageCount);
}

// Uses the kind set at the time of the call, so mKind must be changed before asking. The result
// does not come back here but through NetCmdReceived.
void CRankSort::ask(int page) { MyDatabase::share()->RGetSelectRankSortInfo(page, ranksort::typeOf(mKind)); }

// The kind changes at once, but the rows and page numbers stay as they were until the answer
// reaches onPage. A new kind always starts at page 1.
void CRankSort::btn_optionBtn_CallBack(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    mKind = static_cast<MToggleButton*>(sender)->mUserNumber;
    activityart::selectTab(mToggles, mKind);
    ask(1);
}

// Both arrows ask even at a bound; the answer redraws the page.
void CRankSort::btn_Previous_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Held at 1, so a call on page 1 asks for page 1 again.
    mPage = mPage - 1 < 1 ? 1 : mPage - 1;
    ask(mPage);
}

void CRankSort::btn_Next_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Held at the last page: from 4 of 5 it asks for 5, and from 5 of 5 for 5 again.
    mPage = mPage + 1 > mPageCount ? mPageCount : mPage + 1;
    ask(mPage);
}

// With 10 pages, typing 7 asks for page 7 and blanks the field, and typing 12 returns early with
// no request. Zero, a negative number or text without a number sends nothing but still blanks the
// field.
void CRankSort::btn_Jump_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    mJumpPage = mInput ? ranksort::jumpPage(mInput->getInputText()) : 0;
    if (mJumpPage > mPageCount) return;  // the typed page stays for a correction
    if (mJumpPage > 0) {
        mPage = mJumpPage;
        ask(mPage);
    }
    if (mInput) mInput->setInputText(" ");
}

void CRankSort::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutRankSort();
}

// Manager ids travel as whole decimal numbers; the own line asks nothing.
void CRankSort::Item_managerName_Callback(eng::Ref* sender) {
    const int tag = static_cast<MLabelButton*>(sender)->getTag();
    // Checks the range before the lookup, then drops lines with no manager attached, which include
    // the own line.
    if (tag < 0 || static_cast<size_t>(tag) >= mUids.size() || mUids[static_cast<size_t>(tag)] == 0) return;
    MyDatabase::share()->RUserInfoPacket(std::to_string(mUids[static_cast<size_t>(tag)]));
}

// The answer's page replaces the one set by the arrows or the jump, so the label always follows
// the data drawn.
void CRankSort::onPage() {
    mPage = ranks().mRankPage;
    mPageCount = ranks().mRankPageTotal;
    refreshRankInfo();
    refreshPageInfo();
}

void CRankSort::NetCmdReceived(MProtocolType type, void*) {
    // Other message types are ignored, since only this one brings new rows.
    if (type == PT_GetSelectRankSortInfo) screenbits::later(this, &CRankSort::onPage);
}
