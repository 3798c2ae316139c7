#pragma once
// The logistics and business centres' rules as plain functions, so the
// screens draw from them and tests check them without a scene.
#include <string>
#include <vector>

#include "commerce/BusinessCalls.h"

namespace centers {

// The logistics centre's building and the business centre's.
constexpr int kLogisticsBuildingId = 105;
constexpr int kBusinessBuildingId = 102;

// Function-open ids the two menus are gated by.
constexpr int kFuncTickets = 9;
constexpr int kFuncStadium = 10;
constexpr int kFuncCelebrity = 11;
constexpr int kFuncSouvenirs = 14;
constexpr int kFuncPlaceTwo = 17;

// The logistics doors: reform and combine always; then 3, 4, 5 as
// functions 9, 10, 11 open, each later open gate overriding the earlier.
int logisticsRows(bool open9, bool open10, bool open11);
// The rows the menu places its list for: 3 with function 9 open, else 2
// with function 17, else 0.
int logisticsPlacedRows(bool open9, bool open17);
// The same from the function-open table and the manager level now (a
// missing row reads as open, logged).
int logisticsRowsNow();
int logisticsPlacedRowsNow();
// The business rows: the petition box, and the souvenir sale with function 14.
int businessRowsNow();

// A ticket level's needs against the club: each need met or not, and
// whether the unlock button may be pressed.
struct TicketNeeds {
    bool prestigeMet = false;
    bool buildingMet = false;
    bool unlock = false;
};
TicketNeeds ticketNeeds(int prestige, int needPrestige, int buildingLevel, int needBuildLevel);

// The upgrade price of a seat row as the stand seat screen shows it, from
// "kind:key:count": shown only with three parts or more; an item ("P")
// shows its count and name, a currency ("M") its amount and money name,
// anything else empty texts.
struct SeatPrice {
    bool shown = false;
    std::string amount;
    std::string currency;
};
SeatPrice upSeatPrice(const std::string& cost);
// The research points the stand seat screen takes off after an upgrade:
// the "yanjiu" price of `cost`, or 0 for any other price, or when the
// answer's own upsert already set the research points.
int upgradeYanjiuToDeduct(const std::string& cost, bool upsertSetYanjiu);

// The petition rows: the positions (in the server's list) of the tasks the
// table knows, the first five of them.
std::vector<int> petitionRows(const std::vector<PetitionBoxTaskInfo>& tasks);

// Souvenir sale: the special souvenirs' page count for a list of `n`
// (at least 1); the ten-minute blocks the clear dialog names for a
// countdown (rounded up); the proceeds prompt of a collection.
int souvenirPageCount(int n);
int clearCdBlocks(int countdown);
struct ProceedsPrompt {
    bool show = false;
    std::string text;
    std::string item;  // the last item entry, "P:id:count"
};
ProceedsPrompt proceedsPrompt(const std::string& add);

// A countdown of whole seconds fed by frame times: a second is counted off
// once a whole second has gathered, and what is left of that frame is
// dropped. `step` is true on the frame a second was counted off.
struct SecondsCountdown {
    int seconds = 0;
    float fraction = 0;
    void start(int s) {
        seconds = s > 0 ? s : 0;
        fraction = 0;
    }
    bool step(float dt);
};

// The celebrity box's senior pages: ceil(n / 6).
int seniorPages(int n);

}  // namespace centers
