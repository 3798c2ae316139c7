// What the root layer does once the city has been entered again: the box
// prompts of a competition answer, the DoType routing and the stacked
// function prompts.
#include <cstdlib>

#include "app/MainLayer.h"
#include "data/AwardConfig.h"
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"

namespace {
// Box entry (kind, n) -> award kind; 0 skips the entry.
struct BoxKind {
    const char* kind;
    int n;
    int award;
};
constexpr BoxKind kBoxKinds[] = {{"S", 1, 7}, {"S", 2, 4}, {"C", 1, 2}, {"C", 2, 1}, {"C", 3, 3}};

int awardKindOf(const std::string& kind, int n) {
    for (const BoxKind& b : kBoxKinds)
        if (kind == b.kind && n == b.n) return b.award;
    return 0;
}
}  // namespace

void MainLayer::ParseBox(const std::string& box) {
    if (box.empty()) return;
    for (const std::string& entry : Utils::split(box, ",")) {
        std::vector<std::string> parts = Utils::split(entry, ":");
        if (parts.size() < 3) continue;
        const int award = awardKindOf(parts[0], static_cast<int>(Utils::strtolong(parts[1])));
        if (award == 0) continue;
        if (!AwardConfig::share()->getAwardItem(award, parts[2])) continue;
        gotoFuncPromptDialog(award, parts[2], "", "");
    }
}

void MainLayer::doSomethingAfterEntering() {
    MyDatabase* db = MyDatabase::share();
    MNetData* d = MNetData::share();
    const DoType what = doAfterEntering;
    setDoAfterEntering(0);
    switch (what) {
    case 1: {
        const GloryRoadBlock& g = d->block<GloryRoadBlock>();
        if (!g.rewards.empty())
            gotoGloryRoadBattleReward();
        else if (!g.buy.empty())
            gotoGloryRoadBuyOption();
        else
            db->RGloryRoadGetInfoPacket();
        break;
    }
    case 2: gotoGameBalance(); break;
    case 3: db->RCupGetInfoPacket(); break;
    case 4: db->RFriendlyGetInfoPacket(); break;
    case 5: gotoMailSystem(); break;
    case 6: db->RFootballStarGetInfoPacket(d->block<FootballStarBlock>().chapter); break;
    case 7:
    case 8: db->RLeagueGetInfoPacket(4); break;
    case 9: db->RHegemonyMatchGetInfoPacket(""); break;
    case 10:
        db->mOpenLadderPending = true;
        db->RTiantisaiInfoPacket();
        break;
    default: break;
    }
}

void MainLayer::pushFuncPromptDialogType(int type, int level) {
    const auto& isOpenLevel = featureHooks().isFuncOpenLevel;
    if (!isOpenLevel || !isOpenLevel(level)) return;
    promptQueue.emplace_front(type, level);
}

bool MainLayer::showFuncPromptDialog() {
    if (promptQueue.empty()) return false;
    std::pair<int, int> front = promptQueue.front();
    promptQueue.pop_front();
    gotoFuncPromptDialog(front.first, std::to_string(front.second), "", "");
    return true;
}
