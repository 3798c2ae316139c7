// The match road's requests and their answers: ready, start, report,
// result, fail guide, card draw, another manager's squad, and the start
// calls of the other competitions as far as the match road needs them.
#include "matchroad/MatchRoadCalls.h"

#include <string>
#include <vector>

#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "match/GameVideo.h"
#include "data/MatchRoadState.h"
#include "matchroad/Results.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"

namespace {
constexpr const char* kTag = "MyDatabase";
using jsonscalar::member;

// Both shorthands go through jsonscalar, so a number sent as text and a plain one take the same
// path and no parser touches a Json::Value conversion directly.
int intOf(const Json::Value& o, const char* key) { return jsonscalar::toInt(member(o, key)); }
std::string textOf(const Json::Value& o, const char* key) { return jsonscalar::toString(member(o, key)); }

// The call key comes from the protocol table, so a builder cannot send one
// class under another's key.
void send(NetPacketReqBase& req, std::string url, bool logIt, const char* logName) {
    // The line is logged before the request leaves, so it stands in the log even when no answer
    // follows.
    if (logIt) MyDatabase::logUrl(logName, url);
    MyDatabase::share()->sendRequest(req, url);
}
// Starts a builder's address: the call key is looked up by the request's own command, and a
// command without a table entry gives an empty key instead of a null access. The builder then
// appends its parameters and hands the same request object to send.
std::string urlOf(NetPacketReqBase& req) {
    const NetProtocolEntry* e = netProtocolEntry(req.getCmd());
    return MyDatabase::share()->sessionUrl(e ? e->callKey : "");
}

// Null stands both for a body that is not JSON and for a missing or null "data", so a parser needs
// one test before it reads. The caller does not own the value and should use it only while the
// answer lives.
const Json::Value* dataOf(const NetAnswer& answer) {
    if (!answer.isJson()) return nullptr;
    const Json::Value& d = member(answer.root(), "data");
    return d.isNull() ? nullptr : &d;
}

// Applies the server's changes to mail and money. Parsers call it last and outside their "data"
// test, so an answer without "data" still delivers its changes, and what it writes comes after the
// parser's own additions.
void applyUpsert(const NetAnswer& answer) {
    if (answer.isJson()) MyDatabase::share()->upsertMailAndMoney(member(answer.root(), "upsert"));
}

// Reads one team of a ready answer into `team`. The line-up is replaced only if "hero" is present:
// without it the old heroes stay, while a "hero" that is not an array leaves the list empty. Icon,
// name and formation number are overwritten in either case.
void readSide(const Json::Value& side, Pmr_Team& team, bool readAP, const char* parser) {
    const Json::Value& heroes = member(side, "hero");
    if (!heroes.isNull()) {
        team.hero.clear();
        if (heroes.isArray()) {
            for (Json::ArrayIndex i = 0; i < heroes.size(); ++i) {
                const Json::Value& h = heroes[i];
                // A fresh Pmr_Hero per entry keeps a value of the previous hero from slipping into
                // the next one, which matters for AP when it is not read.
                Pmr_Hero ph;
                ph.id = intOf(h, "id");
                ph.key = intOf(h, "key");
                ph.qlv = intOf(h, "qlv");
                if (readAP) ph.AP = intOf(h, "AP");
                ph.name = textOf(h, "name");
                ph.fname = textOf(h, "fname");
                if (!readAP) ENG_LOGD(kTag, " %s ---- ph.fName : %s", parser, ph.fname.c_str());
                team.hero.push_back(ph);
            }
        }
    }
    team.ico = textOf(side, "ico");
    team.name = textOf(side, "name");
    team.team = intOf(side, "team");
}

// Brackets a parser's log output: the constructor writes the start line and the destructor the end
// line, so an early return is still closed. It must be a named local, as a temporary would end at
// once. The name is kept as a bare pointer, so pass a string literal.
struct ParserLog {
    const char* name;
    explicit ParserLog(const char* n, const NetAnswer* answer = nullptr) : name(n) {
        ENG_LOGD(kTag, "MyDatabase::%s ------ start", name);
        // The body is logged only when the caller passes the answer; the start, report and draw
        // parsers that leave it out keep their content out of this line.
        if (answer) ENG_LOGD(kTag, "MyDatabase::%s ------ data : %s", name, answer->logBody());
    }
    ~ParserLog() { ENG_LOGD(kTag, "MyDatabase::%s ------ end", name); }
};
}  // namespace

namespace matchroad {

// Each part is taken over only if it is present, so a side missing from `data` keeps what an
// earlier ready answer left there.
void fillPreMatchSides(const Json::Value& data, bool opponentAP) {
    PreMatchState& pm = MNetData::share()->prematch;
    const Json::Value& p1 = member(data, "P1");
    if (!p1.isNull()) readSide(p1, pm.P1, true, "MyDatabase::ParsePreMatchReady");
    // Most ready answers send no opponent strengths: AP stays 0 there.
    const Json::Value& p2 = member(data, "P2");
    if (!p2.isNull()) readSide(p2, pm.P2, opponentAP, "MyDatabase::ParsePreMatchReady");
    // This cost goes to MatchRoadBlock and is separate from prematch.subJingli, which
    // readStartAnswer fills from the start answer.
    const Json::Value& cost = member(data, "subJingli");
    if (!cost.isNull()) MNetData::share()->block<MatchRoadBlock>().readySubJingli = jsonscalar::toInt(cost);
}

// With KeyMember, "data" is an object such as {"key":"k1","subJingli":6}, giving battleKey "k1"
// and subJingli 6. With DataText, "data" itself is the key and has no room for a cost, so
// readEnergyCost has no effect there. The caller may ignore the result, because an empty battleKey
// tells the screen the same.
bool readStartAnswer(const NetAnswer& answer, KeyForm form, bool readEnergyCost) {
    PreMatchState& pm = MNetData::share()->prematch;
    pm.battleKey.clear();
    const Json::Value* data = dataOf(answer);
    if (data) {
        pm.battleKey = form == KeyForm::DataText ? jsonscalar::toString(*data) : textOf(*data, "key");
        if (readEnergyCost && form == KeyForm::KeyMember) pm.subJingli = intOf(*data, "subJingli");
    }
    // Leaving here, before the resets below, keeps the last balance and draw result when no new
    // match begins.
    if (pm.battleKey.empty()) {
        ENG_LOGW(kTag, "MyDatabase --- a start answer without a battle key: no report is asked for");
        return false;
    }
    // A new match: the settlement and the draw show only its own results.
    pm.balance = MatchBalance();
    // Kind 0 is also what ParseLotteryDraw stores for a drawn item, so the kind alone does not
    // tell whether a draw has happened; the item id and the counts do.
    pm.lotteryKind = pm.lotteryItemId = pm.lotteryItemCount = pm.lotteryYanjiu = pm.lotteryQiubi = 0;
    MNetData::share()->block<MatchRoadBlock>().failReported = false;
    return true;
}

// "M:qiubi:500" gives kind "M", key "qiubi" and count 500. An entry of two parts such as "P:12"
// returns false and leaves the three outputs untouched, so callers set them beforehand or skip the
// entry. Parts after the third are ignored.
bool splitEntry(const std::string& entry, std::string* kind, std::string* key, int* count) {
    std::vector<std::string> parts = datatext::split(entry, ':');
    if (parts.size() < 3) return false;
    *kind = parts[0];
    *key = parts[1];
    *count = datatext::toInt(parts[2]);
    return true;
}

}  // namespace matchroad

// ---------------------------------------------------------------- builders

void MyDatabase::RPreMatchReadyPacket(int id) {
    std::string url = urlOf(PreMatchReadyReq::mInstance);
    addParam(url, "id", static_cast<long long>(id));
    send(PreMatchReadyReq::mInstance, url, false, "");
}

// The pre-match screen passes the stage's team as `id` and the chapter as `P2`. The answer comes
// back through ParseMatchStart.
void MyDatabase::RMatchStartPacket(int id, int P2) {
    std::string url = urlOf(MatchStartReq::mInstance);
    addParam(url, "id", static_cast<long long>(id));
    addParam(url, "P2", static_cast<long long>(P2));
    send(MatchStartReq::mInstance, url, true, "MyDatabase::RMatchStartPacket");
}

// `key` is the battle key that readStartAnswer stored; the pre-match screen asks with step 0. The
// answer is a battle log and not JSON fields, see ParseGetReport.
void MyDatabase::RGetReportPacket(const std::string& key, int step) {
    std::string url = urlOf(GetReportReq::mInstance);
    addParam(url, "key", key);
    addParam(url, "step", static_cast<long long>(step));
    send(GetReportReq::mInstance, url, true, "MyDatabase::RGetReportPacket");
}

void MyDatabase::RMatchResultPacket(const std::string& id) {
    std::string url = urlOf(MatchResultReq::mInstance);
    addParam(url, "id", id);
    send(MatchResultReq::mInstance, url, false, "");
}

void MyDatabase::RFailGuideFCPacket() { send(FailGuideFCReq::mInstance, urlOf(FailGuideFCReq::mInstance), false, ""); }

void MyDatabase::RFailGuideGetFGPacket() {
    send(FailGuideGetFGReq::mInstance, urlOf(FailGuideGetFGReq::mInstance), false, "");
}

void MyDatabase::RLotteryDrawPacket(const std::string& id) {
    std::string url = urlOf(LotteryDrawReq::mInstance);
    addParam(url, "id", id);
    send(LotteryDrawReq::mInstance, url, true, "MyDatabase::RLotteryDrawPacket ");
}

void MyDatabase::RInitGetTeamPacket(int uid) {
    std::string url = urlOf(InitGetTeamReq::mInstance);
    addParam(url, "uid", static_cast<long long>(uid));
    send(InitGetTeamReq::mInstance, url, false, "");
}

void MyDatabase::RWorldTourStagePacket() {
    send(WorldTourGetStageReq::mInstance, urlOf(WorldTourGetStageReq::mInstance), false, "");
}

// The area travels as "P1" and the chapter as "P2", the same name the world road and football star
// starts use for the chapter.
void MyDatabase::RWorldRoadGetInfoPacket(int area, int chapter) {
    std::string url = urlOf(WorldRoadGetInfoReq::mInstance);
    addParam(url, "P1", static_cast<long long>(area));
    addParam(url, "P2", static_cast<long long>(chapter));
    send(WorldRoadGetInfoReq::mInstance, url, false, "");
}

namespace {
// Common form of the start calls that carry one number. The parameter's name differs by
// competition ("P2", "id", "user" or "tid"), so a new competition has to pass the one its call
// expects.
void sendStart(NetPacketReqBase& req, const char* param, int value) {
    std::string url = urlOf(req);
    MyDatabase::addParam(url, param, static_cast<long long>(value));
    send(req, url, false, "");
}
}  // namespace

void MyDatabase::RFootballStarStartPacket(int chapter) { sendStart(FootballStarStartReq::mInstance, "P2", chapter); }
void MyDatabase::RCupStartPacket(int team) { sendStart(CupStartReq::mInstance, "id", team); }
void MyDatabase::RFriendlyStartPacket(int user) { sendStart(FriendlyStartReq::mInstance, "user", user); }
void MyDatabase::RLeagueStartPacket(int user) { sendStart(LeagueStartReq::mInstance, "user", user); }
void MyDatabase::RGloryRoadStartPacket(int team) { sendStart(GloryRoadStartReq::mInstance, "tid", team); }

// ---------------------------------------------------------------- parsers

void MyDatabase::ParsePreMatchReady(const NetAnswer& answer) {
    ParserLog log("ParsePreMatchReady", &answer);
    // The opponent's AP is left unread here, as opponentAP keeps its default of false.
    if (const Json::Value* data = dataOf(answer)) matchroad::fillPreMatchSides(*data);
    applyUpsert(answer);
}

// Stores the battle key, then takes energy, money and changed heroes from "upsert". The second
// part does not depend on the key, so the manager's figures are updated even when the start
// brought no key.
void MyDatabase::ParseMatchStart(const NetAnswer& answer) {
    ParserLog log("ParseMatchStart");
    matchroad::readStartAnswer(answer, matchroad::KeyForm::KeyMember, true);
    if (answer.isJson()) {
        const Json::Value& upsert = member(answer.root(), "upsert");
        MNetData* d = MNetData::share();
        const Json::Value& info = member(upsert, "I");
        if (!info.isNull()) {
            d->setCurEnergy(intOf(info, "curJingli"));
            d->mUserInfo.AP = intOf(info, "AP");
        }
        const Json::Value& money = member(upsert, "M");
        if (!money.isNull()) upsertMyMoney(money);
        const Json::Value& heroes = member(upsert, "H");
        // The answer lists changed heroes, not the whole squad: an entry replaces the player
        // stored under its key or adds a new one, and the others stay. If a key comes twice, the
        // later entry wins.
        if (heroes.isArray()) {
            for (Json::ArrayIndex i = 0; i < heroes.size(); ++i) {
                SPlayerBaseInfo p;
                FillPlayerBaseInfoByData(heroes[i], &p);
                d->squad.players[p.key] = p;
            }
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseFootballStarStart(const NetAnswer& answer) {
    ParserLog log("ParseFootballStarStart", &answer);
    matchroad::readStartAnswer(answer, matchroad::KeyForm::KeyMember, true);
    applyUpsert(answer);
}

void MyDatabase::ParseCupStart(const NetAnswer& answer) {
    ParserLog log("ParseCupStart", &answer);
    // The cup sends the bare key as "data" and no energy cost, so prematch.subJingli keeps its
    // earlier value. The league start below works the same way.
    matchroad::readStartAnswer(answer, matchroad::KeyForm::DataText, false);
    applyUpsert(answer);
}

void MyDatabase::ParseFriendlyStart(const NetAnswer& answer) {
    ParserLog log("ParseFriendlyStart", &answer);
    matchroad::readStartAnswer(answer, matchroad::KeyForm::KeyMember, true);
    applyUpsert(answer);
}

void MyDatabase::ParseLeagueStart(const NetAnswer& answer) {
    ParserLog log("ParseLeagueStart", &answer);
    matchroad::readStartAnswer(answer, matchroad::KeyForm::DataText, false);
    applyUpsert(answer);
}

void MyDatabase::ParseGloryRoadStart(const NetAnswer& answer) {
    ParserLog log("ParseGloryRoadStart", &answer);
    // Glory road sends its key as a member like the world road does, but its cost is not read, so
    // prematch.subJingli is left as it was.
    matchroad::readStartAnswer(answer, matchroad::KeyForm::KeyMember, false);
    applyUpsert(answer);
}

// Hands the raw body to GameVideo and records whether it could be read as a battle log. The body
// is passed with its length, so zero bytes inside it do not cut it short.
void MyDatabase::ParseGetReport(const NetAnswer& answer) {
    ParserLog log("ParseGetReport");
    const std::string& body = answer.body();
    // Only the length is logged, and the ParserLog above gets no answer, so the report itself does
    // not fill the log.
    ENG_LOGD(kTag, "MyDatabase::ParseGetReport ------ len : %d", static_cast<int>(body.size()));
    // Missing means the reader rejects the body: a commentary line may well
    // contain the server's missing-log text.
    if (GameVideo::share()->loadNetData(body.data(), body.size())) {
        setBattleLogMissing(false);
    } else {
        setBattleLogMissing(true);
        // No replay follows: the next replay must not return where this one would have.
        Results::setComeFrom(0);
        ENG_LOGW(kTag, "MyDatabase::ParseGetReport ------ not a battle log: %s",
                 GameVideo::share()->lastError().c_str());
    }
}

// Fills the balance that readStartAnswer emptied, then the glory road rewards and offers. Fans and
// manager experience are also added to the running totals, so parsing one answer twice would count
// them twice.
void MyDatabase::ParseMatchResult(const NetAnswer& answer) {
    ParserLog log("ParseMatchResult", &answer);
    MNetData* d = MNetData::share();
    MatchBalance& b = d->prematch.balance;
    if (const Json::Value* data = dataOf(answer)) {
        b.pr = intOf(*data, "pr");
        b.gz = intOf(*data, "gz");
        const Json::Value& mr = member(*data, "mr");
        // A missing "mr" keeps the present list; a present one replaces it, read through
        // answerbounds::first with kCelebrities as its limit. "star" is treated alike with
        // kStageStars.
        if (!mr.isNull()) {
            b.mr.clear();
            for (const Json::Value& id : answerbounds::first(mr, answerbounds::kCelebrities, "battle/result mr"))
                b.mr.push_back(jsonscalar::toInt(id));
        }
        b.lv = intOf(*data, "lv");
        b.cj = textOf(*data, "cj");
        b.ic = intOf(*data, "ic");
        b.rzl = intOf(*data, "rzl");
        // The cards to draw from, cut from the same text. ParseLotteryDraw takes drawn cards out
        // of this list, while b.cj keeps the full text.
        b.cjList = datatext::split(b.cj, ',');
        const Json::Value& star = member(*data, "star");
        if (!star.isNull()) {
            b.star.clear();
            for (const Json::Value& met : answerbounds::first(star, answerbounds::kStageStars, "battle/result star"))
                b.star.push_back(jsonscalar::toInt(met));
        }
        // "M:qiubi:500,M:fans:20,I:exp:30,H:exp:15" sets qiubi 500, fans 20, managerExp 30 and
        // playerExp 15. If a kind and key come twice, the balance shows the last count, but fans
        // and manager experience add both to the totals.
        for (const std::string& piece : datatext::split(textOf(*data, "jl"), ',')) {
            std::string kind, key;
            int n = 0;
            // Pieces with fewer than three parts are passed over, and the rest of the list is
            // still read.
            if (!matchroad::splitEntry(piece, &kind, &key, &n)) continue;
            if (kind == "M" && key == "qiubi") {
                b.qiubi = n;
            } else if (kind == "M" && key == "fans") {
                b.fans = n;
                d->addFans(n);
            } else if (kind == "I" && key == "exp") {
                // "exp" occurs under two kinds: "I" is the manager's and goes to the total, "H" is
                // the players' and is only noted for the balance.
                b.managerExp = n;
                d->addExp(n);
            } else if (kind == "H" && key == "exp") {
                b.playerExp = n;
            }
        }
        b.time = intOf(*data, "time");
        // An answer without "fw" and "buy" leaves this block as it was, so other competitions'
        // results do not wipe the glory road's state.
        GloryRoadBlock& g = d->block<GloryRoadBlock>();
        const Json::Value& fw = member(*data, "fw");
        if (!fw.isNull()) {
            g.rewards.clear();
            // Reset together with the list, because a new "fw" without a qiubi entry must not show
            // the former sum.
            g.rewardQiubi = 0;
            for (const std::string& piece : datatext::split(jsonscalar::toString(fw), ',')) {
                // Split by hand and not with splitEntry, since a "P" reward has a fourth part:
                // "P:12:1:80" becomes RewardItem{12, 1, 80}, and "M:qiubi:500" sets rewardQiubi to
                // 500.
                std::vector<std::string> parts = datatext::split(piece, ':');
                // Missing or short parts count as 0, so "P:12" yields {12, 0, 0} without reading
                // past the end.
                auto part = [&parts](size_t i) { return i < parts.size() ? datatext::toInt(parts[i]) : 0; };
                if (parts[0] == "P")
                    g.rewards.push_back(RewardItem{part(1), part(2), part(3)});
                else if (parts[0] == "M" && parts.size() >= 3 && parts[1] == "qiubi")
                    g.rewardQiubi = part(2);
            }
        }
        const Json::Value& buy = member(*data, "buy");
        // A present "buy" replaces the offers; if it is not an array, the loop does not run and
        // the list stays empty.
        if (!buy.isNull()) {
            g.buy.clear();
            for (Json::ArrayIndex i = 0; buy.isArray() && i < buy.size(); ++i)
                g.buy.push_back(BuyBuff{intOf(buy[i], "id"), intOf(buy[i], "type"), intOf(buy[i], "cost"),
                                        intOf(buy[i], "buff")});
        }
    }
    applyUpsert(answer);
}

// Removes the drawn card from the list, notes what was won, and then lets the server's totals have
// the last word.
void MyDatabase::ParseLotteryDraw(const NetAnswer& answer) {
    ParserLog log("ParseLotteryDraw");
    MNetData* d = MNetData::share();
    PreMatchState& pm = d->prematch;
    if (const Json::Value* data = dataOf(answer)) {
        const std::string item = textOf(*data, "item");
        std::vector<std::string>& cards = pm.balance.cjList;
        // One card goes per draw: of "P:5:1,P:5:1" the second stays. The comparison is on the
        // whole entry text, and the loop must stop after erase because the iterator is no longer
        // valid.
        for (auto it = cards.begin(); it != cards.end(); ++it) {
            if (*it == item) {
                cards.erase(it);
                break;
            }
        }
        std::string kind, key;
        int n = 0;
        // lotteryKind is 0 for an item, 1 for yanjiu and 2 for qiubi. An entry of another kind, or
        // one that cannot be split, leaves the draw result unchanged.
        if (matchroad::splitEntry(item, &kind, &key, &n)) {
            if (kind == "P") {
                pm.lotteryKind = 0;
                pm.lotteryItemId = datatext::toInt(key);
                pm.lotteryItemCount = n;
                // The item is not added to the pack here; the pack is requested anew instead.
                RInitPackData("", "", "");
            } else if (kind == "M" && key == "yanjiu") {
                pm.lotteryKind = 1;
                pm.lotteryYanjiu = n;
                d->addYanJiu(n);
            } else if (kind == "M" && key == "qiubi") {
                pm.lotteryKind = 2;
                pm.lotteryQiubi = n;
                d->addQiuBi(n);
            }
        }
    }
    // In this answer "M" may be a text entry whose count is the new total, so it is set and not
    // added. With 100 qiubi, a draw of 20 gives 120, and "M:qiubi:120" then sets 120 again. The
    // isString test must come before asString, as "M" can have another form.
    if (answer.isJson()) {
        const Json::Value& money = member(member(answer.root(), "upsert"), "M");
        std::string kind, key;
        int n = 0;
        if (money.isString() && matchroad::splitEntry(money.asString(), &kind, &key, &n)) {
            if (key == "qiubi") d->setQiuBi(n);
            else if (key == "yanjiu") d->setYanJiu(n);
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseFailGuideFC(const NetAnswer& answer) {
    ParserLog log("ParseFailGuideFC", &answer);
    // Without "data" the previous guide numbers and item stay in the block.
    if (const Json::Value* data = dataOf(answer)) {
        MatchRoadBlock& m = MNetData::share()->block<MatchRoadBlock>();
        m.pveFNum = intOf(*data, "pveFNum");
        m.pveFGet = intOf(*data, "pveFGet");
        m.failItem = textOf(*data, "item");
    }
    applyUpsert(answer);
}

// Nothing is read from the answer beyond logging it; the pack is requested again so that it shows
// the new contents.
void MyDatabase::ParseFailGuideGetFG(const NetAnswer& answer) {
    ParserLog log("ParseFailGuideGetFG", &answer);
    RInitPackData("", "", "");
}

// Reads another manager's squad, which the pre-match screen requests when it knows a user id but
// no stage team. The screen draws its strength chart once this has run.
void MyDatabase::ParseInitGetTeam(const NetAnswer& answer) {
    ParserLog log("ParseInitGetTeam", &answer);
    if (const Json::Value* data = dataOf(answer)) {
        const Json::Value& heroes = member(*data, "hero");
        if (!heroes.isNull()) {
            std::map<int, SPlayerBaseInfo>& other = MNetData::share()->squad.otherTeam;
            // Emptied first, so players of a manager looked at earlier do not remain among the new
            // ones.
            other.clear();
            for (Json::ArrayIndex i = 0; heroes.isArray() && i < heroes.size(); ++i) {
                SPlayerBaseInfo p;
                FillPlayerBaseInfoByData(heroes[i], &p);
                other[p.key] = p;
            }
        }
    }
    applyUpsert(answer);
}

void MyDatabase::ParseWorldTourStage(const NetAnswer& answer) {
    ParserLog log("ParseWorldTourStage", &answer);
    // The stage as three numbers: area, chapter, stage team.
    if (const Json::Value* data = dataOf(answer)) {
        // With "data" as [3, 7, 21] the open stage becomes raceId 3, chapterId 7 and teamId 21.
        // The order of the elements is their only label.
        MatchRoadBlock::OpenStage& s = MNetData::share()->block<MatchRoadBlock>().mOpenStage;
        s.raceId = jsonscalar::toInt(jsonscalar::element(*data, 0));
        s.chapterId = jsonscalar::toInt(jsonscalar::element(*data, 1));
        s.teamId = jsonscalar::toInt(jsonscalar::element(*data, 2));
    }
    applyUpsert(answer);
}
