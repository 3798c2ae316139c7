/*
 * Computes from its arguments alone, apart from the two text labels, which also read the language
 * table and, for the renewal, the local time zone. Paging treats a list index as a fixed place, so
 * both paging functions agree on where each item sits. The quantity functions share a cap:
 * largestQuantity gives the value that stepQuantity and quantityButtons take as `largest`.
 */
#include "shops/ShopRules.h"

#include <algorithm>

#include "framework/MLanguage.h"
#include "framework/Utils.h"

namespace shoprules {

namespace {
std::string lang(const char* key) { return MLanguage::share()->getLocalLang(key); }
}  // namespace

int pageCount(const std::vector<ShopCenterSellItemInfo>& goods) {
    int pages = 1;
    // With 8 goods, index 7 hidden and index 6 shown, the last assignment is 6 / 6 + 1 = 2 pages.
    for (size_t i = 0; i < goods.size(); ++i)
        if (!goods[i].hidden) pages = static_cast<int>(i) / kCellsPerPage + 1;
    return pages;
}

std::array<int, kCellsPerPage> pagePositions(const std::vector<ShopCenterSellItemInfo>& goods, int page) {
    std::array<int, kCellsPerPage> out;
    out.fill(-1);
    if (page < 1) return out;
    for (int k = 0; k < kCellsPerPage; ++k) {
        // Page 2, cell 3 gives 1 * 6 + 3 = 9. The test for page < 1 must come first, as a negative
        // page would wrap in size_t.
        const size_t pos = static_cast<size_t>(page - 1) * kCellsPerPage + static_cast<size_t>(k);
        if (pos < goods.size() && !goods[pos].hidden) out[k] = static_cast<int>(pos);
    }
    return out;
}

int largestQuantity(int maxBuy) { return maxBuy < 1 ? 99 : maxBuy; }

int startQuantity(int missingItemCount) { return missingItemCount >= 1 ? missingItemCount : 1; }

int stepQuantity(int quantity, int delta, int largest) {
    // Summed in long long so a large quantity plus delta cannot overflow int; 95 + 10 with largest
    // 99 gives 99, and 5 - 10 gives 1.
    const long long q = static_cast<long long>(quantity) + delta;
    if (delta > 0) return static_cast<int>(std::min<long long>(q, largest));
    return static_cast<int>(std::max<long long>(q, 1));
}

QuantityButtons quantityButtons(int quantity, int largest, int shopType) {
    QuantityButtons b;
    if (quantity == 1) {
        b.plusOne = true;
    } else if (quantity == largest) {
        b.minusOne = true;
    } else {
        b.minusOne = b.plusOne = true;
    }
    if (quantity <= 10) {
        b.plusTen = true;
    } else if (quantity == largest) {
        b.minusTen = true;
    } else {
        b.minusTen = b.plusTen = true;
    }
    if (shopType == 3) b.plusOne = b.plusTen = false;
    return b;
}

std::string refreshLabel(int freeLeft, const std::string& refreshPrice, const std::string& previous) {
    if (freeLeft >= 1) return lang("c_mysterious_last_times") + std::to_string(freeLeft);
    // "M:euro:50" splits into three parts and shows 50 as the cost.
    const std::vector<std::string> parts = Utils::split(refreshPrice, ":");
    if (parts.size() >= 3 && parts[0] == "M" && parts[1] == "euro")
        return lang("c_playerSeek_SeekNeedCost") + parts[2] + lang("c_moneyType_euro");
    return previous;
}

std::string renewalLabel(std::time_t next, std::time_t now) {
    std::tm at{};
    std::tm today{};
    // localtime_r fills the caller's struct, so the second conversion does not overwrite the
    // first.
    localtime_r(&next, &at);
    localtime_r(&now, &today);
    // A renewal on a later day than now is tomorrow's; one later the same day
    // (or already past) is today's.
    const bool laterDay = at.tm_year > today.tm_year || (at.tm_year == today.tm_year && at.tm_yday > today.tm_yday);
    return lang(laterDay ? "c_mysterious_refreshtomorrow" : "c_mysterious_refreshtoday") + std::to_string(at.tm_hour) +
           lang("c_fstar_lable_copy_player_point");
}

}  // namespace shoprules
