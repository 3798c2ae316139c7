#pragma once
// The general player card: one player, read only, with three tabs: his
// information (frame, stars, strength, level, salary, growth, intelligence
// and the five attribute groups), an introduction (height, nation, club,
// position, weight, description) and his relation groups, the active ones
// marked. Opened with a source that names the list the player comes from
// (seekcard::sources()), or with a player record; it never talks to the
// server.
#include <functional>
#include <map>
#include <vector>

#include "data/Records.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"

class MButton;
class MToggleButton;

namespace seekcard {

// Where a card's player comes from: one row per source number.
struct Source {
    int source;
    const char* list;  // what the index counts in
    SPlayerBaseInfo (*read)(int index);
};
const std::vector<Source>& sources();
// The player of that source at that index; the default player for an index
// outside its list or a source no row names.
SPlayerBaseInfo playerFrom(int index, int source);
// Source 1 reads the black market's players, which the black-market state
// keeps; until it sets its reader here, source 1 shows the default player.
// Returns the reader it replaces.
std::function<SPlayerBaseInfo(int index)> setBlackMarketReader(std::function<SPlayerBaseInfo(int index)> reader);

}  // namespace seekcard

class SeekPlayerInfo : public LBase {
public:
    static constexpr const char* kSheet = "mainui/ScoutCenter/seekPlayerInfoImg.plist";
    enum Tab { kInformation = 1, kIntroduction = 2, kRelations = 3 };
    static constexpr int kMostRelations = 6;

    static SeekPlayerInfo* create(int index, int source);
    static SeekPlayerInfo* create(SPlayerBaseInfo player);
    ~SeekPlayerInfo() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "SeekPlayerInfo"; }

    void btnClose(eng::Ref*);
    void btnTab(eng::Ref* sender);  // user number: the tab
    void btnRelationsBack(eng::Ref*);
    void setToggleButtonState(int tab);
    void hideAllPlayerInfo();

    // What the card shows, for tests and tools.
    const SPlayerBaseInfo& player() const { return mPlayer; }
    int currentTab() const { return mCurrentTab; }
    eng::Sprite* framePanel() const { return mFrame; }
    const std::vector<eng::Sprite*>& stars() const { return mStars; }
    const std::vector<eng::Sprite*>& highlights() const { return mHighlights; }
    const std::vector<eng::Node*>& informationSprites() const { return mInfoSprites; }
    eng::Sprite* introductionPanel() const { return mIntroPanel; }
    const std::vector<eng::Sprite*>& relationPanels() const { return mRelations; }
    eng::Sprite* noRelationPicture() const { return mNoRelation; }
    MButton* relationsBack() const { return mBack; }
    MToggleButton* tabButton(int tab) const;
    // The relation panels shown active (their logos), in order.
    const std::vector<bool>& activeRelations() const { return mActive; }

private:
    SeekPlayerInfo() = default;
    void resetPlayerStars(int count, float x, float y);
    void AddPlayerAttrImageAndDate(float L, float T);
    void addPlayerintroduceImage(float x, float y);
    void addPlayerRelationInfo(float L, float T);
    void showTab(int tab);

    int mCurrentTab = kInformation;
    SPlayerBaseInfo mPlayer;
    eng::Sprite* mFrame = nullptr;
    std::map<int, MToggleButton*> mTabs;
    std::vector<eng::Node*> mInfoSprites;
    eng::Sprite* mIntroPanel = nullptr;
    std::vector<eng::Sprite*> mHighlights;
    std::vector<eng::Sprite*> mStars;
    std::vector<eng::Sprite*> mRelations;
    std::vector<bool> mActive;
    eng::Sprite* mNoRelation = nullptr;
    MButton* mBack = nullptr;
};
