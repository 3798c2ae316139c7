#pragma once
// One recharge offer of the recharge table: five texts by position. The
// first is the offer's id as a decimal number; the payment hand-over uses
// the first, second and fourth.
#include <array>
#include <string>

struct RechargeItem {
    std::array<std::string, 5> texts;

    const std::string& text(int i) const { return texts[static_cast<size_t>(i)]; }
    long id() const;
};
