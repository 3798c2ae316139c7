/*
 * Builds two pop-ups about relation groups from the player records. In a record, `group` lists the
 * groups a player belongs to and `grp` the active ones; CGroupConfig turns an id into a name and a
 * description. The first pop-up walks the saved line-up and adds a row per player with groups; the
 * second holds a copy of one player and draws frames for his groups. Both place their panel with
 * centred() and scroll their rows through verticalList(), and the content height is worked out
 * before the rows because they are placed down from its top.
 */
#include "squad/PlayerRelations.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/CityArt.h"
#include "data/MNetData.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "squad/CGroupConfig.h"
#include "squad/PlayerArt.h"
#include "squad/PlayerPageArt.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoViewAllPlayerRelation, [](int rows) { return CViewAllPlayerRelation::create(rows); });
GAME_SCREEN(gotoMyPlayerRelations, [](SPlayerBaseInfo p) { return playerRelations::create(p); });

namespace {

constexpr const char* kFont = "Arial";
const eng::Color3B kOrange(255, 170, 0);

bool has(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

// A picture centred on the visible screen by its top-left corner; returns that corner.
eng::Vec2 centred(eng::Node* parent, eng::Sprite* picture, int z = 0, int tag = -1) {
    const eng::Rect screen = ScreenRect::GetScreenRect();
    const eng::Size s = picture->getContentSize();
    // Positions count up from the bottom, so the top edge is the screen height less half the spare
    // height: a picture 400 high on a screen of 480 has its top at 480 - 40 = 440.
    const eng::Vec2 corner((screen.size.width - s.width) / 2, screen.size.height - (screen.size.height - s.height) / 2);
    picture->setAnchorPoint(eng::Vec2(0, 1));
    picture->setPosition(corner);
    parent->addChild(picture, z, tag);
    return corner;
}

// A vertical list of `content` height in a view of `view`, shown from its top.
eng::ScrollView* verticalList(eng::Node* container, const eng::Size& view, float contentHeight,
                              eng::ScrollViewDelegate* delegate) {
    eng::ScrollView* s = eng::ScrollView::create(view, container);
    s->setDirection(eng::ScrollViewDirection::VERTICAL);
    s->setContentSize(eng::Size(view.width, contentHeight));
    // The offset places the content's bottom edge, so a list taller than its view starts negative:
    // five rows of 122 in a view of 366 give 366 - 610 = -244, which brings the content's top to
    // the view's top.
    s->setContentOffset(eng::Vec2(0, view.height - contentHeight));
    s->setDelegate(delegate);
    return s;
}

}  // namespace

// ---------------------------------------------------------------- the line-up's relations

CViewAllPlayerRelation* CViewAllPlayerRelation::create(int rows) {
    auto* v = new CViewAllPlayerRelation();
    // Stored before finishCreate so that CreateLayer finds the count when it works out the list's
    // height.
    v->mRows = rows;
    return finishCreate(v);
}

void CViewAllPlayerRelation::CreateLayer() {
    eng::Sprite* bg = cityart::frame("public_newbackground.png");
    const eng::Vec2 o = centred(this, bg);
    const eng::Size bs = bg->getContentSize();
    if (MButton* close = cityart::button(0, 0, "public_newcloseBtn.png", nullptr, this,
                                         menu_selector(CViewAllPlayerRelation::btnClose))) {
        close->setPosition(o.x + bs.width - 45 + 10, o.y - close->getContentSize().height + 15);
        addChild(close, 5);
    }
    eng::Sprite* title = cityart::frame("formation_relationTitle.png");
    title->setPosition(o.x + bs.width / 2, o.y - 20);
    addChild(title, 2);
    eng::Sprite* titleFrame = cityart::frame("formation_relationTitleFrame.png");
    titleFrame->setAnchorPoint(eng::Vec2(0.5f, 1));
    titleFrame->setPosition(o.x + bs.width / 2, o.y - 60);
    addChild(titleFrame, 1);

    // The height follows the rows asked for; the rows are the saved line-up's.
    const float H = std::max(kViewHeight, static_cast<float>(mRows) * kRowHeight);
    mList = eng::Node::create();
    mList->setContentSize(eng::Size(775, H));
    MNetData* d = MNetData::share();
    for (int key : d->formation.lineup) {
        // Empty places hold key 0, and a player without groups gets no row. mRowsShown grows only
        // for rows drawn, so skipped places leave no gap; the caller's mRows has to count by the
        // same test or the height will not fit the rows.
        if (key == 0 || d->getPlayerBaseInfoByKey(key).group.empty()) continue;
        eng::Sprite* frame = cityart::frame("formation_relationSmallFrame.png");
        // 61 is half a row, so this is the row's centre, counted down from the top: with H 610 the
        // rows stand at 549, 427, 305 and so on.
        frame->setPosition(387.5f, H - 61 - kRowHeight * static_cast<float>(mRowsShown));
        mList->addChild(frame);
        addPlayerAllInfo(key, frame);
        ++mRowsShown;
    }
    mScroll = verticalList(mList, eng::Size(775, kViewHeight), H, this);
    mScroll->setPosition(o.x + 13, o.y - bs.height + 17);
    addChild(mScroll, 3);
}

void CViewAllPlayerRelation::addPlayerAllInfo(int key, eng::Node* frame) {
    const SPlayerBaseInfo p = MNetData::share()->getPlayerBaseInfoByKey(key);
    const int star = playerart::starPicture(p.qlv);
    eng::Node* head = playerart::head(p, star);
    head->setPosition(66, 61);
    frame->addChild(head, 1);
    head->addChild(cityart::frame("publicHeadFrame_frame.png"), -1);
    MLabel* ap = MLabel::create(std::to_string(p.AP), kFont, 15);
    ap->setPosition(25, -27);
    head->addChild(ap, 2);
    MLabel* name = MLabel::create(p.fname, kFont, 12);
    name->createShadowLabel();
    name->setShadowOpacity(200);
    name->setColor(MainLayer::getStarLevelColor(star));
    name->setPosition(0, -45);
    head->addChild(name, 2);
    for (size_t k = 0; k < p.group.size(); ++k) {
        const SGroupConfigInfo* g = CGroupConfig::share()->getSGroupConfigInfo(p.group[k]);
        if (!g) continue;  // an unknown group keeps its line empty
        const eng::Color3B colour = has(p.grp, p.group[k]) ? kOrange : eng::Color3B::BLACK;
        // Lines step down by 18, at 107, 89, 71, by the group's place in the record and not by how
        // many were found.
        const float y = 107 - 18 * static_cast<float>(k);
        MLabel* groupName = MLabel::create(g->groupName, kFont, 16);
        groupName->setColor(colour);
        groupName->setPosition(205, y);
        frame->addChild(groupName, 1);
        MLabel* desc = MLabel::create(g->groupDesc, kFont, 16);
        desc->setColor(colour);
        desc->setAnchorPoint(eng::Vec2(0, 0.5f));
        desc->setPosition(290, y);
        frame->addChild(desc, 1);
    }
}

void CViewAllPlayerRelation::btnClose(eng::Ref*) {
    MainLayer::share()->goOutViewAllPlayerRelation();
    AudioManager::share()->playEffectClickButton();
}

// ---------------------------------------------------------------- one player's relations

playerRelations* playerRelations::create(SPlayerBaseInfo player) {
    auto* p = new playerRelations();
    p->mPlayer = std::move(player);
    return finishCreate(p);
}

// The pair to CreateLayer: the mask it shows and the sheet it loads are given up here, however the
// page comes to be closed.
playerRelations::~playerRelations() {
    DialogOps::hideMask();
    playerpage::dropSheet(kSheet);
}

void playerRelations::CreateLayer() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(kSheet));
    MainLayer::share()->showMask();
    eng::Sprite* panel = cityart::frame("playerInfo_smallUI.png");
    const eng::Vec2 o = centred(this, panel, 0, 9000);
    const eng::Size ps = panel->getContentSize();
    if (MButton* close =
            cityart::button(0, 0, "btn_close_up.png", nullptr, this, menu_selector(playerRelations::btnClose))) {
        close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        close->setPosition(o.x + ps.width - 25, o.y - 21);
        addChild(close, 99);
    }
    addPlayerRelationInfo(o.x, o.y);
    openWithMoveToRight();
}

// x and y are the panel's top-left corner. A player without groups gets a picture instead of a
// list, and mScroll then stays null and mFramesShown 0.
void playerRelations::addPlayerRelationInfo(float x, float y) {
    eng::Sprite* base = cityart::frame("playerIntorduceBaseImg.png");
    base->setAnchorPoint(eng::Vec2(0, 0));
    base->setPosition(x + 15, 15);
    addChild(base, 1);
    eng::Sprite* title = cityart::frame("playerInfo_playerRelation.png");
    title->setPosition(x + 245, y - 22);
    addChild(title, 2);
    const std::vector<int>& groups = mPlayer.group;
    if (groups.empty()) {
        eng::Sprite* none = cityart::frame("relation_noActivateInfoImg.png");
        none->setPosition(x + 245, y - 240);
        addChild(none, 2);
        return;
    }
    // Six frames at most; the list scrolls over every group.
    const float H = groups.size() < 4 ? kViewHeight : 120 * static_cast<float>(groups.size());
    eng::Node* rows = eng::Node::create();
    // Together with the -95 below, this puts the first frame's centre at H - 405 + 440 - 95 = H -
    // 60, half a step under the content's top. With four groups H is 480 and the centres are 420,
    // 300, 180 and 60.
    rows->setPosition(-5, H - kViewHeight + 440);
    for (size_t i = 0; i < groups.size() && i < static_cast<size_t>(kShownGroups); ++i) {
        const bool active = has(mPlayer.grp, groups[i]);
        eng::Sprite* frame = cityart::frame(active ? "relation_activateFrame.png" : "relation_unActivateFrame.png");
        frame->setPosition(245, -120 * static_cast<float>(i) - 95);
        rows->addChild(frame);
        ++mFramesShown;
        const eng::Size fs = frame->getContentSize();
        // A group the table lacks still gets its frame, and the active mark if it applies, just
        // without text.
        if (const SGroupConfigInfo* g = CGroupConfig::share()->getSGroupConfigInfo(groups[i])) {
            MLabel* name = MLabel::create(g->groupName, kFont, 23);
            name->setColor(eng::Color3B(245, 73, 0));
            name->setAnchorPoint(eng::Vec2(0, 0.5f));
            name->setPosition(10, 80);
            frame->addChild(name, 1);
            MLabel* desc = MLabel::create("    " + g->groupDesc, kFont, 16, eng::Size(fs.width - 20, 35),
                                          eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
            desc->setColor(eng::Color3B::BLACK);
            desc->setPosition(fs.width / 2, 30);
            frame->addChild(desc, 1);
        }
        if (active) {
            eng::Sprite* mark = cityart::frame("relation_activateLogo.png");
            mark->setPosition(400, 60);
            frame->addChild(mark, 2);
        }
    }
    // rows carries its own position, so it goes inside a plain node: the list moves that outer
    // node to scroll, and the placing of rows within it stays as set.
    eng::Node* layer = eng::Node::create();
    layer->addChild(rows);
    mScroll = verticalList(layer, eng::Size(475, kViewHeight), H, this);
    // A place on the screen, as the base's bottom edge is: the list then
    // stands in the middle of the centred panel.
    mScroll->setPosition(160, 20);
    addChild(mScroll, 3);
}

void playerRelations::btnClose(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutMyPlayerRelations();
}
