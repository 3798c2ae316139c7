/*
 * Requests one page of a ranking list and turns the answer into RankState, the block of MNetData
 * that holds the page and the player's own line. The own line mixes the answer's "self" with the
 * player record already in MNetData, so that record has to be filled before the answer is parsed.
 */
#include "events/RankCalls.h"

#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

using jsonscalar::intIn;
using jsonscalar::kCount;
using jsonscalar::kLevel;
using jsonscalar::kPlace;
using jsonscalar::member;

int intOf(const Json::Value& v, const char* key) { return MyDatabase::JsonValueToInt(member(v, key)); }

}  // namespace

void MyDatabase::RGetSelectRankSortInfo(int page, const std::string& type) {
    sendCall(PT_GetSelectRankSortInfo, {{"page", std::to_string(page)}, {"type", type}});
}

// Answers 209 and 210: the page replaces the stored one; the own line is the
// answer's rank and wage with the player's own name, level, strength and
// ball coins.
void MyDatabase::ParseGetRankSort(const NetAnswer& answer) {
    ENG_LOGD("MyDatabase", "MyDatabase::ParseGetRankSort ------ start");
    if (!answer.isJson()) {
        ENG_LOGW("MyDatabase", "MyDatabase::ParseGetRankSort ------ answer is not JSON");
        return;
    }
    const Json::Value& root = answer.root();
    const Json::Value& data = member(root, "data");
    // Without "data" the previous page and own line stay, as they do for an answer that is not
    // JSON; the upsert below still runs.
    if (!data.isNull()) {
        MNetData* s = MNetData::share();
        RankState& r = s->block<RankState>();
        r.mRankPage = intIn(data, "page", kCount);
        r.mRankPageTotal = intIn(data, "total", kCount);
        // Cleared before "list" is checked, so an answer with data but no array shows an empty
        // page and still renews the own line.
        r.mRankList.clear();
        const Json::Value& list = member(data, "list");
        if (list.isArray()) {
            for (const Json::Value& e : answerbounds::first(list, answerbounds::kRankingRows, "sort/rank list")) {
                SRankSortDateInfo line;
                line.uid = intOf(e, "uid");
                // The answer counts places from 0: 0 is stored as rank 1, and 4 as rank 5. The own
                // line needs the same shift to be comparable.
                line.sort = intIn(e, "sort", kPlace) + 1;
                line.name = JsonValueToString(member(e, "name"));
                line.lv = intIn(e, "lv", kLevel);
                line.AP = intOf(e, "AP");
                line.qiubi = JsonValueToDouble(member(e, "qiubi"));
                line.wage = intOf(e, "wage");
                const Json::Value& hero = member(e, "hero");
                line.heroAP = intOf(hero, "AP");
                line.fname = JsonValueToString(member(hero, "fname"));
                r.mRankList.push_back(std::move(line));
            }
        }
        const Json::Value& self = member(data, "self");
        // Starts from defaults and is never given a uid, so it stays 0 and cannot be used to find
        // the player's row in the list.
        SRankSortDateInfo own;
        own.sort = intIn(self, "sort", kPlace) + 1;
        own.name = s->mUserInfo.name;
        own.lv = s->mUserInfo.lv;
        own.AP = s->mUserInfo.AP;
        // Read before the upsert below, so it is the balance as it stood before this answer's own
        // changes.
        own.qiubi = s->money.qiubi;
        own.wage = intOf(self, "wage");
        own.heroAP = intOf(member(self, "hero"), "AP");
        own.fname = JsonValueToString(member(member(self, "hero"), "fname"));
        r.mRankSelf = std::move(own);
    }
    upsert::mailAndMoney(member(root, "upsert"));
    ENG_LOGD("MyDatabase", "MyDatabase::ParseGetRankSort ------ end");
}
