// The middleman's calls (c=qiutan/hearts, rehHero, exHero, hopHeart), the
// legend translation (c=qiutan/exHeart), the
// answers of those and of qiutan/hHero into the middleman block, the broker
// table and the exchange text of a deal.
#include <string>
#include <vector>

#include "app/LoaderWork.h"
#include "data/Fillers.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetAnswer.h"
#include "net/NetUrl.h"
#include "net/Requests.h"
#include "scout/MiddlemanState.h"
#include "scout/ScoutParse.h"
#include "squad/SquadParse.h"

GAME_LOADER_WORK(MiddlemanConfig, [] { MiddlemanConfig::share()->load(); });

namespace {

constexpr const char* kTag = "MyDatabase";
using jsonscalar::member;
using scoutparse::intOf;

// These calls carry "&dbc=" after their parameters, not after "&sid=".
void sendDbcLast(MProtocolType type, std::initializer_list<std::pair<const char*, std::string>> params) {
    MyDatabase* db = MyDatabase::share();
    const NetProtocolEntry* e = netProtocolEntry(type);
    // A type without a protocol entry or an instance to receive the answer sends nothing.
    if (!e || !e->instance) return;
    const std::string dbc = "&dbc=" + neturl::encodeValue(db->getServerAreaId());
    std::string url = db->sessionUrl(e->callKey);
    // Relies on sessionUrl ending in exactly this "&dbc=" text, since the cut is made by length
    // alone. An address ending "&sid=S&dbc=7" with the parameter type=A becomes
    // "&sid=S&type=A&dbc=7".
    url.erase(url.size() - dbc.size());
    for (const auto& p : params) MyDatabase::addParam(url, p.first, p.second);
    url += dbc;
    MyDatabase::logUrl(e->className, url);
    db->sendRequest(*e->instance, url);
}

// Leaves `chosen` at its default, as it is not read from the answer; the callers set it.
SPlayerLegendHeartInfo heartOf(const Json::Value& h) {
    SPlayerLegendHeartInfo r;
    r.id = intOf(h, "id");
    r.hid = intOf(h, "hid");
    r.GJ = intOf(h, "GJ");
    r.QD = intOf(h, "QD");
    r.WZ = intOf(h, "WZ");
    r.pos = intOf(h, "pos");
    const Json::Value& ico = member(h, "ico");
    // The icon may come as text or as a number, and both end up as text; anything else gives an
    // empty name.
    r.ico = ico.isString() ? ico.asString() : ico.isNumeric() ? datatext::key(jsonscalar::toInt64(ico)) : std::string();
    return r;
}

// 127 and 128 answer the same plan.
void takePlan(const char* name, const NetAnswer& answer) {
    // Without a data part the block keeps its earlier plan. The legend is filled only from an
    // object, so a plan that carries no "hero" leaves the previous legend in place.
    scoutparse::parse(name, answer, [name, &answer](const Json::Value&, const Json::Value* data) {
        ENG_LOGD(kTag, "MyDatabase::%s ------ data : %s", name, answer.logBody());
        if (data) {
            MiddlemanBlock& b = middleman::block();
            b.mMiddlemanPlanId = intOf(*data, "id");
            b.mMiddlemanPlanTime = intOf(*data, "time");
            b.mMiddlemanPlanSub = jsonscalar::toString(member(*data, "sub"));
            const Json::Value& hero = member(*data, "hero");
            if (hero.isObject()) fill::FillPlayerBaseInfoByData(hero, &b.mMiddlemanLegend);
        }
    });
}

}  // namespace

// ---------------------------------------------------------------- broker table

const MiddlemanConfigInfo* MiddlemanConfig::getMiddlemanData(int id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : it->second.get();
}

// Takes ownership of `info` at once, so a null is ignored and a row with an id already present is
// freed on return. The first row of an id therefore stays, the reverse of the talk-task table.
void MiddlemanConfig::addMiddlemanData(int id, MiddlemanConfigInfo* info) {
    std::unique_ptr<MiddlemanConfigInfo> owned(info);
    if (owned && !m_rows.count(id)) m_rows.emplace(id, std::move(owned));
}

void MiddlemanConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        // A row with an empty first cell is passed over without a warning, ahead of the check on
        // its length.
        if (row.text(0).empty()) continue;
        // A short row would leave the plan's options and texts half filled.
        if (row.size() < 9) {
            ENG_LOGW("MiddlemanConfig", "broker row with %zu of 9 cells skipped", row.size());
            continue;
        }
        auto* info = new MiddlemanConfigInfo;
        info->id = datatext::toInt(row.text(0));
        info->bubbleText = row.text(1);
        info->middlemanText = row.text(2);
        info->optionNames = row.text(3);
        // The number of options follows from the names: "A#B#C" gives 3. exchangeText relies on
        // this count and accepts 1 to 3.
        info->optionCount = static_cast<int>(datatext::split(info->optionNames, '#').size());
        info->optionHearts = row.text(4);
        info->optionFilters = row.text(5);
        info->legendName = row.text(6);
        info->headIcon = row.text(7);
        info->extra = row.text(8);
        addMiddlemanData(info->id, info);
    }
}

// ---------------------------------------------------------------- the block

SPlayerLegendHeartInfo MiddlemanBlock::getPlayerLegendHeartInfo(int index) const {
    return scoutparse::lookup(mLegendHearts, index);
}
// Looks up by the heart's own `pos` among all hearts met so far, while the getter above takes the
// running index within the latest list. Both return copies, so changing the result does not change
// the block.
SPlayerLegendHeartInfo MiddlemanBlock::getAllPlayerLegendHeartBykey(int pos) const {
    return scoutparse::lookup(mAllLegendHearts, pos);
}

namespace middleman {

MiddlemanBlock& block() { return MNetData::share()->block<MiddlemanBlock>(); }

// Builds one group per option, joined by commas: the head of its filter, then the chosen values.
// With two options, filters "A:x#B:y" and chosen {10: 5, 11: 7, 20: 9}, the result is "A:5:7,B:9".
// An option with nothing chosen contributes its filter head alone.
std::string exchangeText(const MiddlemanConfigInfo& plan, const std::map<int, int>& chosen) {
    if (plan.optionCount < 1 || plan.optionCount > 3) return std::string();
    const std::vector<std::string> filters = datatext::split(plan.optionFilters, '#');
    std::string text;
    for (int i = 0; i < plan.optionCount; ++i) {
        if (i > 0) text += ',';
        const size_t n = static_cast<size_t>(i);
        // Filters may be fewer than names; a missing one counts as empty, which keeps the later
        // groups in their places.
        const std::string filter = n < filters.size() ? filters[n] : std::string();
        // Takes what stands before the first colon, or the whole filter when it has none.
        text += filter.substr(0, filter.find(':'));
        // Keys in `chosen` encode the option in their tens: 10 to 19 belong to the first, 20 to 29
        // to the second, 30 to 39 to the third. The map's order puts the values of a group in
        // ascending key order.
        const int first = (i + 1) * 10;
        for (auto it = chosen.lower_bound(first); it != chosen.end() && it->first < first + 10; ++it)
            text += ":" + Utils::longtostr(it->second);
    }
    return text;
}

}  // namespace middleman

// ---------------------------------------------------------------- builders

void MyDatabase::RMiddlemanRefPlanPacket() { sendDbcLast(PT_MiddlemanRefInfo, {}); }
void MyDatabase::RMiddlemanUserLegendHeartPacket(const std::string& filter) {
    sendDbcLast(PT_MiddlemanUserLegendHeart, {{"type", filter}});
}
void MyDatabase::RMiddlemanChooseLegendHeartPacket(const std::string& key, int pos) {
    sendDbcLast(PT_MiddlemanChooseHert, {{"key", key}, {"pos", Utils::longtostr(pos)}});
}
void MyDatabase::RMiddlemanExchangeLegendHeartPacket(const std::string& item) {
    sendDbcLast(PT_MiddlemanExchangeHeart, {{"item", item}});
}

// ---------------------------------------------------------------- legend translation

void MyDatabase::RPlayerlegendTranslationPacket(int pos, int hps) {
    // Does not use sendDbcLast, which would cut away the "&dbc=" that sessionUrl wrote; this call
    // keeps that one and adds another at the end.
    const NetProtocolEntry* e = netProtocolEntry(PT_PlayerLegendTranslation);
    if (!e || !e->instance) return;
    // The server reads "&dbc=" once more after the parameters.
    std::string url = sessionUrl(e->callKey);
    addParam(url, "pos", static_cast<long long>(pos));
    addParam(url, "hps", static_cast<long long>(hps));
    url += "&dbc=" + neturl::encodeValue(getServerAreaId());
    logUrl(e->className, url);
    sendRequest(*e->instance, url);
}

// The new heart comes with the next c=qiutan/hearts answer: nothing is read.
void MyDatabase::ParsePlayerLegendTranslationInfo(const NetAnswer& answer) {
    ENG_LOGD("MyDatabase", "MyDatabase::ParsePlayerLegendTranslationInfo ------ start");
    ENG_LOGD("MyDatabase", "MyDatabase::ParsePlayerLegendTranslationInfo ------- data : %s", answer.logBody());
    ENG_LOGD("MyDatabase", "MyDatabase::ParsePlayerLegendTranslationInfo ------ end");
}

// ---------------------------------------------------------------- parsers

// None of the middleman's answers applies its upsert part; the balances
// shown change only through the answers of other calls.

void MyDatabase::ParseMiddlemanUserLegendHeartInfo(const NetAnswer& answer) {
    // Emptied first: an unreadable answer leaves no stale list behind.
    middleman::block().mLegendHearts.clear();
    scoutparse::parse("ParseMiddlemanUserLegendHeartInfo", answer, [&answer](const Json::Value&,
                                                                            const Json::Value* data) {
        ENG_LOGD(kTag, "MyDatabase::ParseMiddlemanUserLegendHeartInfo ------ data : %s", answer.logBody());
        if (data && data->isArray()) {
            MiddlemanBlock& b = middleman::block();
            // Counts the hearts in the order of the answer, from 0, and becomes the key
            // getPlayerLegendHeartInfo looks up.
            int i = 0;
            for (const Json::Value& h : *data) {
                SPlayerLegendHeartInfo r = heartOf(h);
                // The list is rebuilt with each answer, but mAllLegendHearts is kept, so a heart
                // marked as chosen earlier is recognised by `pos` and stays marked. The lookup
                // must come before the entry is overwritten below.
                auto seen = b.mAllLegendHearts.find(r.pos);
                r.chosen = seen != b.mAllLegendHearts.end() && seen->second.chosen;
                b.mLegendHearts[i++] = r;
                b.mAllLegendHearts[r.pos] = r;
            }
        }
    });
}

void MyDatabase::ParseMiddlemanPlanLegendHeartInfo(const NetAnswer& answer) {
    takePlan("ParseMiddlemanPlanLegendHeartInfo", answer);
}
void MyDatabase::ParseMiddlemanRefPlanInfo(const NetAnswer& answer) { takePlan("ParseMiddlemanRefPlanInfo", answer); }

void MyDatabase::ParseMiddlemanExchangeLegendHeartInfo(const NetAnswer& answer) {
    scoutparse::parse("ParseMiddlemanExchangeLegendHeartInfo", answer,
                      [&answer](const Json::Value&, const Json::Value* data) {
                          ENG_LOGD(kTag, "MyDatabase::ParseMiddlemanExchangeLegendHeartInfo ------ data : %s",
                                   answer.logBody());
                          // Only the player is taken from the answer and handed to the squad data;
                          // the heart lists are not changed here.
                          if (data) squadparse::replacePlayer(member(*data, "hero"));
                                        });
}

void MyDatabase::ParseMiddlemanChooseLegendHeartInfo(const NetAnswer& answer) {
    scoutparse::parse("ParseMiddlemanChooseLegendHeartInfo", answer,
                      [&answer](const Json::Value&, const Json::Value* data) {
                          ENG_LOGD(kTag, "MyDatabase::ParseMiddlemanChooseLegendHeartInfo ------ data : %s",
                                   answer.logBody());
                          // A missing data part is turned into a JSON null, so the object test
                          // below covers that case as well and the block stays untouched.
                          const Json::Value& heart = data ? member(*data, "heart") : Json::Value::nullSingleton();
                          if (heart.isObject()) {
                              MiddlemanBlock& b = middleman::block();
                              SPlayerLegendHeartInfo r = heartOf(heart);
                              // Set by hand and stored under `pos` as well, which is where the
                              // next heart list looks to carry the mark over.
                              r.chosen = true;
                              b.mMiddlemanChosenHeart = r;
                              b.mAllLegendHearts[r.pos] = r;
                          }
                                        });
}
