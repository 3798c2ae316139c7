// The position guide's rules as plain functions, and the state's lookups.
#include <algorithm>

#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "squad/PlayerTables.h"
#include "tactics/PositionGuideBlock.h"
#include "tactics/PositionGuideConfig.h"
#include "widgets/ScreenArt.h"

PositionGuidePositionItem* PositionGuideGetInfoSC::getPositionItem(int id) {
    for (PositionGuidePositionItem& s : pos)
        if (s.id == id) return &s;
    return nullptr;
}

PositionGuideBook* PositionGuideGetInfoSC::getPositionGuideBook(int id) {
    for (PositionGuideBook& b : book)
        if (b.id == id) return &b;
    return nullptr;
}

void PositionGuideGetInfoSC::deleteBook(int id) {
    auto it = std::find_if(book.begin(), book.end(), [id](const PositionGuideBook& b) { return b.id == id; });
    if (it != book.end()) book.erase(it);
}

const PositionGuideBook* PGSpecialTrainingSC::getMiddleBook(int bid) const {
    for (const PositionGuideBook& b : mp)
        if (b.bid == bid) return &b;
    return nullptr;
}

bool PGSpecialTrainingSC::isLit(int type) const { return std::find(icon.begin(), icon.end(), type) != icon.end(); }

namespace posguide {

// The server sends key:value:extra entries; a shorter entry is not one of
// them and is left out. The ";" goes by the entry's place in the list, so a
// text whose first entry was left out starts with one.
std::string bonusText(const std::string& raw) {
    std::string out;
    const PlayerAttrInfoConfig* names = PlayerAttrInfoConfig::share();
    const std::vector<std::string> entries = Utils::split(raw, ",");
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::string> parts = Utils::split(entries[i], ":");
        if (parts.size() < 3) continue;
        const std::string name = names->getPlayerAttrName(parts[0]);
        if (name.empty()) continue;
        if (i != 0) out += ';';
        out += name + ":+" + parts[1];
    }
    return out;
}

// A page size of 0 or less cannot divide the pack: it is one page.
int pageCount(int num, int max) {
    if (max <= 0 || num <= 0) return 1;
    return std::max(1, num / max + (num % max ? 1 : 0));
}

int equipTarget(const std::vector<PositionGuidePositionItem>& slots, int cursor) {
    const int n = static_cast<int>(slots.size());
    if (n == 0) return -1;
    for (int i = n - 1; i >= 0; --i)
        if (slots[static_cast<size_t>(i)].state == 2 && slots[static_cast<size_t>(i)].bid == 0) return i;
    return cursor >= 0 && cursor < n ? cursor : 0;
}

// The next open slot after the target, going round once; 0 when none.
int cursorAfterEquip(const std::vector<PositionGuidePositionItem>& slots, int target) {
    const int n = static_cast<int>(slots.size());
    for (int k = 1; k <= n; ++k) {
        const int c = (target + k) % n;
        if (c >= 0 && slots[static_cast<size_t>(c)].state == 2) return c;
    }
    return 0;
}

std::string fillHole(std::string text, int n, const std::string& value) {
    const std::string hole = "{" + std::to_string(n) + "}";
    const size_t at = text.find(hole);
    if (at != std::string::npos) text.replace(at, hole.size(), value);
    return text;
}

bool requirementText(const PositionGuidePositionItem& slot, std::string& out) {
    const std::vector<std::string> parts = Utils::split(slot.limit, ":");
    if (parts.size() < 3) return false;
    out.clear();
    if (slot.state == 0) {
        out = screenart::lang("c_td_touch_open");
    } else if (parts[0] == "B") {
        out = screenart::lang("c_td_need_tactics_room") + screenart::lang("c_cl_lv") + parts[2];
    } else if (parts[0] == "I" && parts[1] == "rmb") {
        out = screenart::lang("c_td_vip_limit");
        if (parts.size() >= 4) out = fillHole(out, 0, parts[3]);
    }
    return true;
}

std::string bookPicture(int bookType, bool fallback) {
    const PositionGuideItem* row = PositionGuideConfig::share()->getPositionGuideItem(bookType);
    if (!row) return "";
    const std::string file = "public/positionicon/" + row->icon + ".bin";
    if (ResManager::share()->fileIsExsit(file)) return file;
    return fallback ? "public/positionicon/position_0.bin" : "";
}

}  // namespace posguide
