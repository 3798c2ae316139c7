/*
 * Runs the screen where a team's line-up, formation and tactic are edited. CreateLayer splits the
 * stored formation into a working copy, m_lineup, builds the nodes for its three lists and the
 * side panel, then fills them with the draw methods, which can be run again after each change.
 * Taps work in pairs: the first goes through select and is kept in m_selection, the second through
 * target, which applies the move and redraws. Nothing reaches the shared data while editing:
 * btnSave sends the working copy, and the answer handlers write it back once the matching flag in
 * SquadBlock is set. Nodes must be built before they are drawn, because the draw methods use most
 * of them without a null test.
 */
#include "squad/Formation.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/CityArt.h"
#include "data/FormationData.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "net/MyDatabase.h"
#include "platform/CallJava.h"
#include "squad/PlayerArt.h"
#include "squad/SquadBlock.h"
#include "update/MVersionManager.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"

GAME_SCREEN(gotoFormation, &Formation::create);

namespace {

using lineup::List;
using lineup::Pick;

constexpr const char* kFont = "Arial";
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kRed(255, 0, 0);

// The line of a position or slot type: its text key and colour.
struct LineLook {
    // Kept as a key, not as text, so the words are looked up in the current language each time a
    // slot is drawn.
    const char* key;
    eng::Color3B colour;
};
// Line types count from 1, so type 1 is entry 0 and type 4 is entry 3. The order here must follow
// the types.
const LineLook kLines[] = {{"c_goal_keeper", eng::Color3B(90, 10, 125)},
                           {"c_behind", eng::Color3B(11, 88, 158)},
                           {"c_center", eng::Color3B(32, 169, 36)},
                           {"c_front", eng::Color3B(236, 33, 32)}};

std::string lang(const char* key) { return MLanguage::share()->getLocalLang(key); }

// Returns a reference to the shared block, not a copy: the answer handlers clear its flags through
// it, and m_teamNum and m_teamWage are read afresh at each use.
SquadBlock& block() { return MNetData::share()->block<SquadBlock>(); }
const lineup::Squad& squad() { return MNetData::share()->squad.players; }
SPlayerBaseInfo playerOf(int key) { return MNetData::share()->getPlayerBaseInfoByKey(key); }

MLabel* shadowLabel(float size) {
    MLabel* l = MLabel::create("", kFont, size);
    l->createShadowLabel();
    l->setShadowOpacity(200);
    return l;
}

// Turns the sender of a menu event into the number stored on it when it was built. Both button
// classes are tried in turn, and a sender that is neither gives -1, which the slot and head
// handlers turn down as out of range.
int userOf(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (b) return b->mUserNumber;
    auto* t = dynamic_cast<MToggleButton*>(sender);
    return t ? t->mUserNumber : -1;
}

void click() { AudioManager::share()->playEffectClickButton(); }

}  // namespace

// Creates in two steps: the constructor first, then init, whose failure deletes the object and
// returns null. On success the object is autoreleased, so whoever wants to keep it must retain it
// or add it to a parent.
Formation* Formation::create() {
    auto* f = new Formation();
    if (f->init()) {
        f->autorelease();
        return f;
    }
    delete f;
    return nullptr;
}

Formation::~Formation() {
    DialogOps::hideMask();
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        const std::string path = ResManager::share()->getResPath(sheet);
        if (path.empty()) continue;
        // Asked for before the frames are removed, because the texture is found through the
        // sheet's entry in the same cache. Afterwards the texture can be dropped by that name as
        // well.
        const std::string texture = frames->textureFileForSheet(path);
        frames->removeSpriteFramesFromFile(path);
        if (!texture.empty()) eng::TextureCache::getInstance()->removeTextureForKey(texture);
    }
}

// Looked up from m_formationId at each call, so a change of that id takes effect at once. The
// result can be null for an id the table lacks, and callers have to allow for it.
const LayoutType* Formation::layout() const { return FormationData::share()->getLayoutType(m_formationId); }

// Makes a button that reports to this layer and adds it to the parent at depth 5. The result is
// null when the button could not be made, so callers test it before placing it. The user number is
// what userOf reads back in the handler.
MButton* Formation::button(float x, float y, const char* up, const char* down, eng::SEL_MenuHandler selector,
                           eng::Node* parent, int user) {
    MButton* b = cityart::button(x, y, up, down, this, selector);
    if (!b) return nullptr;
    b->mUserNumber = user;
    parent->addChild(b, 5);
    return b;
}

// How far below the background's top edge the title's line stands.
constexpr float kTitleDown = 20;

void Formation::CreateLayer() {
    MainLayer::share()->showMask();
    // The sheets have to be loaded before the first frame is asked for by name below.
    for (const char* sheet : kSheets)
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(sheet));
    const eng::Rect screen = ScreenRect::GetScreenRect();
    eng::Sprite* bg = cityart::frame("public_newbackground.png");
    const eng::Size bs = bg->getContentSize();
    // The background is centred, and (ox, oy) is its top-left corner; the rest of the screen is
    // placed from there, with y counted downwards by subtraction. On a 1136 by 640 screen a 960 by
    // 600 picture gives ox = 88 and oy = 640 - 20 = 620.
    ox = (screen.size.width - bs.width) / 2;
    oy = screen.size.height - (screen.size.height - bs.height) / 2;
    bg->setAnchorPoint(eng::Vec2(0, 1));
    bg->setPosition(ox, oy);
    addChild(bg);
    eng::Sprite* title = cityart::frame("formation_titleImg.png");
    title->setPosition(ox + bs.width / 2, oy - kTitleDown);
    addChild(title, 1);
    eng::Sprite* pitch = cityart::frame("formation_groundImg.png");
    pitch->setAnchorPoint(eng::Vec2(0, 1));
    pitch->setPosition(ox + 8, oy - 45);
    addChild(pitch, 1);
    eng::Sprite* side = cityart::frame("formation_opFrameImg.png");
    side->setAnchorPoint(eng::Vec2(0, 1));
    side->setPosition(ox + 643, oy - 45);
    addChild(side, 1);
    if (MButton* close = button(0, 0, "public_newcloseBtn.png", nullptr, menu_selector(Formation::btnClose), this)) {
        const eng::Size cs = close->getContentSize();
        close->setAnchorPoint(eng::Vec2(0, 0));
        close->setPosition(ox + bs.width - 45 + 10, oy - cs.height + 15);
    }

    MNetData* d = MNetData::share();
    // These are the screen's own copies. The layout and tactic windows change them freely, and
    // they go out only with btnSave.
    m_teamId = d->mUserInfo.team;
    m_formationId = d->formation.key;
    m_tacticId = d->formation.tid;
    // Has to come before the builders, since buildOthers takes its page count from the list of
    // others.
    m_lineup = lineup::split(d->formation.lineup, block().m_teamNum, squad());
    // The builders' order matters: buildOthers measures the first bench slot and moves the remove
    // button, both of which buildBench makes. Drawing starts only when all nodes exist.
    buildStarters();
    buildBench();
    buildOthers();
    buildSidePanel();
    m_slotTypes = lineup::slotTypes(layout());
    drawStarters();
    drawBench();
    drawOthers();
    drawSidePanel();
    openWithMoveToRight();
}

// ---------------------------------------------------------------- building

// One slot: its button, the selection border behind it, and the line type
// (top left), strength (top right) and name (bottom) over the bust.
void Formation::buildSlot(SFirstAlternatePlayer& s, float x, float y, const char* picture,
                          eng::SEL_MenuHandler selector, int index) {
    // The box is a bare node at the slot's centre, and all parts are placed relative to it, so
    // moving a slot means moving only its box. Depths inside it are 4 for the border, 5 for the
    // button, 6 for the bust that drawPlayerSlot adds later and 7 for the texts.
    s.box = eng::Node::create();
    s.box->setPosition(x, y);
    addChild(s.box, 3);
    s.slot = button(0, 0, picture, nullptr, selector, s.box, index);
    if (s.slot) s.slot->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    s.mark = cityart::frame("formation_selectFrame.png");
    // The border is made once and from then on only shown or hidden, by select, showMarksFor and
    // hideMarks.
    s.mark->setVisible(false);
    s.box->addChild(s.mark, 4);
    s.line = MLabel::create("", kFont, 12);
    s.line->setPosition(-12, 22);
    s.box->addChild(s.line, 7);
    s.ap = MLabel::create("", kFont, 12);
    s.ap->setPosition(14, 22);
    s.box->addChild(s.ap, 7);
    s.name = shadowLabel(12);
    s.name->setPosition(0, -22);
    s.box->addChild(s.name, 7);
}

void Formation::buildStarters() {
    // The starters all begin at one spot. Their real places depend on the layout, so drawStarters
    // moves the boxes there.
    for (int i = 0; i < lineup::kStarters; ++i)
        buildSlot(m_first[i], ox + 310, oy - 190, "formation_firstPlayerBtn.png", menu_selector(Formation::btnFirstSlot), i);
}

// How far below the background's top edge the bench slots' centres stand,
// and the foot of the row of other players' heads under them.
constexpr float kBenchRowDown = 375;
constexpr float kHeadRowDown = 473;

void Formation::buildBench() {
    const float benchY = oy - kBenchRowDown;
    // Slot centres stand 78 apart: slot 0 at ox + 95, slot 1 at ox + 173, slot 2 at ox + 251.
    // Slots not yet opened are built too, and drawBench gives them the lock picture.
    for (int i = 0; i < kBenchSlots; ++i)
        buildSlot(m_bench[i], ox + 95 + 78 * i, benchY, "formation_openPos.png", menu_selector(Formation::btnBenchSlot), i);
    m_removeButton = button(ox + 15, benchY, "formation_removeBtn.png", nullptr,
                            menu_selector(Formation::btnRemoveSubstitute), this);
    if (m_removeButton) {
        m_removeButton->setAnchorPoint(eng::Vec2(0, 0.5f));
        // Shown only while a bench player is selected: select turns it on, target and btnSortTab
        // turn it off.
        m_removeButton->setVisible(false);
    }
}

// The row lies at the foot of the screen, under the bench. Each head is
// drawn whole in the band between the screen's bottom edge and the bench
// slots' lower edge, its name and strength inside the frame's lower part:
// no part of a head may reach into a bench slot, or a tap on the slot's
// name would pick the head instead. The head is shown at 0.8, smaller
// only when the band is lower than that; the head's box carries the scale,
// and the frame button answers the area it draws under it.
constexpr float kHeadScale = 0.8f;
constexpr float kHeadGap = 1;

// The sort tabs stand at the left foot of the screen. The left arrow keeps
// its place where the tabs and the bench leave it room, else it stands
// just right of the tabs and just under the bench; the heads' row starts
// right of it, so a finger on a tab, the arrow or the first head gets that
// one. The remove-substitute button stands left of the bench and above the
// tabs for the same reason.
void Formation::buildOthers() {
    const eng::Rect screen = ScreenRect::GetScreenRect();
    float benchBottom = oy - kBenchRowDown;
    // The slot is centred on its line, so half its height lies below it: a slot 60 high ends 30
    // under the line. Without a slot button the line itself serves as the edge.
    if (m_bench[0].slot) benchBottom -= m_bench[0].slot->getContentSize().height / 2;
    const char* tabs[3][2] = {{"formation_formationBtnUp.png", "formation_formationBtnDown.png"},
                              {"formation_scoreBtn.png", "formation_scoreBtnDown.png"},
                              {"formation_talentBtn.png", "formation_talentBtnDown.png"}};
    // Starting values that hold when no tab can be made: the tabs then take up no room, and the
    // arrow and the remove button are placed as if the corner were free.
    float tabsRight = ox, tabsTop = screen.getMinY();
    for (int t = 1; t <= 3; ++t) {
        // The tabs stand 30 apart, at 395, 425 and 455 below the top edge. Their numbers 1 to 3
        // are also the keys in m_tabs and the sort order passed to sortedOthers.
        MToggleButton* b = MToggleButton::create(ox + 32, oy - 395 - 30 * (t - 1), tabs[t - 1][0], tabs[t - 1][1],
                                                 nullptr, this, menu_selector(Formation::btnSortTab), true);
        if (!b) continue;
        // A picture that the button did not load itself is taken from the loaded sheets. This
        // comes before the size is read below, as the row's place is worked out from it.
        if (!b->getNormalImg()) b->setNormalImg(cityart::frame(tabs[t - 1][0]));
        if (!b->getSelectedImg()) b->setSelectedImg(cityart::frame(tabs[t - 1][1]));
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        b->mUserNumber = t;
        b->mLockOffMode = true;
        if (t == m_tab) b->selected();
        else b->unSelected();
        addChild(b, 5);
        m_tabs[t] = b;
        const eng::Size ts = b->getContentSize();  // centred on its place
        tabsRight = std::max(tabsRight, b->getPositionX() + ts.width / 2);
        // Tab 1 is the highest of the three, so its upper edge is the top of the whole group.
        if (t == 1) tabsTop = b->getPositionY() + ts.height / 2;
    }
    // The user numbers -1 and 1 are steps: btnPage adds them to the current page.
    m_leftArrow = button(ox + 50, oy - 423, "formation_leftArrow.png", nullptr, menu_selector(Formation::btnPage), this, -1);
    m_rightArrow =
        button(ox + 613, oy - 423, "formation_rightArrow.png", nullptr, menu_selector(Formation::btnPage), this, 1);
    for (MButton* a : {m_leftArrow, m_rightArrow})
        if (a) a->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    float rowLeft = tabsRight + kHeadGap;
    if (m_leftArrow) {
        const eng::Size as = m_leftArrow->getContentSize();
        // The arrow is centred on its place, so half its width is added. With the tabs ending at
        // ox + 60 and an arrow 30 wide, x is the larger of ox + 50 and ox + 76, so ox + 76, and
        // the row's left limit becomes ox + 92.
        m_leftArrow->setPosition(std::max(ox + 50, tabsRight + kHeadGap + as.width / 2),
                                 std::min(oy - 423, benchBottom - kHeadGap - as.height / 2));
        rowLeft = m_leftArrow->getPositionX() + as.width / 2 + kHeadGap;
    }
    if (m_removeButton) {
        const eng::Size rs = m_removeButton->getContentSize();
        float benchLeft = ox + 95;
        if (m_bench[0].slot) benchLeft -= m_bench[0].slot->getContentSize().width / 2;
        // The button is anchored at the middle of its left edge, so its whole width counts across
        // but only half its height upwards. With the bench starting at ox + 65 and a button 30
        // wide, x is the smaller of ox + 15 and ox + 34, so it stays at ox + 15.
        m_removeButton->setPosition(std::min(ox + 15, benchLeft - kHeadGap - rs.width),
                                    std::max(oy - kBenchRowDown, tabsTop + kHeadGap + rs.height / 2));
    }

    // One gap is kept free at the top of the band and one at the bottom.
    const float band = benchBottom - screen.getMinY() - 2 * kHeadGap;
    // Where each head's frame centres on the screen: the middle of the band.
    const float bandMiddle = screen.getMinY() + kHeadGap + band / 2;
    const float rowFoot = oy - kHeadRowDown;
    for (int n = 0; n < kHeads; ++n) {
        SOtherPlayerHeadInfo& h = m_heads[n];
        h.box = eng::Node::create();
        addChild(h.box, 2);  // under the bench, whose slots stay whole above the row
        h.frame = button(0, 0, "publicHeadFrame_frame.png", nullptr, menu_selector(Formation::btnOtherHead), h.box, n);
        // If the button could not be made, a size of 100 by 100 still gives the mark and labels
        // their places. The scale below follows from the height: with a frame 100 high, a band of
        // 72 gives 0.72, while a band of 120 stops at 0.8.
        const eng::Size fs = h.frame ? h.frame->getContentSize() : eng::Size(100, 100);
        // Never below a tenth, nor zero: the box's points are divided by it.
        const float scale = fs.height > 0 ? std::max(0.1f, std::min(kHeadScale, band / fs.height)) : kHeadScale;
        // The first head's centre lies at least half its drawn width right of rowLeft, so its left
        // edge clears the arrow. The following heads are each 95 further right, whatever the
        // scale.
        const float firstX = std::max(ox + 85, rowLeft + fs.width * scale / 2);
        h.box->setPosition(firstX + 95 * static_cast<float>(n), rowFoot);
        // The band's middle in the box's own points: the box's foot is the
        // row's place, and its scale shrinks every point above it.
        const float centreY = (bandMiddle - rowFoot) / scale;
        // A point inside the box appears at the box's foot plus scale times its height. With the
        // foot at 10, the band's middle at 50 and a scale of 0.8, the centre is (50 - 10) / 0.8 =
        // 50, which is drawn at 10 + 40 = 50.
        const eng::Vec2 c(fs.width / 2, centreY);
        // The width equals the frame's, so the anchor of 0.5 puts the frame's centre exactly on
        // the box's x. The anchor's y of 0 keeps the foot in place when the scale changes.
        h.box->setContentSize(eng::Size(fs.width, centreY + fs.height / 2));
        h.box->setAnchorPoint(eng::Vec2(0.5f, 0));
        h.box->setScale(scale);
        if (h.frame) {
            h.frame->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            h.frame->setPosition(c);
        }
        h.mark = cityart::frame("formation_headSelectFrame.png");
        h.mark->setPosition(c);
        h.mark->setVisible(false);
        h.box->addChild(h.mark, 4);
        // The strength above the name, both inside the frame's foot.
        h.ap = MLabel::create("", kFont, 15);
        // These offsets are in the box's own points and shrink with it: at 0.8 the 25 to the right
        // is drawn as 20.
        h.ap->setPosition(c.x + 25, c.y - 18);
        h.box->addChild(h.ap, 7);
        h.name = shadowLabel(12);
        h.name->setPosition(c.x, c.y - 36);
        h.box->addChild(h.name, 7);
    }
    m_page = 1;
    // Division rounded up: one player more than a full page gives 2 pages, and an empty list gives
    // 0.
    m_pageCount = static_cast<int>((m_lineup.others.size() + kHeads - 1) / kHeads);
}

void Formation::buildSidePanel() {
    const float x = ox + 717;
    const float y = oy - 65;
    eng::Sprite* plate = cityart::frame("formation_teamAP.png");
    plate->setPosition(x, y);
    addChild(plate, 4);
    // May fail to be made, so drawSidePanel tests it before setting the sum.
    m_apNumber = MNumber::create(0, "public_numberImage.png", 20, 22, true);
    if (m_apNumber) {
        m_apNumber->setPosition(x, y - 30);
        addChild(m_apNumber, 5);
    }
    // One row of the panel: dy is the distance below y, and name points at the member that
    // receives the label under the button. It is null for the row that has no label.
    struct Choice {
        float dy;
        const char* up;
        const char* key;
        eng::SEL_MenuHandler selector;
        MLabel** name;
    } choices[] = {
        {95, "formation_chooseBtn.png", "c_MyFormation_formationChoose", menu_selector(Formation::btnFormationWindow),
         &m_formationName},
        {180, "formation_chooseBtn.png", "c_MyFormation_viewMorale", menu_selector(Formation::btnMoraleWindow), nullptr},
        {230, "formation_chooseBtn.png", "c_MyFormation_tacticsChoose", menu_selector(Formation::btnTacticsWindow),
         &m_tacticName},
    };
    for (const Choice& c : choices) {
        if (MButton* b = button(x, y - c.dy, c.up, nullptr, c.selector, this)) {
            b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            b->setString(lang(c.key), kFont, 18);
            b->setStringColor(eng::Color3B::WHITE);
        }
        // The label is made even if the button above failed, because drawSidePanel sets both name
        // labels without a test.
        if (c.name) {
            *c.name = MLabel::create("", kFont, 18);
            (*c.name)->setColor(kGreen);
            (*c.name)->setPosition(x, y - c.dy - 24);
            addChild(*c.name, 5);
        }
    }
    eng::Sprite* wage = cityart::frame("formation_curLiveWage.png");
    wage->setPosition(x, y - 273);
    addChild(wage, 4);
    m_wageLabel = MLabel::create("", kFont, 18);
    m_wageLabel->setColor(kGreen);
    m_wageLabel->setPosition(x - 10, y - 273);
    addChild(m_wageLabel, 5);
    if (MButton* add = button(x + 55, y - 273, "formation_addBtn.png", nullptr, menu_selector(Formation::btnAddWage), this))
        add->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_saveButton = button(x, y - 365, "formation_saveBtn.png", nullptr, menu_selector(Formation::btnSave), this);
    if (m_saveButton) m_saveButton->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The relation plate stands on the title's line, left of the title and
    // above the pitch: on the pitch the top starters' slots (whose places
    // the layout gives) would run under its view button.
    const float relationY = oy - kTitleDown;
    eng::Sprite* relation = cityart::frame("formation_curLiveRelation.png");
    relation->setPosition(ox + 87, relationY);
    addChild(relation, 4);
    m_relationLabel = MLabel::create("", kFont, 18);
    m_relationLabel->setColor(kGreen);
    m_relationLabel->setPosition(ox + 77, relationY);
    addChild(m_relationLabel, 5);
    if (MButton* view =
            button(ox + 137, relationY, "formation_viewBtn.png", nullptr, menu_selector(Formation::btnViewRelations), this))
        view->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
}

// ---------------------------------------------------------------- drawing

void Formation::drawPlayerSlot(SFirstAlternatePlayer& s, const SPlayerBaseInfo& p, int lineType) {
    // Shared by starters and bench. It replaces the bust, the line label and the name, but not the
    // strength, which the two callers work out differently and set themselves. The box holds the
    // bust as its child; s.bust only remembers which one to remove next time.
    if (s.bust) s.bust->removeFromParentAndCleanup(true);
    eng::Sprite* bust = playerart::bust(p);
    // Anchored at its foot and scaled to a fifth, the bust stands 28 below the slot's centre: one
    // 300 high is drawn 60 high, from -28 to 32.
    bust->setAnchorPoint(eng::Vec2(0.5f, 0));
    bust->setScale(0.2f);
    bust->setPosition(0, -28);
    s.box->addChild(bust, 6);
    s.bust = bust;
    if (lineType >= 1 && lineType <= 4) {
        s.line->setString(lang(kLines[lineType - 1].key));
        s.line->setColor(kLines[lineType - 1].colour);
    } else {
        // The label is reused from one drawing to the next, so a type outside 1 to 4 has to blank
        // it, or the last player's line would remain.
        s.line->setString("");
    }
    s.name->setString(p.fname);
    s.name->setColor(MainLayer::getStarLevelColor(p.qlv));
}

void Formation::drawStarters() {
    const LayoutType* l = layout();
    // Without a layout there are no places to draw to, so the slots keep whatever they showed
    // before.
    if (!l) return;
    for (int i = 0; i < lineup::kStarters; ++i) {
        SFirstAlternatePlayer& s = m_first[i];
        const SPlayerBaseInfo p = playerOf(m_lineup.first[i]);
        // The layout's places are keyed by number as text, counted from 1: starter 0 is looked up
        // as "1". If the key is missing, the box stays where it is and line type 0 blanks the line
        // label.
        auto pos = l->showPositions.find(std::to_string(i + 1));
        int lineType = 0;
        if (pos != l->showPositions.end()) {
            // The layout's points are shrunk to fit the pitch and shifted, and its y grows
            // downwards. A place at (100, 200) comes to ox + 82 + 20 = ox + 102 and oy - 156 - 90
            // = oy - 246.
            const double px = ox + 0.82 * pos->second.x + 20;
            const double py = oy - 0.78 * pos->second.y - 90;
            s.box->setPosition(static_cast<float>(px), static_cast<float>(py));
            lineType = pos->second.line;
            // slotStrength fills this in along with its result. A factor under 1 turns the number
            // red, the sign that the player does not give his full strength in this place.
            float c = 0;
            const int shown = lineup::slotStrength(l, i + 1, p, &c);
            s.ap->setString(std::to_string(shown));
            s.ap->setColor(c < 1.0f ? kRed : eng::Color3B::WHITE);
        }
        drawPlayerSlot(s, p, lineType);
    }
}

void Formation::drawBench() {
    const int open = block().m_teamNum;
    for (int i = 0; i < kBenchSlots; ++i) {
        SFirstAlternatePlayer& s = m_bench[i];
        // Key 0 stands for an empty slot, and an index past the end of the bench list counts as
        // empty too, so the list may be shorter than the row of slots.
        const int key = i < static_cast<int>(m_lineup.bench.size()) ? m_lineup.bench[i] : 0;
        // Slots open from the left: with 3 open, indexes 0 to 2 can be used and those from 3 on
        // are locked.
        const bool locked = i >= open;
        const char* picture = locked ? "formation_lockPos.png" : key == 0 ? "formation_openPos.png" : "formation_playerInfoBtn.png";
        if (s.slot) s.slot->setNormalImg(cityart::frame(picture));
        const bool held = !locked && key != 0;
        for (eng::Node* n : {static_cast<eng::Node*>(s.line), static_cast<eng::Node*>(s.name), static_cast<eng::Node*>(s.ap)})
            n->setVisible(held);
        // Cleared here for every slot, because an empty or locked one skips drawPlayerSlot below.
        // Setting the pointer to null keeps that method from removing the same bust again.
        if (s.bust) {
            s.bust->removeFromParentAndCleanup(true);
            s.bust = nullptr;
        }
        if (!held) continue;
        const SPlayerBaseInfo p = playerOf(key);
        // A bench slot has no line of its own, so the player's own position type is shown, with
        // his plain strength and no factor for a place.
        drawPlayerSlot(s, p, p.pt);
        s.ap->setString(std::to_string(p.AP));
        s.ap->setColor(eng::Color3B::WHITE);
    }
}

void Formation::drawOthers() {
    for (int n = 0; n < kHeads; ++n) {
        SOtherPlayerHeadInfo& h = m_heads[n];
        // Place of this head in the whole list: page 1 starts at 0, page 2 at kHeads.
        const int idx = (m_page - 1) * kHeads + n;
        if (h.pictures) {
            h.pictures->removeFromParentAndCleanup(true);
            h.pictures = nullptr;
        }
        const bool shown = idx >= 0 && idx < static_cast<int>(m_lineup.others.size());
        h.box->setVisible(shown);
        // A head without a player is hidden and its button disabled as well, so an empty place
        // takes no tap.
        if (h.frame) h.frame->setEnabled(shown);
        // m_markedHead counts in the whole list, not on the page, so the mark leaves with its
        // player when the page turns and is there again on the way back.
        h.mark->setVisible(shown && idx == m_markedHead);
        if (!shown) continue;
        const SPlayerBaseInfo p = playerOf(m_lineup.others[idx]);
        h.pictures = playerart::head(p, p.qlv + p.adv);
        h.pictures->setPosition(h.mark->getPosition());  // over the frame's centre
        h.box->addChild(h.pictures, 6);
        h.ap->setString(std::to_string(p.AP));
        h.name->setString(p.fname);
        h.name->setColor(MainLayer::getStarLevelColor(p.qlv + p.adv));
    }
    refreshArrows();
}

void Formation::refreshArrows() {
    // With an empty list the page is 1 and the page count 0, which disables both arrows.
    if (m_leftArrow) m_leftArrow->setEnabled(m_page > 1);
    if (m_rightArrow) m_rightArrow->setEnabled(m_page < m_pageCount);
}

// The page count follows the list, and the page stays inside it.
void Formation::followPageCount() {
    m_pageCount = static_cast<int>((m_lineup.others.size() + kHeads - 1) / kHeads);
    // The outer max keeps the page at 1 even when there are no pages. If the list shrinks from 3
    // pages to 2 while page 3 is open, the page becomes 2.
    m_page = std::max(1, std::min(m_page, m_pageCount));
}

void Formation::drawSidePanel() {
    // Worked out anew at each drawing and kept, because btnViewRelations and the wage purchase
    // answer use the result of the last drawing.
    m_totals = lineup::totals(m_lineup, squad());
    const LayoutType* l = layout();
    m_apTotal = lineup::teamStrength(l, m_lineup.first, squad());
    if (m_apNumber) m_apNumber->setNumber(m_apTotal);
    m_formationName->setString(l ? l->name : std::string());
    const LayoutMethod* m = FormationData::share()->getLayoutMethodByID(m_tacticId);
    m_tacticName->setString(m ? m->name : std::string());
    m_wageLabel->setString(std::to_string(m_totals.wage) + "/" + std::to_string(block().m_teamWage));
    m_relationLabel->setString(std::to_string(m_totals.activeRelations) + "/" + std::to_string(m_totals.allRelations));
}

// ---------------------------------------------------------------- selection

void Formation::hideMarks() {
    // Covers starters and bench only. The heads' marks follow m_markedHead and change when
    // drawOthers runs.
    for (SFirstAlternatePlayer& s : m_first) s.mark->setVisible(false);
    for (SFirstAlternatePlayer& s : m_bench) s.mark->setVisible(false);
}

// Adds marks to the slots a player may go to and hides none, so callers clear the old ones first.
// Starter slots are marked where their type equals the player's. The loop stops at the shorter of
// the two lists, so with no slot types nothing is marked.
void Formation::showMarksFor(int positionType, bool openBench) {
    for (size_t i = 0; i < m_slotTypes.size() && i < m_first.size(); ++i)
        if (m_slotTypes[i] == positionType) m_first[i].mark->setVisible(true);
    if (openBench)
        for (int i = 0; i < kBenchSlots && i < block().m_teamNum; ++i) m_bench[i].mark->setVisible(true);
}

// Starts a selection and marks its possible targets. The index must be valid in its list, and a
// bench pick must hold a player, since his key is used to find his position type. A starter gets
// only his own mark.
void Formation::select(Pick p) {
    hideMarks();
    m_selection = p;
    if (p.list == List::Starters) m_first[p.index].mark->setVisible(true);
    if (p.list == List::Bench) {
        m_bench[p.index].mark->setVisible(true);
        // For a bench player only starter slots are offered as targets; a player from the others
        // may also go to an open bench slot, hence true in that case below.
        showMarksFor(playerOf(m_lineup.bench[p.index]).pt, false);
        if (m_removeButton) m_removeButton->setVisible(true);
    }
    if (p.list == List::Others) showMarksFor(playerOf(m_lineup.others[p.index]).pt, true);
}

// Completes a pair of taps. The old selection goes to apply together with the new pick, so it may
// be cleared only after that call. If apply returns a pick, that one becomes the new selection.
void Formation::target(Pick p) {
    const Pick after = lineup::apply(m_lineup, m_selection, p, block().m_teamNum);
    hideMarks();
    m_selection = Pick();
    m_markedHead = -1;
    if (m_removeButton) m_removeButton->setVisible(false);
    if (after.any()) {
        m_markedHead = after.index;
        select(after);
    }
    // Must come before drawOthers: a move can change the length of the others list, and the open
    // page might no longer exist.
    followPageCount();
    drawStarters();
    drawBench();
    drawOthers();
    drawSidePanel();
}

void Formation::btnFirstSlot(eng::Ref* sender) {
    click();
    const int i = userOf(sender);
    if (i < 0 || i >= lineup::kStarters) return;
    // With a selection in hand, a tap on any starter, even the selected one, goes to target, and
    // lineup::apply decides what it means.
    if (!m_selection.any()) select({List::Starters, i});
    else target({List::Starters, i});
    MainLayer::share()->guiding();
}

void Formation::btnBenchSlot(eng::Ref* sender) {
    click();
    const int i = userOf(sender);
    if (i < 0 || i >= kBenchSlots) return;
    // A locked slot never takes part in a move: the tap offers to buy a slot instead, and a
    // running selection is kept.
    if (i >= block().m_teamNum) {
        priceDialog(block().m_teamCost, "c_MyFormation_openAlternatePos", callfunc_selector(Formation::RBuyBuyPos));
        return;
    }
    const Pick p{List::Bench, i};
    // A slot that canSelect turns down cannot start a selection, but it can still be the target of
    // one, as in the branch below.
    if (lineup::canSelect(m_lineup, p)) {
        if (!m_selection.any()) select(p);
        else target(p);
    } else if (m_selection.any()) {
        target(p);
    }
    MainLayer::share()->guiding();
}

void Formation::btnOtherHead(eng::Ref* sender) {
    click();
    const int n = userOf(sender);
    if (n < 0 || n >= kHeads) return;
    const int idx = (m_page - 1) * kHeads + n;
    m_markedHead = idx;
    if (idx < static_cast<int>(m_lineup.others.size())) {
        // A tap on a second head picks that one instead of trading the two, since the order of the
        // others carries no place in the team. Only a selected starter or bench player makes it a
        // move.
        if (!m_selection.any() || m_selection.list == List::Others) select({List::Others, idx});
        else target({List::Others, idx});
    }
    // Needed after select, which does not touch the heads. After target the mark has been reset
    // there, and this draws the same state again.
    drawOthers();
    MainLayer::share()->guiding();
}

void Formation::btnRemoveSubstitute(eng::Ref*) {
    click();
    if (m_selection.list != List::Bench || !lineup::canSelect(m_lineup, m_selection)) return;
    // Removal is a target without a slot, so its index is -1. The move takes the same path as
    // every other.
    target({List::Removal, -1});
}

void Formation::btnPage(eng::Ref* sender) {
    AudioManager::share()->playEffectTurnPage();
    // From page 1 the left arrow gives 0, which the test below rejects. Turning the page leaves
    // the selection alone, so a player can be picked on one page and the others looked through.
    const int next = m_page + userOf(sender);
    if (next < 1 || next > m_pageCount) return;
    m_page = next;
    drawOthers();
}

void Formation::btnSortTab(eng::Ref* sender) {
    click();
    const int tab = userOf(sender);
    // Only the other tabs are switched off here; the tapped one is left as its own button set it.
    for (auto& kv : m_tabs)
        if (kv.first != tab) kv.second->unSelected();
    m_tab = tab;
    // From the squad minus the line-up being edited, so that no key can
    // stand in two lists.
    m_lineup.others = lineup::sortedOthers(m_lineup, squad(), tab);
    m_page = 1;
    // Both the mark and the selection hold indexes into the list. After sorting, the same index
    // means another player, so they are dropped along with the marks and the remove button.
    m_markedHead = -1;
    m_selection = Pick();
    hideMarks();
    if (m_removeButton) m_removeButton->setVisible(false);
    followPageCount();
    drawSidePanel();
    drawOthers();
    if (tab != 1) drawStarters();
}

MToggleButton* Formation::sortTab(int tab) const {
    // A tab that could not be made has no entry in the map, which gives null here.
    auto it = m_tabs.find(tab);
    return it == m_tabs.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- windows

void Formation::showWindow(eng::Node* w) {
    // The wish is read before all windows are hidden, because w is one of them. So the same button
    // opens and closes its window, and at most one of the three is visible.
    const bool show = !w->isVisible();
    for (eng::Node* n : {m_formationWindow, m_moraleWindow, m_tacticsWindow})
        if (n) n->setVisible(false);
    w->setVisible(show);
}

// A small window: its picture with the top-left corner at (x, y) and a close
// button at (closeX, closeY) in it, centred across when closeX is negative.
static eng::Sprite* smallWindow(Formation* f, const char* picture, float x, float y, float closeX, float closeY,
                                eng::SEL_MenuHandler onClose) {
    eng::Sprite* w = cityart::frame(picture);
    w->setAnchorPoint(eng::Vec2(0, 1));
    w->setPosition(x, y);
    // Starts hidden, so that the first showWindow, which flips the state, brings it up.
    w->setVisible(false);
    f->addChild(w, 20);
    if (closeX < 0) closeX = w->getContentSize().width / 2;
    if (MButton* c = cityart::button(closeX, closeY, "formation_smallCloseBtn.png", nullptr, f, onClose)) {
        c->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        w->addChild(c, 5);
    }
    return w;
}

void Formation::btnFormationWindow(eng::Ref*) {
    click();
    // Built at the first opening and kept afterwards; later taps only show or hide it.
    if (!m_formationWindow) {
        eng::Sprite* w = smallWindow(this, "formation_formationWindow.png", ox + 260, oy - 50, -1, 40,
                                     menu_selector(Formation::btnCloseWindows));
        const eng::Size s = w->getContentSize();
        const std::vector<int>& zx = block().m_teamZx;
        for (size_t k = 0; k < zx.size(); ++k) {
            const LayoutType* l = FormationData::share()->getLayoutType(zx[k]);
            if (!l) continue;  // keeps its place
            MLabelButton* b = MLabelButton::create(l->name, kFont, 16, eng::Color3B(193, 0, 167),
                                                   eng::Color3B(32, 126, 255), this,
                                                   menu_selector(Formation::btnChooseLayout));
            if (!b) continue;
            b->setTag(zx[k]);  // the layout it chooses
            b->setAnchorPoint(eng::Vec2(0.5f, 1));
            // Rows are 35 apart, counted by the entry's place in the list: entry 2 stands at the
            // height less 40 and 70, so 110 below the top, even when an entry before it was
            // skipped.
            b->setPosition(s.width / 2, s.height - 40 - 35 * static_cast<float>(k));
            w->addChild(b, 5);
        }
        m_formationWindow = w;
    }
    showWindow(m_formationWindow);
}

void Formation::btnMoraleWindow(eng::Ref*) {
    click();
    if (!m_moraleWindow) {
        m_moraleWindow = smallWindow(this, "formation_moraleWindow.png", ox + 260, oy - 50, -1, 40,
                                     menu_selector(Formation::btnCloseWindows));
    }
    showWindow(m_moraleWindow);
}

void Formation::btnTacticsWindow(eng::Ref*) {
    click();
    if (!m_tacticsWindow) {
        eng::Sprite* w = smallWindow(this, "formation_tacticsWindow.png", ox + 15, oy - 50, 133, 172,
                                     menu_selector(Formation::btnCloseWindows));
        const eng::Size s = w->getContentSize();
        eng::Sprite* plate = cityart::frame("pb_page_base.png");
        plate->setPosition(s.width / 2, s.height - 25);
        w->addChild(plate, 1);
        m_methodName = MLabel::create("", kFont, 16);
        m_methodName->setColor(eng::Color3B::BLACK);
        m_methodName->setPosition(s.width / 2, s.height - 25);
        w->addChild(m_methodName, 2);
        // The text wraps at the window's width less a margin of 15 on each side, and the height of
        // 0 leaves its length open. With the anchor at the top left, longer texts grow downwards.
        m_methodDesc = MLabel::create("", kFont, 14, eng::Size(s.width - 30, 0), eng::TextHAlignment::LEFT,
                                      eng::TextVAlignment::TOP);
        m_methodDesc->setColor(eng::Color3B::BLACK);
        m_methodDesc->setAnchorPoint(eng::Vec2(0, 1));
        m_methodDesc->setPosition(15, s.height - 68);
        w->addChild(m_methodDesc, 2);
        m_methodLeft = cityart::button(s.width / 2 - 50, s.height - 25, "pb_page_btn_left_up.png", nullptr, this,
                                       menu_selector(Formation::btnTacticArrow));
        m_methodRight = cityart::button(s.width / 2 + 50, s.height - 25, "pb_page_btn_right_up.png", nullptr, this,
                                        menu_selector(Formation::btnTacticArrow));
        int step = -1;
        for (MButton* a : {m_methodLeft, m_methodRight}) {
            if (!a) continue;
            a->mUserNumber = step;
            step = 1;
            a->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            a->setScale(0.8f);
            w->addChild(a, 3);
        }
        m_tacticsWindow = w;
    }
    // Each opening brings back the saved tactic of the layout.
    FormationData* table = FormationData::share();
    m_methodIndex = table->getLayoutMethodIndexByID(m_formationId, MNetData::share()->formation.tid);
    // The tactic id follows the index just found, so this window and the side panel name the same
    // tactic. If the index leads to none, the id stays as it was.
    if (const LayoutMethod* m = table->getLayoutMethodByIndex(m_formationId, m_methodIndex)) m_tacticId = m->id;
    showTactic();
    drawSidePanel();
    showWindow(m_tacticsWindow);
}

void Formation::showTactic() {
    FormationData* table = FormationData::share();
    const LayoutMethod* m = table->getLayoutMethodByIndex(m_formationId, m_methodIndex);
    if (m_methodName) m_methodName->setString(m ? m->name : std::string());
    if (m_methodDesc) m_methodDesc->setString(m ? m->desc : std::string());
    const int count = table->getCurformationMethodNumber(m_formationId);
    // Indexes run from 0 to count - 1. With 3 tactics, index 0 disables the left arrow and index 2
    // the right one; with a single tactic both are disabled.
    if (m_methodLeft) m_methodLeft->setEnabled(m_methodIndex > 0);
    if (m_methodRight) m_methodRight->setEnabled(m_methodIndex < count - 1);
}

void Formation::btnTacticArrow(eng::Ref* sender) {
    click();
    const int next = m_methodIndex + userOf(sender);
    const LayoutMethod* m = FormationData::share()->getLayoutMethodByIndex(m_formationId, next);
    // Tested before anything is changed, so a step to an index without a tactic leaves the index,
    // the id and the display as they were.
    if (!m) return;
    m_methodIndex = next;
    m_tacticId = m->id;
    showTactic();
    drawSidePanel();
}

void Formation::btnCloseWindows(eng::Ref*) {
    click();
    for (eng::Node* n : {m_formationWindow, m_moraleWindow, m_tacticsWindow})
        if (n) n->setVisible(false);
}

void Formation::btnChooseLayout(eng::Ref* sender) {
    click();
    auto* b = dynamic_cast<MLabelButton*>(sender);
    if (!b) return;
    // The tag holds the layout's id, set when the window was built. The id must change before
    // slotTypes is called, since layout() reads it. The same players stay in their numbered
    // starter slots; only the places, lines and strengths change.
    m_formationId = b->getTag();
    m_slotTypes = lineup::slotTypes(layout());
    drawStarters();
    drawSidePanel();
}

// ---------------------------------------------------------------- purchases, relations, save

void Formation::priceDialog(const SquadPrice& price, const char* whatKey, eng::SEL_CallFunc ok) {
    // Never a purchase behind an empty text: an item the table lacks is named by its id.
    const Item* item = ItemData::share()->getItem(std::to_string(price.id));
    const std::string name = item ? item->name : std::to_string(price.id);
    const std::string text =
        lang("c_MyFormation_cost") + std::to_string(price.count) + lang("c_item_ge") + name + lang(whatKey);
    // Nothing is bought here: the dialog receives the ok callback for one button and noAction for
    // the other, and the purchase request is sent from the callback.
    MainLayer::share()->showDialogWithStringAndTwoBtn(text.c_str(), this, ok, this,
                                                      callfunc_selector(Formation::noAction), "");
}

void Formation::btnAddWage(eng::Ref*) {
    click();
    priceDialog(block().m_teamWageItem, "c_MyFormation_addWage", callfunc_selector(Formation::RBuyMaxWage));
}

void Formation::RBuyMaxWage() {
    click();
    // Only sends the request. The new limit is shown when the PT_BuyWage answer arrives.
    MyDatabase::share()->RBuyWage();
}

void Formation::RBuyBuyPos() {
    click();
    MyDatabase::share()->RBuyPos();
}

void Formation::btnViewRelations(eng::Ref*) {
    click();
    // Hands over the groups from the last drawSidePanel, which target runs after every move, so
    // they match the line-up on the screen.
    MainLayer::share()->gotoViewAllPlayerRelation(m_totals.groupedPlayers);
}

void Formation::btnSave(eng::Ref*) {
    click();
    // The id sent is at least 1: a 0 becomes 1, a 3 stays 3.
    m_tacticId = std::max(1, m_tacticId);
    MyDatabase::share()->RFormationSetInfoPacket(m_teamId, m_formationId, m_tacticId, lineup::saveString(m_lineup));
}

void Formation::btnClose(eng::Ref*) {
    click();
    MainLayer::share()->goOutFormation();
}

// ---------------------------------------------------------------- answers

void Formation::NetCmdReceived(MProtocolType type, void*) {
    // Each known answer type picks a method, and other types are ignored. The payload is not used:
    // the handlers read what they need from MNetData and SquadBlock.
    void (Formation::*handler)() = nullptr;
    switch (type) {
        case PT_FormationGetInfo: handler = &Formation::NetCmd_Formation_GetInfo_Callback; break;
        case PT_FormationSetInfo: handler = &Formation::NetCmd_Fromation_Set_Info_Callback; break;
        case PT_FormationEnable: handler = &Formation::NetCmd_Fromation_Use_Callback; break;
        case PT_GetEffectGroup: handler = &Formation::NetCmd_Fromation_Get_EffectGroup_Callback; break;
        case PT_BuyWage: handler = &Formation::NetCmd_Fromation_Buy_Wage_Callback; break;
        case PT_BuyPos: handler = &Formation::NetCmd_Fromation_Buy_Pos_Callback; break;
        default: return;
    }
    // The handler runs as an action of this layer instead of being called directly, so the nodes
    // are changed during the layer's own update.
    runAction(eng::CallFunc::create([this, handler] { (this->*handler)(); }));
}

void Formation::NetCmd_Formation_GetInfo_Callback() {
    MNetData* d = MNetData::share();
    // The stored formation replaces the working copy, so edits not yet saved are lost.
    m_formationId = d->formation.key;
    m_tacticId = d->formation.tid;
    m_lineup = lineup::split(d->formation.lineup, block().m_teamNum, squad());
    m_slotTypes = lineup::slotTypes(layout());
    // The lists are new, so the old indexes in the selection and the mark no longer point to the
    // same players.
    m_selection = Pick();
    m_markedHead = -1;
    hideMarks();
    followPageCount();
    drawStarters();
    drawBench();
    drawOthers();
    drawSidePanel();
}

void Formation::NetCmd_Fromation_Set_Info_Callback() {
    SquadBlock& b = block();
    if (b.m_teamSetInfoOk) {
        // Only now does the shared data take over the edited line-up, formation and tactic, as the
        // screen holds them when the answer is handled.
        lineup::writeBack(*MNetData::share(), m_lineup, m_formationId, m_tacticId);
        // The flag is used up here, so one success is written back and announced once.
        b.m_teamSetInfoOk = false;
        MainLayer::share()->showDialogWithString(lang("c_formation_set_success").c_str());
        // The saved line-up may have other effects, so they are requested again. That answer
        // redraws the side panel.
        MyDatabase::share()->RGetEffectGroup();
    }
    CallJava::CallJava::mobEventOnce("saveFormation", MVersionManager::share()->getLocalClientVersion());
}

void Formation::NetCmd_Fromation_Use_Callback() {
    SquadBlock& b = block();
    if (!b.m_teamEnableOk) return;
    lineup::writeBack(*MNetData::share(), m_lineup, m_formationId, m_tacticId);
    // Besides the line-up, the team being edited becomes the user's current team.
    MNetData::share()->mUserInfo.team = m_teamId;
    b.m_teamEnableOk = false;
    MainLayer::share()->showDialogWithString(lang("c_formation_set_success").c_str());
    drawSidePanel();
}

void Formation::NetCmd_Fromation_Get_EffectGroup_Callback() {
    drawSidePanel();
    MainLayer::share()->guiding();
}

void Formation::NetCmd_Fromation_Buy_Wage_Callback() {
    // Only the limit after the slash has changed, so the wage from the last totals is used again
    // and nothing is recalculated.
    m_wageLabel->setString(std::to_string(m_totals.wage) + "/" + std::to_string(block().m_teamWage));
}

void Formation::NetCmd_Fromation_Buy_Pos_Callback() {
    // Fits the bench list to the new number of slots without splitting the stored line-up again,
    // so edits in progress survive. drawBench then shows the new slot as open.
    lineup::padBench(m_lineup, block().m_teamNum);
    drawBench();
}
