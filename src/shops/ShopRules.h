#pragma once
// The shop screens' rules as plain functions: paging of the shop center's
// goods, the buy panel's quantity and its buttons, and the mysterious shop's
// refresh and renewal texts.
#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "data/Records.h"

namespace shoprules {

constexpr int kCellsPerPage = 6;

// The pages a list needs. Hidden goods keep their positions (a page may show
// a gap), so the count runs to the page of the last goods that is shown; at
// least 1.
int pageCount(const std::vector<ShopCenterSellItemInfo>& goods);
// The list positions the six cells of a page (from 1) show, row by row;
// -1 for a cell left empty (past the end, or a hidden goods).
std::array<int, kCellsPerPage> pagePositions(const std::vector<ShopCenterSellItemInfo>& goods, int page);

// The largest quantity of one purchase: maxBuy, 99 when below 1.
int largestQuantity(int maxBuy);
// Where the buy panel's quantity starts: the missing-item count, else 1.
int startQuantity(int missingItemCount);
// The quantity after a step of `delta`, kept within 1 .. largest.
int stepQuantity(int quantity, int delta, int largest);

struct QuantityButtons {
    bool minusOne = false;
    bool plusOne = false;
    bool minusTen = false;
    bool plusTen = false;
};
// Which of the four buttons are on. In the limited-purchase shop (type 3)
// the quantity never rises.
QuantityButtons quantityButtons(int quantity, int largest, int shopType);

// The mysterious shop's refresh label: the free refreshes left, else the
// cost of a paid one in euro; `previous` when the price names another money.
std::string refreshLabel(int freeLeft, const std::string& refreshPrice, const std::string& previous);
// When the offers renew, in local time: "today" or "tomorrow" by the day it
// falls on as seen from `now`, then the hour.
std::string renewalLabel(std::time_t next, std::time_t now);

}  // namespace shoprules
