/*
 * Works out row counts, prices, page counts and prompts for the centres' screens. Most functions
 * depend on their arguments alone; the ...Now variants feed the plain rules with the open
 * functions at the user's current level, and the text builders look up language strings and item
 * names. Price strings are split at ':' and need at least three parts to count.
 */
#include "centers/CentersRules.h"

#include <cstdlib>

#include "centers/CentersTables.h"
#include "city/OpenFuncConfig.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "widgets/ScreenArt.h"

namespace centers {

namespace {
bool open(int id) { return OpenFuncConfig::share()->isOpen(id, MNetData::share()->mUserInfo.lv); }
}  // namespace

int logisticsRows(bool open9, bool open10, bool open11) {
    int rows = 2;
    if (open9) rows = 3;
    if (open10) rows = 4;
    if (open11) rows = 5;
    return rows;
}

int logisticsPlacedRows(bool open9, bool open17) { return open9 ? 3 : open17 ? 2 : 0; }

int logisticsRowsNow() { return logisticsRows(open(kFuncTickets), open(kFuncStadium), open(kFuncCelebrity)); }

int logisticsPlacedRowsNow() { return logisticsPlacedRows(open(kFuncTickets), open(kFuncPlaceTwo)); }

int businessRowsNow() { return open(kFuncSouvenirs) ? 2 : 1; }

TicketNeeds ticketNeeds(int prestige, int needPrestige, int buildingLevel, int needBuildLevel) {
    TicketNeeds n;
    n.prestigeMet = prestige >= needPrestige;
    n.buildingMet = buildingLevel >= needBuildLevel;
    n.unlock = n.prestigeMet && n.buildingMet;
    return n;
}

SeatPrice upSeatPrice(const std::string& cost) {
    SeatPrice price;
    const std::vector<std::string> p = datatext::split(cost, ':');
    if (p.size() < 3) return price;
    price.shown = true;
    if (p[0] == "P") {
        // An item the table does not know leaves both texts empty while shown stays true.
        if (const Item* item = ItemData::share()->getItem(p[1])) {
            price.amount = p[2] + screenart::lang("c_item_ge");
            price.currency = item->name;
        }
    } else if (p[0] == "M") {
        price.amount = p[2];
        price.currency = screenart::lang("c_moneyType_" + p[1]);
    }
    return price;
}

int upgradeYanjiuToDeduct(const std::string& cost, bool upsertSetYanjiu) {
    if (upsertSetYanjiu) return 0;
    const std::vector<std::string> p = datatext::split(cost, ':');
    if (p.size() < 3 || p[1] != "yanjiu") return 0;
    // The sign is dropped, so a count of -30 and one of 30 both give 30.
    return std::abs(datatext::toInt(p[2]));
}

std::vector<int> petitionRows(const std::vector<PetitionBoxTaskInfo>& tasks) {
    constexpr size_t kRows = 5;
    std::vector<int> rows;
    const CPetitionBoxTaskInfoData* table = CPetitionBoxTaskInfoData::share();
    // Unknown tasks do not use up one of the five places: with 7 tasks and the second unknown, the
    // result is 0, 2, 3, 4, 5.
    for (size_t i = 0; i < tasks.size() && rows.size() < kRows; ++i)
        if (table->getSPetitionBoxTaskInfo(tasks[i].id)) rows.push_back(static_cast<int>(i));
    return rows;
}

int souvenirPageCount(int n) {
    // The first three souvenirs are not counted: 13 leaves 10 and gives 2 pages, 14 leaves 11 and
    // gives 3.
    const int specials = n - 3;
    if (specials <= 0) return 1;
    return specials % 5 == 0 ? specials / 5 : specials / 5 + 1;
}

// 600 seconds is one block, 601 already two.
int clearCdBlocks(int countdown) { return countdown <= 0 ? 0 : (countdown + 599) / 600; }

ProceedsPrompt proceedsPrompt(const std::string& add) {
    ProceedsPrompt out;
    out.text = screenart::lang("c_ItemPromptBox_string");
    if (add.empty()) return out;
    out.show = true;
    for (const std::string& entry : datatext::split(add, ',')) {
        const std::vector<std::string> p = datatext::split(entry, ':');
        if (p.size() < 3) continue;
        if (p[1] == "yanjiu") out.text += p[2] + screenart::lang("c_yjpoint");
        else if (p[1] == "qiubi") out.text += p[2] + screenart::lang("c_moneyType_qiubi");
        // Each item entry overwrites the one before, so the last wins.
        if (p[0] == "P") out.item = entry;
    }
    return out;
}

bool SecondsCountdown::step(float dt) {
    if (seconds < 1) {
        start(0);
        return false;
    }
    fraction += dt;
    if (fraction < 1.0f) return false;
    --seconds;
    // The surplus is dropped, so a frame of 2.5 seconds counts off just one.
    fraction = 0;
    return true;
}

// Adding 5 rounds up: 12 gives 2 pages, 13 gives 3.
int seniorPages(int n) { return n <= 0 ? 0 : (n + 5) / 6; }

}  // namespace centers
