/*
 * Shows one manager's card and lets the user switch between the club's buildings and its players.
 * CreateLayer places everything from mOrigin and mSize, which the background sets first, and
 * creates the cells of both lists at once. Turning a page therefore loads nothing: it changes a
 * page number, and refreshBuildings or refreshPlayers shows the cells in range and updates the
 * label and arrows. The cells are not rebuilt when the shared record changes. A cell's index in
 * its vector decides both its place on the card and its page, so the two must stay in step.
 */
#include "city/ManagerInfo.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "data/MNetData.h"
#include "data/Records.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "matchroad/AbilityChart.h"
#include "widgets/Hexagon.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

// The building pictures by building id: lit when built, dark when not.
struct BuildingArt {
    int id;
    const char* light;
    const char* dark;
};
// An id without a row here, such as 104, is still drawn: initBuildingPage then forms the picture
// names from the id itself.
const BuildingArt kBuildingArt[] = {
    {101, "mi_traininground_light.png", "mi_trainingground_dark.png"},
    {102, "mi_business_center_light.png", "mi_business_center_dark.png"},
    {103, "mi_scout_center_light.png", "mi_scout_center_dark.png"},
    {105, "mi_logistics_center_light.png", "mi_logistics_center_dark.png"},
    {106, "mi_tacticscenter_light.png", "mi_tacticscenter_dark.png"},
    {109, "mi_mainstadium_light.png", "mi_mainstadium_dark.png"},
};
// Returns null for an id that has no row, so the caller must have a fallback. The pointer leads
// into the static table and stays valid.
const BuildingArt* buildingArt(int id) {
    for (const BuildingArt& a : kBuildingArt)
        if (a.id == id) return &a;
    return nullptr;
}

// The players' heads: five columns 120 points apart from x 25, each drawn
// 110 points wide (its strength's right end).
constexpr size_t kHeadColumns = 5;
constexpr float kHeadStep = 120;
constexpr float kHeadLeft = 25;
constexpr float kHeadWidth = 110;
// Room kept between the page column and the card's edges.
constexpr float kColumnMargin = 4;

// Players the chart reads, at most.
constexpr size_t kChartPlayers = 11;

// Gives a reference into MNetData, not a copy, so each call reads whatever the record holds at
// that moment.
const ManagerInfoSC& card() { return MNetData::share()->block<ManagerInfoSC>(); }

// Rounds up, so a part-filled last page counts: 13 buildings at 6 a page give (13 + 5) / 6 = 3. An
// empty list gives 0, raised to 1, so that page 1 exists and the label reads 1/1. perPage must be
// above zero.
int pagesFor(size_t count, int perPage) {
    return std::max(1, static_cast<int>((count + static_cast<size_t>(perPage) - 1) / static_cast<size_t>(perPage)));
}

std::string pageText(int page, int pages) { return Utils::longtostr(page) + "/" + Utils::longtostr(pages); }

MLabel* blackLabel(const std::string& text, float size) {
    MLabel* l = screenart::label(text, size);
    l->setColor(eng::Color3B(0, 0, 0));
    return l;
}

// Pages count from 1 while indices count from 0: page 2 at 6 a page covers indices 6 to 11. The
// page must be at least 1, since page 0 would wrap round in the unsigned arithmetic.
bool inPage(size_t index, int page, int perPage) {
    const size_t first = static_cast<size_t>(perPage) * static_cast<size_t>(page - 1);
    return index >= first && index < first + static_cast<size_t>(perPage);
}

}  // namespace

ManagerInfo* ManagerInfo::create() { return eng::createAutoreleased<ManagerInfo>(); }

// Pairs with the addSheet at the start of CreateLayer.
ManagerInfo::~ManagerInfo() { screenart::removeSheet(kSheet); }

void ManagerInfo::CreateLayer() {
    screenart::addSheet(kSheet);
    // mOrigin is the card's top left corner and y grows upwards, so places on the card are written
    // as plus x and minus y from it.
    mOrigin = screenart::centredBackground(this, "mi_manager_info_base.png", &mSize, kTagBackground);
    MButton* close = screenart::button(0, 0, "btn_old_close_up.png", nullptr, this,
                                       menu_selector(ManagerInfo::btn_Close_Callback));
    screenart::placeAtTopRight(close, mOrigin, mSize, 7, 5);
    if (close) addChild(close, 10);

    const ManagerInfoSC& c = card();
    eng::Sprite* iconBase = screenart::frame("icon_team_base.png");
    iconBase->setPosition(mOrigin.x + 75, mOrigin.y - 110);
    addChild(iconBase);
    const std::string icon = "public/teamicon/" + c.info.ico + ".bin";
    // With no icon name, or no such file, the empty base picture stays on its own.
    if (!c.info.ico.empty() && ResManager::share()->fileIsExsit(icon))
        if (eng::Sprite* s = eng::Sprite::create(ResManager::share()->getResPath(icon))) {
            // The icon is a child of the base, whose own coordinates start at its lower left
            // corner, so half its size is the centre.
            s->setPosition(iconBase->getContentSize().width / 2, iconBase->getContentSize().height / 2);
            iconBase->addChild(s);
        }
    addValueRows(c);

    // Both panels sit at the card's corner, so their children use card coordinates without adding
    // mOrigin again. They must exist before the two init calls, which add children to them.
    mBuildingPanel = eng::Node::create();
    mBuildingPanel->setPosition(mOrigin);
    addChild(mBuildingPanel, 5);
    mPlayerPanel = eng::Node::create();
    mPlayerPanel->setPosition(mOrigin);
    addChild(mPlayerPanel, 5);
    initBuildingPage();
    initPlayerPage();

    const struct {
        const char* up;
        const char* down;
        int value;
        float x;
    } toggles[] = {{"mi_btn_building_up.png", "mi_btn_building_down.png", 0, 150},
                   {"mi_btn_player_up.png", "mi_btn_player_down.png", 1, 280}};
    // The value goes into mUserNumber, where selectToggleBtn and the click callback find it: 0
    // stands for the buildings, 1 for the players.
    for (const auto& t : toggles) {
        MToggleButton* b = screenart::toggle(mOrigin.x + t.x, mOrigin.y - 165, t.up, t.down, this,
                                             menu_selector(ManagerInfo::btn_Toggle_Callback));
        // A toggle that could not be made is left out of mToggles, so the loops over that vector
        // need no null check.
        if (!b) continue;
        b->mUserNumber = t.value;
        b->setAnchorPoint(eng::Vec2(0, 1));
        addChild(b, 6);
        mToggles.push_back(b);
    }
    // Runs after both panels are filled and the toggles are listed, because it hides one panel and
    // sets the state of every toggle.
    selectToggleBtn(0);
    addChart();
}

// Lays ten rows out in two columns of five, in the order of the table, so moving an entry moves it
// on the card.
void ManagerInfo::addValueRows(const ManagerInfoSC& c) {
    auto lang = [](const char* key) { return screenart::lang(key); };
    // An empty slvl means there is no rank to show. Otherwise c.rank counts from 0 and is shown
    // one higher, so a stored 0 reads as 1.
    const std::string rank = c.info.slvl.empty()
                                 ? lang("c_friendly_no_rank")
                                 : c.info.slvl + lang("c_cl_rank1") + Utils::longtostr(c.rank + 1) + lang("c_cl_rank2");
    const struct {
        const char* caption;
        std::string value;
        float size;
    } rows[] = {
        {"mi_word_manager_name.png", c.info.name, 13},
        {"mi_word_team_week_pay.png", Utils::longtostr(c.wage), 13},
        {"mi_word_rank.png", rank, 13},
        {"mi_word_manager_level.png", lang("c_cl_lv") + Utils::longtostr(c.info.lv), 13},
        {"mi_word_ticket_price.png", Utils::longtostr(c.price), 13},
        {"mi_word_sociaty.png", lang("c_cl_not_have"), 13},
        {"mi_word_honor.png", Utils::longtostr(c.money.honor), 13},
        {"mi_word_fans.png", Utils::longtostr(c.money.fans), 13},
        {"mi_word_sociaty_position.png", lang("c_cl_not_have"), 13},
        {"mi_word_team_strength.png", Utils::longtostr(c.info.AP), 20},
    };
    int i = 0;
    for (const auto& r : rows) {
        const float x = mOrigin.x + (i < 5 ? 150 : 400);
        // The row number starts again after five: entry 7 goes to x 400 and row 7 % 5 = 2, which
        // is 40 + 52 = 92 points below the top.
        const float y = mOrigin.y - 40 - 26 * static_cast<float>(i % 5);
        eng::Sprite* caption = screenart::frame(r.caption);
        caption->setAnchorPoint(eng::Vec2(0, 0.5f));
        caption->setPosition(x, y);
        addChild(caption);
        MLabel* value = blackLabel(r.value, r.size);
        value->setAnchorPoint(eng::Vec2(0, 0.5f));
        // The caption is a picture of varying width, so the value starts 4 points after its right
        // end instead of at a fixed column.
        value->setPosition(x + caption->getContentSize().width + 4, y);
        addChild(value);
        // The caption's file name is the key by which valueText finds the label again.
        mValues.emplace_back(r.caption, value);
        ++i;
    }
}

// Compares by content and takes the first match. The caption must not be null, as it is compared
// with a std::string.
std::string ManagerInfo::valueText(const char* caption) const {
    for (const auto& v : mValues)
        if (v.first == caption) return v.second->getString();
    return std::string();
}

// Creates a button for each building in the record and leaves the paging to refreshBuildings. It
// appends to mBuildingCells without clearing it, so a second call would put a second set of cells
// over the first.
void ManagerInfo::initBuildingPage() {
    const ManagerInfoSC& c = card();
    mBuildingPages = pagesFor(c.buildings.size(), mBuildingsPerPage);
    mBuildingPage = 1;
    size_t index = 0;
    for (const auto& [id, level] : c.buildings) {
        const BuildingArt* art = buildingArt(id);
        const std::string light = art ? art->light : "mi_building_" + Utils::longtostr(id) + "_light.png";
        const std::string dark = art ? art->dark : "mi_building_" + Utils::longtostr(id) + "_dark.png";
        // The pages share the same six places: index 8 has 8 % 6 = 2 and stands at x 2 * 126 + 21
        // = 273, exactly over index 2.
        const float x = static_cast<float>(index % static_cast<size_t>(mBuildingsPerPage)) * 126 + 21;
        // No target or callback is given, so these buttons only show a state and do nothing when
        // tapped.
        MButton* b = MButton::create(x, -210, light.c_str(), nullptr, dark.c_str(), nullptr, nullptr, true);
        if (!b) continue;
        // If the button found no picture under that name, one from screenart is put in. The size
        // of the normal picture is read further down, so it has to be there by then.
        if (!b->getNormalImg()) b->setNormalImg(screenart::frame(light));
        if (!b->getDisabledImg()) b->setDisabledImg(screenart::frame(dark));
        b->setAnchorPoint(eng::Vec2(0, 1));
        // A building at level 0 is not built, and disabling its button brings up the dark picture.
        b->setEnabled(level > 0);
        mBuildingPanel->addChild(b);
        BuildingCell cell;
        cell.button = b;
        // Only a built building has a level label; for the rest cell.level stays null, which
        // refreshBuildings checks.
        if (level > 0) {
            const eng::Size s = b->getNormalImg()->getContentSize();
            cell.level = screenart::label("LV " + Utils::longtostr(level), 20);
            cell.level->setAnchorPoint(eng::Vec2(1, 0));
            // The label is anchored at its lower right, so it ends in the picture's lower right
            // corner however long the number is.
            cell.level->setPosition(x + s.width, -210 - s.height);
            mBuildingPanel->addChild(cell.level, 1);
        }
        mBuildingCells.push_back(cell);
        // Counts only the cells really made, so a skipped button leaves no gap and the index still
        // equals the position in mBuildingCells.
        ++index;
    }
    const float mid = mSize.width / 2;
    mBuildingPrev = screenart::button(mid - 50, -448, "mi_btn_lastpage_up.png", "mi_btn_lastpage_down.png", this,
                                      menu_selector(ManagerInfo::btn_BuildingPre_Callback));
    mBuildingNext = screenart::button(mid + 50, -448, "mi_btn_nextpage_up.png", "mi_btn_nextpage_down.png", this,
                                      menu_selector(ManagerInfo::btn_BuildingNext_Callback));
    for (MButton* b : {mBuildingPrev, mBuildingNext})
        if (b) {
            b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            mBuildingPanel->addChild(b, 2);
        }
    mBuildingPageLabel = screenart::label("", 20);
    mBuildingPageLabel->setPosition(mid, -448);
    mBuildingPanel->addChild(mBuildingPageLabel, 2);
    // Comes last because it needs the cells, the arrows and the label, whose text is still empty
    // until now.
    refreshBuildings();
}

// Creates a cell for each player, grouped under one node so that a page change has a single node
// to show or hide. Like initBuildingPage it appends, so it is meant for one call.
void ManagerInfo::initPlayerPage() {
    const ManagerInfoSC& c = card();
    mPlayerPages = pagesFor(c.hero.size(), mPlayersPerPage);
    mPlayerPage = 1;
    // The page column stands right of the heads' grid, at its own places
    // where the card leaves room for them: it is centred in the room the
    // grid leaves, its hints are fitted to that room, and the arrows are
    // lifted (keeping their gap) so the lower one stays on the card.
    const float gridRight = static_cast<float>(kHeadColumns - 1) * kHeadStep + kHeadLeft + kHeadWidth;
    // gridRight is 4 * 120 + 25 + 110 = 615. A card 760 wide gives (615 + 760) / 2 = 687.5 and a
    // room of 760 - 615 - 8 = 137; from a width of 817 on, the column stays at 716.
    const float columnX = std::min(716.f, (gridRight + mSize.width) / 2);
    const float room = mSize.width - gridRight - 2 * kColumnMargin;
    const struct {
        const char* key;
        float y;
    } hints[] = {{"c_mi_click_player_head", -325}, {"c_mi_check_info", -347}};
    for (const auto& h : hints) {
        MLabel* l = screenart::text(h.key, 20);
        l->setColor(eng::Color3B(0, 255, 0));
        l->setPosition(columnX, h.y);
        textfit::toWidth(l, room);
        mPlayerPanel->addChild(l);
    }
    mPlayerPageLabel = screenart::label("", 20);
    mPlayerPageLabel->setPosition(columnX, -375);
    mPlayerPanel->addChild(mPlayerPageLabel);
    mPlayerPrev = screenart::button(columnX, -420, "mi_btn_lastpage_up.png", "mi_btn_lastpage_down.png", this,
                                    menu_selector(ManagerInfo::btn_PlayerPre_Callback));
    mPlayerNext = screenart::button(columnX, -460, "mi_btn_nextpage_up.png", "mi_btn_nextpage_down.png", this,
                                    menu_selector(ManagerInfo::btn_PlayerNext_Callback));
    for (MButton* b : {mPlayerPrev, mPlayerNext})
        if (b) {
            b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            mPlayerPanel->addChild(b, 2);
        }
    if (mPlayerPrev && mPlayerNext) {
        const float h = mPlayerNext->getContentSize().height;
        // Places run downwards as negative numbers, so max picks the higher one. On a card 480
        // high with an arrow of 40 the limit is -(480 - 20 - 4) = -456, which wins over -460.
        const float nextY = std::max(-460.f, -(mSize.height - h / 2 - kColumnMargin));
        mPlayerNext->setPositionY(nextY);
        // Follows the lower arrow up when needed: with that one at -456, this one goes to -456 +
        // 40 + 4 = -412 instead of -420.
        mPlayerPrev->setPositionY(std::max(-420.f, nextY + h + kColumnMargin));
    }

    ResManager* res = ResManager::share();
    size_t index = 0;
    for (const auto& [key, p] : c.hero) {
        PlayerCell pc;
        pc.key = key;
        pc.cell = eng::Node::create();
        // Index 13 gets column 13 % 5 = 3, x 385, and row (13 / 5) % 2 = 0, y -222. The two rows
        // of five match mPlayersPerPage = 10; a change to one needs a change to the other.
        pc.cell->setPosition(static_cast<float>(index % kHeadColumns) * kHeadStep + kHeadLeft,
                             -static_cast<float>((index / kHeadColumns) % 2) * kHeadStep - 222);
        mPlayerPanel->addChild(pc.cell);
        eng::Sprite* frame = screenart::frame("publicHeadFrame_frame.png");
        frame->setAnchorPoint(eng::Vec2(0, 1));
        pc.cell->addChild(frame);
        const std::string star = "publicHeadFrame_star" + Utils::longtostr(p.slv) + ".png";
        // Without a picture for this star level the cell has no button: the player is still shown
        // but cannot be tapped, and playerButton returns null.
        if (screenart::hasFrame(star)) {
            pc.button = screenart::button(0, 0, star.c_str(), nullptr, this, menu_selector(ManagerInfo::btn_Player_Callback));
            if (pc.button) {
                // The record's key travels with the button, so the callback can tell which player
                // was tapped.
                pc.button->mUserNumber = key;
                pc.button->setAnchorPoint(eng::Vec2(0, 1));
                pc.cell->addChild(pc.button, 1);
            }
        }
        std::string head = "public/head/" + p.ico + ".bin";
        // A missing or unnamed head falls back to the default icon; if that file is absent too, no
        // head is drawn.
        if (p.ico.empty() || !res->fileIsExsit(head)) head = "public/head/icon_default.bin";
        if (res->fileIsExsit(head))
            if (eng::Sprite* s = eng::Sprite::create(res->getResPath(head))) {
                s->setAnchorPoint(eng::Vec2(0, 1));
                pc.cell->addChild(s, 2);
            }
        const std::string quality = "publicHeadFrame_starImg" + Utils::longtostr(p.qlv) + ".png";
        if (screenart::hasFrame(quality)) {
            eng::Sprite* s = screenart::frame(quality);
            s->setPosition(98, -18);
            pc.cell->addChild(s, 3);
        }
        if (screenart::hasFrame(getPosTypePath(p.pt))) {
            eng::Sprite* s = screenart::frame(getPosTypePath(p.pt));
            s->setPosition(8, -83);
            pc.cell->addChild(s, 3);
        }
        MLabel* ap = screenart::label(Utils::longtostr(p.AP), 15);
        ap->setAnchorPoint(eng::Vec2(1, 0.5f));
        // This right end is what kHeadWidth stands for, so the two have to change together.
        ap->setPosition(110, -83);
        pc.cell->addChild(ap, 3);
        MLabel* name = screenart::label(p.name, 15);
        name->setPosition(60, -100);
        name->setColor(MainLayer::getStarLevelColor(p.qlv));
        pc.cell->addChild(name, 3);
        // Reached by every player, whatever pictures were missing, so index and position in
        // mPlayerCells stay equal.
        mPlayerCells.push_back(pc);
        ++index;
    }
    refreshPlayers();
}

// Has to follow every change of mBuildingPage, since the cells, the label and the arrows all
// depend on it.
void ManagerInfo::refreshBuildings() {
    for (size_t i = 0; i < mBuildingCells.size(); ++i) {
        const bool shown = inPage(i, mBuildingPage, mBuildingsPerPage);
        mBuildingCells[i].button->setVisible(shown);
        if (mBuildingCells[i].level) mBuildingCells[i].level->setVisible(shown);
    }
    updateBuildingPageLabel();
    updateBuildingPageBtnEnabled();
}

void ManagerInfo::refreshPlayers() {
    for (size_t i = 0; i < mPlayerCells.size(); ++i) mPlayerCells[i].cell->setVisible(inPage(i, mPlayerPage, mPlayersPerPage));
    updatePlayerPageLabel();
    updatePlayerPageBtnEnabled();
}

void ManagerInfo::showBuildingPanel() { mBuildingPanel->setVisible(true); }
void ManagerInfo::hideBuildingPanel() { mBuildingPanel->setVisible(false); }
void ManagerInfo::showPlayerPanel() { mPlayerPanel->setVisible(true); }
void ManagerInfo::hidePlayerPanel() { mPlayerPanel->setVisible(false); }

// Stops at the last page, and preBuildingPage stops at 1. As there is at least one page, the
// number stays within 1 and mBuildingPages.
void ManagerInfo::nextBuildingPage() {
    mBuildingPage = std::min(mBuildingPage + 1, mBuildingPages);
    refreshBuildings();
}
void ManagerInfo::preBuildingPage() {
    mBuildingPage = std::max(mBuildingPage - 1, 1);
    refreshBuildings();
}
void ManagerInfo::nextPlayerPage() {
    mPlayerPage = std::min(mPlayerPage + 1, mPlayerPages);
    refreshPlayers();
}
void ManagerInfo::prePlayerPage() {
    mPlayerPage = std::max(mPlayerPage - 1, 1);
    refreshPlayers();
}

std::string ManagerInfo::buildingPageText() const { return pageText(mBuildingPage, mBuildingPages); }
std::string ManagerInfo::playerPageText() const { return pageText(mPlayerPage, mPlayerPages); }

void ManagerInfo::updateBuildingPageLabel() { mBuildingPageLabel->setString(buildingPageText()); }
void ManagerInfo::updatePlayerPageLabel() { mPlayerPageLabel->setString(playerPageText()); }

// Each arrow is off at its end of the list, so with a single page both are off. Either may be null
// if its button could not be made.
void ManagerInfo::updateBuildingPageBtnEnabled() {
    if (mBuildingPrev) mBuildingPrev->setEnabled(mBuildingPage > 1);
    if (mBuildingNext) mBuildingNext->setEnabled(mBuildingPage < mBuildingPages);
}
void ManagerInfo::updatePlayerPageBtnEnabled() {
    if (mPlayerPrev) mPlayerPrev->setEnabled(mPlayerPage > 1);
    if (mPlayerNext) mPlayerNext->setEnabled(mPlayerPage < mPlayerPages);
}

// Makes the toggles act as one choice: the one carrying the value is selected and the others are
// released, then the matching panel replaces the other. Any value but 0 shows the players.
void ManagerInfo::selectToggleBtn(int value) {
    for (MToggleButton* t : mToggles) {
        if (t->mUserNumber == value)
            t->selected();
        else
            t->unSelected();
    }
    if (value == 0) {
        hidePlayerPanel();
        showBuildingPanel();
    } else {
        hideBuildingPanel();
        showPlayerPanel();
    }
}

int ManagerInfo::getPValueFromPlayer(int attribute, int positionType) const {
    int sum = 0;
    size_t seen = 0;
    for (const auto& kv : card().hero) {
        // Counts every player passed, not just those of the wanted type, so a twelfth player adds
        // nothing even when the type matches.
        if (seen++ >= kChartPlayers) break;
        if (kv.second.pt == positionType) sum += abilitychart::attribute(kv.second, attribute);
    }
    return sum;
}

// Only forms the name, type 3 giving publicHeadFrame_posImage3.png; whether such a frame exists is
// for the caller to check.
std::string ManagerInfo::getPosTypePath(int positionType) {
    return "publicHeadFrame_posImage" + Utils::longtostr(positionType) + ".png";
}

// Puts the hexagon at the same point as its frame and one layer above it. The lambda lets
// abilitychart::axes ask for any sum of one attribute over one position type.
void ManagerInfo::addChart() {
    eng::Sprite* frame = screenart::frame("mi_ability_frame.png");
    const eng::Vec2 at(mOrigin.x + 690, mOrigin.y - 120);
    frame->setPosition(at);
    addChild(frame, 1);
    mChart = Hexagon::create();
    // Without a hexagon the frame stays empty and chart() returns null.
    if (!mChart) return;
    mChart->setPosition(at);
    mChart->r = 255;
    mChart->a = 255;
    const std::array<float, 6> v = abilitychart::axes(
        [this](int a, int t) { return static_cast<float>(getPValueFromPlayer(a, t)); });
    mChart->a1 = v[0];
    mChart->a2 = v[1];
    mChart->a3 = v[2];
    mChart->a4 = v[3];
    mChart->a5 = v[4];
    mChart->a6 = v[5];
    addChild(mChart, 2);
}

void ManagerInfo::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutManagerInfo();
}

void ManagerInfo::btn_Toggle_Callback(eng::Ref* sender) {
    if (auto* t = dynamic_cast<MToggleButton*>(sender)) selectToggleBtn(t->mUserNumber);
}

void ManagerInfo::btn_Player_Callback(eng::Ref* sender) {
    // The heads react only while their panel is the one on show.
    if (!mPlayerPanel->isVisible()) return;
    if (auto* b = dynamic_cast<MButton*>(sender)) MainLayer::share()->gotoSeekPlayerInfo(b->mUserNumber, 7);
}

GAME_SCREEN(gotoManagerInfo, &ManagerInfo::create);
