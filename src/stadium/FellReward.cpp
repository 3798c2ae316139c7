/*
 * Builds a modal panel from two sources looked up by the same team id: the world-tour table gives
 * the experience, match items, condition texts and rewards, and MatchRoadBlock gives the page with
 * the won conditions, goal and manager. CreateLayer draws the experience and match items, then
 * calls addConditions for the rest. Either source may lack the team, and the panel still opens
 * without the parts that need it. Item icons carry their item id in mUserNumber, which the shared
 * callback reads to open the description.
 */
#include "stadium/FellReward.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kTag = "FellReward";
// Rows from the base's top.
constexpr float kManagerExpY = 62;
constexpr float kPlayerExpY = 92;
constexpr float kMatchGetY = 128;
constexpr float kMatchItemsY = 175;
constexpr float kFirstConditionY = 232;
// Condition row j lies 232 + 42 * j below the base's top: 232, 274 and 316 for the first three.
constexpr float kConditionStep = 42;
constexpr float kManagerLineUp = 24;  // above the base's bottom
constexpr float kConditionRewardScale = 0.7f;
// A condition reward that names no item: one of two marks, held as -1.
constexpr int kMarkHeld = -1;

// The item's icon file when the item is in the table and its picture exists.
std::string itemIconFile(int itemId) {
    // Both failures give an empty string, so a caller that must tell an unknown item from a
    // missing picture has to ask the table again, as addConditions does.
    const Item* item = ItemData::share()->getItem(itemId);
    if (!item) return std::string();
    const std::string file = "public/item/" + item->icon + ".bin";
    return ResManager::share()->fileIsExsit(file) ? file : std::string();
}

}  // namespace

FellReward* FellReward::create(int teamId) {
    auto* s = new FellReward();
    // Building the panel looks the team up by this id, so it is set before finishCreate.
    s->mTeamId = teamId;
    return finishCreate(s);
}

FellReward::~FellReward() { screenart::removeSheet(kSheet); }

// The dimming goes with the panel leaving the scene, as the other modal panels do.
void FellReward::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void FellReward::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "fr_fellreward_base.png", &size);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(FellReward::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 20, 20);
    if (close) addChild(close, 10);

    const Team* team = WorldTourData::share()->getTeam(mTeamId);
    // A missing team does not stop the panel: the two experience words are still drawn, without
    // numbers, and the match items are left out.
    if (!team) ENG_LOGW(kTag, "stage team %d is not in the world-tour table", mTeamId);
    const float valueX = o.x + size.width * 3 / 4;
    const struct {
        const char* word;
        float y;
        int amount;
    } exps[] = {{"fr_word_manager_exp.png", kManagerExpY, team ? team->rewardI : 0},
                {"fr_word_player_exp.png", kPlayerExpY, team ? team->rewardH : 0}};
    for (const auto& e : exps) {
        eng::Sprite* word = screenart::frame(e.word);
        word->setAnchorPoint(eng::Vec2(0, 0.5f));
        word->setPosition(o.x + 40, o.y - e.y);
        addChild(word, 5);
        if (!team) continue;
        MLabel* l = screenart::label(std::to_string(e.amount), 16);
        if (!l) continue;
        l->setPosition(valueX, o.y - e.y);
        addChild(l, 5);
    }
    eng::Sprite* matchGet = screenart::frame("fr_word_match_get.png");
    matchGet->setPosition(o.x + size.width / 2, o.y - kMatchGetY);
    addChild(matchGet, 5);
    if (team) {
        float x = o.x + 52;
        for (const WRRewardItem& r : team->matchRewards) {
            const std::string icon = itemIconFile(r.key);
            if (icon.empty()) continue;  // not in the item table, or no picture: left out
            MButton* b = MButton::create(x, o.y - kMatchItemsY, ResManager::share()->getResPath(icon).c_str(),
                                         nullptr, nullptr, this, menu_selector(FellReward::btn_ItemIcon_Callback),
                                         false);
            if (!b) continue;
            b->mUserNumber = r.key;
            addChild(b, 6);
            // Holds only the buttons that were really added, so an index here does not match
            // team->matchRewards once an item has been left out.
            mMatchItems.push_back(b);
            // The next place depends on this icon's width plus a gap of 22, and a skipped item
            // leaves no hole: after an icon 48 wide at 52 comes one at 122.
            x += b->getContentSize().width + 22;
        }
    }
    addConditions(o, size);
}

void FellReward::addConditions(const eng::Vec2& o, const eng::Size& size) {
    const auto& pages = MNetData::share()->block<MatchRoadBlock>().page;
    // The pages are keyed by text, so team 12 is looked up as "12"; find is used because a mere
    // look must not add an empty page.
    const auto it = pages.find(std::to_string(mTeamId));
    if (it == pages.end()) return;  // no stars, conditions or manager without the stage's record
    const WR_Page& page = it->second;
    const Team* team = WorldTourData::share()->getTeam(mTeamId);
    // The page sets the number of rows. Texts and rewards come from the table and are tested
    // against their own lengths, so a shorter list leaves a star without its text or reward.
    for (size_t j = 0; j < page.val.size(); ++j) {
        const float y = o.y - kFirstConditionY - kConditionStep * static_cast<float>(j);
        const bool won = page.val[j] != 0;
        eng::Sprite* star = screenart::frame(won ? "public_star_yellow.png" : "public_star_gray.png");
        star->setPosition(o.x + 26, y);
        addChild(star, 6);
        mStars.push_back(star);
        MButton* reward = nullptr;
        if (team && j < team->texts.size()) {
            if (MLabel* l = screenart::label(team->texts[j], 16)) {
                l->setPosition(o.x + size.width / 2, y);
                addChild(l, 6);
            }
        }
        if (team && j < team->textRewards.size()) {
            const int key = team->textRewards[j].key;
            const eng::Vec2 at(o.x + size.width - 18, y);
            const std::string icon = itemIconFile(key);
            if (!icon.empty()) {
                reward = MButton::create(at.x, at.y, ResManager::share()->getResPath(icon).c_str(), nullptr, nullptr,
                                         this, menu_selector(FellReward::btn_ItemIcon_Callback), false);
                if (reward) {
                    reward->setScale(kConditionRewardScale);
                    reward->mUserNumber = key;
                }
            } else if (!ItemData::share()->getItem(key)) {
                // Reached only for a key the item table does not know; an item that is known but
                // has no picture gets neither icon nor mark.
                const char* mark =
                    won ? "fr_icon_team_visitation_right_light.png" : "fr_icon_team_visitation_right_gray.png";
                if (screenart::hasFrame(mark)) {
                    reward = screenart::button(at.x, at.y, mark, nullptr, this,
                                               menu_selector(FellReward::btn_ItemIcon_Callback));
                    // -1 is below 1, so btn_ItemIcon_Callback returns before any sound or
                    // description.
                    if (reward) reward->mUserNumber = kMarkHeld;
                }
            }
            if (reward) {
                // Anchored at the right middle, so a scaled icon and a full-size mark both end 18
                // short of the right edge.
                reward->setAnchorPoint(eng::Vec2(1, 0.5f));
                addChild(reward, 6);
            }
        }
        // Pushed for every row, null included, so index j here matches page.val[j] and mStars[j].
        mConditionRewards.push_back(reward);
    }

    // Kept for lbtn_User_Callback. Without a page the function has already returned, so no name
    // button exists that could send the initial 0.
    mUid = page.uid;
    const float lineY = o.y - size.height + kManagerLineUp;
    mManager = MLabelButton::create(page.name, "Arial", 20, eng::Color3B(255, 255, 255), eng::Color3B(200, 200, 200),
                                    this, menu_selector(FellReward::lbtn_User_Callback));
    if (mManager) {
        mManager->setAnchorPoint(eng::Vec2(0.5f, 0.5f));  // centred on its place, like the goal
        mManager->setUnderLineVisibility(true);
        mManager->setPosition(o.x + size.width / 4, lineY);
        addChild(mManager, 6);
    }
    // The goal needs two numbers: 3 and 1 are shown as "3:1", and a shorter list is left out.
    if (page.goal.size() >= 2) {
        if (MLabel* g = screenart::label(std::to_string(page.goal[0]) + ":" + std::to_string(page.goal[1]), 20)) {
            g->setPosition(o.x + size.width * 3 / 4, lineY);
            addChild(g, 6);
        }
    }
}

void FellReward::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutFellReward();
}

void FellReward::btn_ItemIcon_Callback(eng::Ref* sender) {
    MButton* b = dynamic_cast<MButton*>(sender);
    if (!b || b->mUserNumber < 1) return;  // a condition mark shows nothing
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

void FellReward::lbtn_User_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RUserInfoPacket(Utils::longtostr(mUid));
}

GAME_SCREEN(gotoFellReward, &FellReward::create);
