// The club league's calls: the board, the ranking pages, the ready call, the
// shop lists and purchase, the group switch, the cooling clearance, the
// challenge purchase and the chip collection. Their answers fill the league
// block of the game state; the board and its side screens read it.
#include <string>

#include "competitions/CompetitionParse.h"
#include "data/MNetData.h"
#include "eng/Numbers.h"
#include "matchroad/MatchRoadCalls.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "worldclub/LeagueState.h"

namespace {
using namespace competitionparse;
using jsonscalar::intIn;
using jsonscalar::kCount;
using jsonscalar::kLevel;
using jsonscalar::kMinutes;
using jsonscalar::kMoment;
using jsonscalar::kPlace;
using jsonscalar::member;

// Turns one row of a ranking list into a ClubPlayer. The uid is kept as text here, while readLog
// reads its uid as a number, so the two cannot be compared directly.
ClubPlayer readPlayer(const Json::Value& e) {
    ClubPlayer p;
    p.name = textOf(e, "name");
    p.lv = intIn(e, "lv", kLevel);
    p.AP = intOf(e, "AP");
    p.ico = textOf(e, "ico");
    p.uid = textOf(e, "uid");
    p.order = intIn(e, "order", kPlace);
    return p;
}

ClubLog readLog(const Json::Value& e) {
    ClubLog l;
    l.uid = intOf(e, "uid");
    l.name = textOf(e, "name");
    l.key = textOf(e, "key");
    l.pm = intOf(e, "pm");
    // The two flags read in opposite senses: init is true for 0 or less, flag only for values
    // above 0. An init of 1 therefore gives false, a flag of 1 gives true.
    l.init = intOf(e, "init") <= 0;
    l.flag = intOf(e, "flag") > 0;
    // Entries past the second are dropped. Anything but an array leaves l.sc empty and a short
    // array leaves it with fewer than two goals, so its size has to be checked before indexing.
    const Json::Value& sc = member(e, "sc");
    // A game's score: its two sides.
    if (sc.isArray())
        for (Json::ArrayIndex k = 0; k < sc.size() && k < 2; ++k) l.sc.push_back(jsonscalar::toInt(sc[k]));
    return l;
}

// A list the answer names replaces the stored one whole; a missing (null)
// list leaves it as it was.
void readPlayers(const Json::Value& list, std::vector<ClubPlayer>& out) {
    // Shared by the base, page and player lists, with kRankingRows passed as the bound for each.
    answerbounds::refill(list, out, readPlayer, answerbounds::kRankingRows, "league ranking rows");
}

void readLogs(const Json::Value& list, std::vector<ClubLog>& out) {
    answerbounds::refill(list, out, readLog, answerbounds::kLeagueLogs, "league logs");
}

// The amount an answer's data names (a cost or a gain): reset first, so only
// this answer's own counts; `sent` tells whether it named one at all.
void takeAmount(const NetAnswer& answer, int& amount, bool& sent) {
    // A number or a string counts as an amount; missing data, null, an array or an object gives 0
    // with `sent` false. The flag is what tells a real amount of 0 from no amount at all, so
    // callers must test it and not the number.
    amount = 0;
    const Json::Value* data = dataOf(answer);
    sent = data && (data->isNumeric() || data->isString());
    if (sent) amount = jsonscalar::toInt(*data);
}
}  // namespace

namespace league {

// Returns a reference to the one block kept in MNetData, so what a parser writes is what the
// screens read next.
LeagueBlock& state() { return MNetData::share()->block<LeagueBlock>(); }

// Ranks the groups from D = 1 up to S = 5, so "B" gives 3. The match is exact: an empty,
// lower-case or unknown name gives 0, which is no group's number.
int groupNumber(const std::string& group) {
    static const char* const kGroups[] = {"D", "C", "B", "A", "S"};
    for (int i = 0; i < 5; ++i)
        if (group == kGroups[i]) return i + 1;
    return 0;
}

int clearCost(int secondsLeft) {
    if (secondsLeft <= 0) return 0;
    // One unit for every 600 seconds begun: 600 costs 1, 601 costs 2, and 1250 costs 2 + 1 = 3.
    // Zero or negative time is caught above and costs nothing.
    return secondsLeft / 600 + (secondsLeft % 600 != 0 ? 1 : 0);
}

int serverTimeAt(int openTime) {
    const CityState& c = MNetData::share()->city;
    // Adds the time passed since the server time was received: with serverTime 1000, receiptTime
    // 400 and openTime 460 the result is 1060. The sum is done in long long because two large
    // times could overflow an int before the subtraction; only the end result is brought back to
    // int.
    return eng::clampToInt(static_cast<long long>(c.serverTime) + openTime - c.receiptTime);
}

}  // namespace league

// ---------------------------------------------------------------- builders

void MyDatabase::RLeagueGetPageInfo(int page, const std::string& slvl, int maxPage) {
    // Parameters travel as text, hence the to_string calls. The answer is read by
    // ParseLeagueGetPageInfo, which replaces only the page list.
    sendCall(PT_LeagueGetPageInfo,
             {{"page", std::to_string(page)}, {"slvl", slvl}, {"maxPage", std::to_string(maxPage)}});
}
void MyDatabase::RLeagueReadyPacket(int user) { sendCall(PT_LeagueReady, {{"user", std::to_string(user)}}); }
void MyDatabase::RLeagueShopListItemPacket(int type) {
    sendCall(PT_LeagueShopListItem, {{"type", std::to_string(type)}});
}
void MyDatabase::RLeagueShopListPlayerPacket(int type) {
    sendCall(PT_LeagueShopListPlayer, {{"type", std::to_string(type)}});
}
// `id` is the id of a shop list entry, as ItemExchange keeps it in mUserNumber, and not the item's
// key.
void MyDatabase::RLeagueShopBuyPacket(int id) { sendCall(PT_LeagueShopBuy, {{"id", std::to_string(id)}}); }
void MyDatabase::RLeagueChangeSanPacket(const std::string& slvl, int maxPage) {
    sendCall(PT_LeagueChangeSan, {{"slvl", slvl}, {"maxPage", std::to_string(maxPage)}});
}
void MyDatabase::RLeagueClearPacket() { sendCall(PT_LeagueClear); }
void MyDatabase::RLeagueBuyNumPacket() { sendCall(PT_LeagueBuyNum); }
void MyDatabase::RLeagueGetMomeyPacket() { sendCall(PT_LeagueGetMoney); }

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseLeagueGetInfo(const NetAnswer& answer) {
    ParserLog log("ParseLeagueGetInfo", answer);
    // Without data the block keeps its former contents; applyUpsert below still runs, since it
    // works on the answer itself.
    if (const Json::Value* data = dataOf(answer)) {
        LeagueBlock& b = league::state();
        ClubLeague& l = b.mClubLeague;
        l.slvl = textOf(*data, "slvl");
        l.time = intIn(*data, "time", kMoment);
        l.money = intOf(*data, "money");
        l.curNum = intIn(*data, "curNum", kCount);
        l.maxNum = intIn(*data, "maxNum", kCount);
        l.buyNum = intIn(*data, "buyNum", kCount);
        l.lastNum = intIn(*data, "lastNum", kCount);
        // The lists and the plain fields differ here: a list the answer leaves out keeps its
        // stored rows, while the fields around it are assigned from every answer that has data.
        readLogs(member(*data, "log"), b.mClubLogs);
        readPlayers(member(*data, "base"), l.base);
        readPlayers(member(*data, "page"), l.page);
        readPlayers(member(*data, "player"), l.player);
        l.totPage = intIn(*data, "totPage", kCount);
        l.sort = intIn(*data, "sort", kPlace);
        l.TMoney = intOf(*data, "TMoney");
        // A mixed array read by position: element 0 as text, element 1 as a number within kPlace,
        // element 2 as a plain number.
        const Json::Value& next = member(*data, "NMoney");
        l.NMoney0 = jsonscalar::toString(jsonscalar::element(next, 0));
        l.NMoney1 = jsonscalar::toIntIn(jsonscalar::element(next, 1), kPlace);
        l.NMoney2 = jsonscalar::toInt(jsonscalar::element(next, 2));
        l.NTM = intIn(*data, "NTM", kMoment);
        l.ccd = intOf(*data, "ccd");
        l.buySub = intOf(*data, "buySub");
        l.hedgeTime = intIn(*data, "hedgeTime", kMinutes);
    }
    applyUpsert(answer);
}

void MyDatabase::ParseLeagueGetPageInfo(const NetAnswer& answer) {
    ParserLog log("ParseLeagueGetPageInfo", answer);
    // Turning a ranking page touches l.page alone; base, player and totPage stay as the last full
    // answer or group switch left them.
    if (const Json::Value* data = dataOf(answer)) readPlayers(member(*data, "page"), league::state().mClubLeague.page);
    applyUpsert(answer);
}

void MyDatabase::ParseLeagueChangeSan(const NetAnswer& answer) {
    ParserLog log("ParseLeagueChangeSan", answer);
    if (const Json::Value* data = dataOf(answer)) {
        ClubLeague& l = league::state().mClubLeague;
        // A group switch brings its own base and page lists and a new page total. The other fields
        // of the league, slvl among them, are not written here.
        readPlayers(member(*data, "base"), l.base);
        readPlayers(member(*data, "page"), l.page);
        l.totPage = intIn(*data, "totPage", kCount);
    }
    applyUpsert(answer);
}

void MyDatabase::ParseLeagueReady(const NetAnswer& answer) {
    ParserLog log("ParseLeagueReady", answer);
    // The sides go to the match road's pre-match data, so this answer changes nothing in the
    // league block.
    if (const Json::Value* data = dataOf(answer)) matchroad::fillPreMatchSides(*data);
    applyUpsert(answer);
}

void MyDatabase::ParseLeagueShopListItem(const NetAnswer& answer) {
    ParserLog log("ParseLeagueShopListItem", answer);
    const Json::Value* data = dataOf(answer);
    // Only an array replaces the stored items. An empty array clears them, and ItemExchange then
    // opens with 0 pages; any other data leaves the old list standing.
    if (data && data->isArray()) {
        std::vector<ClubItemExchange>& items = league::state().mClubItemExchanges;
        items.clear();
        for (Json::ArrayIndex i = 0; i < data->size(); ++i) {
            const Json::Value& e = (*data)[i];
            // Filled by position, so the order must follow the fields of ClubItemExchange. Honor
            // comes before money, and swapping them would exchange the two prices.
            items.push_back(ClubItemExchange{intOf(e, "id"), intOf(e, "key"), intOf(e, "honor"), intOf(e, "money"),
                                             intOf(e, "type")});
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseLeagueShopListPlayer(const NetAnswer& answer) {
    ParserLog log("ParseLeagueShopList", answer);
    const Json::Value* data = dataOf(answer);
    // Same rule as for the items: an array replaces the whole list, an empty one clears it, and
    // anything else changes nothing.
    if (data && data->isArray()) {
        std::vector<ClubChipExchange>& players = league::state().mClubChipExchanges;
        players.clear();
        for (Json::ArrayIndex i = 0; i < data->size(); ++i) {
            const Json::Value& e = (*data)[i];
            // A fresh object for each entry, so one without a "key" keeps the defaults and does
            // not inherit the previous player's data.
            ClubChipExchange c;
            c.id = intOf(e, "id");
            c.honor = intOf(e, "honor");
            c.money = intOf(e, "money");
            c.type = intOf(e, "type");
            // Here "key" is an object describing the player, whereas in the item list it is a
            // plain number.
            const Json::Value& k = member(e, "key");
            if (!k.isNull()) {
                c.key.id = intOf(k, "id");
                c.key.key = intOf(k, "key");
                c.key.AP = intOf(k, "AP");
                c.key.slv = intOf(k, "slv");
                c.key.qlv = intOf(k, "qlv");
                c.key.ico = textOf(k, "ico");
                c.key.res = textOf(k, "res");
                c.key.name = textOf(k, "name");
                c.key.fname = textOf(k, "fname");
            }
            players.push_back(c);
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseLeagueShopBuy(const NetAnswer& answer) {
    ParserLog log("ParseLeagueShopBuy", answer);
    // Stores the chips and the flag that ItemExchange::onBought reads. Each answer overwrites
    // both, so an answer without an amount cannot leave an earlier purchase's chips to be taken
    // again.
    takeAmount(answer, league::state().mLeagueShopBuy, league::state().mLeagueShopBuySent);
    applyUpsert(answer);
}

void MyDatabase::ParseLeagueClear(const NetAnswer& answer) {
    ParserLog log("ParseLeagueClear", answer);
    // Shares mLeagueCost and its flag with ParseLeagueBuyNum, so they describe whichever of the
    // two answers came last and have to be read before the next one arrives.
    takeAmount(answer, league::state().mLeagueCost, league::state().mLeagueCostSent);
    applyUpsert(answer);
}

void MyDatabase::ParseLeagueBuyNum(const NetAnswer& answer) {
    ParserLog log("ParseLeagueBuyNum", answer);
    LeagueBlock& b = league::state();
    // Reset before the data is looked at, so an answer without a usable array leaves no earlier
    // cost behind. mLeagueBuyNum1 is not reset and keeps its value in that case.
    b.mLeagueCost = 0;
    b.mLeagueCostSent = false;
    const Json::Value* data = dataOf(answer);
    if (data && data->isArray() && data->size() > 0) {
        // The data is an array here and not a single amount, which is why takeAmount does not fit:
        // element 0 is the cost, element 1 goes to mLeagueBuyNum1.
        b.mLeagueCost = jsonscalar::toInt(jsonscalar::element(*data, 0));
        b.mLeagueBuyNum1 = jsonscalar::toInt(jsonscalar::element(*data, 1));
        b.mLeagueCostSent = true;
    }
    applyUpsert(answer);
}

void MyDatabase::ParseLeagueGetMomey(const NetAnswer& answer) {
    ParserLog log("ParseLeagueGetMomey", answer);
    // A gain, kept in its own pair of fields so that it does not overwrite the cost of a clearance
    // or a challenge purchase.
    takeAmount(answer, league::state().mLeagueGetMoney, league::state().mLeagueGetMoneySent);
    applyUpsert(answer);
}
