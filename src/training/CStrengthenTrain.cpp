/*
 * Runs strengthen training for one squad player: a type is picked in a card gallery, the request
 * goes out through MyDatabase, and the reply shows a change beside each attribute. From then on
 * the player choice is locked until the roll is saved, cancelled or ended by a reset. Replies
 * enter at NetCmdReceived, and their handlers read the results from training::state() and MNetData
 * rather than from the message. Page and position together name the selected player, so a change
 * to either is followed by the refresh methods. A second layer shows the two reset offers held in
 * the same shared state.
 */
#include "training/CStrengthenTrain.h"

#include <cstdlib>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "squad/PlayerArt.h"
#include "training/CStrengthenTrainTypeData.h"
#include "training/TrainingBlock.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {
const eng::Color3B kOrange(255, 102, 0);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kWhite(255, 255, 255);
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kLeft(0, 0.5f);

MLabel* addLabel(eng::Node* parent, const std::string& text, float size, const eng::Color3B& color, float x, float y,
                 const eng::Vec2& anchor = kCentre) {
    return screenart::placeText(parent, text, "Arial", size, color, anchor, x, y, 5);
}
// A null node is skipped, so callers can pass labels, pictures and buttons that could not be
// created.
void show(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}
// The order of both picture tables fixes the group numbers: index 0 is group 1. For a forward,
// groupLit accepts groups 1 and 4, which are the attack and quality pictures at index 0 and 3.
const char* const kGroupImages[5] = {"public_playerInfo_attackImg.png", "public_playerInfo_organizeImg.png",
                                     "public_playerInfo_defendImg.png", "public_playerInfo_qualityImg.png",
                                     "public_playerInfo_keepGoalImg.png"};
const char* const kGroupHighlights[5] = {"public_playerInfo_attackColour.png", "public_playerInfo_organizeColour.png",
                                         "public_playerInfo_defendColour.png", "public_playerInfo_qualityColour.png",
                                         "public_playerInfo_keepGoalColour.png"};
// The groups lit for a position: keeper 5, defender 3 and 4, midfielder 2
// and 3, forward 1 and 4.
bool groupLit(int pt, int g) {
    // g counts from 1 here while the loops over groups count from 0, so callers pass g + 1. A
    // position outside 1 to 4 lights no group.
    switch (pt) {
    case 1: return g == 5;
    case 2: return g == 3 || g == 4;
    case 3: return g == 2 || g == 3;
    case 4: return g == 1 || g == 4;
    default: return false;
    }
}
}  // namespace

// Reads the count out of a "kind:key:count" text and gives it back as text. "M:qiubi:50" asked for
// kind "M" and key "qiubi" gives "50"; asked for kind "P" it gives an empty string. A null key
// accepts whatever stands in the middle field.
std::string training::offerCount(const std::string& triple, const char* kind, const char* key) {
    const std::vector<std::string> p = datatext::split(triple, ':');
    // The size test must come first: it guarantees that fields 0, 1 and 2 exist before they are
    // read.
    if (p.size() < 3 || p[0] != kind || (key && p[1] != key)) return std::string();
    return p[2];
}

// ---------------------------------------------------------------- the gallery

CStringthenTrainSelect* CStringthenTrainSelect::create(CStrengthenTrain* owner) {
    auto* g = new CStringthenTrainSelect();
    g->mOwner = owner;
    if (g->init()) {
        g->autorelease();
        return g;
    }
    // After a failed init the object has not been handed to autorelease, so it has to be deleted
    // here or it would leak.
    delete g;
    return nullptr;
}

void CStringthenTrainSelect::CreateLayer() {
    // The types must be loaded before the table is made, because the number of cards comes from
    // this list and tableCellAtIndex indexes it.
    mTypes = training::galleryTypes();
    if (!addTable({static_cast<int>(mTypes.size()), kViewWidth, kViewHeight, kCardWidth, kViewHeight},
                  eng::ScrollViewDirection::HORIZONTAL))
        return;
    // It moves only by the type buttons and a touched card: dragging is off,
    // a tap still reaches the card it began on.
    mTable->setCreated(false);
    // mOffsetX is the layer's own record of where the table should stand; moveTo shifts it from
    // this starting value.
    mTable->setContentOffset(eng::Vec2(mOffsetX, 0), false);
    scheduleUpdate();
}

// Turns the card index into the type number the server request needs. An index outside the list
// gives 0.
int CStringthenTrainSelect::getSelectTrainType() const {
    return mSelected >= 0 && static_cast<size_t>(mSelected) < mTypes.size() ? mTypes[static_cast<size_t>(mSelected)]
                                                                            : 0;
}

// Fills one card for the table. It has to set order, scale and visibility itself, since a cell
// made after a move would otherwise miss the changes update gave the existing ones.
eng::TableViewCell* CStringthenTrainSelect::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = emptyCell(table);
    if (idx >= mTypes.size()) return cell;
    eng::Sprite* bg = screenart::placePicture(cell, "trainGround_strengthenTrainType.png", kCentre, kCardWidth / 2.f,
                                              kViewHeight / 2.f, 0);
    if (bg) bg->setTag(100);
    const SStrengthenTrainTypeInfo* t = CStrengthenTrainTypeData::share()->getSStrengthenTrainTypeInfo(mTypes[idx]);
    if (!t) return cell;  // an open type the table lacks: an empty card
    const float x = kCardWidth / 2.f;
    addLabel(cell, t->typeName, 15, kBlack, x, 280);
    screenart::placePicture(cell, "strengthen_" + t->iconName + ".png", kCentre, x, 200, 2);
    addLabel(cell, screenart::lang("c_train_affectAttr"), 15, kBlack, x, 130);
    screenart::placeText(cell, t->affectText, "Arial", 12, kOrange, kCentre, x, 100, 5);
    // A card is open when its index is below the number of open types, which relies on
    // galleryTypes listing the open ones first. With three open types, cards 0 to 2 show their
    // cost and card 3 shows its lock text.
    const bool open = idx < training::state().mStrengthenTrainTypes.size();
    if (open) {
        addLabel(cell, screenart::lang("c_train_costTrainPoint"), 15, kBlack, x, 40);
        addLabel(cell, t->costText, 15, kOrange, x, 20);
    } else {
        addLabel(cell, t->lockText, 15, kRed, x, 30);
    }
    // The cast to int comes before the subtraction so that cards left of the selected one give a
    // negative distance instead of wrapping round. With card 2 selected, cards 1 and 3 get order
    // 9999, scale 0.9 and stay visible, while card 0 has distance -2 and is hidden.
    const int d = static_cast<int>(idx) - mSelected;
    cell->setLocalZOrder(d == 0 ? 10000 : 10000 - std::abs(d));
    cell->setScale(d == 0 ? 1.f : 0.9f);
    cell->setVisible(d >= -1 && d <= 1);
    return cell;
}

// Selects a card and slides the table to it. A higher index lies further right, so the content
// goes left: one step on lowers mOffsetX by kCardWidth. The index is not checked here; the two
// Gallery_Move methods keep it in range.
void CStringthenTrainSelect::moveTo(int index) {
    const int step = index - mSelected;
    mSelected = index;
    mOffsetX -= static_cast<float>(kCardWidth * step);
    if (mTable) {
        // A slide still under way is stopped first, or two would pull at the container together.
        // No distance is lost, because mOffsetX holds the target and not the current place: two
        // quick steps still end two card widths on.
        mTable->getContainer()->stopAllActions();
        mTable->setContentOffsetInDuration(eng::Vec2(mOffsetX, 0), 0.2f);
    }
    // The next update sees this flag and starts the scaling of the cards.
    mAnimateOnce = true;
}

// The name tells the direction of the cards, not of the selection: they slide left and the next
// higher index is selected. At the last card nothing happens.
void CStringthenTrainSelect::Gallery_Move_To_Left() {
    if (mSelected + 1 < cardCount()) moveTo(mSelected + 1);
}

// The reverse move: the cards slide right and the next lower index is selected, stopping at card
// 0.
void CStringthenTrainSelect::Gallery_Move_To_Right() {
    if (mSelected > 0) moveTo(mSelected - 1);
}

// A touch moves the gallery one step towards the touched card, and a touch on the selected card
// moves nothing. The second test reads mSelected after a possible move, but one step cannot pass
// the card: with 2 selected and 3 touched, mSelected becomes 3 and 3 < 3 fails.
void CStringthenTrainSelect::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const int idx = static_cast<int>(cell->getIdx());
    if (idx > mSelected) Gallery_Move_To_Left();
    if (idx < mSelected) Gallery_Move_To_Right();
    // A tap changes the selection without going through the type buttons, so the owner must be
    // told to update them.
    if (mOwner) mOwner->setTrainTypeLeftRightBtnState();
}

// Every frame the selected card is on top and the others below it by their
// distance; once after a move the cards take their new scale.
void CStringthenTrainSelect::update(float) {
    if (!mTable) return;
    const int n = cardCount();
    // The flag is copied and cleared before the loop, so one move starts the scaling in a single
    // frame. Left set, it would start new scale actions each frame.
    const bool animate = mAnimateOnce;
    mAnimateOnce = false;
    for (int i = 0; i < n; ++i) {
        eng::TableViewCell* c = mTable->cellAtIndex(static_cast<unsigned>(i));
        // A card without a cell at the moment is skipped; tableCellAtIndex sets its look when the
        // cell is made.
        if (!c) continue;
        const int d = i - mSelected;
        // On either side the nearer card gets the higher order. With five cards and card 2
        // selected, cards 0 and 1 get 9995 and 9996, cards 3 and 4 get 9997 and 9996, and all lie
        // below 10000.
        c->setLocalZOrder(d == 0 ? 10000 : d < 0 ? 10000 - (n - i) : 10000 - i);
        if (!animate) continue;
        c->setVisible(d >= -1 && d <= 1);
        c->runAction(eng::ScaleTo::create(0.2f, d == 0 ? 1.f : 0.9f));
    }
}

// ---------------------------------------------------------------- the screen

CStrengthenTrain* CStrengthenTrain::create() {
    // The sheet goes in before the layer is created, because CreateLayer looks up its pictures by
    // frame name. The destructor takes it out again.
    screenart::addSheet(kSheet);
    return eng::createAutoreleased<CStrengthenTrain>();
}

CStrengthenTrain::~CStrengthenTrain() { screenart::removeSheet(kSheet); }

// Takes back the mask that CreateLayer put up, so the two calls must stay paired.
void CStrengthenTrain::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

// Pages count from 1 and positions from 0, so page 2 with position 1 is index kPerPage + 1. The
// answer is false for an empty squad and for a slot past the last player on a short page; callers
// test it before they use the key.
bool CStrengthenTrain::selectionInside() const {
    const int i = (mPage - 1) * kPerPage + mPosition;
    return i >= 0 && static_cast<size_t>(i) < mKeys.size();
}

// Gives 0 when the selection points at no player, so the list is not read out of range.
int CStrengthenTrain::selectedKey() const {
    return selectionInside() ? mKeys[static_cast<size_t>((mPage - 1) * kPerPage + mPosition)] : 0;
}

// Builds the whole screen around o, the top left corner of the background: x grows to the right
// and y is lowered to go down. The nodes are made first and filled by the refresh calls at the
// end, which write into the toggles and labels stored on the way.
void CStrengthenTrain::CreateLayer() {
    MainLayer::share()->showMask();
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(CStrengthenTrain::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 10, 10);
    if (close) addChild(close, 10);
    screenart::placeButton(this, "btn_back_up.png", "btn_back_down.png", this,
                           menu_selector(CStrengthenTrain::btn_Back_Callback), o.x + 10, o.y - 10, eng::Vec2(0, 1), 10);
    screenart::placePicture(this, "trainGround_strengthenTrain.png", eng::Vec2(0.5f, 1), o.x + size.width / 2, o.y, 3);

    // Left column: the points and the assemble training.
    screenart::placePicture(this, "trainGround_teamTrainData.png", kCentre, o.x + 90, o.y - 80, 3);
    mPoints = addLabel(this, std::to_string(MNetData::share()->money.qdxld), 18, kOrange, o.x + 90, o.y - 110);
    screenart::placeButton(this, "trainGround_assembleTrainBtn.png", "trainGround_assembleTrainBtn2.png", this,
                           menu_selector(CStrengthenTrain::btn_assembleTrain_Callback), o.x + 90, o.y - 160);
    addLabel(this, screenart::lang("c_train_trainPlayer"), 20, kWhite, o.x + 90, o.y - 215);
    screenart::placePicture(this, "trainGround_pointFrame.png", kCentre, o.x + 90, o.y - 300, 2);

    mKeys = training::squadKeyList();
    // The division rounds up: kPerPage + 1 players need two pages. An empty squad still counts as
    // one page, so mPage stays within 1 to mPageCount.
    mPageCount = mKeys.empty() ? 1 : static_cast<int>((mKeys.size() + kPerPage - 1) / kPerPage);
    // RefreshSelectPlayerUIInfo removes the old head when this pointer is set, so it must be null
    // before the first call.
    mCard.head = nullptr;
    mIlv = addLabel(this, "", 20, kOrange, o.x + 130, o.y - 380, kLeft);
    addLabel(this, screenart::lang("c_train_playerilvData"), 20, kWhite, o.x + 125, o.y - 380, eng::Vec2(1, 0.5f));

    // The head list.
    const float headY = o.y - size.height + 52;
    const float headX = o.x + 260;
    mPageLeft = screenart::placeButton(this, "publicHeadFrame_leftBtn.png", "publicHeadFrame_leftBtn2.png", this,
                                       menu_selector(CStrengthenTrain::btn_leftBtn_Callback), headX - 80, headY);
    // The arrows stand evenly round the heads: the left one is 80 before the first head, and 120 *
    // kPerPage - 40 is 80 beyond the last, which sits at 120 * (kPerPage - 1).
    mPageRight = screenart::placeButton(this, "publicHeadFrame_lightBtn.png", "publicHeadFrame_lightBtn2.png", this,
                                        menu_selector(CStrengthenTrain::btn_rightBtn_Callback),
                                        headX + 120 * kPerPage - 40, headY);
    for (int i = 0; i < kPerPage; ++i) {
        SPlayerHeadInfo& h = mHeads[static_cast<size_t>(i)];
        h.toggle = screenart::toggle(headX + 120.f * static_cast<float>(i), headY, "publicHeadFrame_frame.png",
                                     "publicHeadFrame_selectFrame.png", this,
                                     menu_selector(CStrengthenTrain::btn_selectPlayer_Callback));
        if (h.toggle) {
            h.toggle->setAnchorPoint(kCentre);  // the frame round the head drawn at its position
            // The tag is the slot's position on the page; btn_selectPlayer_Callback copies it into
            // mPosition.
            h.toggle->setTag(i);
            addChild(h.toggle, 4);
        }
    }

    // The strengthen area, between the left column and the attribute panel,
    // above the head list: the gallery with the type buttons at its sides,
    // the strengthen and reset buttons below it.
    const float cx = o.x + 310;
    const float galleryBottom = o.y - size.height + 150;
    const float galleryLeft = cx - 100;
    const float galleryRight = galleryLeft + CStringthenTrainSelect::kViewWidth;
    mTypeLeft = screenart::placeButton(this, "trainGround_strengthenTypeLeftBtn.png",
                                       "trainGround_strengthenTypeLeftBtn2.png", this,
                                       menu_selector(CStrengthenTrain::btn_typeLeft_Callback), galleryLeft - 25,
                                       galleryBottom + 150);
    mTypeRight = screenart::placeButton(this, "trainGround_StrengthenTypeRightBtn.png",
                                        "trainGround_StrengthenTypeRightBtn.png", this,
                                        menu_selector(CStrengthenTrain::btn_typeRight_Callback), galleryRight + 25,
                                        galleryBottom + 150);
    // The spot is kept in a member because the result text and the cancel and save buttons are
    // placed from it later, when a roll arrives.
    mStrengthenSpot = eng::Vec2(cx - 65, galleryBottom - 22);
    mStrengthen = screenart::placeButton(this, "trainGround_strengthenTrainBtn.png",
                                         "trainGround_strengthenTrainBtn2.png", this,
                                         menu_selector(CStrengthenTrain::btn_strengthen_Callback), mStrengthenSpot.x,
                                         mStrengthenSpot.y);
    mReset = screenart::placeButton(this, "trainGround_resetPointlBtn.png", "trainGround_resetPointlBtn2.png", this,
                                    menu_selector(CStrengthenTrain::btn_reSetPointBtn_Callback), cx + 55,
                                    mStrengthenSpot.y);
    mGallery = CStringthenTrainSelect::create(this);
    if (mGallery) {
        // The selected card stands 100 points into the view.
        mGallery->showLocation(eng::Vec2(galleryLeft, galleryBottom));
        addChild(mGallery, 0, kGalleryTag);
    }
    // This has to follow the creation of the gallery, whose index and card count it reads.
    setTrainTypeLeftRightBtnState();
    // The description under the attribute panel, right of the reset button.
    if (MLabel* des = MLabel::create(screenart::lang("c_train_strengnthenTrainDec"), "Arial", 15, eng::Size(360, 45),
                                     eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER)) {
        des->setColor(kWhite);
        des->setPosition(o.x + size.width - 175, galleryBottom - 25);
        addChild(des, 5);
        mDescription = des;
    }

    // The attribute panel: five groups one below the other, clear of the
    // head list.
    const float ax = o.x + size.width - 150;
    addLabel(this, screenart::lang("c_playerInfo_attr"), 16, kWhite, ax, o.y - 52);
    // Two numberings meet in this loop. mValues has four labels a group, three attributes and then
    // the average, while mChanges has three and follows the order of kAttrKeys. For g = 2 and r =
    // 1 the value is label 9, the change is label 7, and the group's average is label 11.
    for (int g = 0; g < 5; ++g) {
        const float gy = o.y - 92 - 53.f * static_cast<float>(g);
        screenart::placePicture(this, "public_playerInfo_attrFrame.png", kCentre, ax, gy, 2);
        // The group's picture at the frame's left end; its highlight over the frame.
        screenart::placePicture(this, kGroupImages[g], kCentre, ax - 80, gy, 3);
        mHighlights[static_cast<size_t>(g)] = screenart::placePicture(this, kGroupHighlights[g], kCentre, ax, gy, 3);
        for (int r = 0; r < 3; ++r) {
            const int i = g * 3 + r;
            // The three rows stand at 18 above the group's centre, on it and 18 below.
            const float ry = gy + 18 - 18.f * static_cast<float>(r);
            addLabel(this, screenart::lang(std::string("c_playerInfo_") + training::kAttrKeys[i]), 12, kWhite, ax - 60,
                     ry, kLeft);
            mValues[static_cast<size_t>(g * 4 + r)] = addLabel(this, "", 12, kOrange, ax + 20, ry, kLeft);
            mChanges[static_cast<size_t>(i)] = addLabel(this, "", 12, kRed, ax + 50, ry, kLeft);
            // The change labels stay hidden until a roll gives them something to show.
            show(mChanges[static_cast<size_t>(i)], false);
        }
        mValues[static_cast<size_t>(g * 4 + 3)] = addLabel(this, "", 15, kOrange, ax + 100, gy);
    }
    // The head list is drawn before the first toggle is marked, as drawHead decides which toggles
    // are enabled.
    RefreshPlayerHeadListInfo();
    setPageButtons();
    if (mHeads[0].toggle) mHeads[0].toggle->selected();
    RefreshSelectPlayerUIInfo();
    RefreshPlayerInfoFrameImage();
    openWithMoveToRight();
}

// Replaces what one slot shows. The head, AP and name are children of the layer and not of the
// toggle, so they have to be removed one by one and placed from the toggle's position. A null p
// leaves the slot empty and its toggle disabled.
void CStrengthenTrain::drawHead(SPlayerHeadInfo& h, const SPlayerBaseInfo* p) {
    if (h.head) h.head->removeFromParent();
    if (h.ap) h.ap->removeFromParent();
    if (h.name) h.name->removeFromParent();
    // The pointers are cleared because the early return below may leave the slot empty; the next
    // call would otherwise remove nodes that may already be gone.
    h.head = nullptr;
    h.ap = nullptr;
    h.name = nullptr;
    if (h.toggle) h.toggle->setEnabled(p != nullptr);
    if (!p || !h.toggle) return;
    const eng::Vec2 at = h.toggle->getPosition();
    h.head = playerart::head(*p, p->qlv + p->adv);
    h.head->setPosition(at);
    addChild(h.head, 5);
    h.ap = addLabel(this, std::to_string(p->AP), 15, kWhite, at.x, at.y - 30);
    h.name = addLabel(this, p->fname, 11, MainLayer::getStarLevelColor(p->qlv + p->adv), at.x, at.y - 48);
}

void CStrengthenTrain::RefreshPlayerHeadListInfo() {
    const MNetData* d = MNetData::share();
    // Slots past the end of the key list get null, which clears what the previous page left there.
    // The local p is enough for the others, because drawHead uses the pointer just during the
    // call.
    for (int i = 0; i < kPerPage; ++i) {
        const size_t k = static_cast<size_t>((mPage - 1) * kPerPage + i);
        SPlayerBaseInfo p;
        if (k < mKeys.size()) p = d->getPlayerBaseInfoByKey(mKeys[k]);
        drawHead(mHeads[static_cast<size_t>(i)], k < mKeys.size() ? &p : nullptr);
    }
}

void CStrengthenTrain::RefreshSelectPlayerUIInfo() {
    // With no player selected the card keeps what it shows, and no lookup is made with key 0.
    if (!selectionInside()) return;
    const SPlayerBaseInfo p = MNetData::share()->getPlayerBaseInfoByKey(selectedKey());
    if (mCard.head) mCard.head->removeFromParent();
    mCard.head = playerart::head(p, p.qlv + p.adv);
    // The head is placed from the label under it, 40 to the left and 60 up: the label at o.x +
    // 130, o.y - 380 puts it at o.x + 90, o.y - 320, within the left column. Moving the label
    // moves the head too.
    mCard.head->setPosition(mIlv ? mIlv->getPositionX() - 40 : 0, mIlv ? mIlv->getPositionY() + 60 : 0);
    addChild(mCard.head, 5);
    if (mIlv) mIlv->setString(std::to_string(p.ilv));
}

void CStrengthenTrain::RefreshPlayerInfoFrameImage() {
    if (!selectionInside()) return;
    const SPlayerBaseInfo p = MNetData::share()->getPlayerBaseInfoByKey(selectedKey());
    // Attributes are numbered from 0 but groups from 1 in the two helpers. For g = 1, attributes 3
    // to 5 go to labels 4 to 6, and the average of group 2 goes to label 7.
    for (int g = 0; g < 5; ++g) {
        for (int r = 0; r < 3; ++r)
            if (MLabel* l = mValues[static_cast<size_t>(g * 4 + r)]) l->setString(std::to_string(training::attrOf(p, g * 3 + r)));
        if (MLabel* l = mValues[static_cast<size_t>(g * 4 + 3)]) l->setString(std::to_string(training::groupAverage(p, g + 1)));
        show(mHighlights[static_cast<size_t>(g)], groupLit(p.pt, g + 1));
    }
}

void CStrengthenTrain::RefreshTeamTrainDataLabel() {
    if (mPoints) mPoints->setString(std::to_string(MNetData::share()->money.qdxld));
}

// Disables the button that would lead past an end of the gallery. Without a gallery both are
// disabled, since 0 != 0 and 0 < -1 are both false.
void CStrengthenTrain::setTrainTypeLeftRightBtnState() {
    const int i = mGallery ? mGallery->selectedIndex() : 0;
    const int n = mGallery ? mGallery->cardCount() : 0;
    if (mTypeLeft) mTypeLeft->setEnabled(i != 0);
    if (mTypeRight) mTypeRight->setEnabled(i < n - 1);
}

// Sets both arrows from the page alone and knows nothing of the lock, so a call during an open
// roll would enable them again.
void CStrengthenTrain::setPageButtons() {
    if (mPageLeft) mPageLeft->setEnabled(mPage > 1);
    if (mPageRight) mPageRight->setEnabled(mPage < mPageCount);
}

void CStrengthenTrain::btn_selectPlayer_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* t = dynamic_cast<MToggleButton*>(sender);
    // While a roll is open the selection must not move, because save and cancel send the key of
    // the player selected at that moment.
    if (mLocked || !t) return;
    mPosition = t->getTag();
    // The toggles act as one group: the tapped one is selected and the others are released.
    // Tapping the selected one again leaves it selected.
    for (SPlayerHeadInfo& h : mHeads)
        if (h.toggle) h.toggle == t ? h.toggle->selected() : h.toggle->unSelected();
    RefreshSelectPlayerUIInfo();
    RefreshPlayerInfoFrameImage();
}

// Paging: one page back or on, the first card of the new page selected.
void CStrengthenTrain::turnPage(int delta) {
    AudioManager::share()->playEffectTurnPage();
    // The sound has already played when a turn is refused, either by an open roll or because the
    // new page would lie outside 1 to mPageCount.
    if (mLocked || mPage + delta < 1 || mPage + delta > mPageCount) return;
    mPage += delta;
    // Position 0 holds a player on each page that can be reached by turning, because the page
    // count is rounded up from the number of keys.
    mPosition = 0;
    setPageButtons();
    for (SPlayerHeadInfo& h : mHeads)
        if (h.toggle) h.toggle->unSelected();
    if (mHeads[0].toggle) mHeads[0].toggle->selected();
    RefreshPlayerHeadListInfo();
    RefreshSelectPlayerUIInfo();
    RefreshPlayerInfoFrameImage();
    if (delta > 0) MainLayer::share()->guiding();
}

void CStrengthenTrain::btn_leftBtn_Callback(eng::Ref*) { turnPage(-1); }

void CStrengthenTrain::btn_rightBtn_Callback(eng::Ref*) { turnPage(1); }

void CStrengthenTrain::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->guiding();
    MainLayer::share()->goOutStrengthenTrain();
}

void CStrengthenTrain::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The strengthen screen is sent out before the training ground is opened. After that call
    // nothing here reads a member of this layer.
    MainLayer::share()->goOutStrengthenTrain();
    MainLayer::share()->gotoTrainGround();
}

void CStrengthenTrain::btn_assembleTrain_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The screen does not change yet; NetCmd_GetAssembleTrain_Callback opens the assemble training
    // when the reply is in.
    MyDatabase::share()->RGetAssembleTrainInfo();
}

void CStrengthenTrain::btn_typeLeft_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The left button shows the card before the selected one, for which the cards themselves slide
    // right. btn_typeRight_Callback is crossed in the same way.
    if (mGallery) mGallery->Gallery_Move_To_Right();
    setTrainTypeLeftRightBtnState();
}

void CStrengthenTrain::btn_typeRight_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (mGallery) mGallery->Gallery_Move_To_Left();
    setTrainTypeLeftRightBtnState();
}

// Sends the request and leaves the screen as it is; the change of buttons and the lock wait for
// the reply in NetCmd_DoStrengthenTrain_Callback. Without a gallery the type sent is 0.
void CStrengthenTrain::btn_strengthen_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (!selectionInside()) return;
    MyDatabase::share()->RDoStrengthenTrain(selectedKey(), mGallery ? mGallery->getSelectTrainType() : 0);
}

void CStrengthenTrain::btn_reSetPointBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (!selectionInside()) return;
    TrainingBlock& b = training::state();
    // The dialog's callback takes no argument, so the key waits in the shared state. The reset
    // then goes to the player selected when the button was pressed, even if the selection has
    // changed by the time of the answer.
    b.mResetAttrPlayerKey = selectedKey();
    const std::string text = screenart::lang("c_playerSeek_SeekNeedCost") + training::resetPriceText(b.mStrengthenCost);
    MainLayer::share()->showDialogWithStringAndTwoBtn(text.c_str(), this,
                                                      callfunc_selector(CStrengthenTrain::reqResetPoint), nullptr,
                                                      nullptr, "");
}

void CStrengthenTrain::reqResetPoint() { MyDatabase::share()->RResetPlayerAttr(training::state().mResetAttrPlayerKey); }

void CStrengthenTrain::btn_save_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // selectedKey still names the player who was rolled, since mLocked has blocked both selecting
    // and paging from the roll on.
    MyDatabase::share()->RSaveStrengthenTrain(selectedKey());
}

void CStrengthenTrain::btn_cancel_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RCancelStrengthenTrain(selectedKey());
}

void CStrengthenTrain::NetCmdReceived(MProtocolType type, void*) {
    // The reply picks a handler, and a type not listed is ignored. A new reply therefore needs a
    // case here as well as its handler.
    void (CStrengthenTrain::*cb)() = nullptr;
    switch (type) {
    case PT_DoStrengthenTrain: cb = &CStrengthenTrain::NetCmd_DoStrengthenTrain_Callback; break;
    case PT_SaveStrengthenTrain: cb = &CStrengthenTrain::NetCmd_SaveStrengthenTrain_Callback; break;
    case PT_CancelStrengthenTrain: cb = &CStrengthenTrain::NetCmd_CancelStrengthenTrain_Callback; break;
    case PT_ResetPlayerAttr: cb = &CStrengthenTrain::NetCmd_ResetPlayerAttr_Callback; break;
    case PT_GetAssembleTrainInfo: cb = &CStrengthenTrain::NetCmd_GetAssembleTrain_Callback; break;
    case PT_ShowReset: cb = &CStrengthenTrain::NetCmd_gotoResetLayer_Callback; break;
    default: return;
    }
    // The handler runs as an action of this layer and not straight from the dispatch. cb is
    // captured by value because the local variable is gone by then. The message data is not passed
    // on, so handlers must find what they need in the shared state.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

// Puts the screen into its roll state: changes shown, strengthen and reset replaced by the result
// text, cancel and save, and the player choice locked. It can run again while a roll is open
// without doubling a node. endRoll undoes these steps, so a change here needs its counterpart
// there.
void CStrengthenTrain::NetCmd_DoStrengthenTrain_Callback() {
    const std::vector<int>& result = training::state().mStrengthenResult;
    for (size_t i = 0; i < mChanges.size(); ++i) {
        MLabel* l = mChanges[i];
        if (!l) continue;
        // A result list shorter than the labels counts as 0 for the rest. 3 is shown as "+3" in
        // green, -2 as "-2" in red, and 0 as a red "0".
        const int v = i < result.size() ? result[i] : 0;
        l->setString(v > 0 ? "+" + std::to_string(v) : std::to_string(v));
        l->setColor(v > 0 ? eng::Color3B(50, 150, 50) : kRed);
        l->setVisible(true);
    }
    show(mStrengthen, false);
    show(mReset, false);
    // An earlier result text is removed first, or a second reply would draw over it. The tag is
    // the one handle to it, as no member keeps the label.
    removeChildByTag(kResultTag, true);
    const std::string text = screenart::lang("c_train_saveStrengnthenTrain") +
                             screenart::lang("c_playerInfo_potentiality") +
                             std::to_string(training::state().mStrengthenSum);
    if (MLabel* r = addLabel(this, text, 15, kRed, mStrengthenSpot.x - 115, mStrengthenSpot.y)) r->setTag(kResultTag);
    // The buttons are made just when their pointers are null, so a repeated reply does not stack a
    // second pair.
    if (!mCancel)
        mCancel = screenart::placeButton(this, "trainGround_cancelBtn.png", "trainGround_cancelBtn2.png", this,
                                         menu_selector(CStrengthenTrain::btn_cancel_Callback), mStrengthenSpot.x + 40,
                                         mStrengthenSpot.y);
    if (!mSave)
        mSave = screenart::placeButton(this, "trainGround_savePointBtn.png", "trainGround_savePointBtn2.png", this,
                                       menu_selector(CStrengthenTrain::btn_save_Callback), mStrengthenSpot.x + 140,
                                       mStrengthenSpot.y);
    // The heads and arrows are disabled to show the lock; mLocked backs this up inside the
    // callbacks.
    for (SPlayerHeadInfo& h : mHeads)
        if (h.toggle) h.toggle->setEnabled(false);
    if (mPageLeft) mPageLeft->setEnabled(false);
    if (mPageRight) mPageRight->setEnabled(false);
    mLocked = true;
    // The points are read again here, so cancelling needs no further update of this label.
    RefreshTeamTrainDataLabel();
    MainLayer::share()->guiding();
}

// Returns the screen to its normal state after a save, a cancel or a reset. A reset can arrive
// with no roll open; the null tests let it pass through without harm.
void CStrengthenTrain::endRoll() {
    for (MLabel* l : mChanges) show(l, false);
    show(mStrengthen, true);
    show(mReset, true);
    removeChildByTag(kResultTag, true);
    if (mSave) mSave->removeFromParent();
    if (mCancel) mCancel->removeFromParent();
    // The pointers must be cleared after the removal, because the next roll creates its buttons
    // only where they are null.
    mSave = nullptr;
    mCancel = nullptr;
    mLocked = false;
    RefreshPlayerHeadListInfo();  // the toggles of the page's players again
    // The arrows come back by the page limits and are not simply switched on: on page 1 the left
    // one stays disabled.
    setPageButtons();
}

// The roll is closed first; then the values, group averages and head card are read again from
// MNetData for the selected player.
void CStrengthenTrain::NetCmd_SaveStrengthenTrain_Callback() {
    endRoll();
    RefreshPlayerInfoFrameImage();
    RefreshSelectPlayerUIInfo();
    MainLayer::share()->guiding();
}

// A roll writes to the change labels and leaves the value labels alone, so after a cancel the
// panel already shows the right numbers.
void CStrengthenTrain::NetCmd_CancelStrengthenTrain_Callback() { endRoll(); }

// Closes the reset layer, ends an open roll and reads the attributes, the head card and the points
// again. The shown values are those of the selected player, who need not be the one whose key was
// sent.
void CStrengthenTrain::NetCmd_ResetPlayerAttr_Callback() {
    MainLayer::share()->goOutTGRestarLayer();
    endRoll();
    RefreshPlayerInfoFrameImage();
    RefreshSelectPlayerUIInfo();
    RefreshTeamTrainDataLabel();
}

void CStrengthenTrain::NetCmd_GetAssembleTrain_Callback() {
    MainLayer::share()->gotoAssembleTrain();
    MainLayer::share()->guiding();
}

// The reset offers open on a message from the server; no button of this screen opens them
// directly.
void CStrengthenTrain::NetCmd_gotoResetLayer_Callback() { MainLayer::share()->gotoTGRestarLayer(); }

GAME_SCREEN(gotoStrengthenTrain, &CStrengthenTrain::create);

// ---------------------------------------------------------------- the reset offer

StrangStartLayer* StrangStartLayer::create() { return eng::createAutoreleased<StrangStartLayer>(); }

StrangStartLayer::~StrangStartLayer() { screenart::removeSheet(kSheet); }

void StrangStartLayer::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

// Builds two offers side by side from the shared state as it stands now. The texts are not updated
// later, so new offers need a new layer.
void StrangStartLayer::CreateLayer() {
    // The sheet is loaded ahead of the background, so that its frames can be found by name from
    // the first picture on.
    screenart::addSheet(kSheet);
    MainLayer::share()->showMask();
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "tg_restar_bg.png", &size);
    screenart::placePicture(this, "tg_restar_title.png", eng::Vec2(0.5f, 1), o.x + size.width / 2, o.y - 10, 3);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(StrangStartLayer::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 20, 20);
    if (close) addChild(close, 10);
    const TrainingBlock& b = training::state();
    std::string advPrice;
    // This price is paid in an item, so the kind is "P" and the null key lets the item's number be
    // whatever the offer names.
    const std::string advCount = training::offerCount(b.adv.sub, "P", nullptr);
    if (!advCount.empty()) {
        // A non-empty count proves that the text has at least three fields, so p[1] exists.
        // "P:12:3" gives the name of item 12 followed by "*3"; for an item not in the table
        // advPrice stays empty and the label shows its caption alone.
        const std::vector<std::string> p = datatext::split(b.adv.sub, ':');
        if (const Item* item = ItemData::share()->getItem(p[1])) advPrice = item->name + "*" + advCount;
    }
    // Each row holds what differs between the two offers, so one loop can draw both. offer is a
    // reference into the shared state and not a copy, which is enough as the table is used just
    // within this method.
    const struct {
        const char* frame;
        const SResetOffer& offer;
        std::string priceKey;
        std::string price;
        const char* up;
        const char* down;
        int tag;
    } frames[] = {
        {"tg_restar_leftFrame.png", b.free, "c_reset_qiubi", training::offerCount(b.free.sub, "M", "qiubi"),
         "tg_restar_freeBtn.png", "tg_restar_freeBtn2.png", 1},
        {"tg_restar_rightFrame.png", b.adv, "c_reset_xiaohao", advPrice, "tg_restar_euroBtn.png",
         "tg_restar_euroBtn2.png", 2},
    };
    for (int i = 0; i < 2; ++i) {
        const auto& f = frames[i];
        // The centres lie at 28 and 72 percent of the width, equally far from the middle: 280 and
        // 720 on a background 1000 wide.
        const float x = o.x + size.width * (i == 0 ? 0.28f : 0.72f), y = o.y - size.height / 2;
        screenart::placePicture(this, f.frame, kCentre, x, y, 2);
        addLabel(this, screenart::lang("c_reset_qianneng") + std::to_string(f.offer.ilv), 20, kBlack, x, y + 50);
        // The count is blank when the text does not have kind "M" and key "qdxld"; the caption is
        // still drawn.
        addLabel(this, screenart::lang("c_reset_xunlian") + training::offerCount(f.offer.qdxld, "M", "qdxld"), 20,
                 kBlack, x, y + 15);
        addLabel(this, screenart::lang(f.priceKey) + f.price, 20, kBlack, x, y - 20);
        MButton* btn = screenart::placeButton(this, f.up, f.down, this, menu_selector(StrangStartLayer::btn_reset_Callback),
                                              x, y - 110);
        if (btn) btn->setTag(f.tag);
    }
    openWithMoveToRight();
}

void StrangStartLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Leaving goes through MainLayer, with the same call the strengthen screen makes when a reset
    // reply arrives.
    MainLayer::share()->goOutTGRestarLayer();
}

// The offer is shown only: the reset itself is the server's to add.
void StrangStartLayer::btn_reset_Callback(eng::Ref*) { AudioManager::share()->playEffectClickButton(); }

GAME_SCREEN(gotoTGRestarLayer, &StrangStartLayer::create);
