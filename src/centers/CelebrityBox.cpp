/*
 * Shows a two-tab catalogue read from the shared config table: teams with their members on one
 * tab, pages of senior teams on the other. CreateLayer builds the widgets of both tabs once, and
 * afterwards the handlers only change visibility, text, colour and selection. mTab picks the live
 * half, and mTeam or mSeniorPage holds the place in it. A tab or arrow handler updates that state
 * first, then addInfoleftBox refills the list and refreshCelebrityTeamMidBoxInfo the middle box,
 * both working out their ids through getCurPageFirstId. The way to the stadium build is a request
 * whose answer comes back through NetCmdReceived.
 */
#include "centers/CelebrityBox.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "centers/CentersRules.h"
#include "commerce/LogisticsCalls.h"
#include "data/CCelebrityBoxConfig.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Numbers.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "tactics/TacticsArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenArt.h"

namespace {

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kLeft(0, 0.5f);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kNameBlue(32, 105, 165);
const eng::Color3B kDetailGreen(29, 135, 74);
const eng::Color3B kGroupBlue(6, 100, 143);

CCelebrityBoxConfig* table() { return CCelebrityBoxConfig::share(); }

// Labels can be null when their creation failed, so text goes through here and a missing label is
// passed over.
void setText(MLabel* l, const std::string& s) {
    if (l) l->setString(s);
}

// Switching a button off also drops its selected look, so an emptied entry does not stay lit.
// Switching it on leaves the selection as it was.
void enable(MToggleButton* b, bool on) {
    if (!b) return;
    b->setEnabled(on);
    if (!on) b->unSelected();
}

}  // namespace

CCelebrityBox* CCelebrityBox::create() { return eng::createAutoreleased<CCelebrityBox>(); }

// Pairs with the two addSheet calls in CreateLayer; a sheet added there needs its removal here.
CCelebrityBox::~CCelebrityBox() {
    screenart::removeSheet(kSheet4);
    screenart::removeSheet(kSheet8);
}

void CCelebrityBox::CreateLayer() {
    // The sheets go in before anything is placed, because the pictures below are asked for by bare
    // file name.
    screenart::addSheet(kSheet4);
    screenart::addSheet(kSheet8);
    const tacticsart::Page page = tacticsart::page(this, "celebritylabletext.png", this,
                                                   menu_selector(CCelebrityBox::btn_Close_Callback),
                                                   menu_selector(CCelebrityBox::btn_Back_Callback));
    // Places are measured from the page's top left corner with y growing upwards, so y0 - h + 45
    // lies 45 above the bottom edge.
    const float x0 = page.topLeft.x, y0 = page.topLeft.y, w = page.size.width, h = page.size.height;
    const float leftX = x0 + 130, midX = x0 + w * 0.62f, boxY = y0 - 235;
    screenart::placePicture(this, "celebrityleftbox.png", kCentre, leftX, boxY, 1);
    screenart::placePicture(this, "celebritymiddlebox.png", kCentre, midX, boxY, 1);
    screenart::placePicture(this, "celebritybottombaseImg.png", kCentre, x0 + w / 2, y0 - h + 45, 1);
    screenart::placeButton(this, "celebrityPalace.png", "celebrityPalace2.png", this,
                           menu_selector(CCelebrityBox::btn_celebrityPalaceBtn_Callback), leftX - 55, y0 - 75);
    screenart::placeButton(this, "senatusPalace.png", "senatusPalace2.png", this,
                           menu_selector(CCelebrityBox::btn_senatusPalace_Callback), leftX + 55, y0 - 75);
    screenart::placePicture(this, "playercurPageFrame.png", kCentre, leftX, y0 - 372, 2);

    // Both rule texts sit on the same spot and the tab handlers show one at a time; the first is
    // visible here because mTab starts as kCelebrity.
    for (int i = 0; i < 2; ++i) {
        mRule[i] = MLabel::create(screenart::lang(i == 0 ? "c_CelebrityBox_rule1" : "c_CelebrityBox_rule2"), "Arial",
                                  18, eng::Size(605, 55), eng::TextHAlignment::LEFT);
        if (!mRule[i]) continue;
        mRule[i]->setAnchorPoint(kLeft);
        mRule[i]->setPosition(x0 + 30, y0 - h + 45);
        mRule[i]->setVisible(i == 0);
        addChild(mRule[i], 2);
    }
    screenart::placeButton(this, "stadiumBuildBtn.png", "stadiumBuildBtn2.png", this,
                           menu_selector(CCelebrityBox::btn_stadiumBuildBtn_Callback), x0 + w - 80, y0 - h + 45);
    screenart::placePicture(this, "scoreImg.png", kCentre, x0 + w - 230, y0 - 75, 2);
    // The score is read once, while the layer is built; no method here updates it afterwards.
    mScore = MNumber::create(MNetData::share()->block<LogisticsState>().mStadiumScore, "scoreNumber.png", 31, 42, true);
    if (mScore) {
        mScore->showLocation(eng::Vec2(x0 + w - 120, y0 - 75));
        addChild(mScore, 2);
    }
    mPageLabel = MLabel::create("", "Arial", 20, eng::Size(125, 40), eng::TextHAlignment::CENTER,
                                eng::TextVAlignment::CENTER);
    if (mPageLabel) {
        mPageLabel->setPosition(leftX, y0 - 372);
        addChild(mPageLabel, 3);
    }

    mTeamCount = table()->getCelebrityTeamMaxNumber();
    // With 14 senior teams there are 3 pages and a remainder of 2, so the last page names two
    // entries. With 12 there are 2 pages and the remainder stays 0, which addInfoleftBox reads as
    // a full last page.
    const int seniors = table()->getSeniorTeamMaxNumber();
    mSeniorPages = centers::seniorPages(seniors);
    if (seniors % kPerPage != 0) mSeniorRemainder = seniors % kPerPage;

    // The left box: the team and its members, or six senior teams.
    const float top = y0 - 120;
    // Each entry gets a button and a label for both tabs at nearly the same place, 37 apart for
    // members and 42 apart for senior teams. setState keeps one set visible at a time.
    for (int i = 0; i < kNames; ++i) {
        const bool team = i == 0;
        mCelebrityBtn[i] = screenart::toggle(leftX, top - 37.f * static_cast<float>(i),
                                             team ? "SenatuStarup.png" : "SenatuStardown.png",
                                             team ? "SenatuStardown.png" : "celebrityStarNameup.png", this,
                                             menu_selector(CCelebrityBox::btn_viewMemberDecBtn_Callback));
        mSeniorBtn[i] = screenart::toggle(leftX, top - 42.f * static_cast<float>(i), "SenatuStardown.png",
                                          "SenatuStarup.png", this,
                                          menu_selector(CCelebrityBox::btn_viewMemberDecBtn_Callback));
        // Centred on their place, as their pictures and name labels are, so
        // each takes touches where it is drawn (clear of the tabs above).
        for (MToggleButton* b : {mCelebrityBtn[i], mSeniorBtn[i]})
            if (b) {
                b->setAnchorPoint(kCentre);
                // The tag is the entry number that btn_viewMemberDecBtn_Callback reads back. Both
                // sets use tags 0 to 5, so the handler needs mTab to tell which kind was pressed.
                b->setTag(i);
                addChild(b, 3);
            }
        if (mSeniorBtn[i]) mSeniorBtn[i]->setVisible(false);
        mCelebrityLabel[i] = screenart::placeText(this, "", "Arial", 16, kWhite, kCentre, leftX,
                                                  top - 37.f * static_cast<float>(i), 4);
        mSeniorLabel[i] = screenart::placeText(this, "", "Arial", 16, kWhite, kCentre, leftX,
                                               top - 42.f * static_cast<float>(i), 4);
        mSeniorLabel[i]->setVisible(false);
    }
    mLeft = screenart::placeButton(this, "cby_btn_left_down.png", "cby_btn_left_up.png", this,
                                   menu_selector(CCelebrityBox::btn_leftBtn_Callback), leftX - 67.5f, y0 - 372);
    mRight = screenart::placeButton(this, "cby_btn_right_down.png", "cby_btn_right_up.png", this,
                                    menu_selector(CCelebrityBox::btn_rightBtn_Callback), leftX + 67.5f, y0 - 372);

    // The middle box: the member's details, the group text, the plates.
    const float mx = midX - 200;
    mDetail[0] = screenart::placeText(this, "", "Arial", 16, kNameBlue, kLeft, mx, y0 - 120, 3);
    // The captions come out 160, 280 and 310 below the top. The extra 90 after the first leaves
    // room for the description, and the last two line up with mDetail[2] and mDetail[3].
    const char* const captions[3] = {"c_celebrityStar_Dec", "c_celebrityStar_NeedPoint", "c_celebrityStar_Reward"};
    for (int i = 0; i < 3; ++i)
        mCaption[i] = screenart::placeText(this, screenart::lang(captions[i]), "Arial", 16, kWhite, kLeft, mx,
                                           y0 - 160 - 90.f * static_cast<float>(i > 0) - 30.f * static_cast<float>(i),
                                           3);
    mDetail[1] = MLabel::create("", "Arial", 16, eng::Size(470, 80), eng::TextHAlignment::LEFT);
    if (mDetail[1]) {
        mDetail[1]->setColor(kDetailGreen);
        // Anchored at its top left corner, so the 80-high description hangs down from 172 to 252
        // and ends above the second caption at 280.
        mDetail[1]->setAnchorPoint(eng::Vec2(0, 1));
        mDetail[1]->setPosition(mx, y0 - 172);
        addChild(mDetail[1], 3);
    }
    mDetail[2] = screenart::placeText(this, "", "Arial", 14, kDetailGreen, kLeft, mx + 110, y0 - 280, 3);
    mDetail[3] = screenart::placeText(this, "", "Arial", 14, kDetailGreen, kLeft, mx + 110, y0 - 310, 3);
    // One group label serves both tabs; the tab handlers move it between these two places.
    mGroupUnderLeft = eng::Vec2(leftX, y0 - 340);
    mGroupInMiddle = eng::Vec2(midX, y0 - 140);
    mGroupText = screenart::placeText(this, "", "Arial", 16, kGroupBlue, kCentre, mGroupUnderLeft.x, mGroupUnderLeft.y, 3);
    for (int i = 0; i < kPlates; ++i) {
        // Four plates 100 apart starting at -150 give -150, -50, 50 and 150, which centres the row
        // on midX. A different kPlates needs a different start.
        const float px = midX - 150 + 100.f * static_cast<float>(i);
        mPlate[i] = screenart::placePicture(this, "senatusname.png", kCentre, px, y0 - 250, 2);
        mPlate[i]->setVisible(false);
        mPlateLabel[i] = screenart::placeText(this, "", "Arial", 14, kWhite, kCentre, px, y0 - 250, 3);
        mPlateLabel[i]->setVisible(false);
    }

    // Comes after all the building, since it writes into the labels and buttons made above and
    // shows mTeamCount. Run earlier, it would skip the widgets that are still null and leave them
    // blank.
    addCelebrityTeamInfo();
    openWithMoveToRight();
}

// The 1-based number of the first item on view. Senior page 3 starts at 1 + 6 * 2 = 13. For teams
// it adds up the members of the earlier teams: after teams of 5 and 4, team 3 starts at 10. This
// relies on member ids running on without gaps in team order; a team absent from the table adds
// nothing.
int CCelebrityBox::getCurPageFirstId() const {
    if (mTab == kSenior) return 1 + kPerPage * (mSeniorPage - 1);
    int first = 1;
    for (int t = 1; t < mTeam; ++t)
        if (const SCelebrityTeamConfig* c = table()->getCelebrityTeamConfigByID(t))
            first += static_cast<int>(c->members.size());
    return first;
}

// Puts the current tab back to its first team or page and redraws it. The left box must come
// first: for a team with fewer than five members it clears the details, which the middle box
// refresh then writes again. The left arrow goes off because nothing lies before the first page.
void CCelebrityBox::addCelebrityTeamInfo() {
    if (mTab == kCelebrity)
        mTeam = 1;
    else
        mSeniorPage = 1;
    addInfoleftBox();
    refreshCelebrityTeamMidBoxInfo();
    if (mLeft) mLeft->setEnabled(false);
}

// Empties the four detail texts only; hiding the captions beside them is left to showMember.
void CCelebrityBox::clearDetails() {
    for (MLabel* l : mDetail) setText(l, "");
}

void CCelebrityBox::addInfoleftBox() {
    if (mTab == kCelebrity) {
        setText(mPageLabel, datatext::key(mTeam) + "/" + datatext::key(mTeamCount));
        // With no such team (an empty table) every label reads empty.
        const SCelebrityTeamConfig* team = table()->getCelebrityTeamConfigByID(mTeam);
        const int members = team ? static_cast<int>(team->members.size()) : 0;
        setText(mCelebrityLabel[0], team ? team->str1 : "");
        if (mCelebrityLabel[0]) mCelebrityLabel[0]->setColor(kWhite);
        // Entry 0 is the team's own name, so members start at entry 1 and entry i reads members[i
        // - 1]. With 3 members, entries 4 and 5 are blanked and disabled.
        for (int i = 1; i < kNames; ++i) {
            if (i <= members) {
                enable(mCelebrityBtn[i], true);
                setText(mCelebrityLabel[i], team->members[static_cast<size_t>(i - 1)].str1);
            } else {
                setText(mCelebrityLabel[i], "");
                enable(mCelebrityBtn[i], false);
                clearDetails();
            }
            if (mCelebrityLabel[i]) mCelebrityLabel[i]->setColor(kWhite);
        }
        // Must follow the loop, which paints every member label white and would wipe out the green
        // set here.
        SetStateForComingFamous(mTeam);
        // str2 is read as "key:amount": "x:5" shows the text of c_playerInfo_x followed by " + 5".
        // With fewer than two parts, or with no team, the group text is empty.
        const std::vector<std::string> text = datatext::split(team ? team->str2 : "", ':');
        setText(mGroupText, text.size() >= 2
                                ? screenart::lang("c_playerInfo_" + text[0]) + " + " + text[1]
                                : std::string());
        return;
    }
    setText(mPageLabel, datatext::key(mSeniorPage) + "/" + datatext::key(mSeniorPages));
    const int first = getCurPageFirstId();
    // On a short last page the entries from mSeniorRemainder on are blanked and disabled, even if
    // the table returns a team for their index.
    const bool last = mSeniorPage >= mSeniorPages;
    for (int i = 0; i < kNames; ++i) {
        const SSeniorTeamConfig* t = table()->getSeniorTeamConfigByIndex(first + i);
        const bool named = t && (!last || mSeniorRemainder == 0 || i < mSeniorRemainder);
        setText(mSeniorLabel[i], named ? t->str1 : "");
        enable(mSeniorBtn[i], named);
    }
    // The group text starts with the page's first team, the same one
    // refreshCelebrityTeamMidBoxInfo puts on the plates.
    const SSeniorTeamConfig* firstTeam = table()->getSeniorTeamConfigByIndex(first);
    setText(mGroupText, firstTeam ? firstTeam->str2 : "");
}

// Colours the labels of members listed for the team in LogisticsState; a team without an entry
// there stays white. The argument must be the shown team, because the first id comes from mTeam
// and not from the argument.
void CCelebrityBox::SetStateForComingFamous(int team) {
    const auto& came = MNetData::share()->block<LogisticsState>().mCelebrityTeamMap;
    auto it = came.find(team);
    if (it == came.end()) return;
    const int first = getCurPageFirstId();
    for (int id : it->second.memberIds) {
        // Ids come from the server: any int, so the place is held at int's ends.
        const int entry = eng::satAdd(eng::satSub(id, first), 1);
        // With a first id of 6, id 8 gives entry 3 and turns green, while id 12 gives 7 and is
        // ignored. Entry 0, the team name, is never coloured here.
        if (entry >= 1 && entry < kNames && mCelebrityLabel[entry]) mCelebrityLabel[entry]->setColor(kGreen);
    }
}

// Takes a 1-based entry within the shown team. An entry past the last member, or a missing team,
// clears the details and hides the captions, so no caption stands beside an empty value.
void CCelebrityBox::showMember(int entry) {
    const SCelebrityTeamConfig* team = table()->getCelebrityTeamConfigByID(mTeam);
    const int members = team ? static_cast<int>(team->members.size()) : 0;
    if (entry > members) {
        clearDetails();
        for (MLabel* c : mCaption)
            if (c) c->setVisible(false);
        return;
    }
    // Undoes the hiding that an earlier call for an empty entry may have left behind.
    for (MLabel* c : mCaption)
        if (c) c->setVisible(true);
    // Turns the entry into a member id that runs across all teams: with a first id of 6, entry 2
    // is member 7.
    const SCelebrityMemberConfig m = table()->getCelebrityMemberConfigByID(getCurPageFirstId() + entry - 1);
    setText(mDetail[0], m.str1);
    setText(mDetail[1], m.str3);
    setText(mDetail[2], datatext::key(m.value));
    setText(mDetail[3], m.str4);
}

// Takes a 1-based position counted over all senior pages, not an entry on the page. Plates beyond
// the team's members, or all four when the team is missing, get empty text so that names from the
// previous team do not linger.
void CCelebrityBox::showSeniorTeam(int position) {
    const SSeniorTeamConfig* t = table()->getSeniorTeamConfigByIndex(position);
    for (int i = 0; i < kPlates; ++i)
        setText(mPlateLabel[i], t && static_cast<size_t>(i) < t->members.size() ? t->members[static_cast<size_t>(i)].str1
                                                                                  : std::string());
}

// Returns the middle box to the first entry of the page and unlights the rows, so after a page or
// tab change the first entry's data shows with no row selected.
void CCelebrityBox::refreshCelebrityTeamMidBoxInfo() {
    if (mTab == kCelebrity) {
        for (int i = 1; i < kNames; ++i)
            if (mCelebrityBtn[i]) mCelebrityBtn[i]->unSelected();
        showMember(1);
        return;
    }
    showSeniorTeam(getCurPageFirstId());
    for (MToggleButton* b : mSeniorBtn)
        if (b) b->unSelected();
}

void CCelebrityBox::btn_viewMemberDecBtn_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* b = dynamic_cast<MToggleButton*>(sender);
    if (!b) return;
    const int i = b->getTag();
    // The tag indexes the button arrays and is added to the page's first position, so anything
    // outside 0 to 5 stops here.
    if (i < 0 || i >= kNames) return;
    if (mTab == kCelebrity) {
        // On the team tab entry 0 is the team's name and has no details of its own.
        if (i == 0) return;
        showMember(i);
        // Sets every member button again, so at most one is lit at a time.
        for (int k = 1; k < kNames; ++k)
            if (mCelebrityBtn[k]) k == i ? mCelebrityBtn[k]->selected() : mCelebrityBtn[k]->unSelected();
        return;
    }
    // Entry i counts from 0 here, unlike on the team tab: on page 2, entry 3 is position 7 + 3 =
    // 10.
    const int position = getCurPageFirstId() + i;
    showSeniorTeam(position);
    for (int k = 0; k < kNames; ++k)
        if (mSeniorBtn[k]) k == i ? mSeniorBtn[k]->selected() : mSeniorBtn[k]->unSelected();
    const SSeniorTeamConfig* t = table()->getSeniorTeamConfigByIndex(position);
    setText(mGroupText, t ? t->str2 : "");
}

// One step of the shown team or page, clamped at both ends.
void CCelebrityBox::moveArrow(int step) {
    AudioManager::share()->playEffectTurnPage();
    // A reference, so the step and the clamp below write straight into the field of the current
    // tab.
    int& at = mTab == kCelebrity ? mTeam : mSeniorPage;
    const int count = mTab == kCelebrity ? mTeamCount : mSeniorPages;
    at += step;
    // Moving one way always frees the opposite arrow, and reaching the end switches off the arrow
    // just used. With 7 pages, a step from 6 lands on 7 and disables the right arrow. A count of 0
    // still holds the position at 1.
    if (step > 0) {
        if (mLeft) mLeft->setEnabled(true);
        if (at >= count) {
            at = count < 1 ? 1 : count;
            if (mRight) mRight->setEnabled(false);
        }
    } else {
        if (mRight) mRight->setEnabled(true);
        if (at <= 1) {
            at = 1;
            if (mLeft) mLeft->setEnabled(false);
        }
    }
    // Redrawn only after the clamp, since both calls look up ids from the position just changed.
    addInfoleftBox();
    refreshCelebrityTeamMidBoxInfo();
}

void CCelebrityBox::btn_leftBtn_Callback(eng::Ref*) { moveArrow(-1); }
void CCelebrityBox::btn_rightBtn_Callback(eng::Ref*) { moveArrow(1); }

// Switches visibility from mTab alone, so mTab must be set before the call. It shows all captions
// on the team tab; the showMember call reached through addCelebrityTeamInfo may hide them again,
// which is why the tab handlers call that second.
void CCelebrityBox::setState() {
    const bool celebrity = mTab == kCelebrity;
    for (int i = 0; i < kNames; ++i) {
        if (mCelebrityBtn[i]) mCelebrityBtn[i]->setVisible(celebrity);
        if (mCelebrityLabel[i]) mCelebrityLabel[i]->setVisible(celebrity);
        if (mSeniorBtn[i]) mSeniorBtn[i]->setVisible(!celebrity);
        if (mSeniorLabel[i]) mSeniorLabel[i]->setVisible(!celebrity);
    }
    for (MLabel* l : mDetail)
        if (l) l->setVisible(celebrity);
    for (MLabel* l : mCaption)
        if (l) l->setVisible(celebrity);
    for (int i = 0; i < kPlates; ++i) {
        if (mPlate[i]) mPlate[i]->setVisible(!celebrity);
        if (mPlateLabel[i]) mPlateLabel[i]->setVisible(!celebrity);
    }
}

void CCelebrityBox::btn_celebrityPalaceBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The arrows are shared by both tabs, and the other tab may have left this one disabled on its
    // last page.
    if (mRight) mRight->setEnabled(true);
    mTab = kCelebrity;
    if (mGroupText) mGroupText->setPosition(mGroupUnderLeft);
    if (mRule[0]) mRule[0]->setVisible(true);
    if (mRule[1]) mRule[1]->setVisible(false);
    setState();
    addCelebrityTeamInfo();
}

void CCelebrityBox::btn_senatusPalace_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (mRight) mRight->setEnabled(true);
    // Set before setState and addCelebrityTeamInfo, which both branch on it.
    mTab = kSenior;
    if (mGroupText) mGroupText->setPosition(mGroupInMiddle);
    if (mRule[0]) mRule[0]->setVisible(false);
    if (mRule[1]) mRule[1]->setVisible(true);
    setState();
    addCelebrityTeamInfo();
}

void CCelebrityBox::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutCelebrityBox();
}

void CCelebrityBox::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // No member of this layer is used once goOutCelebrityBox has been called; the rest goes
    // through the local pointer.
    MainLayer* ml = MainLayer::share();
    ml->goOutCelebrityBox();
    ml->gotoLogisticsCenter();
}

// Only sends the request. The change of screen waits until PT_GetStadiumBuildInfo reaches
// NetCmdReceived.
void CCelebrityBox::btn_stadiumBuildBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RGetStadiumBuildInfo();
}

void CCelebrityBox::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_GetStadiumBuildInfo) return;
    // Run as an action on this layer instead of a direct call, because the callback takes the
    // layer off the screen. The lambda holds a bare this, so the action must not outlive the
    // layer.
    runAction(eng::CallFunc::create([this] { NetCmd_GetStadiumBuildInfo_Callback(); }));
}

void CCelebrityBox::NetCmd_GetStadiumBuildInfo_Callback() {
    MainLayer* ml = MainLayer::share();
    ml->goOutCelebrityBox();
    ml->gotoStadiumBuild();
}

GAME_SCREEN(gotoCelebrityBox, &CCelebrityBox::create);
