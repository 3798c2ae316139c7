#pragma once
// Function-open levels, "mainui/openFun.xml": at which manager level each
// feature opens, and which pictures announce the features of a level. Every
// feature screen asks this table before it lets the player in.
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct OpenFunc {
    int id = 0;
    std::string name;
    int level = 0;  // the manager level at which the feature opens
};

struct OpenFuncLimit {
    int level = 0;
    std::vector<int> ids;   // features that open at this level
    std::string wingImage;  // picture base names, without ".png"
    std::string panelImage;
};

class OpenFuncConfig : public StaticTable<OpenFuncConfig> {
public:
    static constexpr const char* kFile = "mainui/openFun.xml";

    // The first feature row with that id, or null.
    OpenFunc* getOpenFunc(int id);
    // The first level row with that level, or null.
    OpenFuncLimit* getOpenFuncLimit(int level);
    // 1 when a level row exists for that level, else 0.
    int isLevelExsits(int level) const;

    // The one gate every caller uses: the feature is open when the manager
    // level reaches its row's level. A feature without a row reads as open
    // (logged), so a gap in the data never locks a button for good.
    bool isOpen(int id, int managerLevel);
    // The level the gate compares with; 0 for a feature without a row.
    int openLevel(int id);
    // A gated button's check: true when open; when closed, shows the player
    // one dialog saying at which manager level the feature opens.
    bool passGate(int id, int managerLevel);

    const std::vector<OpenFuncLimit>& limits() const { return m_limits; }
    const std::vector<OpenFunc>& funcs() const { return m_funcs; }
    void clear();

private:
    friend class StaticTable<OpenFuncConfig>;
    OpenFuncConfig() = default;
    ~OpenFuncConfig() = default;
    void readRoot(const TiXmlElement* root);

    std::vector<OpenFuncLimit> m_limits;
    std::vector<OpenFunc> m_funcs;
};
