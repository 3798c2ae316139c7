#pragma once
// The mysterious shop's state: the offers of the last show or refresh answer
// (c=mystic/show 300, c=mystic/refresh 301) and the last purchase
// (c=mystic/buy 302). A block of MNetData (block<MysticState>()); the
// builders and parsers are MyDatabase's, in MysticCalls.cpp.
#include <string>
#include <vector>

// One offer. `item` is a reward triple ("P:itemId:count"), `price` a money
// triple ("M:kind:amount"); `buy` 0 means sold.
struct mysteriousShow {
    int id = 0;
    std::string item;
    std::string price;
    int pro = 0;
    int buy = 0;
};

struct MysticState {
    int free = 0;         // free refreshes left
    int adv = 0;          // kept, not read
    int next = 0;         // server time of the next renewal of the offers
    std::string refresh;  // price of a paid refresh, "M:euro:amount"
    std::vector<mysteriousShow> list;
    mysteriousShow bought;  // the offer of the last purchase answer
};
