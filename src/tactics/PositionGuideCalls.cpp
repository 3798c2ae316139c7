// The position guide's calls (posguide/getInfo's answer, showPos,
// showBooks, sortBooks, goUp, upBook, goBreak, breakBook, setPos, unlockPos)
// and the special training's (goTexun, clkIcon, pickOne, pickAll, mgTexun).
// The getInfo builder is the chapter tasks' (city/TaskCalls.cpp).
#include <string>
#include <vector>

#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "tactics/PositionGuideBlock.h"
#include "tactics/TacticsParse.h"

using jsonscalar::member;
using tacticsparse::intOf;
using tacticsparse::textOf;

namespace {

// Runs `body` on the answer's "data" member together with the guide's block, so each parser below
// only names its fields. When "data" is null the body is not called and the block keeps what it
// held.
template <class F>
void parse(const char* name, const NetAnswer& answer, F body) {
    // The lambda holds `body` by reference, so it has to run before this function returns.
    tacticsparse::parse<PositionGuideBlock>(name, answer, true, [&body](const Json::Value& root, PositionGuideBlock& b) {
        const Json::Value& data = member(root, "data");
        if (!data.isNull()) body(data, b);
    });
}

PositionGuidePositionItem slotOf(const Json::Value& v) {
    PositionGuidePositionItem s;
    s.id = intOf(v, "id");
    s.pzhi = intOf(v, "pzhi");
    // Bonus texts are turned into their shown form once, on arrival, and the screens use them as
    // they are. With keys a and b named A and B, "a:5:0,b:7:0" becomes "A:+5;B:+7".
    s.buff = posguide::bonusText(textOf(v, "buff"));
    s.nbuff = posguide::bonusText(textOf(v, "nbuff"));
    s.bid = intOf(v, "bid");
    s.lv = intOf(v, "lv");
    // Presence is tested before reading, so a slot sent without "state" counts as open (2) instead
    // of taking the number intOf gives for a missing member.
    s.state = v.isObject() && v.isMember("state") ? intOf(v, "state") : 2;
    s.pos = intOf(v, "pos");
    s.limit = textOf(v, "limit");
    s.cost = textOf(v, "cost");
    return s;
}

// Serves both the pack page and the single book of an upBook answer. Here "id" is the book's own
// key and "bid" its type, unlike in cardOf.
PositionGuideBook bookOf(const Json::Value& v) {
    PositionGuideBook b;
    b.id = intOf(v, "id");
    b.bid = intOf(v, "bid");
    b.lv = intOf(v, "lv");
    b.pzhi = intOf(v, "pzhi");
    b.pos = intOf(v, "pos");
    b.buff = posguide::bonusText(textOf(v, "buff"));
    b.nbuff = posguide::bonusText(textOf(v, "nbuff"));
    return b;
}

// A special-training card: its "id" is the book type.
PositionGuideBook cardOf(const Json::Value& v) {
    // `id`, `pos` and `pzhi` stay 0 for a card, so cards can be told apart by `bid` only, which is
    // what getMiddleBook searches.
    PositionGuideBook b;
    b.bid = intOf(v, "id");
    b.lv = intOf(v, "lv");
    b.buff = posguide::bonusText(textOf(v, "buff"));
    b.nbuff = posguide::bonusText(textOf(v, "nbuff"));
    return b;
}

// The list under `key` replaces `out` when the answer has one; a value that
// is no list keeps the old one.
template <class T, class Read>
void listOf(const Json::Value& data, const char* key, std::vector<T>& out, Read read) {
    const Json::Value& v = member(data, key);
    // A missing list is normal, since several answers carry only part of the state, so it is
    // passed over without a log line.
    if (v.isNull()) return;
    if (!v.isArray()) {
        ENG_LOGW("MyDatabase", "posguide: \"%s\" is not a list, the old one kept", key);
        return;
    }
    // Cleared only once the value is known to be an array. An empty array therefore empties the
    // list, while a wrong type leaves it alone.
    out.clear();
    for (const Json::Value& e : v) out.push_back(read(e));
}

void intList(const Json::Value& data, const char* key, std::vector<int>& out) {
    listOf(data, key, out, [](const Json::Value& e) { return jsonscalar::toInt(e); });
}

// A flag sent as a boolean or as the text "true".
bool trueText(const Json::Value& v) { return v.isBool() ? v.asBool() : jsonscalar::toString(v) == "true"; }

// A list in the answer replaces the slots as a whole, so pointers obtained earlier from
// getPositionItem no longer hold afterwards. The same goes for readBooks and getPositionGuideBook.
void readSlots(const Json::Value& data, PositionGuideGetInfoSC& s) { listOf(data, "pos", s.pos, slotOf); }
void readBooks(const Json::Value& data, PositionGuideGetInfoSC& s) { listOf(data, "book", s.book, bookOf); }
void readCards(const Json::Value& data, const char* key, std::vector<PositionGuideBook>& out) {
    listOf(data, key, out, cardOf);
}

}  // namespace

// ---------------------------------------------------------------- builders

void MyDatabase::RTacticsPositionGuideShowPositionPacket(int type) {
    // Call arguments travel as text, so each number is converted first.
    sendCall(PT_TacticsPositionGuideShowPosition, {{"type", std::to_string(type)}});
}
void MyDatabase::RTacticsPositionGuideShowBooksPacket(int page) {
    sendCall(PT_TacticsPositionGuideShowBooks, {{"page", std::to_string(page)}});
}
void MyDatabase::RTacticsPositionGuideSortBooksPacket() { sendCall(PT_TacticsPositionGuideSortBooks); }
void MyDatabase::RTacticsPositionGuideGotoUpBooksPacket(int key) {
    sendCall(PT_TacticsPositionGuideGotoUpBooks, {{"key", std::to_string(key)}});
}
void MyDatabase::RTacticsPositionGuideUpBooksPacket(int flag, int key) {
    sendCall(PT_TacticsPositionGuideUpBooks, {{"flag", std::to_string(flag)}, {"key", std::to_string(key)}});
}
void MyDatabase::RTacticsPositionGuideGotoBreakBooksPacket(int key) {
    sendCall(PT_TacticsPositionGuideGotoBreakBooks, {{"key", std::to_string(key)}});
}
// The text goes out just as the caller built it. The "str" of the answer is a list of keys
// separated by commas.
void MyDatabase::RTacticsPositionGuideBreakBookPacket(std::string str) {
    sendCall(PT_TacticsPositionGuideBreakBook, {{"str", str}});
}
void MyDatabase::RTacticsPositionGuideSetPositionPacket(int from, int to) {
    sendCall(PT_TacticsPositionGuideSetPosition, {{"from", std::to_string(from)}, {"to", std::to_string(to)}});
}
void MyDatabase::RTacticsPositionGuideUnlockPositionPacket(int pos) {
    sendCall(PT_TacticsPositionGuideUnlockPosition, {{"pos", std::to_string(pos)}});
}
void MyDatabase::RTacticsPositionGuideSpecialTrainingPacket() { sendCall(PT_TacticsPositionGuideSpecialTraining); }
void MyDatabase::RTacticsPositionGuideClickIconPacket(int icon) {
    sendCall(PT_TacticsPositionGuideClickIcon, {{"icon", std::to_string(icon)}});
}
void MyDatabase::RTacticsPositionGuidePickupOnePacket(int bid) {
    sendCall(PT_TacticsPositionGuidePickupOne, {{"bid", std::to_string(bid)}});
}
void MyDatabase::RTacticsPositionGuidePickupAllPacket() { sendCall(PT_TacticsPositionGuidePickupAll); }
void MyDatabase::RTacticsPositionGuideMGTexunPacket() { sendCall(PT_TacticsPositionGuideMGTexun); }

// ---------------------------------------------------------------- position guide

void MyDatabase::ParseTacticsPositionGuideGetInfo(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuideGetInfo", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        PositionGuideGetInfoSC& s = b.info;
        // The numbers are overwritten by each answer that has data, while the two lists change
        // only when they are sent as arrays. `type` is not set here; the showPos answer sets it.
        s.exp = intOf(data, "exp");
        s.jq = intOf(data, "jq");
        s.num = intOf(data, "num");
        s.page = intOf(data, "page");
        s.max = intOf(data, "max");
        readSlots(data, s);
        readBooks(data, s);
    });
}

void MyDatabase::ParseTacticsPositionGuideShowPosition(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuideShowPosition", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        // Only the position type and its slots change, so the book page on show is unaffected by
        // switching positions.
        b.info.type = intOf(data, "type");
        readSlots(data, b.info);
    });
}

void MyDatabase::ParseTacticsPositionGuideShowBooks(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuideShowBooks", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        // The count, page and page size are stored along with the books because pageCount works
        // from them: 25 books at 10 a page give 2 full pages and a rest, so 3.
        b.info.num = intOf(data, "num");
        b.info.page = intOf(data, "page");
        b.info.max = intOf(data, "max");
        readBooks(data, b.info);
    });
}

// The sorted pack comes back as a page of books.
void MyDatabase::ParseTacticsPositionGuideSortBooks(const NetAnswer& answer) {
    ENG_LOGD("MyDatabase", "MyDatabase::ParseTacticsPositionGuideSortBooks ------ start");
    ENG_LOGD("MyDatabase", "MyDatabase::ParseTacticsPositionGuideSortBooks ------ data : %s", answer.logBody());
    // Shares the showBooks parser, so the count, page number and page size are refreshed along
    // with the sorted books.
    ParseTacticsPositionGuideShowBooks(answer);
    ENG_LOGD("MyDatabase", "MyDatabase::ParseTacticsPositionGuideSortBooks ------ end");
}

void MyDatabase::ParseTacticsPositionGuideGotoUpBooks(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuideGotoUpBooks", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        // The preview has its own struct. Asking for it leaves the balances in `info` as they
        // were; those change with the upBook answer.
        b.up.njq = intOf(data, "njq");
        b.up.nexp = intOf(data, "nexp");
        b.up.ratio = intOf(data, "ratio");
        b.up.key = intOf(data, "key");
        b.up.exp = intOf(data, "exp");
        b.up.jq = intOf(data, "jq");
    });
}

void MyDatabase::ParseTacticsPositionGuideUpBooks(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuideUpBooks", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        // The balances are taken before the test for a book, so an answer without "book" still
        // updates them.
        b.info.exp = intOf(data, "exp");
        b.info.jq = intOf(data, "jq");
        const Json::Value& book = member(data, "book");
        if (book.isNull()) return;
        b.upBook = bookOf(book);
        // The copy on the shown page is replaced whole, including `pos`, so the page and `upBook`
        // agree. A book that is not on this page has no copy to update, and the list stays as it
        // is.
        if (PositionGuideBook* onPage = b.info.getPositionGuideBook(b.upBook.id)) *onPage = b.upBook;
    });
}

void MyDatabase::ParseTacticsPositionGuideGotoBreakBooks(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuideGotoBreakBooks", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        // Like the strengthening preview, this is kept apart from `info`; the balances move when
        // the breakBook answer arrives.
        b.brk.exp = intOf(data, "exp");
        b.brk.jq = intOf(data, "jq");
        b.brk.key = intOf(data, "key");
    });
}

void MyDatabase::ParseTacticsPositionGuideBreakBook(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuideBreakBook", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        b.info.exp = intOf(data, "exp");
        b.info.jq = intOf(data, "jq");
        const Json::Value& str = member(data, "str");
        if (str.isNull()) return;
        // The new keys replace those of the previous answer: "7,12" leaves 7 and 12. The books
        // themselves are not taken out of `info.book` here; only their keys are recorded.
        b.resolvedKeys.clear();
        for (const std::string& piece : Utils::split(jsonscalar::toString(str), ","))
            b.resolvedKeys.push_back(datatext::toInt(piece));
    });
}

// "0", "false" and "" sent as text read false: a refused equip must not
// re-request the position as if it had worked.
void MyDatabase::ParseTacticsPositionGuideSetPosition(const NetAnswer& answer) {
    // Here "data" is itself the flag and not an object with members, so it is converted directly.
    parse("ParseTacticsPositionGuideSetPosition", answer,
          [](const Json::Value& data, PositionGuideBlock& b) { b.setPosOk = jsonscalar::toBool(data); });
}

// The opened slot takes the state the server sends (open when it sends
// none) and its bonuses in the shown form like every other slot.
void MyDatabase::ParseTacticsPositionGuideUnlockPosition(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuideUnlockPosition", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        // The slot is found by its `id`, not by `pos`, and edited in place inside `info.pos`. An
        // id that is not among the slots shown changes nothing.
        PositionGuidePositionItem* slot = b.info.getPositionItem(intOf(data, "id"));
        if (!slot) return;
        slot->lv = intOf(data, "lv");
        slot->pzhi = intOf(data, "pzhi");
        slot->buff = posguide::bonusText(textOf(data, "buff"));
        slot->bid = intOf(data, "bid");
        slot->pos = intOf(data, "pos");
        slot->state = data.isObject() && data.isMember("state") ? intOf(data, "state") : 2;
    });
}

// ---------------------------------------------------------------- special training

void MyDatabase::ParseTacticsPositionGuideSpecialTraining(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuideSpecialTraining", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        PGSpecialTrainingSC& t = b.training;
        t.exp = intOf(data, "exp");
        const std::vector<std::string> limit = Utils::split(textOf(data, "limit"), ":");
        // The third part is the VIP level, kept as text because the screen both compares it and
        // puts it into a sentence: "a:b:5" gives "5". With fewer than three parts the earlier
        // limit stays.
        if (limit.size() >= 3) t.limit = limit[2];
        const std::vector<std::string> cost = Utils::split(textOf(data, "cost"), ":");
        // Item and count are set together or not at all, so they come from the same answer:
        // "a:301:2" gives item 301 and count 2.
        if (cost.size() >= 3) {
            t.costItem = datatext::toInt(cost[1]);
            t.costCount = datatext::toInt(cost[2]);
        }
        t.qiubi = intOf(data, "qiubi");
        intList(data, "icon", t.icon);
        // The order sent is kept, and the screen relies on it: the last entry of `mp` and of `tp`
        // is drawn as the newest.
        readCards(data, "mp", t.mp);
        readCards(data, "tp", t.tp);
        // The price text is stored unsplit; drawTrainers takes its third part when it draws the
        // label.
        listOf(data, "config", t.config, [](const Json::Value& e) {
            STCost c;
            c.id = intOf(e, "id");
            c.cost = textOf(e, "cost");
            return c;
        });
    });
}

// The ball coins follow the click's price; an answer without them leaves
// the manager's coins alone.
void MyDatabase::ParseTacticsPositionGuideClickIcon(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuideClickIcon", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        PGSpecialTrainingSC& t = b.training;
        t.exp = intOf(data, "exp");
        t.qiubi = intOf(data, "qiubi");
        if (!member(data, "qiubi").isNull()) MNetData::share()->setQiuBi(t.qiubi);
        // Besides a real boolean only the exact text "true" counts as set.
        t.flag = trueText(member(data, "flag"));
        intList(data, "icon", t.icon);
        // `mp` is replaced whole, though the screen then adds only its last entry to the strip.
        // `tp` is not read, since a click does not change the picked-up books.
        readCards(data, "mp", t.mp);
    });
}

void MyDatabase::ParseTacticsPositionGuidePickupOne(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuidePickupOne", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        PGSpecialTrainingSC& t = b.training;
        // A pick moves books between the two lists, so both are read from the same answer. The
        // ball coins are not touched.
        t.exp = intOf(data, "exp");
        intList(data, "icon", t.icon);
        readCards(data, "mp", t.mp);
        readCards(data, "tp", t.tp);
    });
}

void MyDatabase::ParseTacticsPositionGuidePickupAll(const NetAnswer& answer) {
    parse("ParseTacticsPositionGuidePickupAll", answer, [](const Json::Value& data, PositionGuideBlock& b) {
        PGSpecialTrainingSC& t = b.training;
        t.exp = intOf(data, "exp");
        // No "icon" list is read here, so the lit trainers stay as they were, and the screen does
        // not redraw them after this answer.
        t.max_stop = trueText(member(data, "max_stop"));
        readCards(data, "mp", t.mp);
        readCards(data, "tp", t.tp);
    });
}

void MyDatabase::ParseTacticsPositionGuideMGTexun(const NetAnswer& answer) {
    // Only the lit trainers are read; the lists, coins and experience keep their values.
    parse("ParseTacticsPositionGuideMGTexun", answer,
          [](const Json::Value& data, PositionGuideBlock& b) { intList(data, "icon", b.training.icon); });
}
