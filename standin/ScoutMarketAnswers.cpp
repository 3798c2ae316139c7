/*
 * Plays the server side of a scouting market: drawing and signing players by slot, a lottery with
 * its ranking, and the exchange of hearts for a legend. The handlers build their JSON by joining
 * strings and share one Market, which holds the balance, the slots and the spin count and is
 * locked by each handler that uses it. A slot must be filled by hsjy/buy, or be filled from the
 * start, before hsjy/qianyue can sign from it. Routes that need no state answer with texts put
 * together at installation.
 */
#include "standin/ScoutMarketAnswers.h"

#include <ctime>
#include <memory>
#include <mutex>
#include <string>

namespace testsupport {

const char* const kScoutMarketBrokerTable =
    "<root><row><id>7001</id><a>Bring me hearts and he is yours.</a><b>A fine legend this week!</b>"
    "<c>One forward heart#Two defender hearts</c><d>1#2</d><e>A:1#B:2</e><f>The Legend</f><g>7001</g>"
    "<h>-</h></row></root>";

namespace {

struct Market {
    std::mutex lock;
    long long hsjy = 50000;
    // The middle slot starts filled, so a signing can be tried without a draw first.
    bool drawn[3] = {false, true, false};
    int price[3] = {1200, 900, 1500};
    int spins = 0;
    int planSeq = 0;
};

// The callers pass key 0 for players merely on show and a key of their own for those handed over,
// such as 8602 in hsjy/qianyue.
std::string player(int id, const std::string& name, int key) {
    return R"({"id":)" + std::to_string(id) + R"(,"key":)" + std::to_string(key) + R"(,"name":")" + name +
           R"(","fname":")" + name + R"(","qlv":5,"pt":3,"AP":640,"lv":20,"type":2,"res":"0","ico":"0"})";
}

// A whole upsert object, not a fragment: 50000 gives {"M":"M:hsjy:50000"}.
std::string money(long long hsjy) { return R"({"M":"M:hsjy:)" + std::to_string(hsjy) + R"("})"; }

// Gives -1 for anything but the single characters 0, 1 and 2, a missing id included. Callers must
// test for it before indexing the slot arrays.
int slotOf(const RecordedRequest& r) {
    const std::string id = r.param("id");
    return id.size() == 1 && id[0] >= '0' && id[0] <= '2' ? id[0] - '0' : -1;
}

// One to six digits. qiutan/hopHeart puts the accepted text into its JSON without quotes, so
// letters or an empty value would break the answer.
bool digits(const std::string& s) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Mind the two similar arguments: heart(1, 7, 4) writes 7 as "pos" and 4 as "WZ".
std::string heart(int id, int pos, int position) {
    return R"({"id":)" + std::to_string(id) + R"(,"hid":7001,"GJ":1,"QD":11,"WZ":)" + std::to_string(position) +
           R"(,"pos":)" + std::to_string(pos) + R"(,"ico":7001})";
}

}  // namespace

void installScoutMarketAnswers(StandInServer& server) {
    // Owned jointly by the handlers below, so it lives as long as any of them and each
    // installation starts afresh.
    auto m = std::make_shared<Market>();
    const auto json = CannedAnswer::json;

    server.respond("hsjy/getInfo", [m, json](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(m->lock);
        std::string slots;
        for (int i = 0; i < 3; ++i) {
            slots += i ? "," : "";
            slots += "{";
            // An empty slot has only its price and no "hero" member; at first only the middle one
            // carries a player, with id 501.
            if (m->drawn[i]) slots += R"("hero":)" + player(500 + i, "Rafa", 0) + ",";
            slots += R"("sub":"M:hsjy:)" + std::to_string(m->price[i]) + R"("})";
        }
        return json(R"({"code":0,"data":[)" + slots + "],\"upsert\":" + money(m->hsjy) + "}");
    });
    server.respond("hsjy/buy", [m, json](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(m->lock);
        const int slot = slotOf(r);
        if (slot < 0) return json(R"({"code":1,"msg":"param_error"})");
        m->drawn[slot] = true;
        // Raised before the answer is written, so "sub" tells the price of the next draw: the
        // first one in slot 0 reports 1300.
        m->price[slot] += 100;
        m->hsjy -= 1000;
        std::string faces;
        // The five faces have ids 600 to 604; the winner 602 must stay among them, and it is the
        // player hsjy/qianyue hands over.
        for (int k = 0; k < 5; ++k) faces += (k ? "," : "") + player(600 + k, "Face" + std::to_string(k), 0);
        return json(R"({"code":0,"data":{"id":602,"pos":)" + std::to_string(slot) + R"(,"sub":"M:hsjy:)" +
                    std::to_string(m->price[slot]) + R"(","heros":[)" + faces + "]},\"upsert\":" + money(m->hsjy) +
                    "}");
    });
    server.respond("hsjy/qianyue", [m, json](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(m->lock);
        const int slot = slotOf(r);
        if (slot < 0 || !m->drawn[slot]) return json(R"({"code":1,"msg":"param_error"})");
        // Empties the slot, so signing it again is refused until another draw fills it.
        m->drawn[slot] = false;
        return json(R"({"code":0,"data":{"pos":)" + std::to_string(slot) + R"(},"upsert":{"H":[)" +
                    player(602, "Face2", 8602) + "]}}");
    });
    std::string cells;
    for (int id = 1; id <= 12; ++id) {
        // Cells 4, 8 and 12 are gold; of the others the odd ones give coins and the even ones an
        // item.
        const bool gold = id % 4 == 0;
        cells += std::string(id > 1 ? "," : "") + R"({"id":)" + std::to_string(id) + R"(,"type":)" + (gold ? "1" : "0") +
                 R"(,"award":")" + (gold ? "P:979:1" : id % 2 ? "M:qiubi:500" : "P:1001:2") + R"("})";
    }
    server.answer("hsjy/lotShow", R"({"code":0,"data":{"list":[)" + cells + "]}}");
    server.respond("hsjy/lottery", [m, json](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(m->lock);
        m->hsjy -= 100;
        // The first spin wins cell 2 and every later one the gold cell 4. Both prizes repeat what
        // hsjy/lotShow lists for these cells, so a change to either place must be made in both.
        const bool first = m->spins++ == 0;
        const std::string won = first ? R"({"id":2,"type":0,"award":"P:1001:2"})" : R"({"id":4,"type":1,"award":"P:979:1"})";
        return json(R"({"code":0,"data":)" + won + ",\"upsert\":" + money(m->hsjy) + "}");
    });
    server.respond("hsjy/lotRank", [m, json](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(m->lock);
        // Anything but "2" is answered as page 1.
        const int page = r.param("pag") == "2" ? 2 : 1;
        std::string list;
        for (int k = 0; k < 9; ++k) {
            // Ranks run on across the pages from 0: the first row of page 2 has sort 9, uid 109,
            // the name "Club 10" and num 31.
            const int sort = (page - 1) * 9 + k;
            list += std::string(k ? "," : "") + R"({"uid":)" + std::to_string(100 + sort) + R"(,"name":"Club )" +
                    std::to_string(sort + 1) + R"(","sort":)" + std::to_string(sort) + R"(,"num":)" +
                    std::to_string(40 - sort) + "}";
        }
        // Counts the gold wins, which is every spin but the first: three spins give 2. Without one
        // the player's own rank is -1, otherwise a fixed 12.
        const int balls = m->spins > 1 ? m->spins - 1 : 0;
        return json(R"({"code":0,"data":{"self":{"sort":)" + std::string(balls ? "12" : "-1") + R"(,"num":)" +
                    std::to_string(balls) + R"(},"size":2,"page":)" + std::to_string(page) + R"(,"list":[)" + list +
                    "]}}");
    });
    server.answerWhen("init/config", "key", "qiutan@lotAdd",
                      R"({"code":0,"data":[{"id":1,"start":1,"end":1,"award":"P:1001:10,P:927:2"},)"
                      R"({"id":2,"start":2,"end":5,"award":"P:1001:5"},{"id":3,"start":6,"end":20,"award":"P:927:1"}]})");

    // The legend translation and the middleman.
    server.answer("qiutan/exHeart", R"({"code":0,"data":{}})");
    // One handler serves both the first offer and its renewal; each call sets the end time to 600
    // seconds from now.
    auto plan = [m, json](const RecordedRequest&) {
        std::lock_guard<std::mutex> g(m->lock);
        ++m->planSeq;
        const long long end = static_cast<long long>(std::time(nullptr)) + 600;
        return json(R"({"code":0,"data":{"id":7001,"time":)" + std::to_string(end) + R"(,"sub":"M:qiubi:0","hero":)" +
                    player(7001, "The Legend", 0) + "}}");
    };
    server.respond("qiutan/hHero", plan);
    server.respond("qiutan/rehHero", plan);
    server.answer("qiutan/hearts", R"({"code":0,"data":[)" + heart(1, 7, 4) + "," + heart(2, 3, 2) + "," +
                                       heart(3, 9, 2) + "," + heart(4, 5, 3) + "]}");
    server.respond("qiutan/hopHeart", [json](const RecordedRequest& r) {
        const std::string key = r.param("key"), pos = r.param("pos");
        // Checked first because both values are echoed into the answer as they came.
        if (!digits(key) || !digits(pos)) return json(R"({"code":1,"msg":"param_error"})");
        return json(R"({"code":0,"data":{"heart":{"id":)" + key + R"(,"hid":7001,"GJ":1,"QD":11,"WZ":2,"pos":)" + pos +
                    R"(,"ico":7001}}})");
    });
    server.answer("qiutan/exHero", R"({"code":0,"data":{"hero":)" + player(7001, "The Legend", 87001) +
                                       R"(},"upsert":{"mail":1}})");
}

}  // namespace testsupport
