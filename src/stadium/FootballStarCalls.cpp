// The football star's calls (c=fbhero/getInfo, ready, subJl, enlist, again;
// start is the match road's), their answers, the star table and the rules
// the football-star screen computes from them.
#include <string>
#include <vector>

#include "app/LoaderWork.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/XmlUtil.h"
#include "matchroad/MatchRoadCalls.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "stadium/FootballStarState.h"

namespace {

// A parser declares one of these as a named local before anything else. The constructor logs the
// opening lines and the destructor logs the end line, so the end appears on whichever path leaves
// the parser. An unnamed temporary would log its end at once.
constexpr const char* kTag = "MyDatabase";
using jsonscalar::member;

// The start and end lines of a parser, and the data line unless it is left out.
class ParserLog {
public:
    ParserLog(const char* name, const NetAnswer& answer, bool dataLine = true) : mName(name) {
        ENG_LOGD(kTag, "MyDatabase::%s ------ start", mName);
        if (dataLine) ENG_LOGD(kTag, "MyDatabase::%s ------ data : %s", mName, answer.logBody());
        if (!answer.isJson()) ENG_LOGW(kTag, "MyDatabase::%s ------ answer is not JSON, nothing stored", mName);
    }
    ~ParserLog() { ENG_LOGD(kTag, "MyDatabase::%s ------ end", mName); }
    ParserLog(const ParserLog&) = delete;
    ParserLog& operator=(const ParserLog&) = delete;

private:
    // Holds the pointer, not a copy of the text, so the name must outlive the log; the parsers
    // pass string literals.
    const char* mName;
};

// Gives null both when the answer is not JSON and when it has no data, so one test in a parser
// covers both and leaves the stored state as it was.
const Json::Value* dataOf(const NetAnswer& answer) {
    if (!answer.isJson()) return nullptr;
    const Json::Value& d = member(answer.root(), "data");
    return d.isNull() ? nullptr : &d;
}

// Returns a reference, so the fallback is a static null value that still exists after the call.
// Parsers can pass the result on without checking the answer again.
const Json::Value& upsertOf(const NetAnswer& answer) {
    static const Json::Value kNone;
    return answer.isJson() ? member(answer.root(), "upsert") : kNone;
}

int intOf(const Json::Value& o, const char* key) { return MyDatabase::JsonValueToInt(member(o, key)); }
std::string textOf(const Json::Value& o, const char* key) { return MyDatabase::JsonValueToString(member(o, key)); }

// The chapter number is the one parameter of these calls and travels as text under P2.
void sendForChapter(MProtocolType type, int chapter) {
    MyDatabase::share()->sendCall(type, {{"P2", std::to_string(chapter)}});
}

}  // namespace

GAME_LOADER_WORK(PvePlayersData, [] { PvePlayersData::share()->load(); });

// ---------------------------------------------------------------- builders
// (c=fbhero/getInfo is the root layer's, app/EntryCalls.cpp; start the match road's.)

void MyDatabase::RFootballStarReadyPacket(int chapter) { sendForChapter(PT_FootballStarRReady, chapter); }
void MyDatabase::RFootballSubEnergyPacket(int chapter) { sendForChapter(PT_FootballStarSubEnergy, chapter); }
void MyDatabase::RFootballStarEnlistPacket(int chapter) { sendForChapter(PT_FootballStarEnlist, chapter); }
void MyDatabase::RFootballChallege_again(int chapter) { sendForChapter(PT_FootballStarChallegeAgain, chapter); }

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseFootballStarGetInfo(const NetAnswer& answer) {
    ParserLog log("ParseFootballStarGetInfo", answer);
    if (const Json::Value* data = dataOf(answer)) {
        FootballStarGetInfo& f = footballstar::block().info;
        // Counts: series used and allowed (their difference is shown),
        // matches played and in a series.
        f.step = jsonscalar::intIn(*data, "step", jsonscalar::kCount);
        f.end = intOf(*data, "end");
        f.num = jsonscalar::intIn(*data, "num", jsonscalar::kCount);
        f.MNum = jsonscalar::intIn(*data, "MNum", jsonscalar::kCount);
        f.FID = textOf(*data, "FID");
        f.MAX = jsonscalar::intIn(*data, "MAX", jsonscalar::kCount);
        f.cost = intOf(*data, "cost");
        f.off = intOf(*data, "off");
        f.zm = intOf(*data, "zm");
        f.resi = textOf(*data, "resi");
        f.offResi = textOf(*data, "offResi");
        // The energy is the third part of a "kind:key:count" text: "a:b:12" stores "12". With
        // fewer than three parts the block keeps the value it had.
        const std::vector<std::string> parts = datatext::split(textOf(*data, "subJl"), ':');
        if (parts.size() >= 3) f.subJl = parts[2];
        // Derives the complete-but-unsigned state from the counts: step 5 of MAX 5 with zm 0
        // becomes 2. A zm of 1 is left alone, so a signed star stays signed. This must come after
        // step, MAX and zm are read.
        if (f.step >= f.MAX && f.zm == 0) f.zm = 2;
        const Json::Value& hero = member(*data, "hero");
        if (!hero.isNull()) {
            f.heroId = intOf(hero, "id");
            f.heroFname = textOf(hero, "fname");
            f.heroIco = textOf(hero, "ico");
        }
    }
    upsertMailAndMoney(upsertOf(answer));
}

void MyDatabase::ParseFootballStarReady(const NetAnswer& answer) {
    ParserLog log("ParseFootballStarReady", answer, false);
    if (const Json::Value* data = dataOf(answer)) matchroad::fillPreMatchSides(*data);
    upsertMailAndMoney(upsertOf(answer));
}

// Here the data is itself the flag, not an object with fields. The new energy comes separately, as
// a balance in the upsert's "I" object; without that object the current energy is untouched.
void MyDatabase::ParseFootballStarSubEnergy(const NetAnswer& answer) {
    ParserLog log("ParseFootballStarSubEnergy", answer);
    if (const Json::Value* data = dataOf(answer)) footballstar::block().energyFlag = JsonValueToBool(*data);
    const Json::Value& upsert = upsertOf(answer);
    const Json::Value& info = member(upsert, "I");
    if (!info.isNull()) MNetData::share()->setCurEnergy(intOf(info, "curJingli"));
    upsertMailAndMoney(upsert);
}

void MyDatabase::ParseFootballStarEnlist(const NetAnswer& answer) {
    ParserLog log("ParseFootballStarEnlist", answer);
    FootballStarBlock& b = footballstar::block();
    // Cleared before the answer is looked at, so a failed or empty answer cannot leave the
    // previous signing's currencies behind and make chargeFor skip a charge.
    b.enlistSetMoney.clear();
    if (const Json::Value* data = dataOf(answer)) {
        if (data->isObject()) {
            // Starts from a fresh record, so fields this answer lacks do not carry over from the
            // player signed before. The squad then gets its own copy under the player's key,
            // replacing an entry that has the same key.
            b.scratch = SPlayerBaseInfo();
            FillPlayerBaseInfoByData(*data, &b.scratch);
            MNetData::share()->squad.players[b.scratch.key] = b.scratch;
        } else {
            ENG_LOGW(kTag, "MyDatabase::ParseFootballStarEnlist ------ data is not a player, squad kept");
        }
    }
    const Json::Value& upsert = upsertOf(answer);
    // Only the currency key of each entry is kept, the count being of no use to chargeFor.
    // "M:euro:900,M:qiubi:40" leaves "euro" and "qiubi"; entries under three parts are dropped.
    for (const std::string& entry : datatext::split(JsonValueToString(member(upsert, "M")), ',')) {
        const footballstar::Price p = footballstar::price(entry);
        if (p.ok) b.enlistSetMoney.push_back(p.key);
    }
    upsertMailAndMoney(upsert);
}

void MyDatabase::ParseFootballStarChallege_again(const NetAnswer& answer) {
    ParserLog log("ParseFootballStarChallege_again", answer);
}

// ---------------------------------------------------------------- the star table

const Ball_Star* PvePlayersData::getBallStar(const std::string& id) const {
    auto it = m_stars.find(id);
    return it == m_stars.end() ? nullptr : it->second.get();
}

void PvePlayersData::addBallStar(const std::string& id, std::unique_ptr<Ball_Star> star) {
    if (star) m_stars.emplace(id, std::move(star));
}

void PvePlayersData::readRoot(const TiXmlElement* root) {
    size_t row = 0;
    for (const TiXmlElement* e : xmlutil::children(root)) {
        // Counted before any check, so the row numbers in the warnings start at 1 and include the
        // skipped rows.
        ++row;
        XmlRow r(e);
        // Texts 0 to 7 are read below, so a row needs all eight children; extra ones are ignored.
        if (r.size() < kChildren) {
            ENG_LOGW("PvePlayersData", "PvePlayersData --- star row %zu has %zu of %zu children: skipped", row,
                     r.size(), kChildren);
            continue;
        }
        auto s = std::make_unique<Ball_Star>();
        s->id = datatext::toIntTrunc(r.text(0));
        s->str1 = r.text(1);
        s->name = r.text(2);
        s->str3 = r.text(3);
        s->description = r.text(4);
        s->icon = r.text(5);
        s->str6 = r.text(6);
        s->value = datatext::toIntTrunc(r.text(7));
        // The key is built from the parsed number rather than the raw text, so two spellings of
        // one number count as the same star.
        const std::string id = datatext::key(s->id);
        if (getBallStar(id)) {
            ENG_LOGW("PvePlayersData", "PvePlayersData --- star %s appears again in row %zu: the first stays",
                     id.c_str(), row);
            continue;
        }
        addBallStar(id, std::move(s));
    }
}

// ---------------------------------------------------------------- rules

namespace footballstar {

FootballStarBlock& block() { return MNetData::share()->block<FootballStarBlock>(); }

// The order of the tests matters, since a finished series also has a nonzero step. With max 5,
// step 5 gives Sign, step 2 gives Challenge, and step 0 gives Begin at cost 0 but Challenge at
// cost 20.
Page openingPage(int step, int cost, int max) {
    if (step >= max) return Page::Sign;
    return step != 0 || cost != 0 ? Page::Challenge : Page::Begin;
}

// "M:qiubi:300" gives kind "M", key "qiubi" and count 300; parts after the third are ignored. A
// shorter text returns with ok false and empty fields.
Price price(const std::string& text) {
    Price p;
    const std::vector<std::string> parts = datatext::split(text, ':');
    if (parts.size() < 3) return p;
    p.ok = true;
    p.kind = parts[0];
    p.key = parts[1];
    p.count = datatext::toInt(parts[2]);
    return p;
}

// With starNeed 10, off 20, resi "M:euro:300" and offResi "M:euro:100", 9 stars charge nothing, 12
// charge 300 and 20 charge 100. If setByUpsert holds "euro", none of them charges anything.
Charge chargeFor(int stars, int starNeed, int off, const std::string& resi, const std::string& offResi,
                 const std::vector<std::string>& setByUpsert) {
    Charge c;
    if (stars < starNeed) return c;
    const Price p = price(stars < off ? resi : offResi);
    // A count of zero or less is refused here, so a charge that carries a key always has a
    // positive count to subtract.
    if (!p.ok || p.kind != "M" || p.count <= 0) return c;
    for (const std::string& key : setByUpsert)
        if (key == p.key) return c;  // the server's balance already counts it
    c.key = p.key;
    c.count = p.count;
    return c;
}

bool applyCharge(const Charge& c) {
    // Having nothing to charge counts as success; false is kept for a currency that matches none
    // of the names below, and then no balance changes.
    if (c.key.empty()) return true;
    MNetData* d = MNetData::share();
    if (c.key == "qiubi") d->reduceQiuBi(c.count);
    else if (c.key == "euro") d->reduceEuro(c.count);
    else if (c.key == "yanjiu") d->reduceYanJiu(c.count);
    else if (c.key == "meijin") d->reduceDollar(c.count);
    else {
        ENG_LOGW("FootballStar", "FootballStar --- no balance of \"%s\" to charge %d from", c.key.c_str(), c.count);
        return false;
    }
    return true;
}

}  // namespace footballstar
