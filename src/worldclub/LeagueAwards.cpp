/*
 * Draws the two reward panels from the tables in LeagueConfig. Both screens start with
 * panelWithClose, which yields the corner that the rewards are placed from, and both count what
 * leagueart::reward drew in mShown. FirstUpAward draws its whole table once in CreateLayer.
 * HegemonyAward builds the plate, label and arrows once and leaves the rewards to updatePage,
 * which runs again after each arrow press. A press on an item icon ends in openItem for either
 * screen.
 */
#include "worldclub/LeagueAwards.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "framework/AudioManager.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"
#include "worldclub/LeagueArt.h"
#include "worldclub/LeagueConfig.h"

GAME_SCREEN(gotoFirstUpAward, &FirstUpAward::create);
GAME_SCREEN(gotoHegemonyAward, &HegemonyAward::create);

namespace {
// The panel's top-left corner and size; the close button at its top right.
eng::Vec2 panelWithClose(LBase* screen, const char* panel, eng::Size* size, eng::SEL_MenuHandler close,
                         int tag = 0) {
    // Fills *size, which placing the close button needs and which HegemonyAward::CreateLayer reads
    // afterwards to find the panel's middle, so it has to come first.
    const eng::Vec2 o = screenart::centredBackground(screen, panel, size, tag);
    MButton* b = screenart::button(0, 0, "btn_old_close_up.png", nullptr, screen, close);
    screenart::placeAtTopRight(b, o, *size, 0, 0);
    if (b) screen->addChild(b, 10);
    return o;
}

void openItem(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // Expects a button made by leagueart::itemIcon, whose tag is the item id.
    MainLayer::share()->gotoPublicItemDes(static_cast<MButton*>(sender)->getTag(), false);
}
}  // namespace

// ---------------------------------------------------------------- first rise

FirstUpAward* FirstUpAward::create() { return finishCreate(new FirstUpAward()); }

void FirstUpAward::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = panelWithClose(this, "worldClubLeague_first_up_award_base.png", &size,
                                       menu_selector(FirstUpAward::btn_Close_Callback));
    const std::vector<LeagueFirstUp*>& lines = LeagueConfig::share()->firstUps();
    for (size_t j = 0; j < lines.size(); ++j) {
        // Each table line is a row 60 below the one before, each reward a column 83 further right:
        // the second reward of the third line sits at o.x + 184, o.y - 202.
        const float y = o.y - 82 - 60.f * j;
        for (size_t k = 0; k < lines[j]->props.size(); ++k) {
            const LeagueProp& p = lines[j]->props[k];
            // reward returns a bool, which adds 1 or 0. The column follows from k and not from
            // mShown, so an unknown item leaves a gap and the others keep their places.
            mShown += leagueart::reward(this, p.item, p.count, o.x + 101 + 83.f * k, y, 45, 68, 0, this,
                                        menu_selector(FirstUpAward::btn_Item_Callback));
        }
    }
}

void FirstUpAward::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutFirstUpAward();
}

void FirstUpAward::btn_Item_Callback(eng::Ref* sender) { openItem(sender); }

// ---------------------------------------------------------------- hegemony

HegemonyAward* HegemonyAward::create() { return finishCreate(new HegemonyAward()); }

void HegemonyAward::CreateLayer() {
    eng::Size size;
    // The panel is tagged because updatePage reads its position again on later page turns, when
    // `o` no longer exists.
    const eng::Vec2 o = panelWithClose(this, "worldClubLeague_hegemony_award_base.png", &size,
                                       menu_selector(HegemonyAward::btn_Close_Callback), kTagPanel);
    const float mid = o.x + size.width / 2, plateY = o.y - 65;
    eng::Sprite* plate = screenart::frame("pb_page_base.png");
    plate->setPosition(mid, plateY);
    addChild(plate, 2);
    // Created empty; updatePage finds it by its tag and writes the group's name into it.
    if (MLabel* l = leagueart::text(this, "", 20, mid, plateY, eng::Vec2(0.5f, 0.5f), eng::Color3B(0, 0, 0), 3))
        l->setTag(kTagGroup);
    if (MButton* b = leagueart::button(this, mid - 66, plateY, "pb_page_btn_left_up.png", "pb_page_btn_left_down.png",
                                       this, menu_selector(HegemonyAward::btn_Left_Callback)))
        b->setTag(kTagLeft);
    if (MButton* b = leagueart::button(this, mid + 66, plateY, "pb_page_btn_right_up.png",
                                       "pb_page_btn_right_down.png", this,
                                       menu_selector(HegemonyAward::btn_Right_Callback)))
        b->setTag(kTagRight);
    // Has to be set before updatePage, which uses it both to pick the group and to switch the
    // arrows. The label and arrows above must exist by then too.
    pageCount = static_cast<int>(LeagueConfig::share()->hegemonies().size());
    updatePage();
}

MButton* HegemonyAward::arrow(int tag) const { return dynamic_cast<MButton*>(getChildByTag(tag)); }
MLabel* HegemonyAward::groupLabel() const { return dynamic_cast<MLabel*>(getChildByTag(kTagGroup)); }

void HegemonyAward::updatePage() {
    // The old page's rewards all hang under mCells, so one removal clears them while plate, label
    // and arrows stay.
    if (mCells) mCells->removeFromParentAndCleanup(true);
    mCells = eng::Node::create();
    addChild(mCells, 4);
    // Counts the current page alone, so it starts again with each redraw.
    mShown = 0;
    const std::vector<LeagueHegemony*>& groups = LeagueConfig::share()->hegemonies();
    // An empty table shows an empty page.
    const LeagueHegemony* g = page >= 0 && page < pageCount ? groups[static_cast<size_t>(page)] : nullptr;
    // Ordered by group id from 1 to 5, the same numbering as league::groupNumber: id 4 takes
    // kNames[3], the name for A. An id outside that range, or an empty page, leaves the label
    // blank.
    static const char* const kNames[] = {"c_cl_award_d", "c_cl_award_c", "c_cl_award_b", "c_cl_award_a",
                                         "c_cl_award_s"};
    if (MLabel* l = groupLabel())
        l->setString(g && g->id >= 1 && g->id <= 5 ? screenart::lang(kNames[g->id - 1]) : std::string());
    if (g) {
        const eng::Node* panel = getChildByTag(kTagPanel);
        const eng::Vec2 o = panel ? eng::Vec2(panel->getPosition().x, panel->getPosition().y) : eng::Vec2(0, 0);
        for (size_t i = 0; i < g->entries.size(); ++i)
            for (size_t k = 0; k < g->entries[i].props.size(); ++k) {
                const LeagueProp& p = g->entries[i].props[k];
                // Entry i is a row 84 further down and reward k a column 96 further right: the
                // third reward of the second entry sits at o.x + 337, o.y - 207.
                mShown += leagueart::reward(mCells, p.item, p.count, o.x + 145 + 96.f * k, o.y - 123 - 84.f * i, 48,
                                            71, 33, this, menu_selector(HegemonyAward::btn_Item_Callback));
            }
    }
    // The first page opens the right arrow even when it is also the last.
    MButton* left = arrow(kTagLeft);
    MButton* right = arrow(kTagRight);
    // With three pages, page 0 has only the right arrow, page 1 both and page 2 only the left.
    // With a single page `first` and `last` are both true and the right arrow stays on;
    // btn_Right_Callback then keeps page 0 and just redraws it.
    const bool first = page <= 0, last = page >= pageCount - 1;
    if (left) left->setEnabled(!first);
    if (right) right->setEnabled(first || !last);
}

void HegemonyAward::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutHegemonyAward();
}

void HegemonyAward::btn_Left_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Stops at page 0, so updatePage never gets a negative page from here.
    page = page - 1 < 0 ? 0 : page - 1;
    updatePage();
}

void HegemonyAward::btn_Right_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // For an empty table this is 0 rather than -1, which keeps `page` from going negative. With
    // three pages, a press on page 2 gives 3 > 2 and stays on 2.
    const int lastPage = pageCount > 0 ? pageCount - 1 : 0;
    page = page + 1 > lastPage ? lastPage : page + 1;
    updatePage();
}

void HegemonyAward::btn_Item_Callback(eng::Ref* sender) { openItem(sender); }
