#pragma once
// The layer of a running replay: the heads-up display over the pitch. Also
// what the staged loader does for a match (loadResources) and for going back
// to the city (releaseResources), so tools and tests prepare a match alike.
#include <functional>
#include <string>

#include "framework/LBase.h"
#include "match/ReplayEvents.h"

class Ground;
class MatchUI;

class Match : public LBase {
public:
    enum { kTagUI = 95216, kTagGround = 95215 };
    static constexpr const char* kSheet = "ground/ground_match_ui.plist";

    ENG_CREATE_FUNC(Match)
    ~Match() override;
    void CreateLayer() override;

    void resetScore();
    void setMatchState(int s);
    int getMatchState() const;
    // The result screen's replay: back to the first half, everything reset.
    void resetMatchUI();
    // What the skip button does.
    void skip();

    Ground* getGround() const { return mGround; }
    MatchUI* getMatchUI() const { return mUI; }
    // Both the pitch and the display report to it; null: nobody.
    void setObserver(ReplayObserver* o);

    // The match loader's work in one go (tables, packs, textures, sheets).
    static void loadResources();
    // The city loader's step that frees the match.
    static void releaseResources();

    // Wired by the application: the one-time "skipMatch_1" analytics event
    // and opening the results (also at full time).
    static void setSkipHook(std::function<void()> fn);
    static void runSkipHook();
    static void setResultsOpener(std::function<void()> fn);
    static void openResults();

private:
    Ground* mGround = nullptr;
    MatchUI* mUI = nullptr;
};
