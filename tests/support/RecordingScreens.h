#pragma once
// Small screens named after rows of the root layer's screen table, for tests
// that play the subsystems filling those rows: each records its creation and
// keeps its create arguments as texts. Header only (the support library
// stands on the engine alone).
#include <string>
#include <vector>

#include "framework/LBase.h"

namespace recording {

// What the recording screens and a test's hooks did, in order.
inline std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

template <class Self>
class Screen : public LBase {
public:
    template <class... A>
    static Self* create(A... a) {
        Self* s = new Self();
        s->args = {text(a)...};
        if (!s->init()) {
            delete s;
            return nullptr;
        }
        s->autorelease();
        return s;
    }
    void CreateLayer() override { events().push_back(std::string("create ") + Self::kName); }
    const char* kindName() const override { return Self::kName; }
    std::vector<std::string> args;

private:
    static std::string text(int v) { return std::to_string(v); }
    static std::string text(bool v) { return v ? "true" : "false"; }
    static std::string text(const std::string& v) { return v; }
};

}  // namespace recording

// Global classes: the table forward-declares its screen classes globally.
#define RECORDING_SCREEN(cls)                                  \
    class cls : public recording::Screen<cls> {                \
    public:                                                    \
        static constexpr const char* kName = #cls;             \
    };
RECORDING_SCREEN(BuildingLevelUp)
RECORDING_SCREEN(MainStadium)
RECORDING_SCREEN(FellReward)
RECORDING_SCREEN(CCupFast)
RECORDING_SCREEN(FootballStar)
RECORDING_SCREEN(HegemonyMatch)
RECORDING_SCREEN(CupMatch)
RECORDING_SCREEN(GroupMatch)
RECORDING_SCREEN(EliminationMatch)
RECORDING_SCREEN(FriendlyMatch)
RECORDING_SCREEN(GloryRoad)
RECORDING_SCREEN(BuyOption)
RECORDING_SCREEN(TeamOption)
RECORDING_SCREEN(BattleReward)
RECORDING_SCREEN(GameBalance)
RECORDING_SCREEN(CMailSystem)
RECORDING_SCREEN(WorldClubLeague)
RECORDING_SCREEN(ManagerInfo)
RECORDING_SCREEN(FuncPromptDialog)
RECORDING_SCREEN(Guide)
RECORDING_SCREEN(Download)
RECORDING_SCREEN(MainUI)
RECORDING_SCREEN(ShopBuyPanel)
#undef RECORDING_SCREEN
