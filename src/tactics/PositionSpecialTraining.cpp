/*
 * Shows the special training screen, with its row of picked-up books, sliding card strip, trainers
 * and VIP button, and the dialog for a single card. Button handlers only send requests or switch
 * screens. The parsers store the answers in the shared PositionGuideBlock, and NetCmdReceived then
 * redraws the parts an answer can change, so the block must be up to date by then. Trainer nodes
 * are created once and updated in place, while cards are rebuilt or shifted. The trainer and card
 * records belong to the screen, their nodes to the scene tree.
 */
#include "tactics/PositionSpecialTraining.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "tactics/PositionGuide.h"
#include "tactics/PositionGuideArt.h"
#include "tactics/PositionGuideBlock.h"
#include "tactics/PositionGuideConfig.h"
#include "tactics/TacticsArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

using posguideart::drop;

namespace {

constexpr int kBackgroundTag = 8952;
constexpr int kQiubiTag = 8953;
constexpr int kExpTag = 8954;
// The distance from one card to the next. Card positions, the content width and the slide in
// updateStrip all depend on it.
constexpr float kCardStep = 144;
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kLeftCentre(0, 0.5f);
const eng::Color3B kNameColour(135, 3, 1);

// The state is fetched afresh for each use instead of being copied, because answers replace the
// lists inside it.
PGSpecialTrainingSC& training() { return MNetData::share()->block<PositionGuideBlock>().training; }

// Both lists are drawn whole. A count past the bound is no real account's
// (a click adds one card, a pick takes cards off): only the newest entries
// up to it are drawn, so a hostile answer cannot build nodes without end.
size_t listed(size_t count, const char* what) {
    if (count <= PositionSpecialTraining::kMaxListed) return count;
    ENG_LOGW("PositionSpecialTraining", "%zu %s: only the newest %zu are drawn", count, what,
             PositionSpecialTraining::kMaxListed);
    return PositionSpecialTraining::kMaxListed;
}

// Buttons carry their trainer type or book type in mUserNumber, so one handler can serve them all.
// A sender that is no MButton gives 0.
int userNumber(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    return b ? b->mUserNumber : 0;
}

// The book's picture, the stand-in when its file is missing; null without a
// book-table row.
eng::Sprite* bookSprite(int bookType) {
    return posguideart::filePicture(posguide::bookPicture(bookType, true), false);
}

}  // namespace

PositionSpecialTraining* PositionSpecialTraining::create() {
    // The sheets are added before the object is made, so its pictures can be found whenever
    // CreateLayer runs. The destructor removes them.
    screenart::addSheet(kSheet);
    screenart::addSheet(kBigSheet);
    return eng::createAutoreleased<PositionSpecialTraining>();
}

// The guide's sheets this screen added go too, unless a guide opened in the
// meantime still draws from them.
PositionSpecialTraining::~PositionSpecialTraining() {
    // Only the records are deleted here; the nodes they point to are children in the scene tree
    // and go with it.
    DeletePointerFromVector(mTrainers);
    DeletePointerFromVector(mCards);
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kBigSheet);
    if (PositionGuide::liveCount() == 0) {
        screenart::removeSheet(PositionGuide::kSheet);
        screenart::removeSheet(PositionGuide::kBigSheet);
    }
}

void PositionSpecialTraining::CreateLayer() {
    // The experience icon and its word are posGuide_ pictures, so the guide's sheets are needed
    // even when no guide is open.
    screenart::addSheet(PositionGuide::kSheet);
    screenart::addSheet(PositionGuide::kBigSheet);
    const tacticsart::Page p = tacticsart::page(this, "posTrain_specialTrainTitle.png", this,
                                                menu_selector(PositionSpecialTraining::btn_Close_Callback),
                                                menu_selector(PositionSpecialTraining::btn_Back_Callback));
    if (eng::Node* bg = getChildByTag(7654)) bg->setTag(kBackgroundTag);
    // The page's top-left corner, with y growing upwards, so places further down subtract from y0.
    // The trainers, the top row and the strip are all placed from it, so it must be set before
    // they are drawn.
    mOrigin = p.topLeft;
    mSize = p.size;
    const float x0 = mOrigin.x, y0 = mOrigin.y;
    tacticsart::picture(this, "posTrain_special_training_base.png", kCentre, x0 + mSize.width / 2,
                        y0 - mSize.height / 2 + 8, 1);
    tacticsart::picture(this, "posTrain_line.png", kCentre, x0 + 115, y0 - 95, 1);
    tacticsart::picture(this, "posTrain_word_qb.png", kCentre, x0 + 65, y0 - 82, 2);
    // Created empty, like the experience label below; refreshLabels fills both in.
    mQiubi = tacticsart::text(this, "", "Arial", 18, eng::Color3B::WHITE, kCentre, x0 + 65, y0 - 107, 2);
    if (mQiubi) mQiubi->setTag(kQiubiTag);
    // Both buttons on the right are anchored by their right edge, so they line up at x0 + 768
    // whatever their widths.
    const eng::Vec2 rightCentre(1, 0.5f);
    mPickupAll = tacticsart::button(this, "posTrain_btn_all_pickup_up.png", "posTrain_btn_all_pickup_down.png", this,
                       menu_selector(PositionSpecialTraining::btn_PickupAll_Callback), x0 + 768, y0 - 78,
                                    rightCentre);
    tacticsart::button(this, "posTrain_btn_position_guide_up.png", "posTrain_btn_position_guide_down.png", this,
                       menu_selector(PositionSpecialTraining::btn_PositionGuide_Callback), x0 + 768, y0 - 113,
                       rightCentre);
    tacticsart::text(this, screenart::lang("c_td_train_rule"), "Arial", 16, eng::Color3B::WHITE, kLeftCentre, x0 + 20,
                     y0 - 316, 2);
    tacticsart::picture(this, "posGuide_icon_smallExp.png", kCentre, x0 + 630, y0 - 316, 2);
    tacticsart::picture(this, "posGuide_word_special_training_exp.png", kLeftCentre, x0 + 646, y0 - 316, 2);
    mExp = tacticsart::text(this, "", "Arial", 14, eng::Color3B::WHITE, kLeftCentre, x0 + 719, y0 - 316, 2);
    if (mExp) mExp->setTag(kExpTag);
    // The records must exist before drawTrainers runs, since it indexes them without a test. Index
    // k holds trainer type k + 1.
    for (int type = 1; type <= kTrainers; ++type) {
        auto* t = new TrainingIconSC();
        t->type = type;
        mTrainers.push_back(t);
    }
    // The first drawing shows what the block already holds; no request is sent from here.
    refreshLabels();
    drawTopRow();
    createStrip();
    drawTrainers();
}

void PositionSpecialTraining::refreshLabels() {
    const PGSpecialTrainingSC& t = training();
    if (mQiubi) mQiubi->setString(std::to_string(t.qiubi));
    if (mExp) mExp->setString(std::to_string(t.exp));
}

// ---------------------------------------------------------------- trainers

void PositionSpecialTraining::drawTrainers() {
    // Runs at the start and again after answers: nodes that do not exist yet are created, then the
    // block's state is applied to all of them.
    const PGSpecialTrainingSC& t = training();
    const float x0 = mOrigin.x, y0 = mOrigin.y;
    for (int k = 0; k < kTrainers; ++k) {
        TrainingIconSC& tr = *mTrainers[static_cast<size_t>(k)];
        // The trainers stand 154 apart: the third one (k = 2) is at x0 + 85 + 308 = x0 + 393.
        const float x = x0 + 85 + 154 * k, y = y0 - 387;
        tr.lit = t.isLit(tr.type);
        // The coloured and the grey base lie on the same spot and are made once; afterwards only
        // their visibility is switched.
        if (!tr.light) {
            tr.light = tacticsart::picture(this, "icon_team_base.png", kCentre, x, y, 2);
            tr.grey = posguideart::greyFrame("icon_team_base.png");
            tr.grey->setPosition(x, y);
            addChild(tr.grey, 2);
        }
        tr.light->setVisible(tr.lit);
        tr.grey->setVisible(!tr.lit);
        if (!tr.head) {
            // Trainer 3 uses posTrain_icon_head3.png for both the normal and the pressed state,
            // and posTrain_icon_head3_gray.png when disabled.
            const std::string up = "posTrain_icon_head" + std::to_string(tr.type) + ".png";
            const std::string off = "posTrain_icon_head" + std::to_string(tr.type) + "_gray.png";
            tr.head = posguideart::frameButton(x, y, up.c_str(), up.c_str(), off.c_str(), this,
                                               menu_selector(PositionSpecialTraining::btn_Trainer_Callback));
            if (tr.head) {
                // btn_Trainer_Callback reads the type back from here to tell the server which
                // trainer was touched.
                tr.head->mUserNumber = tr.type;
                addChild(tr.head, 1000000);
            }
        }
        // A head follows its trainer's light, so only a lit trainer can be clicked.
        if (tr.head) tr.head->setEnabled(tr.lit);
        // Stays null when the config has no entry for this trainer; the price label then keeps its
        // text.
        const STCost* price = nullptr;
        for (const STCost& c : t.config)
            if (c.id == tr.type) {
                price = &c;
                break;
            }
        if (!tr.price) {
            // The label's bottom edge lies on the head's bottom edge: a head 80 high puts it at y
            // - 40. It sits one step above the head in drawing order, so the head does not cover
            // it.
            const float headHeight = tr.head ? tr.head->touchRect().size.height : 0;
            tr.price = tacticsart::text(this, "", "Arial", 12, eng::Color3B(255, 0, 0), eng::Vec2(0.5f, 0), x,
                                        y - headHeight / 2, 1000001);
        }
        if (price && tr.price) {
            const std::vector<std::string> parts = Utils::split(price->cost, ":");
            // The third part is the amount, so "a:b:50" shows 50 after the caption. A price with
            // fewer parts shows nothing.
            tr.price->setString(parts.size() >= 3 ? screenart::lang("c_playerInfo_costQiubi") + parts[2] : "");
        }
    }
    if (!mVip) {
        mVip = tacticsart::button(this, "posTrain_btn_vipTrain_up.png", "posTrain_btn_vipTrain_down.png", this,
                                  menu_selector(PositionSpecialTraining::btn_Vip_Callback), x0 + 547, y0 - 455);
        // The note starts 5 to the right of the button's edge: a button 100 wide puts it at x0 +
        // 547 + 50 + 5 = x0 + 602.
        const float half = mVip ? mVip->touchRect().size.width / 2 : 0;
        mVipNote = tacticsart::text(this, "", "Arial", 15, eng::Color3B::WHITE, kLeftCentre, x0 + 547 + half + 5,
                                    y0 - 455, 2);
    }
    const int vip = MNetData::share()->mUserInfo.vip;
    // The limit itself is enough: with a limit of "5", VIP level 4 gets the disabled button and
    // the requirement, level 5 goes on to the item note.
    if (vip < datatext::toInt(t.limit)) {
        if (mVip) mVip->setEnabled(false);
        if (mVipNote) {
            mVipNote->setString(posguide::fillHole(screenart::lang("c_td_vip_limit"), 0, t.limit));
            mVipNote->setVisible(true);
        }
        // Returning here keeps the item note below from overwriting the requirement, as both use
        // the same label.
        return;
    }
    if (mVip) mVip->setEnabled(true);
    const Item* item = ItemData::share()->getItem(t.costItem);
    if (mVipNote) {
        // The label may still show an older text, so it is hidden when the item table does not
        // know the item.
        mVipNote->setVisible(item != nullptr);
        // The count goes into hole {0} first and the item name into {1} after it. A number cannot
        // contain a hole, so the second fill finds the one in the sentence.
        if (item)
            mVipNote->setString(posguide::fillHole(
                posguide::fillHole(screenart::lang("c_td_prop_need"), 0, std::to_string(t.costCount)), 1, item->name));
    }
}

// ---------------------------------------------------------------- the picked-up row

void PositionSpecialTraining::drawTopRow() {
    // The old sprites are hidden first, so those beyond the new count do not stay on screen. They
    // are kept, and shownPicked counts only the visible ones.
    for (eng::Sprite* s : mTopRow)
        if (s) s->setVisible(false);
    const std::vector<PositionGuideBook>& tp = training().tp;
    const size_t shown = listed(tp.size(), "picked-up books");
    for (size_t i = 0; i < shown; ++i) {
        // Read from the back, so the newest book is on the left: of three books, tp[2] is drawn at
        // +166, tp[1] at +231 and tp[0] at +296.
        const PositionGuideBook& b = tp[tp.size() - 1 - i];
        // The place is reserved even if no picture follows, so an index in mTopRow always matches
        // a position in the row.
        if (i >= mTopRow.size()) mTopRow.push_back(nullptr);
        eng::Sprite* pic = bookSprite(b.bid);
        // A book type without a table row leaves a gap, and the hidden sprite of that place stays
        // hidden.
        if (!pic) continue;
        drop(mTopRow[i]);
        pic->setPosition(mOrigin.x + 166 + 65 * static_cast<float>(i), mOrigin.y - 95);
        addChild(pic, 3);
        mTopRow[i] = pic;
    }
}

int PositionSpecialTraining::shownPicked() const {
    int n = 0;
    for (const eng::Sprite* s : mTopRow) n += s && s->isVisible();
    return n;
}

// ---------------------------------------------------------------- the card strip

void PositionSpecialTraining::createStrip() {
    // The layer is the scroll view's content. Cards are added to it, so it has to exist before
    // rebuildStrip runs.
    mStripLayer = eng::Layer::create();
    // The view is 80 narrower than the page and starts 40 in, which leaves 40 free on either side.
    mStrip = eng::ScrollView::create(eng::Size(mSize.width - 80, 170), mStripLayer);
    mStrip->setDirection(eng::ScrollViewDirection::HORIZONTAL);
    mStrip->setAnchorPoint(eng::Vec2(0, 0));
    mStrip->setPosition(mOrigin.x + 40, mOrigin.y - 303);
    addChild(mStrip, 2);
    rebuildStrip();
}

// Every card of `mp`, newest on the left.
void PositionSpecialTraining::rebuildStrip() {
    dropCards();
    const std::vector<PositionGuideBook>& mp = training().mp;
    const size_t n = listed(mp.size(), "strip cards");
    // Cards are added oldest first but placed from the right: of three, mp[0] stands at 288 and
    // mp[2] at 0. When the list is cut, mp.size() - n skips the oldest. mCards thus has its oldest
    // card in front, which updateStrip relies on.
    for (size_t i = 0; i < n; ++i)
        addCard(mp[mp.size() - n + i].bid, eng::Vec2(static_cast<float>(n - 1 - i) * kCardStep, 0));
    fitStrip();
    // Offset 0 shows the left end of the content, where the newest card is.
    if (mStrip) mStrip->setContentOffset(eng::Vec2(0, 0));
}

// The content spans its cards, the newest at 0, so that a finger can reach
// every card and the strip settles where they all stay reachable.
void PositionSpecialTraining::fitStrip() {
    if (!mStrip) return;
    const eng::Size view = mStrip->getViewSize();
    // Never narrower than the view: in a view 600 wide, two cards (288) give 600 and five cards
    // give 720.
    mStrip->setContentSize(
        eng::Size(std::max(view.width, kCardStep * static_cast<float>(mCards.size())), view.height));
}

// A click's card comes in on the left while the strip slides right: the
// cards already shown move one step along the content and the offset one
// step back, so nothing jumps, then the strip slides to show the newest.
void PositionSpecialTraining::updateStrip() {
    const std::vector<PositionGuideBook>& mp = training().mp;
    if (mp.empty()) {
        rebuildStrip();
        return;
    }
    // The oldest card makes room first, so the strip does not grow past kMaxCards. Its node leaves
    // the tree before the record holding the pointer is deleted.
    if (mCards.size() >= kMaxCards) {
        MiddleCard* oldest = mCards.front();
        drop(oldest->node);
        delete oldest;
        mCards.erase(mCards.begin());
    }
    for (MiddleCard* c : mCards) c->node->setPosition(c->node->getPosition() + eng::Vec2(kCardStep, 0));
    // Only the last entry of `mp` is added, since one click brings one card. After a pick,
    // rebuildStrip has to be used instead.
    addCard(mp.back().bid, eng::Vec2(0, 0));
    fitStrip();
    if (!mStrip) return;
    // From offset 0 the strip jumps to -144. A card moved from 0 to 144 is then still seen at 0,
    // and the new one waits just outside on the left until the slide back to 0 brings it in within
    // a second.
    mStrip->setContentOffset(mStrip->getContentOffset() - eng::Vec2(kCardStep, 0));
    mStrip->setContentOffsetInDuration(eng::Vec2(0, 0), 1.0f);
}

void PositionSpecialTraining::dropCards() {
    // Taking the card's node off the layer removes its picture, labels and buttons with it; the
    // record only points to them.
    for (MiddleCard* c : mCards) {
        drop(c->node);
        delete c;
    }
    mCards.clear();
}

void PositionSpecialTraining::addCard(int bookType, const eng::Vec2& at) {
    auto* card = new MiddleCard();
    card->bookType = bookType;
    card->node = eng::Node::create();
    card->node->setPosition(at);
    mStripLayer->addChild(card->node);
    // Stored before the table lookup, so a card that ends up without a book is still shifted,
    // counted and freed like the others.
    mCards.push_back(card);
    card->picture = tacticsart::picture(card->node, "posTrain_middle_card.png", eng::Vec2(0, 0), 0, 0);
    // The children are placed relative to the card's own node, centred on the width of its
    // picture, so moving the node moves the whole card.
    const float cx = card->picture->getContentSize().width / 2;
    card->frame = tacticsart::picture(card->node, "public_packItemFrame.png", kCentre, cx, 123, 1);
    const PositionGuideItem* row = PositionGuideConfig::share()->getPositionGuideItem(bookType);
    // A book type missing from the table leaves just the empty card and frame, with nothing to
    // touch.
    if (!row) return;
    const std::string picture = posguide::bookPicture(bookType, true);
    card->icon = posguideart::fileButton(cx, 123, picture, this,
                                         menu_selector(PositionSpecialTraining::btn_CardIcon_Callback));
    if (card->icon) {
        card->icon->mUserNumber = bookType;
        card->node->addChild(card->icon, 2);
    }
    card->name = tacticsart::text(card->node, row->name, "Arial", 12, eng::Color3B::BLACK, eng::Vec2(0.5f, 1), cx, 88);
    // The level is looked up by book type in the current list; 0 is shown if the list has no such
    // card.
    const PositionGuideBook* book = training().getMiddleBook(bookType);
    card->level = tacticsart::text(card->node, screenart::lang("c_cl_lv") + std::to_string(book ? book->lv : 0),
                                   "Arial", 12, eng::Color3B::BLACK, eng::Vec2(0.5f, 1), cx, 65);
    card->pickup = tacticsart::button(card->node, "posTrain_btn_pickup_up.png", "posTrain_btn_pickup_down.png", this,
                                      menu_selector(PositionSpecialTraining::btn_CardPickup_Callback), cx, 26);
    if (card->pickup) card->pickup->mUserNumber = bookType;
}

// ---------------------------------------------------------------- answers and buttons

// After a pick the strip is drawn again from the server's list, so no card
// offers a book already taken.
void PositionSpecialTraining::NetCmdReceived(MProtocolType type, void*) {
    std::function<void()> work;
    switch (type) {
    // Arrives after btn_PositionGuide_Callback has asked for the guide's data; this screen then
    // closes.
    case PT_TacticsPositionGuideGetInfo: work = [] { MainLayer::share()->goOutTacticsPGSpecialTraining(); }; break;
    case PT_TacticsPositionGuideClickIcon:
        // The top row is left out because a click's answer carries no picked-up books. The strip
        // slides in one card instead of being rebuilt.
        work = [this] {
            refreshLabels();
            updateStrip();
            drawTrainers();
        };
        break;
    case PT_TacticsPositionGuidePickupOne:
        work = [this] {
            refreshLabels();
            drawTopRow();
            rebuildStrip();
            drawTrainers();
        };
        break;
    case PT_TacticsPositionGuidePickupAll:
        // The trainers are not redrawn, since this answer does not say which of them are lit.
        work = [this] {
            refreshLabels();
            drawTopRow();
            rebuildStrip();
        };
        break;
    case PT_TacticsPositionGuideMGTexun: work = [this] { drawTrainers(); }; break;
    // Other message types do not concern this screen, and returning here avoids running an empty
    // function.
    default: return;
    }
    // The redraw runs as an action of this layer instead of directly inside the network
    // notification.
    runAction(eng::CallFunc::create(work));
}

void PositionSpecialTraining::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTacticsPGSpecialTraining();
}

void PositionSpecialTraining::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->goOutTacticsPGSpecialTraining();
    ml->gotoTacticsPositionGuide();
}

void PositionSpecialTraining::btn_PickupAll_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsPositionGuidePickupAllPacket();
}

void PositionSpecialTraining::btn_PositionGuide_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The screen does not change yet; NetCmdReceived closes it when the answer arrives.
    MyDatabase::share()->RTacticsPositionGuideGetInfoPacket();
}

void PositionSpecialTraining::btn_Trainer_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // Nothing is redrawn on the touch itself. The coins, the lights and the new card all come with
    // the answer.
    MyDatabase::share()->RTacticsPositionGuideClickIconPacket(userNumber(sender));
}

void PositionSpecialTraining::btn_Vip_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsPositionGuideMGTexunPacket();
}

void PositionSpecialTraining::btn_CardIcon_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoTacticsPSTDialog(userNumber(sender));
}

void PositionSpecialTraining::btn_CardPickup_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsPositionGuidePickupOnePacket(userNumber(sender));
}

// ---------------------------------------------------------------- the card dialog

PstPropDialog* PstPropDialog::create(int bookType) {
    return eng::createAutoreleasedWith<PstPropDialog>([bookType](PstPropDialog* d) {
        // The book type must be set before init(), because CreateLayer reads it to choose what to
        // show.
        d->mBookType = bookType;
        return d->init();
    });
}

void PstPropDialog::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "posTrain_prop_dialog_base.png", &size);
    // For a type the table does not know, the dialog shows only its background and the two
    // buttons.
    if (const PositionGuideItem* row = PositionGuideConfig::share()->getPositionGuideItem(mBookType)) {
        if (eng::Sprite* pic = bookSprite(mBookType)) {
            pic->setPosition(o.x + 43, o.y - 40);
            addChild(pic, 1);
        }
        tacticsart::text(this, row->name, "Arial", 20, kNameColour, kLeftCentre, o.x + 85, o.y - 39);
        // Types 2 and 3 show the table's description. Other types show the level and effects of
        // the matching card in `mp`, or neither when there is no such card.
        if (row->type == 2 || row->type == 3) {
            tacticsart::text(this, row->desc, "Arial", 15, eng::Color3B::BLACK, kLeftCentre, o.x + 15, o.y - 87);
        } else if (const PositionGuideBook* b = training().getMiddleBook(mBookType)) {
            tacticsart::text(this,
                             screenart::lang("c_td_cur_level") + ":" + screenart::lang("c_cl_lv") + std::to_string(b->lv),
                             "Arial", 15, eng::Color3B::BLACK, kLeftCentre, o.x + 15, o.y - 87);
            // Both bonus texts were put into their shown form when the answer was parsed, so they
            // only need a caption.
            const std::string lines[2] = {screenart::lang("c_td_cur_effect") + ":" + b->buff,
                                          screenart::lang("c_td_next_lv_effect") + ":" + b->nbuff};
            // Each text box is 40 high and anchored at its top, and the tops are 45 apart, so 5
            // stays free between them.
            const float tops[2] = {o.y - 102, o.y - 147};
            for (int i = 0; i < 2; ++i) {
                MLabel* l = MLabel::create(lines[i], "Arial", 15, eng::Size(280, 40), eng::TextHAlignment::LEFT,
                                           eng::TextVAlignment::TOP);
                if (!l) continue;
                l->setColor(eng::Color3B::BLACK);
                l->setAnchorPoint(eng::Vec2(0, 1));
                l->setPosition(o.x + 15, tops[i]);
                addChild(l, 1);
            }
        }
    }
    tacticsart::button(this, "posTrain_btn_pickup_up.png", "posTrain_btn_pickup_down.png", this,
                       menu_selector(PstPropDialog::btn_Pickup_Callback), o.x + 35, o.y - 260);
    tacticsart::button(this, "posTrain_btn_cancel_up.png", "posTrain_btn_cancel_down.png", this,
                       menu_selector(PstPropDialog::btn_Cancel_Callback), o.x + 190, o.y - 260);
}

void PstPropDialog::btn_Pickup_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Copied first, because leaving the dialog may destroy this object before the request is sent.
    const int bookType = mBookType;
    MainLayer::share()->goOutTacticsPSTDialog();
    MyDatabase::share()->RTacticsPositionGuidePickupOnePacket(bookType);
}

void PstPropDialog::btn_Cancel_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTacticsPSTDialog();
}

// Registers the create functions under the names MainLayer is called with. The dialog's create
// takes a book type, the number btn_CardIcon_Callback passes on.
GAME_SCREEN(gotoTacticsPGSpecialTraining, &PositionSpecialTraining::create);
GAME_SCREEN(gotoTacticsPSTDialog, &PstPropDialog::create);
