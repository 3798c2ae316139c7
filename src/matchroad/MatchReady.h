#pragma once
// The short introduction between the report's arrival and the match: two
// bars open with the versus mark, both line-ups slide in row by row, and a
// second after the last row the staged loader starts in match mode.
#include "framework/LBase.h"

class MatchReady : public LBase {
public:
    enum { kTagLeftBar = 1004, kTagRightBar = 1005, kTagVs = 1006, kTagHomeLabel = 1100, kTagAwayLabel = 1200,
           kTagHomeRow = 1300, kTagAwayRow = 1400 };
    static constexpr int kRows = 11;
    static constexpr const char* kSheet = "ground/match_ready_a8.plist";

    static MatchReady* create();
    ~MatchReady() override;
    void CreateLayer() override;
    const char* kindName() const override { return "MatchReady"; }

    void gotoPageTwo();
    void page_Two_Over_Callback();
    void gotoPageThree();
    void ready_Over_Callback();
};
