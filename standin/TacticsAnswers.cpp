#include "standin/TacticsAnswers.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <mutex>
#include <string>

#include "standin/CheckedAnswers.h"

namespace testsupport {
namespace {

// The training formation's level-up answer: the stand-in account trains
// formation 1 in the first race area.
constexpr const char* kTrainingAnswer =
    R"({"code":0,"data":{"yqh":3,"time":0,"mid":1,"buyCost":"M:euro:20","flyCost":"M:qiubi:50",)"
    R"("flyLimit":"V:vip:3","zxinfo":{"id":1,"exp":40,"lv":2,"maxexp":100},"team":[)"
    R"({"id":1,"dlid":1,"exp":12,"icon":"t1","name":"Harbour FC"},{"id":2,"dlid":1,"exp":14,"icon":"t2","name":"Red Hill"},)"
    R"({"id":3,"dlid":1,"exp":16,"icon":"t3","name":"Lakeside"},{"id":4,"dlid":1,"exp":0,"icon":"","name":"Flight"},)"
    R"({"id":5,"dlid":1,"exp":18,"icon":"t1","name":"Old Town"},{"id":6,"dlid":1,"exp":20,"icon":"t2","name":"Bay City"},)"
    R"({"id":7,"dlid":1,"exp":22,"icon":"t3","name":"North End"},{"id":8,"dlid":1,"exp":24,"icon":"t1","name":"Rivermouth"},)"
    R"({"id":9,"dlid":1,"exp":26,"icon":"t2","name":"Hillcrest"},{"id":10,"dlid":1,"exp":0,"icon":"","name":"Flight"}]}})";

// The position guide's call: the stand-in account stands where a new
// player does: one open slot, one to touch open, three
// behind requirements, and the books of a first special training.
constexpr const char* kGuideAnswer =
    R"({"code":0,"data":{"exp":120,"jq":3,"num":3,"page":1,"max":15,"pos":[)"
    R"({"id":1,"bid":0,"pos":1,"state":2},{"id":2,"bid":0,"pos":2,"state":0,"limit":"B:tactics:1"},)"
    R"({"id":3,"bid":0,"pos":3,"state":1,"limit":"B:tactics:5"},{"id":4,"bid":0,"pos":4,"state":1,"limit":"B:tactics:8"},)"
    R"({"id":5,"bid":0,"pos":5,"state":1,"limit":"I:rmb:vip:4"}],"book":[)"
    R"({"id":31,"bid":2004,"pos":1,"lv":1,"pzhi":1},{"id":32,"bid":2003,"pos":2,"lv":1,"pzhi":1},)"
    R"({"id":33,"bid":3001,"pos":3,"lv":1,"pzhi":1}]}})";


// One text serves the read, the reset and the save, so all three report the same talents.
constexpr const char* kTalents =
    R"({"code":0,"data":{"tfd":5,"cost":50,"times":1,"skill":[{"id":1,"type":1,"lv":2},{"id":2,"type":2,"lv":1},)"
    R"({"id":3,"type":3,"lv":0}],"allot":[{"type":1,"cost":1},{"type":2,"cost":2}]}})";
// Formation 1's figures (exp 40 of 100, lv 2) are repeated in kTrainingAnswer and
// kFormationEffect. Change them together, or the calls will disagree about the same formation.
constexpr const char* kFormations =
    R"({"code":0,"data":[{"id":1,"exp":40,"lv":2,"maxexp":100,"state":1},{"id":2,"exp":0,"lv":1,"maxexp":80,"state":0}]})";
constexpr const char* kFormationEffect =
    R"({"code":0,"data":{"id":1,"exp":40,"lv":2,"maxexp":100,"state":1,"yqh":3,"time":0,"mid":1,"autoFly":0,)"
    R"("buyCost":"M:euro:20","flyCost":"M:qiubi:50","flyLimit":"V:vip:3","team":[]}})";
// The position guide's book pages.
constexpr const char* kBooks =
    R"({"code":0,"data":{"exp":120,"jq":3,"num":3,"page":1,"max":1,"book":[)"
    R"({"id":31,"bid":2004,"pos":0,"lv":1,"pzhi":1},{"id":32,"bid":2003,"pos":0,"lv":1,"pzhi":1},)"
    R"({"id":33,"bid":3001,"pos":0,"lv":1,"pzhi":1}]}})";

// Special training: a click on a lit trainer costs 100 ball coins and adds a
// book card to the table ("mp"); picking moves cards into the bag ("tp"),
// merging turns the bag into experience.
struct SpecialTraining {
    // Guards all the fields below; the responders that share one training may run at the same
    // time.
    std::mutex lock;
    // One card lies here from the start, so picking 2004 works before any click has been paid for.
    std::vector<int> table = {2004};
    std::vector<int> bag;
    // The same starting value as "exp" in kGuideAnswer and kBooks. Those are fixed texts and do
    // not follow when a merge raises this one.
    int exp = 120;
    // Counts paid clicks only. It selects both the lit trainer and the next card.
    int clicks = 0;
    // A card's id is its book number, so two cards of one book carry the same id. An empty list
    // gives [] rather than null.
    static Json::Value cards(const std::vector<int>& books) {
        Json::Value out(Json::arrayValue);
        for (int bid : books) {
            Json::Value c(Json::objectValue);
            c["id"] = bid;
            c["lv"] = 1;
            c["buff"] = "P1:2";
            out.append(c);
        }
        return out;
    }
    // Callers hold the lock.
    Json::Value state(long long qiubi) const {
        // The balance is passed in because it belongs to the club, whose lock the caller holds as
        // well.
        Json::Value data(Json::objectValue);
        data["exp"] = exp;
        data["qiubi"] = static_cast<Json::Int64>(qiubi);
        Json::Value icon(Json::arrayValue);
        // Goes round 1 to 5 as clicks are paid: 0 clicks give 1, 4 give 5, and 5 give 1 again.
        icon.append(1 + clicks % 5);
        data["icon"] = icon;
        data["mp"] = cards(table);
        data["tp"] = cards(bag);
        data["max_stop"] = "false";
        return data;
    }
};

// A research or an invitation purchase: the price taken from the club, the
// balance sent back.
Responder paid(const ScriptedAccount& a, std::shared_ptr<ClubState> club, std::string price, const char* moneyKey,
               Json::Value data) {
    // Everything is captured by value because the responder runs long after paid() has returned;
    // only the club is shared. moneyKey is kept as a bare pointer, so it must be a literal or
    // something equally long-lived. It must also name the currency in price: "M:yanjiu:100" goes
    // with "yanjiu", or the update would report a balance other than the one charged.
    return [a, club, price, moneyKey, data](const RecordedRequest& r) {
        Json::Value upsert(Json::objectValue);
        {
            // Held from the payment to the reading of the balance, so the update shows what this
            // purchase left and not the effect of another one in between.
            std::lock_guard<std::mutex> g(club->lock);
            if (!payPrice(*club, price)) return a.refuse("money_notEnough");
            upsert["M"] = club->moneyUpsert({moneyKey});
        }
        return a.answer(r, data, upsert);
    };
}

}  // namespace

// Installing again on the same server replaces these responders and starts a fresh special
// training, while the club's money carries on from wherever the account has it.
void installTacticsAnswers(StandInServer& server, const ScriptedAccount& account) {
    const ScriptedAccount a = account;
    std::shared_ptr<ClubState> club = account.club();
    answerChecked(server, account, "zhanlue/getJNInfo", R"({"code":0,"data":[1,2]})");
    server.respond("zhanlue/getJN", paid(account, club, "M:yanjiu:100", "yanjiu", Json::Value(true)));
    for (const char* call : {"zhanlue/getTFInfo", "zhanlue/resetJNTF", "zhanlue/saveTFJN"})
        answerChecked(server, account, call, kTalents);
    answerChecked(server, account, "zhanlue/getZXInfo", kFormations);
    server.respond("zhanlue/getZX",
                   paid(account, club, "M:yanjiu:100", "yanjiu", readJson(R"({"id":2,"exp":0,"lv":1,"maxexp":80,"state":1})")));
    answerChecked(server, account, "zhanlue/goUp", kTrainingAnswer);
    // Follows on from goUp: yqh drops from 3 to 2, and exp 52 is the 40 sent there plus the first
    // opponent's 12. The text is fixed, so a repeated call reports the same numbers.
    answerChecked(server, account, "zhanlue/upZX",
                  R"({"code":0,"data":{"yqh":2,"time":0,"mid":1,"extra":0,"randTeam":3,)"
                  R"("zxinfo":{"id":1,"exp":52,"lv":2,"maxexp":100}},"upsert":{"I":{"AP":12150}}})");
    // The price is the buyCost that goUp announces, and yqh 4 is one more than its 3. The money
    // really moves, while the count is fixed.
    server.respond("zhanlue/buyYqh", paid(account, club, "M:euro:20", "euro", readJson(R"({"yqh":4,"buyCost":"M:euro:20"})")));
    // Flying on: the same ten opponents, now in the second race area.
    {
        Json::Value fly(Json::objectValue);
        fly["mid"] = 2;
        // Taken from a freshly parsed copy, so the change to dlid below does not reach goUp's own
        // answer. It is built once here, and the responder keeps a copy.
        fly["team"] = readJson(kTrainingAnswer)["data"]["team"];
        for (Json::Value& t : fly["team"]) t["dlid"] = 2;
        server.respond("zhanlue/flyOZ", [a, fly](const RecordedRequest& r) { return a.answer(r, fly, Json::Value()); });
    }
    answerChecked(server, account, "zhanlue/showInfo", kFormationEffect);

    answerChecked(server, account, "posguide/getInfo", kGuideAnswer);
    answerChecked(server, account, "posguide/showPos",
                  R"({"code":0,"data":{"type":1,"pos":[{"id":1,"bid":0,"pos":1,"state":2},{"id":2,"bid":0,"pos":2,"state":0}]}})");
    for (const char* call : {"posguide/showBooks", "posguide/sortBooks"}) answerChecked(server, account, call, kBooks);
    // nexp 100 against exp 120 leaves the 20 that upBook answers below, so the two texts have to
    // change together.
    answerChecked(server, account, "posguide/goUp", R"({"code":0,"data":{"njq":4,"nexp":100,"ratio":60,"key":31,"exp":120,"jq":3}})");
    answerChecked(server, account, "posguide/upBook",
                  R"({"code":0,"data":{"exp":20,"jq":3,"book":{"id":31,"bid":2004,"lv":2,"pos":1,"buff":"P1:6"}}})");
    // breakBook below continues this: its exp 130 is the account's 120 plus the 10 given here, and
    // its str "33" is this key.
    answerChecked(server, account, "posguide/goBreak", R"({"code":0,"data":{"exp":10,"jq":0,"key":33}})");
    answerChecked(server, account, "posguide/breakBook", R"({"code":0,"data":{"exp":130,"jq":3,"str":"33"}})");
    answerChecked(server, account, "posguide/setPos", R"({"code":0,"data":true})");
    answerChecked(server, account, "posguide/unlockPos", R"({"code":0,"data":{"id":2,"bid":0,"pos":2}})");
    // One object for all the training calls: a card added by clkIcon must be there for pickOne,
    // and a picked one for mgTexun.
    auto training = std::make_shared<SpecialTraining>();
    // What the training state answers once `act` changed it; false from
    // `act` refuses with `refusal`.
    auto act = [a, club, training](const char* refusal, auto change) {
        // `change` runs with both locks held, so it must not take either itself. It must also
        // return false before altering anything, because a refusal sends no new state to the
        // client.
        return [a, club, training, refusal, change](const RecordedRequest& r) {
            Json::Value data;
            {
                // The opening answer below takes the two locks in this same order. A responder
                // taking them the other way round could deadlock with these.
                std::lock_guard<std::mutex> g(training->lock);
                std::lock_guard<std::mutex> c(club->lock);
                if (!change(r, *training, *club)) return a.refuse(refusal);
                // Built while the locks are held, so cards, experience and balance belong to the
                // same moment. The reply itself is made after they are released.
                data = training->state(club->money["qiubi"]);
            }
            return a.answer(r, data, Json::Value());
        };
    };
    // The opening answer also names the trainers' prices and the training's
    // own price and limit.
    server.respond("posguide/goTexun", [a, club, training](const RecordedRequest& r) {
        Json::Value data;
        {
            std::lock_guard<std::mutex> g(training->lock);
            std::lock_guard<std::mutex> c(club->lock);
            data = training->state(club->money["qiubi"]);
        }
        // These fields are constants, so they are added after the locks are gone. Opening changes
        // nothing and charges nothing.
        data["limit"] = "V:vip:3";
        data["cost"] = "P:3001:1";
        data["config"] = readJson(R"([{"id":1,"cost":"M:qiubi:100"},{"id":2,"cost":"M:qiubi:200"},)"
                                  R"({"id":3,"cost":"M:euro:10"},{"id":4,"cost":"M:euro:20"},{"id":5,"cost":"M:euro:50"}])");
        return a.answer(r, data, Json::Value());
    });
    server.respond("posguide/clkIcon",
                   act("qiubi_notEnough", [](const RecordedRequest&, SpecialTraining& t, ClubState& c) {
                       // Payment comes first, so a refused click leaves the table and the count as
                       // they were.
                       if (!payPrice(c, "M:qiubi:100")) return false;
                       static const int kBooks[] = {2003, 3001, 2004};
                       // The count is used before it is raised: clicks 1, 2 and 3 bring 2003, 3001
                       // and 2004, and the fourth brings 2003 again. The state sent back already
                       // shows the next lit trainer.
                       t.table.push_back(kBooks[t.clicks++ % 3]);
                       return true;
                   }));
    server.respond("posguide/pickOne", act("book_gone", [](const RecordedRequest& r, SpecialTraining& t, ClubState&) {
                       // A missing or non-numeric bid becomes 0, which is no card's number, so it
                       // is refused like a card that has already been taken.
                       const int bid = std::atoi(r.param("bid").c_str());
                       auto it = std::find(t.table.begin(), t.table.end(), bid);
                       if (it == t.table.end()) return false;
                       // Removes a single card, so a second one of the same book stays on the
                       // table.
                       t.table.erase(it);
                       t.bag.push_back(bid);
                       return true;
                   }));
    // This change cannot fail, so the refusal text is never used. With an empty table the bag
    // simply stays as it is.
    server.respond("posguide/pickAll", act("", [](const RecordedRequest&, SpecialTraining& t, ClubState&) {
                       t.bag.insert(t.bag.end(), t.table.begin(), t.table.end());
                       t.table.clear();
                       return true;
                   }));
    server.respond("posguide/mgTexun", act("", [](const RecordedRequest&, SpecialTraining& t, ClubState&) {
                       // Each card in the bag is worth 10: three cards take exp from 120 to 150.
                       // Cards still on the table do not count and stay there, and an empty bag
                       // changes nothing.
                       t.exp += 10 * static_cast<int>(t.bag.size());
                       t.bag.clear();
                       return true;
                   }));
}

}  // namespace testsupport
