#pragma once
// The stage settlement after a world-road match: the stage's conditions
// met (stars), their rewards, the celebrities who watched and the gains;
// OK, or the card draw when the result offered one.
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"

class GameBalance : public LBase {
public:
    enum { kTagOkButton = 801, kTagLotteryButton = 802, kTagNoCelebrity = 803 };
    static int mEnemyTeamId;  // the stage team the battle button started

    static GameBalance* create();
    ~GameBalance() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "GameBalance"; }

    void btn_Ok_Callback(eng::Ref* sender);
    void btn_Lottery_Callback(eng::Ref* sender);
    void btn_item_Callback(eng::Ref* sender);

    // Where grey star j stands below the first row (the arc).
    static float starDrop(int j) { return j < 3 ? 25.f * j : 100.f - 25.f * j; }
    const std::vector<eng::Sprite*>& grayStars() const { return mGrayStars; }
    const std::vector<eng::Sprite*>& celebrityLines() const { return mCelebrityLines; }

private:
    void addFramePieces(const eng::Vec2& topLeft);

    int mCelebrityCount = 0;
    std::vector<eng::Sprite*> mGrayStars;
    std::vector<eng::Sprite*> mCelebrityLines;  // the celebrity box's lower lines
};
