// The black market's calls (c=hsjy/buy, qianyue, lotShow, lottery, lotRank
// and the rank rewards of init/config) and the answers of those and of
// c=hsjy/getInfo into the black-market block.
#include <string>
#include <vector>

#include "data/Fillers.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetAnswer.h"
#include "net/Requests.h"
#include "scout/BlackMarketState.h"
#include "scout/ScoutParse.h"
#include "squad/SquadParse.h"

namespace {

constexpr const char* kTag = "MyDatabase";
using jsonscalar::member;
using scoutparse::intOf;

// A hero that is not an object gives a default-constructed record, so a slot without a player can
// still be stored like the others.
SPlayerBaseInfo playerOf(const Json::Value& hero) {
    SPlayerBaseInfo p;
    if (hero.isObject()) fill::FillPlayerBaseInfoByData(hero, &p);
    return p;
}

// The type is tested first, so a missing, null or numeric "sub" counts as price 0 and never
// reaches the text parser.
int priceOfValue(const Json::Value& sub) { return sub.isString() ? blackmarket::priceOf(sub.asString()) : 0; }

}  // namespace

// ---------------------------------------------------------------- the block

SPlayerBaseInfo BlackMarketBlock::getBlackMaarketPlayerBaseInfo(int slot) const {
    // Returned by value, like the three getters below: a caller holds a copy and must ask again
    // once a later answer has rewritten the block.
    return scoutparse::lookup(mBlackMarketPlayers, slot);
}
STurnTableInfo BlackMarketBlock::getTurnTableInfo(int id) const { return scoutparse::lookup(mTurnTable, id); }
SGoldBallReward BlackMarketBlock::getGoldBallReward(int id) const {
    return scoutparse::lookup(mGoldBallRewards, id);
}
SPlayerGoldBallInfo BlackMarketBlock::getPlayerGoldBallInfo(int sort) const {
    return scoutparse::lookup(mGoldBallRanks, sort);
}

namespace blackmarket {

BlackMarketBlock& block() { return MNetData::share()->block<BlackMarketBlock>(); }

// Takes the third colon-separated part, and only when the second is "hsjy": "a:hsjy:300" gives
// 300, while "a:gold:300" and the two-part "hsjy:300" both give 0. A result of 0 can therefore
// mean an unreadable price or another currency, as well as a price of zero.
int priceOf(const std::string& sub) {
    const std::vector<std::string> parts = datatext::split(sub, ':');
    if (parts.size() < 3 || parts[1] != "hsjy") return 0;
    return datatext::toIntTrunc(parts[2]);
}

}  // namespace blackmarket

// ---------------------------------------------------------------- builders

void MyDatabase::RBuyBlackMarketPlayerPacket(int slot) {
    sendCall(PT_BuyBlackMarketPlayer, {{"id", Utils::longtostr(slot)}});
}
void MyDatabase::RSignBlackMarketPlayerPacket(int slot) {
    // The slot is remembered only when sendCall reports success, because
    // ParseSignBlackMarketPlayerPacket falls back on it when the answer carries no "pos". The
    // field holds one slot, that of the latest call sent.
    if (sendCall(PT_SignBlackMarketPlayer, {{"id", Utils::longtostr(slot)}})) blackmarket::block().mSigningSlot = slot;
}
void MyDatabase::RGetBlackMarketTurnTableInfo() { sendCall(PT_GetBlackMarketTurnTableInfo); }
void MyDatabase::RDoBlackMarketTurnTable() { sendCall(PT_DoBlackMarketTurnTable); }
void MyDatabase::RGetBlackMarketTurnTableRankInfo(int page) {
    if (sendCall(PT_GetBlackMarketTurnTableRankInfo, {{"pag", Utils::longtostr(page)}})) {
        NetPacketReqBase* req = netProtocolEntry(PT_GetBlackMarketTurnTableRankInfo)->instance;
        ENG_LOGD(kTag, "MyDatabase::RGetBlackMarketTurnTableRankInfo ---- url : %s", req->getUrl().c_str());
    }
}
void MyDatabase::RGetBlackMarketTurnTableRankConfig() {
    sendCall(PT_GetBlackMarketTurnTableRankConfig, {{"key", "qiutan@lotAdd"}});
}

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseBlackMarketInfo(const NetAnswer& answer) {
    scoutparse::parse("ParseBlackMarketInfo", answer, [](const Json::Value& root, const Json::Value* data) {
        if (data && data->isArray()) {
            BlackMarketBlock& b = blackmarket::block();
            // Players and prices are cleared and refilled together because they share one index:
            // the third list entry becomes player key 2 and price element 2.
            // ParseBuyBlackMarketPlayer checks a position against both, so they must stay in step.
            b.mBlackMarketPrices.clear();
            b.mBlackMarketPlayers.clear();
            int i = 0;
            for (const Json::Value& slot :
                 answerbounds::first(*data, answerbounds::kBlackMarketSlots, "hsjy/getInfo slots")) {
                b.mBlackMarketPlayers[i++] = playerOf(member(slot, "hero"));
                b.mBlackMarketPrices.push_back({priceOfValue(member(slot, "sub"))});
            }
        } else if (data) {
            ENG_LOGW(kTag, "MyDatabase::ParseBlackMarketInfo ------ data is not a list, slots kept");
        }
        // Runs whether or not the slots were replaced, so the answer's upsert is applied even when
        // "data" is missing or not a list.
        scoutparse::wholeUpsert(root);
    });
}

void MyDatabase::ParseBuyBlackMarketPlayer(const NetAnswer& answer) {
    scoutparse::parse("ParseBuyBlackMarketPlayer", answer, [](const Json::Value& root, const Json::Value* data) {
        if (data) {
            BlackMarketBlock& b = blackmarket::block();
            const int id = intOf(*data, "id");
            const int pos = intOf(*data, "pos");
            const int price = priceOfValue(member(*data, "sub"));
            // Only a slot the market shows may change: a `pos` beyond it
            // would grow the slots out of step with their prices.
            const bool known = pos >= 0 && static_cast<size_t>(pos) < b.mBlackMarketPrices.size() &&
                               b.mBlackMarketPlayers.count(pos) > 0;
            // An unknown position blocks only the slot change; the drawn players below are still
            // collected.
            if (!known) ENG_LOGW(kTag, "MyDatabase::ParseBuyBlackMarketPlayer ------ no slot %d, slots kept", pos);
            // Emptied before "heros" is examined, so an answer without that list leaves no players
            // from an earlier buy.
            b.mBlackMarketDrawPlayers.clear();
            const Json::Value& heros = member(*data, "heros");
            if (heros.isArray())
                for (const Json::Value& h : heros) {
                    b.mBlackMarketDrawPlayers.push_back(playerOf(h));
                    // Every drawn player goes into the list, but only the one whose id matches the
                    // answer's "id" takes the slot. With id 7, pos 2 and drawn ids 4, 7 and 9, the
                    // list gets all three and slot 2 gets player 7 with the new price. Without a
                    // match, the slot keeps both its player and its price.
                    if (known && b.mBlackMarketDrawPlayers.back().id == id) {
                        b.mBlackMarketPlayers[pos] = b.mBlackMarketDrawPlayers.back();
                        b.mBlackMarketPrices[static_cast<size_t>(pos)].price = price;
                    }
                }
        }
        scoutparse::moneyThenWholeUpsert(root);
    });
}

void MyDatabase::ParseSignBlackMarketPlayerPacket(const NetAnswer& answer) {
    scoutparse::parse("ParseSignBlackMarketPlayerPacket", answer, [](const Json::Value& root, const Json::Value* data) {
        BlackMarketBlock& b = blackmarket::block();
        // The test is for null, not for zero, so an explicit "pos" of 0 selects slot 0 instead of
        // falling back on the remembered slot.
        const int pos = data && !member(*data, "pos").isNull() ? intOf(*data, "pos") : b.mSigningSlot;
        const Json::Value& up = member(root, "upsert");
        const Json::Value& h = member(up, "H");
        // A non-empty "H" list in the upsert is what marks the signing as done; without it the
        // slot keeps its player.
        if (h.isArray() && !h.empty()) {
            auto slot = b.mBlackMarketPlayers.find(pos);
            // Uses find because operator[] would create a slot for an unknown position. The found
            // slot is blanked rather than erased: its key and price remain, so the position still
            // passes the check in ParseBuyBlackMarketPlayer.
            if (slot != b.mBlackMarketPlayers.end())
                slot->second = SPlayerBaseInfo();
            else
                ENG_LOGW(kTag, "MyDatabase::ParseSignBlackMarketPlayerPacket ------ no slot %d", pos);
            // Happens even when the slot was not found. The index is written 0u because a plain 0
            // is also a null pointer constant, and JsonCpp's operator[] accepts member-name
            // pointers too.
            squadparse::replacePlayer(h[0u]);
        }
        scoutparse::wholeUpsert(root);
    });
}

void MyDatabase::ParseGetBlackMarketTurnTableInfo(const NetAnswer& answer) {
    scoutparse::parse("ParseGetBlackMarketTurnTableInfo", answer, [](const Json::Value& root, const Json::Value* data) {
        if (data) {
            BlackMarketBlock& b = blackmarket::block();
            // Cleared before "list" is checked, so an answer with data but no list leaves the
            // table empty.
            b.mTurnTable.clear();
            const Json::Value& list = member(*data, "list");
            if (list.isArray())
                for (const Json::Value& c : list) {
                    STurnTableInfo cell{intOf(c, "id"), intOf(c, "type") > 0, jsonscalar::toString(member(c, "award"))};
                    // Keyed by the answer's own id, not by list position; if an id repeats, the
                    // later cell wins.
                    b.mTurnTable[cell.id] = cell;
                }
        }
        scoutparse::wholeUpsert(root);
    });
}

void MyDatabase::ParseDoBlackMarketTurnTable(const NetAnswer& answer) {
    scoutparse::parse("ParseDoBlackMarketTurnTable", answer, [](const Json::Value& root, const Json::Value* data) {
        if (data) {
            BlackMarketBlock& b = blackmarket::block();
            b.mTurnTableWonId = intOf(*data, "id");
            b.mTurnTableWonGoldBall = intOf(*data, "type") > 0;
            // A won item comes by mail: the mail count follows it.
            const std::vector<std::string> award = datatext::split(jsonscalar::toString(member(*data, "award")), ':');
            // The whole first part is compared: "P:501:2" requests the mail count, "PX:501:2" does
            // not. The empty test protects award[0].
            if (!award.empty() && award[0] == "P") MyDatabase::share()->RGetMailMessageNumber();
        }
        scoutparse::moneyThenWholeUpsert(root);
    });
}

void MyDatabase::ParseGetBlackMarketTurnTableRankInfo(const NetAnswer& answer) {
    scoutparse::parse("ParseGetBlackMarketTurnTableRankInfo", answer,
                      [](const Json::Value& root, const Json::Value* data) {
                          if (data) {
                              BlackMarketBlock& b = blackmarket::block();
                              const Json::Value& self = member(*data, "self");
                              // An answer without "self" keeps the player's last known rank and
                              // count, while the page fields and the list below are overwritten.
                              if (!self.isNull()) {
                                  b.mGoldBallSelfSort = intOf(self, "sort");
                                  b.mGoldBallSelfNum = intOf(self, "num");
                              }
                              b.mGoldBallPageCount = intOf(*data, "size");
                              b.mGoldBallPage = intOf(*data, "page");
                              // The map holds one page at a time. It is keyed by "sort", so
                              // getPlayerGoldBallInfo expects a rank and not a uid, and rows with
                              // an equal rank keep the later one.
                              b.mGoldBallRanks.clear();
                              const Json::Value& list = member(*data, "list");
                              if (list.isArray())
                                  for (const Json::Value& r : list) {
                                      SPlayerGoldBallInfo p{intOf(r, "uid"), intOf(r, "sort"), intOf(r, "num"),
                                                            jsonscalar::toString(member(r, "name"))};
                                      b.mGoldBallRanks[p.sort] = p;
                                  }
                          }
                          scoutparse::wholeUpsert(root);
                      });
}

void MyDatabase::ParseGetBlackMarketTurnTableRankConfig(const NetAnswer& answer) {
    scoutparse::parse("ParseGetBlackMarketTurnTableRankConfig", answer,
                      [](const Json::Value& root, const Json::Value* data) {
                          if (data) {
                              BlackMarketBlock& b = blackmarket::block();
                              // Unlike the market slots, the rewards are dropped even when "data"
                              // turns out not to be a list.
                              b.mGoldBallRewards.clear();
                              if (data->isArray())
                                  for (const Json::Value& r : *data) {
                                      // Filled by position: the three integers must follow the
                                      // field order of SGoldBallReward, since swapping them would
                                      // still compile.
                                      SGoldBallReward row{intOf(r, "id"), intOf(r, "start"), intOf(r, "end"),
                                                          jsonscalar::toString(member(r, "award"))};
                                      b.mGoldBallRewards[row.id] = row;
                                  }
                          }
                          scoutparse::wholeUpsert(root);
                      });
}
