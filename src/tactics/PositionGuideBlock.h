#pragma once
// The position guide's state (the slots of the position shown, one page of
// the book pack, the strengthen and resolve previews) and the special
// training's state, reached as MNetData::share()->block<PositionGuideBlock>();
// written by the guide's parsers (PositionGuideCalls.cpp), read by its
// screens. The server decides every outcome; these only hold what it sent.
#include <string>
#include <vector>

// One slot of a position: a book type 0 is an empty slot.
struct PositionGuidePositionItem {
    int id = 0;        // the slot's identity in answers
    int bid = 0;       // book type in the slot
    int lv = 0;
    int pzhi = 0;      // quality
    std::string buff;  // display text of the bonuses
    std::string nbuff; // display text of the next level's bonuses
    int pos = 0;       // what setPos and unlockPos carry
    int state = 0;     // 0 closed (opened by a touch), 1 closed behind `limit`, 2 open
    std::string limit; // "B:x:level" or "I:rmb:x:vip"
    std::string cost;  // kept, not read
};

// One book (of the pack page, or the one last strengthened).
struct PositionGuideBook {
    int id = 0;   // the book's key in requests
    int bid = 0;  // book type (a row of PositionGuideConfig)
    int pos = 0;  // place in the pack, from 1 across pages
    int lv = 0;
    int pzhi = 0;
    std::string buff;
    std::string nbuff;
};

struct PositionGuideGetInfoSC {
    int exp = 0;  // special-training experience
    int jq = 0;   // position knack
    int num = 0;  // books in the pack
    int page = 0; // the page `book` holds, from 1
    int max = 0;  // books per page
    std::vector<PositionGuidePositionItem> pos;
    std::vector<PositionGuideBook> book;
    int type = 0;  // position type of the last showPos answer

    PositionGuidePositionItem* getPositionItem(int id);
    PositionGuideBook* getPositionGuideBook(int id);
    void deleteBook(int id);
};

// What a sure strengthening needs and how likely the plain one is.
struct PositionGuideUpPreview {
    int njq = 0;
    int nexp = 0;
    int ratio = 0;
    int key = 0;
    int exp = 0;
    int jq = 0;
};

// What resolving the book asked about yields.
struct PositionGuideBreakPreview {
    int exp = 0;
    int jq = 0;
    int key = 0;
};

// One trainer's price.
struct STCost {
    int id = 0;        // trainer type 1 to 5
    std::string cost;  // its third part is the price shown
};

struct PGSpecialTrainingSC {
    int exp = 0;
    std::string limit;  // VIP level VIP training needs
    int costItem = 0;   // item id VIP training takes
    int costCount = 0;
    int qiubi = 0;
    bool flag = false;      // kept, not read
    bool max_stop = false;  // kept, not read
    std::vector<int> icon;  // lit trainer types
    std::vector<PositionGuideBook> mp;  // the cards on the strip
    std::vector<PositionGuideBook> tp;  // the books picked up
    std::vector<STCost> config;

    const PositionGuideBook* getMiddleBook(int bid) const;
    bool isLit(int type) const;
};

struct PositionGuideBlock {
    PositionGuideGetInfoSC info;
    PositionGuideUpPreview up;
    PositionGuideBook upBook;  // the book as the last upBook answer returned it
    PositionGuideBreakPreview brk;
    std::vector<int> resolvedKeys;  // the books the last breakBook resolved
    bool setPosOk = false;          // the data of the last setPos answer
    PGSpecialTrainingSC training;
};

namespace posguide {

// A bonus text as the server sends it ("key:value[:more],...") made the
// text shown: "Name:+value;Name:+value". Entries of fewer than two parts,
// or whose key has no attribute name, are left out.
std::string bonusText(const std::string& raw);

// Pages of `num` books at `max` a page: at least one.
int pageCount(int num, int max);

// The slot an equip targets: the last open slot without a book, else the
// cursor as it stands. -1 when the list is empty.
int equipTarget(const std::vector<PositionGuidePositionItem>& slots, int cursor);
// The cursor after an equip aimed at `target`: the next open slot after it,
// 0 when the end of the list is reached first.
int cursorAfterEquip(const std::vector<PositionGuidePositionItem>& slots, int target);

// The requirement text of a closed slot; false when its `limit` has too few
// parts to say one (the slot's drawing is then left as it was).
bool requirementText(const PositionGuidePositionItem& slot, std::string& out);

// `text` with its hole "{n}" filled by `value` (the first hole only).
std::string fillHole(std::string text, int n, const std::string& value);

// The book picture's file for a book type; "" when the table lacks the row,
// and when the file is missing: "" or, with `fallback`, the stand-in picture.
std::string bookPicture(int bookType, bool fallback);

}  // namespace posguide
