/*
 * Builds the squad list once, then redraws from two pieces of state: the page number and m_shown,
 * a copy of the selected player. A tap on a row or arrow updates that state first and then calls
 * the refresh methods, which read it and replace the pictures that depend on it. The sub-page
 * buttons go through a table of gates and member functions. Skills and star-up may need a server
 * answer first; it comes back through NetCmdReceived, which opens the page with whatever player is
 * shown by then.
 */
#include "squad/CMyPlayerInfo.h"

#include <set>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/OpenFuncConfig.h"
#include "data/FormationData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "squad/LineupModel.h"
#include "squad/PlayerArt.h"
#include "squad/PlayerRules.h"
#include "squad/PlayerTables.h"
#include "squad/SquadBlock.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/DialogOps.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoMyPlayerInfo, &CMyPlayerInfo::create);

namespace {

constexpr const char* kFont = "Arial";
constexpr int kFuncUpStar = 1005;
constexpr int kFuncSkills = 1006;
constexpr int kFuncBreakUp = 1007;
constexpr int kFuncRelations = 1008;
constexpr int kLeft = -1;
constexpr int kRight = 1;

void click() { AudioManager::share()->playEffectClickButton(); }

// The number a button was given when it was built: a row, a page step or a sub-page. Any other
// sender yields 0, which btnSubPage turns away as out of range.
int userOf(eng::Ref* sender) {
    if (auto* b = dynamic_cast<MButton*>(sender)) return b->mUserNumber;
    if (auto* t = dynamic_cast<MToggleButton*>(sender)) return t->mUserNumber;
    return 0;
}

MLabel* blackLabel(const std::string& text, float size) {
    MLabel* l = MLabel::create(text, kFont, size);
    l->setColor(eng::Color3B::BLACK);
    return l;
}

// A left-top anchored black label of the attribute panel.
MLabel* panelLabel(eng::Node* panel, const std::string& text, float x, float y) {
    MLabel* l = blackLabel(text, 20);
    l->setAnchorPoint(eng::Vec2(0, 1));
    l->setPosition(x, y);
    panel->addChild(l, 1);
    return l;
}

// The anchor is the left-top corner, so x and y name the upper left of the picture and it extends
// right and down from there.
eng::Sprite* hangFrom(eng::Node* parent, const char* frame, float x, float y, int z) {
    eng::Sprite* s = screenart::frame(frame);
    s->setAnchorPoint(eng::Vec2(0, 1));
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

// `kind` is the same 0 to 4 index that the panel's ability lines, m_grades and GetPoint use. A
// kind outside that range gives 0.
int averageOf(const SPlayerBaseInfo& p, int kind) {
    const int averages[5] = {p.P1avg, p.P2avg, p.P3avg, p.P4avg, p.P5avg};
    return kind >= 0 && kind < 5 ? averages[kind] : 0;
}

// A reference to the live squad, not a copy, so a list refresh picks up changed names, colours and
// star marks, while m_list keeps the order it had when the screen was built.
const std::map<int, SPlayerBaseInfo>& squad() { return MNetData::share()->squad.players; }

}  // namespace

// A row's place plus one is its button number and the value kept in m_subPage. openUpStar sets 5
// by hand, so moving its row means changing that number too.
const std::array<CMyPlayerInfo::SubPage, CMyPlayerInfo::kSubPages> CMyPlayerInfo::kSubPageTable = {{
    {"playerInfo_introduceBtn.png", 0, &CMyPlayerInfo::openIntroduce},
    {"playerInfo_relationBtn.png", kFuncRelations, &CMyPlayerInfo::openRelations},
    {"playerInfo_equipmentBtn.png", 0, &CMyPlayerInfo::openEquipment},
    {"playerInfo_itemBtn.png", 0, &CMyPlayerInfo::openItems},
    {"playerInfo_upStarBtn.png", kFuncUpStar, &CMyPlayerInfo::openUpStar},
    {"playerInfo_skillBtn.png", kFuncSkills, &CMyPlayerInfo::openSkills},
    {"playerInfo_breakBtn.png", kFuncBreakUp, &CMyPlayerInfo::openBreakUp},
}};

std::vector<CMyPlayerInfo::Entry> CMyPlayerInfo::buildList(const std::vector<int>& lineup,
                                                           const std::vector<int>& slotTypes,
                                                           const std::map<int, SPlayerBaseInfo>& squad) {
    std::vector<Entry> out;
    std::set<int> listed;
    // The index advances over empty slots as well. Line-up {7, 0, 9} with slot types {4, 3, 2}
    // lists 7 with type 4 and 9 with type 2, so 9 does not slip into the empty slot's type.
    for (size_t i = 0; i < lineup.size(); ++i) {
        const int key = lineup[i];
        if (key == 0) continue;  // an empty slot lists nobody, the next keeps his own slot's type
        const bool starter = i < static_cast<size_t>(lineup::kStarters);
        out.push_back({key, starter && i < slotTypes.size() ? slotTypes[i] : kBenchType});
        listed.insert(key);
    }
    // The map runs in ascending key order, which gives the tail of the list its order. `listed`
    // keeps line-up players from appearing a second time.
    for (const auto& kv : squad)
        if (kv.first > 0 && !listed.count(kv.first)) out.push_back({kv.first, kBenchType});
    return out;
}

int CMyPlayerInfo::pagesFor(size_t players) {
    // Adding kRows - 1 rounds the division up: 12 players give 17 / 6 = 2 pages, 13 give 18 / 6 =
    // 3. No players give 0, raised to 1 below.
    const size_t pages = (players + kRows - 1) / kRows;
    return pages < 1 ? 1 : static_cast<int>(pages);
}

bool CMyPlayerInfo::isPlayerUpStar(const SPlayerBaseInfo& p) { return playerrules::canUpStar(p); }

CMyPlayerInfo* CMyPlayerInfo::create() {
    // The sheets go in before the screen is finished, and the destructor takes the same two out
    // again, so adds and removes stay paired.
    for (const char* sheet : kSheets) screenart::addSheet(sheet);
    auto* s = new CMyPlayerInfo();
    // Set once here from the squad's size; paging and the arrows rely on it, and nothing else in
    // the class changes it.
    s->m_pageCount = pagesFor(squad().size());
    return finishCreate(s);
}

CMyPlayerInfo::~CMyPlayerInfo() {
    // Counterpart of the showMask call at the start of CreateLayer.
    DialogOps::hideMask();
    for (const char* sheet : kSheets) screenart::removeSheet(sheet);
}

void CMyPlayerInfo::CreateLayer() {
    MainLayer::share()->showMask();
    eng::Size bs;
    const eng::Vec2 o = addCentredBackground(this, "public_newbackground.png", &bs);
    m_ox = o.x;
    m_oy = o.y;
    eng::Sprite* title = screenart::frame("playInfo_mainLable.png");
    title->setPosition(m_ox + 400, m_oy - 20);
    addChild(title, 2);
    if (MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(CMyPlayerInfo::btnClose))) {
        close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        close->setPosition(m_ox + bs.width - 30, m_oy - 21);
        addChild(close, 5);
    }
    MNetData* d = MNetData::share();
    // The list and the shown player are set before anything is built or refreshed. The build
    // methods then create the labels and container nodes that the refresh methods write to without
    // a null test, so every build step has to stay ahead of the refreshes.
    m_list = buildList(d->formation.lineup, lineup::slotTypes(FormationData::share()->getLayoutType(d->formation.key)),
                       squad());
    // With an empty list m_curKey stays 0 and m_shown keeps its default values; the image and the
    // panel are still drawn from those.
    if (!m_list.empty()) {
        m_curKey = m_list.front().key;
        m_shown = d->getPlayerBaseInfoByKey(m_curKey);
    }
    buildRows();
    buildBigImage();
    buildAttributePanel();
    buildSubPageButtons();
    refreshPlayerListInfo();
    selectRowPicture(1);
    refreshCurPageAllInfo();
    openWithMoveToRight();
}

// ---------------------------------------------------------------- the list

void CMyPlayerInfo::buildRows() {
    hangFrom(this, "playInfoListbaseImg.png", m_ox + 15, m_oy - 50, 1);
    for (int r = 0; r < kRows; ++r) {
        Row& row = m_rows[r];
        row.box = eng::Node::create();
        // Rows are 53 apart: the first box sits at m_oy - 115, the sixth at m_oy - 380.
        row.box->setPosition(m_ox + 135, m_oy - 115 - 53 * static_cast<float>(r));
        addChild(row.box, 3);
        row.toggle = screenart::toggle(0, 0, "playerInfo_listBtn_up.png", "playerInfo_listBtn_down.png", this,
                                       menu_selector(CMyPlayerInfo::btnRow));
        if (row.toggle) {
            row.toggle->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            // Counted from 1, as selectRow and selectRowPicture expect; both subtract one to reach
            // the array or compare with r + 1.
            row.toggle->mUserNumber = r + 1;
            row.toggle->mLockOffMode = true;
            row.toggle->setLockOffSelector(this, menu_selector(CMyPlayerInfo::btnRowAgain));
            row.box->addChild(row.toggle, 0);
        }
        row.name = MLabel::create("", kFont, 20);
        row.name->createShadowLabel();
        row.name->setShadowOpacity(200);
        row.box->addChild(row.name, 2);
        // Made once and only shown or hidden afterwards, unlike the position picture, whose frame
        // depends on the player and is made anew at each refresh.
        row.canUpStar = screenart::frame("public_playerCanUpStar.png");
        row.canUpStar->setPosition(115, -2);
        row.box->addChild(row.canUpStar, 2);
    }
    eng::Sprite* pageBase = screenart::frame("playerInfo_TurnpageBaseImg.png");
    pageBase->setPosition(m_ox + 130, m_oy - 430);
    addChild(pageBase, 2);
    m_pageLabel = MLabel::create("", kFont, 18);
    m_pageLabel->setPosition(m_ox + 130, m_oy - 430);
    addChild(m_pageLabel, 3);
    m_left = screenart::button(0, 0, "playerInfo_leftBtn_down.png", nullptr, this, menu_selector(CMyPlayerInfo::btnPage));
    m_right =
        screenart::button(0, 0, "playerInfo_rightBtn_down.png", nullptr, this, menu_selector(CMyPlayerInfo::btnPage));
    // Either arrow may be null, so the loop skips it here and drawPageLabel tests it again before
    // enabling it.
    const std::pair<MButton*, float> arrows[] = {{m_left, 47}, {m_right, 225}};
    for (const auto& [b, x] : arrows) {
        if (!b) continue;
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        b->setPosition(m_ox + x, m_oy - 430);
        // The number is the step itself: btnPage adds it to m_page, so the left arrow's -1 goes
        // back a page.
        b->mUserNumber = b == m_left ? kLeft : kRight;
        addChild(b, 3);
    }
}

// Needs buildRows to have run, since the box pointers are null until then. The range test comes
// first and keeps n - 1 inside the array.
bool CMyPlayerInfo::rowShown(int n) const { return n >= 1 && n <= kRows && m_rows[n - 1].box->isVisible(); }

void CMyPlayerInfo::refreshPlayerListInfo() {
    // Every row is hidden and disabled first and only those with a player are switched on again.
    // On page 3 of 13 entries `first` is 12, so one row comes back and the other five can show
    // nothing left from the page before.
    for (Row& row : m_rows) {
        row.box->setVisible(false);
        if (row.toggle) row.toggle->setEnabled(false);
    }
    const size_t first = static_cast<size_t>(m_page - 1) * kRows;
    for (size_t i = first; i < first + kRows && i < m_list.size(); ++i) {
        const auto it = squad().find(m_list[i].key);
        if (it == squad().end()) continue;  // a line-up key the squad lacks keeps its row hidden
        const SPlayerBaseInfo& p = it->second;
        Row& row = m_rows[i - first];
        row.box->setVisible(true);
        if (row.toggle) row.toggle->setEnabled(true);
        // The old picture leaves the box before a new one is added; otherwise each refresh would
        // stack another on top of it.
        if (row.position) row.position->removeFromParent();
        row.position = screenart::frame("playerInfo_posImage" + std::to_string(m_list[i].type) + ".png");
        row.position->setPosition(-85, -2);
        row.box->addChild(row.position, 1);
        row.name->setString(p.fname);
        row.name->setColor(p.qlv == 1 ? eng::Color3B::BLACK : MainLayer::getStarLevelColor(p.qlv));
        row.canUpStar->setVisible(isPlayerUpStar(p));
    }
    drawPageLabel();
}

void CMyPlayerInfo::drawPageLabel() {
    m_pageLabel->setString(std::to_string(m_page) + "/" + std::to_string(m_pageCount));
    // On page 1 of 3 only the right arrow is on; on a single page both are off.
    if (m_left) m_left->setEnabled(m_page > 1);
    if (m_right) m_right->setEnabled(m_page < m_pageCount);
}

// Row n selected (drawn above the others), the rest unselected.
void CMyPlayerInfo::selectRowPicture(int n) {
    for (int r = 0; r < kRows; ++r) {
        MToggleButton* t = m_rows[r].toggle;
        if (!t) continue;
        if (r + 1 == n) {
            t->selected();
            m_rows[r].box->setLocalZOrder(4);
        } else {
            t->unSelected();
            m_rows[r].box->setLocalZOrder(3);
        }
    }
}

void CMyPlayerInfo::selectRow(int n) {
    selectRowPicture(n);
    // Row 3 of page 2 is entry 6 + 2 = 8. An index past the end leaves the shown player as he was.
    const size_t index = static_cast<size_t>(m_page - 1) * kRows + static_cast<size_t>(n - 1);
    if (index < m_list.size()) {
        setPlayerBaseInfoByKey(m_list[index].key);
        refreshCurPageAllInfo();
        // A player who can be raised goes straight on to the star-up page, so this tap can also
        // change m_subPage. The test reads m_shown and therefore has to follow
        // setPlayerBaseInfoByKey.
        if (isPlayerUpStar(m_shown)) openUpStar();
    }
    MainLayer::share()->guiding();
}

void CMyPlayerInfo::btnRow(eng::Ref* sender) {
    click();
    selectRow(userOf(sender));
}

void CMyPlayerInfo::btnRowAgain(eng::Ref*) {
    // The sender is ignored: the row is already the selected one, so m_shown is its player and
    // nothing needs reloading.
    if (isPlayerUpStar(m_shown)) openUpStar();
}

void CMyPlayerInfo::btnPage(eng::Ref* sender) {
    const int step = userOf(sender);
    const int page = m_page + step;
    // Checked before the sound and before m_page changes, so a step off either end has no effect
    // at all.
    if (page < 1 || page > m_pageCount) return;
    AudioManager::share()->playEffectTurnPage();
    m_page = page;
    // The highlight returns to row 1 because showFirstOfPage makes the first entry of the new page
    // the shown player; the two must agree.
    selectRowPicture(1);
    showFirstOfPage();
    if (step == kRight) MainLayer::share()->guiding();
}

void CMyPlayerInfo::showFirstOfPage() {
    const size_t first = static_cast<size_t>(m_page - 1) * kRows;
    // The player is switched before the redraws below, which read m_shown. If the page starts past
    // the end of the list, the former player stays shown.
    if (first < m_list.size()) setPlayerBaseInfoByKey(m_list[first].key);
    refreshPlayerListInfo();
    refreshCurPageAllInfo();
}

void CMyPlayerInfo::setPlayerBaseInfoByKey(int key) {
    m_curKey = key;
    // Takes a copy, so a later change to the squad is not seen until this runs again. It draws
    // nothing itself: a caller follows it with refreshCurPageAllInfo, and with
    // refreshPlayerListInfo when a row's name, colour or star mark may have changed.
    m_shown = MNetData::share()->getPlayerBaseInfoByKey(key);
}

// ---------------------------------------------------------------- the big image and the attribute panel

void CMyPlayerInfo::buildBigImage() {
    hangFrom(this, "playImageBase.png", m_ox + 264, m_oy - 50, 1);
    hangFrom(this, "playImage_Up_bluebox.png", m_ox + 264, m_oy - 50, 2);
    eng::Sprite* bottom = screenart::frame("playImage_Buttom_bluebox.png");
    bottom->setAnchorPoint(eng::Vec2(0, 0));
    bottom->setPosition(m_ox + 264, 70);
    addChild(bottom, 2);
    // Holds just what changes with the player. The refresh can empty it in one call while the
    // fixed frames, which hang from the screen itself, stay in place.
    m_image = eng::Node::create();
    addChild(m_image, 3);
}

void CMyPlayerInfo::buildAttributePanel() {
    eng::Sprite* plate = hangFrom(this, "playinfoRightbaseImage.png", m_ox + 467, m_oy - 50, 1);
    // The frame behind the level, wage, growth and intelligence lines: in the
    // plate, under its labels.
    eng::Sprite* frame = screenart::frame("playerInfo_attrFrameImage.png");
    // Turns a place measured from the background into the plate's own coordinates by taking off
    // the plate's offset of 467 and 50: 171 from its left edge and 48 below its top.
    frame->setPosition(638 - 467, plate->getContentSize().height - (98 - 50));
    plate->addChild(frame, 0);
    m_panel = plate;
    // Headings and value places: level, wage, growth, intelligence.
    const struct {
        const char* key;
        float x, y, valueX;
    } facts[] = {{"c_playerInfo_level", 15, 320, 95},
                 {"c_playerInfo_salary", 155, 320, 230},
                 {"c_playerInfo_grow", 15, 280, 95},
                 {"c_playerInfo_iq", 155, 280, 230}};
    // Runs on through both loops: m_values 0 to 3 are the four facts and 4 to 8 the five
    // abilities. refreshPlayerInfoFrameImage writes by the same positions, so a new or moved line
    // has to change in both methods.
    size_t v = 0;
    for (const auto& f : facts) {
        panelLabel(plate, screenart::lang(f.key), f.x, f.y);
        m_values[v++] = panelLabel(plate, "", f.valueX, f.y);
    }
    const char* abilities[5] = {"c_playerInfo_attack", "c_playerInfo_organize", "c_playerInfo_defend",
                                "c_playerInfo_quality", "c_playerInfo_keepGoal"};
    for (int k = 0; k < 5; ++k) {
        // From 235 down to 35 in steps of 50. The grade pictures use the same step from 222, which
        // keeps each beside its line.
        const float y = 235 - 50 * static_cast<float>(k);
        panelLabel(plate, screenart::lang(abilities[k]), 105, y);
        m_values[v++] = panelLabel(plate, "", 215, y);
    }
}

// Draws from m_shown alone, so the player must be set before this is called.
void CMyPlayerInfo::refreshCurPageAllInfo() {
    refreshMyPlayerImageInfo();
    refreshPlayerInfoFrameImage();
}

void CMyPlayerInfo::refreshMyPlayerImageInfo() {
    m_image->removeAllChildren();
    // The stars were children of m_image and have just been removed with it. Clearing the list now
    // keeps resetPlayerStars from calling removeFromParent on sprites that may be gone.
    m_stars.clear();
    const SPlayerBaseInfo& p = m_shown;
    const float X = m_ox + 363, Y = m_oy - 238;
    // The frame pictures are asked for by levels 0 to 10; any other level falls back to frame 1.
    const int base = p.slv >= 0 && p.slv <= 10 ? p.slv : 1;
    m_frame = screenart::frame("public_playerBaseFrame" + std::to_string(base) + ".png");
    m_frame->setPosition(X, Y);
    m_frame->setScaleX(0.97f);
    m_frame->setScaleY(0.9f);
    m_image->addChild(m_frame, 0);
    m_bust = playerart::bust(p);
    m_bust->setPosition(X + 5, Y + 8);
    m_image->addChild(m_bust, 1);
    m_name = blackLabel(p.name, 15);
    m_name->setPosition(X, Y + 150);
    m_image->addChild(m_name, 2);
    resetPlayerStars(playerart::starCount(p), X, Y + 128);
    m_position = screenart::frame("playerInfo_posBigImage" + std::to_string(p.pt) + ".png");
    m_position->setPosition(X - 55, Y - 140);
    m_image->addChild(m_position, 2);
    m_strength = MNumber::create(p.AP, "public_numberImage.png", 20, 22, true);
    // The number picture may come back null; the rest of the image is then shown without a
    // strength.
    if (m_strength) {
        m_strength->setPosition(X + 40, Y - 140);
        m_image->addChild(m_strength, 2);
    }
}

void CMyPlayerInfo::resetPlayerStars(int count, float x, float y) {
    // Removes the former row itself, so it also works when the image has not been emptied first. A
    // count below 1 then leaves the player with no stars and m_stars empty.
    for (eng::Sprite* s : m_stars) s->removeFromParent();
    m_stars.clear();
    if (count < 1) return;
    m_stars = playerart::addStarRow(m_image, m_shown, count, x, y - 20, 3);
}

void CMyPlayerInfo::refreshPlayerInfoFrameImage() {
    const SPlayerBaseInfo& p = m_shown;
    // The order is that of the headings in buildAttributePanel: level, wage, growth, intelligence.
    const std::string facts[4] = {std::to_string(p.lv), std::to_string(p.pay), Utils::numtostr(p.gr),
                                  std::to_string(p.iq)};
    for (size_t i = 0; i < 4; ++i) m_values[i]->setString(facts[i]);
    for (int k = 0; k < 5; ++k) {
        const int average = averageOf(p, k);
        m_values[4 + static_cast<size_t>(k)]->setString(std::to_string(average));
        if (m_grades[k]) m_grades[k]->removeFromParent();
        // The table turns the average for this ability into a grade, and the grade picks the
        // picture. The previous picture was taken off the panel just before, so one remains per
        // ability.
        const int grade = PlayerAbilityValueConfig::share()->GetPoint(k, average);
        m_grades[k] = screenart::frame("ability_" + std::to_string(grade) + ".png");
        m_grades[k]->setPosition(45, 222 - 50 * static_cast<float>(k));
        m_panel->addChild(m_grades[k], 2);
    }
}

// ---------------------------------------------------------------- the sub-pages

void CMyPlayerInfo::buildSubPageButtons() {
    for (int n = 1; n <= kSubPages; ++n) {
        MButton* b = screenart::button(0, 0, kSubPageTable[n - 1].picture, nullptr, this,
                                       menu_selector(CMyPlayerInfo::btnSubPage));
        // A button that could not be made leaves its m_subButtons entry null, which subPageButton
        // then returns.
        if (!b) continue;
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Seven buttons 75 apart, from m_ox + 300 to m_ox + 750.
        b->setPosition(m_ox + 300 + 75 * static_cast<float>(n - 1), m_oy - 436);
        b->mUserNumber = n;
        addChild(b, 5);
        m_subButtons[n - 1] = b;
    }
}

void CMyPlayerInfo::btnSubPage(eng::Ref* sender) {
    const int n = userOf(sender);
    if (n < 1 || n > kSubPages) return;
    // Stored before the gate is tested, so it keeps the last button pressed even if the gate
    // refuses. The skills answer later passes it on to the page it opens.
    m_subPage = n;
    click();
    const SubPage& page = kSubPageTable[n - 1];
    // Gate 0 means the page is open at any level, and passGate is not asked.
    if (page.gate && !OpenFuncConfig::share()->passGate(page.gate, MNetData::share()->mUserInfo.lv)) return;
    (this->*page.open)();
}

void CMyPlayerInfo::openIntroduce() { MainLayer::share()->gotoMyPlayerIntroduce(m_shown); }
void CMyPlayerInfo::openRelations() { MainLayer::share()->gotoMyPlayerRelations(m_shown); }
void CMyPlayerInfo::openEquipment() { MainLayer::share()->gotoPlayerEquipment(m_curKey); }
void CMyPlayerInfo::openItems() { MainLayer::share()->gotoMyPlayerItem(m_shown); }
// Only sends the request; the page opens in NetCmd_getSkillUpInfo_Callback once PT_GetSkillInfo
// arrives.
void CMyPlayerInfo::openSkills() { MyDatabase::share()->RGetSkillInfo(m_curKey); }
void CMyPlayerInfo::openBreakUp() { MainLayer::share()->gotoMyPlayerBreakUp(m_shown); }

// The star-up page needs the star table first: asked once, then it opens on
// the cost table's answer.
void CMyPlayerInfo::openUpStar() {
    // Set here as well as in btnSubPage, because a tap on a row comes straight to this method. The
    // gate is asked here for the same reason.
    m_subPage = 5;
    click();
    if (!OpenFuncConfig::share()->passGate(kFuncUpStar, MNetData::share()->mUserInfo.lv)) return;
    // With the star table missing, this call ends after the request. Its answer triggers the
    // request for the cost table, and that second answer opens the page.
    if (MNetData::share()->block<SquadBlock>().m_upStarConfig.empty()) {
        MyDatabase::share()->RInitPlayerUpStartConfigPacket();
        return;
    }
    MainLayer::share()->gotoMyPlayerUpStar(m_shown);
}

void CMyPlayerInfo::btnClose(eng::Ref*) {
    click();
    MainLayer::share()->goOutMyPlayerInfo();
}

void CMyPlayerInfo::NetCmdReceived(MProtocolType type, void*) {
    // A pointer to a virtual member still dispatches on the object's real type, so a subclass that
    // overrides one of the callbacks gets its own version called.
    void (CMyPlayerInfo::*handler)() = nullptr;
    switch (type) {
        case PT_InitPlayerUpStartConfig: handler = &CMyPlayerInfo::NetCmd_getupStarConfig_Callback; break;
        case PT_InitPlayerUpStartCostConfig: handler = &CMyPlayerInfo::NetCmd_getupStarCostConfig_Callback; break;
        case PT_GetSkillInfo: handler = &CMyPlayerInfo::NetCmd_getSkillUpInfo_Callback; break;
        default: return;
    }
    // The callback runs as an action of this screen and not inside the delivery of the message.
    // Other message types have already returned above.
    runAction(eng::CallFunc::create([this, handler] { (this->*handler)(); }));
}

void CMyPlayerInfo::NetCmd_getupStarConfig_Callback() { MyDatabase::share()->RInitPlayerUpStartCostConfigPacket(); }

// Uses the player shown when the answer arrives, who may differ from the one shown at the request
// if another row was picked in between.
void CMyPlayerInfo::NetCmd_getupStarCostConfig_Callback() { MainLayer::share()->gotoMyPlayerUpStar(m_shown); }

void CMyPlayerInfo::NetCmd_getSkillUpInfo_Callback() {
    // m_shown is a copy, so it is read again by key to hand the page the player's current data.
    setPlayerBaseInfoByKey(m_curKey);
    MainLayer::share()->gotoMyPlayerOtherInfo(m_subPage, m_shown);
}
