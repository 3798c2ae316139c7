/*
 * Shows one level group's qualifiers and ranking from the lists in league::state(), which this
 * screen only reads. CreateLayer draws what is already there; after that an arrow changes
 * groupIndex or page and sends a request, and the rows are redrawn when NetCmdReceived sees the
 * matching answer. The top list and the page share one row type, built by makeRow and filled by
 * fillRow. Both also share mUids, where a name button's tag is the index of the manager it opens.
 */
#include "worldclub/MyRanking.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "data/TextUtil.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"
#include "worldclub/LeagueArt.h"
#include "worldclub/LeagueState.h"

GAME_SCREEN(gotoMyRanking, &MyRanking::create);

namespace {
using screenart::lang;
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kPressed(0, 0, 255);
constexpr float kColumns[3] = {55, 195, 330};

// A group other than the four named here gets the "D" badge, so the result is never null.
const char* badgeOf(const std::string& group) {
    if (group == "S") return "worldClubLeague_san_s.png";
    if (group == "A") return "worldClubLeague_san_a.png";
    if (group == "B") return "worldClubLeague_san_b.png";
    if (group == "C") return "worldClubLeague_san_c.png";
    return "worldClubLeague_san_d.png";
}

// Takes the 0-based order: 0 to 2 have a medal, while null tells fillRow to write the number
// instead, so order 3 is shown as "4".
const char* medalOf(int order) {
    switch (order) {
    case 0: return "rank_first.png";
    case 1: return "rank_second.png";
    case 2: return "rank_third.png";
    default: return nullptr;
    }
}
}  // namespace

MyRanking* MyRanking::create() { return finishCreate(new MyRanking()); }

// Null when the child is absent or of another type, so callers test the result before using it.
MButton* MyRanking::arrow(int tag) const { return dynamic_cast<MButton*>(getChildByTag(tag)); }
MLabel* MyRanking::pageLabel() const { return dynamic_cast<MLabel*>(getChildByTag(kTagPage)); }

void MyRanking::CreateLayer() {
    const ClubLeague& l = league::state().mClubLeague;
    eng::Size size;
    // The origin and the panel's tag must be set before setBadge and makeRow run: both place their
    // nodes from mOrigin, and setBadge finds the panel by tag to get its width. Heights are
    // measured downwards, by subtracting from o.y.
    mOrigin = screenart::centredBackground(this, "pub_skillDecImg.png", &size, kTagPanel);
    const eng::Vec2 o = mOrigin;
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(MyRanking::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 0, 0);
    if (close) addChild(close, 10);
    const float mid = o.x + size.width / 2;
    setBadge(l.slvl);
    if (MButton* b = leagueart::button(this, mid - 80, o.y - 36, "pb_btn_toleft_up.png", "pb_btn_toleft_down.png",
                                       this, menu_selector(MyRanking::btn_GroupLeft_Callback)))
        b->setTag(kTagGroupLeft);
    if (MButton* b = leagueart::button(this, mid + 80, o.y - 36, "pb_btn_toright_up.png", "pb_btn_toright_down.png",
                                       this, menu_selector(MyRanking::btn_GroupRight_Callback)))
        b->setTag(kTagGroupRight);
    screenbits::addFrame(this, "worldClubLeague_word_my_rank.png", o.x + 30, o.y - 66, eng::Vec2(0, 0.5f), 3);
    leagueart::text(this, l.slvl + lang("c_cl_rank1") + std::to_string(l.sort + 1) + lang("c_cl_rank2"), 20,
                    o.x + 140, o.y - 66);
    const char* titles[3] = {"c_rankSort_sort", "c_rankSort_name", "c_team_strength"};
    for (int c = 0; c < 3; ++c)
        leagueart::text(this, lang(titles[c]), 16, o.x + kColumns[c], o.y - 114, eng::Vec2(0.5f, 0.5f));
    // The qualifiers under their title, then the group's ranking below the line.
    leagueart::text(this, lang("c_cl_gameQualifications"), 16, mid, o.y - 92, eng::Vec2(0.5f, 0.5f));
    screenbits::addFrame(this, "worldClubLeague_rank_smallFrame.png", mid, o.y - 125, eng::Vec2(0.5f, 1), 1);
    screenbits::addFrame(this, "public_cutLine.png", mid, o.y - 335, eng::Vec2(0.5f, 0.5f), 2);
    screenbits::addFrame(this, "pb_page_base.png", mid, o.y - 445, eng::Vec2(0.5f, 0.5f), 2);
    if (MLabel* p = leagueart::text(this, "1/1", 25, mid, o.y - 445, eng::Vec2(0.5f, 0.5f))) p->setTag(kTagPage);
    if (MButton* b = leagueart::button(this, mid - 80, o.y - 445, "pb_page_btn_left_up.png",
                                       "pb_page_btn_left_down.png", this,
                                       menu_selector(MyRanking::btn_PageLeft_Callback)))
        b->setTag(kTagPageLeft);
    if (MButton* b = leagueart::button(this, mid + 80, o.y - 445, "pb_page_btn_right_up.png",
                                       "pb_page_btn_right_down.png", this,
                                       menu_selector(MyRanking::btn_PageRight_Callback)))
        b->setTag(kTagPageRight);

    // Opens on the player's own group: "A" gives index 3, as groups runs from "D" to "S". A level
    // that is not in the list leaves index 0, "D".
    groupIndex = 0;
    for (int i = 0; i < groupCount; ++i)
        if (groups[static_cast<size_t>(i)] == l.slvl) groupIndex = i;
    updateGroupArrows();
    drawTopList();
    mPage.clear();
    // The page's rows are made once, 22 apart from o.y - 350 down to o.y - 416, and stay hidden
    // until refillPage has a player for them. Paging changes their contents and creates no new
    // rows.
    for (int i = 0; i < kPageRows; ++i) mPage.push_back(makeRow(o.y - 350 - 22.f * i));
    refillPage();
}

void MyRanking::setBadge(const std::string& name) {
    groupName = name;
    // The old sprite has to go first, or each group change would stack one more badge on the same
    // spot.
    if (mBadge) mBadge->removeFromParentAndCleanup(true);
    const eng::Node* panel = getChildByTag(kTagPanel);
    // Without the panel its width is unknown, and the badge falls back to the panel's left edge.
    const float mid = panel ? mOrigin.x + panel->getContentSize().width / 2 : mOrigin.x;
    mBadge = screenbits::addFrame(this, badgeOf(name), mid, mOrigin.y - 36, eng::Vec2(0.5f, 0.5f), 3);
}

// Builds an empty, hidden row at height y. The name button is tagged with the current size of
// mUids and a 0 is pushed at once, which keeps tag and index equal. Tags follow the order of
// creation, not the place on screen: with three qualifiers at opening, the top rows hold 0 to 2
// and the page rows 3 to 6, and a fourth qualifier arriving later gets 7.
MyRanking::Row MyRanking::makeRow(float y) {
    Row r;
    r.node = eng::Node::create();
    addChild(r.node, 4);
    r.name = MLabelButton::create("", "Arial", 16, kWhite, kPressed, this, menu_selector(MyRanking::btn_Name_Callback));
    if (r.name) {
        r.name->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        r.name->setPosition(mOrigin.x + kColumns[1], y);
        r.name->setTag(static_cast<int>(mUids.size()));
        mUids.push_back(0);
        r.node->addChild(r.name, 2);
    }
    r.ap = leagueart::text(r.node, "", 16, mOrigin.x + kColumns[2], y, eng::Vec2(0.5f, 0.5f));
    r.node->setVisible(false);
    return r;
}

void MyRanking::fillRow(Row& row, const ClubPlayer& p, bool medals) {
    // The rank may change between a sprite and a text from one player to the next, so it is
    // rebuilt on each fill, while the name and strength labels are reused.
    if (row.rank) row.rank->removeFromParentAndCleanup(true);
    row.rank = nullptr;
    // A row does not store its height, so the new rank node takes it from the strength label.
    const float y = row.ap ? row.ap->getPosition().y : 0;
    const char* medal = medals ? medalOf(p.order) : nullptr;
    if (medal)
        row.rank = screenbits::addFrame(row.node, medal, mOrigin.x + kColumns[0], y, eng::Vec2(0.5f, 0.5f), 2);
    else
        row.rank = leagueart::text(row.node, std::to_string(p.order + 1), 16, mOrigin.x + kColumns[0], y,
                                   eng::Vec2(0.5f, 0.5f));
    if (row.name) {
        row.name->setString(p.name);
        // Overwrites the slot under the button's own tag, so a tap opens the player shown now and
        // not the one who had the row before.
        mUids[static_cast<size_t>(row.name->getTag())] = datatext::toInt64(p.uid);
    }
    if (row.ap) row.ap->setString(std::to_string(p.AP));
    row.node->setVisible(true);
}

// Adds rows until there is one per qualifier and never removes any. Going from five qualifiers to
// three hides the last two rows, and a later group with five fills them again.
void MyRanking::drawTopList() {
    const std::vector<ClubPlayer>& base = league::state().mClubLeague.base;
    while (mTop.size() < base.size()) mTop.push_back(makeRow(mOrigin.y - 135 - 22.f * static_cast<float>(mTop.size())));
    for (size_t i = 0; i < mTop.size(); ++i) {
        if (i < base.size())
            fillRow(mTop[i], base[i], true);
        else
            mTop[i].node->setVisible(false);
    }
}

void MyRanking::refillPage() {
    const ClubLeague& l = league::state().mClubLeague;
    // At least one page is assumed, so an empty ranking reads "1/1" and the right arrow is
    // disabled on page 1.
    pageCount = l.totPage > 0 ? l.totPage : 1;
    // Rebuilt on every refill, so it names only the rows filled this time, while mPage keeps its
    // four rows throughout.
    mPageNames.clear();
    for (size_t i = 0; i < mPage.size(); ++i) {
        // Each row is hidden first and fillRow shows it again, so a short last page leaves no
        // players of the previous page behind. An entry with an empty uid counts as a blank slot.
        mPage[i].node->setVisible(false);
        if (i < l.page.size() && !l.page[i].uid.empty()) {
            fillRow(mPage[i], l.page[i], false);
            mPageNames.push_back(mPage[i].name);
        }
    }
    if (MLabel* p = pageLabel()) p->setString(std::to_string(page) + "/" + std::to_string(pageCount));
    // The arrows are set from page and pageCount together, so both must be up to date here: on
    // page 3 of 3 the left one works and the right one is disabled.
    if (MButton* b = arrow(kTagPageLeft)) b->setEnabled(page != 1);
    if (MButton* b = arrow(kTagPageRight)) b->setEnabled(page != pageCount);
}

// Must follow every change of groupIndex: index 0 disables the left arrow and index 4 the right
// one; in between both work.
void MyRanking::updateGroupArrows() {
    MButton* left = arrow(kTagGroupLeft);
    MButton* right = arrow(kTagGroupRight);
    const bool first = groupIndex == 0, last = groupIndex == groupCount - 1 && !first;
    if (left) left->setEnabled(!first);
    if (right) right->setEnabled(!last);
}

int MyRanking::topRowsShown() const {
    int n = 0;
    for (const Row& r : mTop) n += r.node->isVisible();
    return n;
}

int MyRanking::pageRowsShown() const {
    int n = 0;
    for (const Row& r : mPage) n += r.node->isVisible();
    return n;
}

void MyRanking::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutMyRanking();
}

// The arrows ask also at a bound: the server's answer redraws the rows.
void MyRanking::btn_GroupLeft_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (groupIndex > 0) --groupIndex;
    // The badge and the arrows change at once, but the rows keep showing the former group until
    // PT_LeagueChangeSan arrives.
    setBadge(groups[static_cast<size_t>(groupIndex)]);
    updateGroupArrows();
    MyDatabase::share()->RLeagueChangeSanPacket(groups[static_cast<size_t>(groupIndex)], kMaxPage);
}

void MyRanking::btn_GroupRight_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // The index is held within 0 and groupCount - 1, as it is used unchecked on groups just below.
    if (groupIndex < groupCount - 1) ++groupIndex;
    setBadge(groups[static_cast<size_t>(groupIndex)]);
    updateGroupArrows();
    MyDatabase::share()->RLeagueChangeSanPacket(groups[static_cast<size_t>(groupIndex)], kMaxPage);
}

void MyRanking::btn_PageLeft_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Only the number moves here. The label, the arrows and the rows still show the old page until
    // refillPage runs on PT_LeagueGetPageInfo.
    if (page > 1) --page;
    MyDatabase::share()->RLeagueGetPageInfo(page, groups[static_cast<size_t>(groupIndex)], kMaxPage);
}

void MyRanking::btn_PageRight_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (page < pageCount) ++page;
    MyDatabase::share()->RLeagueGetPageInfo(page, groups[static_cast<size_t>(groupIndex)], kMaxPage);
}

// Manager ids travel as whole numbers ("1000000", never "1e+06").
void MyRanking::btn_Name_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The cast is unchecked, so this handler may only be wired to name buttons, as makeRow does.
    const int row = static_cast<MLabelButton*>(sender)->getTag();
    if (row < 0 || static_cast<size_t>(row) >= mUids.size()) return;
    MyDatabase::share()->RUserInfoPacket(datatext::key(mUids[static_cast<size_t>(row)]));
}

// A page answer redraws only the page, since the qualifiers belong to the group and do not change
// with it. A group answer redraws both lists. Either way the work is queued and not done inside
// the dispatch.
void MyRanking::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_LeagueGetPageInfo) {
        screenbits::later(this, &MyRanking::refillPage);
    } else if (type == PT_LeagueChangeSan) {
        runAction(eng::CallFunc::create([this] {
            drawTopList();
            // A new group starts at its first page. The reset comes before refillPage, which
            // builds the label and the arrow states from page.
            page = 1;
            refillPage();
        }));
    }
}
