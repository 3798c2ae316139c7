#pragma once
// The middleman: the broker table of the legends he trades
// ("public/middleman_broker_Config.xml"), the legend hearts the c=qiutan/
// hearts answers list, the heart last chosen for a deal, and the plan on
// offer. The answers' part is one block of MNetData
// (MNetData::share()->block<MiddlemanBlock>()), dropped with the game state.
// The calls live in MiddlemanCalls.cpp.
#include <map>
#include <memory>
#include <string>

#include "data/Records.h"
#include "data/StaticTable.h"

// One legend of the broker table.
struct MiddlemanConfigInfo {
    int id = 0;                 // the legend's player id
    std::string bubbleText;     // right speech bubble of the plan screen
    std::string middlemanText;  // bubble beside the middleman
    std::string legendName;
    std::string optionNames;    // "#"-separated
    int optionCount = 0;        // parts of optionNames
    std::string optionFilters;  // "#"-separated; each the `type` of qiutan/hearts
    std::string optionHearts;   // "#"-separated; "2" gives an option two slots
    std::string headIcon;       // "public/head/" + value + ".bin"
    std::string extra;
};

class MiddlemanConfig : public StaticTable<MiddlemanConfig> {
public:
    static constexpr const char* kFile = "public/middleman_broker_Config.xml";

    // The row, or null when absent.
    const MiddlemanConfigInfo* getMiddlemanData(int id) const;
    // Takes the row; the first row of an id wins, a later one is dropped.
    void addMiddlemanData(int id, MiddlemanConfigInfo* info);
    const std::map<int, std::unique_ptr<MiddlemanConfigInfo>>& rows() const { return m_rows; }
    void clear() { m_rows.clear(); }
    static void destory() { destroy(); }

private:
    friend class StaticTable<MiddlemanConfig>;
    MiddlemanConfig() = default;
    ~MiddlemanConfig() = default;
    void readRoot(const TiXmlElement* root);

    std::map<int, std::unique_ptr<MiddlemanConfigInfo>> m_rows;
};

// One legend heart.
struct SPlayerLegendHeartInfo {
    bool chosen = false;  // already put into a slot of the current deal
    int id = 0;
    int hid = 0;  // the legend's id, a row of MiddlemanConfig
    int GJ = 0;   // nation
    int QD = 0;   // club
    int WZ = 0;   // position: 1 goalkeeper, 2 defender, 3 midfielder, 4 forward
    int pos = 0;  // the number the client keeps and sends it under
    std::string ico;
};

struct MiddlemanBlock {
    std::map<int, SPlayerLegendHeartInfo> mLegendHearts;     // last list, by answer index
    std::map<int, SPlayerLegendHeartInfo> mAllLegendHearts;  // every heart seen, by pos
    SPlayerLegendHeartInfo mMiddlemanChosenHeart;
    int mMiddlemanOption = 0;         // the option whose slot is being filled
    bool mMiddlemanChoosing = false;  // the heart list fills a slot (else only shows)
    int mMiddlemanPlanId = 0;
    int mMiddlemanPlanTime = 0;  // server time at which the plan changes
    std::string mMiddlemanPlanSub;
    SPlayerBaseInfo mMiddlemanLegend;

    // Copies; the default record when absent.
    SPlayerLegendHeartInfo getPlayerLegendHeartInfo(int index) const;
    SPlayerLegendHeartInfo getAllPlayerLegendHeartBykey(int pos) const;
};

namespace middleman {

MiddlemanBlock& block();

// The `item` text of a deal: per option, in order, the option key (its
// filter before the first ":") and ":" + the `pos` of each heart chosen for
// it, by ascending slot key ((option + 1) * 10 + slot); groups joined by
// ",". `chosen` maps slot keys to heart positions. A plan of no option or of
// more than three gives "".
std::string exchangeText(const MiddlemanConfigInfo& plan, const std::map<int, int>& chosen);

}  // namespace middleman
