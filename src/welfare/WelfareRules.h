#pragma once
// The welfare screens' rules as plain functions: what the pages, the
// seven-day screen and the online-reward pop-up show for a given state.
#include <set>
#include <string>
#include <vector>

#include "data/EntryBlocks.h"
#include "events/WelfareState.h"
#include "items/ItemsBlock.h"

namespace welfare {

// A period bound as local calendar time: "2026 -3 -5  09 :05".
std::string gettime(long seconds);
// "start  --  end".
std::string periodText(int start, int end);

// What a claim state does to a tier's claim button. `ownRule`: the "uplv"
// and "single" pages, where any ok of 1 or more enables it.
enum class TierButton { Enabled, Disabled, Hidden, Unchanged };
TierButton tierButton(int ok, bool ownRule);

// The condition text of a ranking tier (one rank without " - ").
std::string sortlvCondition(const ActivitiesSortlvInfo& tier);

// The tab label of element i of the event list: the kind's language text,
// the name cut after its fourth UTF-8 character for "text", empty for a
// kind outside the table.
std::string tabLabel(const std::string& kind, const std::string& name);
std::string firstCharacters(const std::string& utf8, size_t n);

// The item ids the exchange rows hand in ("P" entries), added to `ids`
// (which lives as long as the window); returns all of them ascending,
// joined by ",".
std::string collectWordIds(const std::vector<ActivitiesCollectword>& rows, std::set<int>& ids);
// How an exchange icon of item `id` looks after the owned counts: coloured
// when one count of it is above 0, grey when counts are held but none is,
// as it was when the list is empty.
enum class IconTint { Coloured, Grey, Unchanged };
IconTint iconTint(int id, const std::vector<OwnedCount>& bags);

// The x of the first reward slot of the one-reward page (60 apart, centred
// on 584, halved toward zero).
int rewardRowStart(int entries);

// The euro and points of a plan's price, the daily euro of its return.
struct PlanMoney {
    std::string euro, points, daily;
};
PlanMoney planMoney(const ActivitiesManagerMoney& plan);

// The seven-day screen.
// The state picture of a day; null when the state shows none.
const char* dayStateImage(const infoMap& day);
bool dayClaimable(const infoMap& day);
bool allDaysClaimable(const DayInfoBlock& b);
// The countdown of day position d, `elapsed` seconds after day 1 began:
// the seconds until the day begins, 0 when none is shown.
int dayCountdown(int d, long long elapsed);

// The x of online-reward entry i of n around `centre`.
float onlineRewardX(float centre, int i, int n);

}  // namespace welfare
