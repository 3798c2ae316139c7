#pragma once
// The old world-tour map: the race areas as buttons three to a page, the
// chosen area's map with its chapters as portrait frames (each with its
// euro reward and stars), the area's description and the sponsor's fans
// panel. A chapter asks for its stages and the chapter screen opens on the
// answer. The root layer can open it (gotoWorldTour).
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MToggleButton;

class WorldTour : public LBase, public MDispatchDelegate {
public:
    static constexpr int kPerPage = 3;
    static constexpr int kTagMap = 1000;
    static constexpr int kTagBackground = 1001;
    static constexpr int kTagPageFrame = 1002;
    static constexpr int kTagPageLabel = 1003;
    static constexpr int kTagPrevious = 1004;
    static constexpr int kTagNext = 1005;
    static constexpr int kTagFans = 10001;

    // One chapter place of the map.
    struct ChapterPlace {
        eng::Node* root = nullptr;
        eng::Sprite* frame = nullptr;
        MButton* button = nullptr;
        MLabel* name = nullptr;
        eng::Sprite* current = nullptr;
        std::vector<eng::Sprite*> stars;
        MButton* euro = nullptr;
        int chapterId = 0;
    };

    static WorldTour* create();
    ~WorldTour() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "WorldTour"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_RaceArea_Callback(eng::Ref* sender);
    void btn_Previous_Callback(eng::Ref*);
    void btn_Next_Callback(eng::Ref*);
    void btn_Chapter_Callback(eng::Ref* sender);
    void btn_GetAd_Callback(eng::Ref* sender);
    void Btn_getFans_Callback(eng::Ref*);
    void NetCmd_ShowAd_Callback();
    void NetCmd_DivAd_Callback();
    void NetCmd_WR_GetInfo_Callback();

    void changeRaceAreaMap(size_t index);
    void resetPage();

    int page() const { return mPage; }
    int pageCount() const { return mPageCount; }
    int chosenChapter() const { return mChosenChapter; }
    const std::vector<MToggleButton*>& raceButtons() const { return mRaceButtons; }
    const std::vector<ChapterPlace>& places() const { return mPlaces; }
    MButton* fansButton() const { return mFansButton; }
    MLabel* fansDayLabel() const { return mFansDay; }
    MLabel* fansTotalLabel() const { return mFansTotal; }

private:
    void runNext(void (WorldTour::*cb)());
    void showPage();
    void fansClaimed();
    ChapterPlace& placeAt(size_t i);
    // The euro button of a place as one of its three looks.
    void setEuroButton(ChapterPlace& p, const char* picture, const char* digits, bool claimable, int euro);

    int mCurrentRace = 0;
    int mChosenChapter = 0;
    size_t mAreaIndex = 0;
    std::vector<MToggleButton*> mRaceButtons;  // retained, one per area of the table
    std::vector<ChapterPlace> mPlaces;
    int mPage = 1;
    int mPageCount = 0;
    eng::Vec2 mEuroPlace;
    eng::Vec2 mOrigin;
    eng::Size mSize;
    eng::Node* mFansPanel = nullptr;
    MLabel* mFansDay = nullptr;
    MLabel* mFansTotal = nullptr;
    MButton* mFansButton = nullptr;
    MLabel* mPageLabel = nullptr;
    MButton* mPrevious = nullptr;
    MButton* mNext = nullptr;
    MLabel* mDescription = nullptr;
};
