#pragma once
// Formation layouts "mainui/deskcontroller/teamFormation_config.xml": the
// layouts a team can play, where the eleven players stand on the line-up and
// pre-match screens, and the tactic methods each layout allows.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct FPosition {
    int slot = 0;
    std::string name;
    int line = 0;  // 1 keeper, 2 back, 3 midfield, 4 forward
    int x = 0;
    int y = 0;
};

struct LayoutType {
    int id = 0;
    std::string name;
    std::vector<int> lines;
    std::string text;
    std::vector<int> methods;
    std::map<std::string, FPosition> showPositions;   // slot text "1".."11"
    std::map<std::string, FPosition> readyPositions;
};

struct LayoutMethod {
    int id = 0;
    std::string name;
    std::string desc;
};

class FormationData : public StaticTable<FormationData> {
public:
    static constexpr const char* kFile = "mainui/deskcontroller/teamFormation_config.xml";

    LayoutType* getLayoutType(int id) const;
    LayoutMethod* getLayoutMethodByID(int id) const;
    // Position of `method` in the layout's methods; 0 when absent.
    int getLayoutMethodIndexByID(int layout, int method) const;
    LayoutMethod* getLayoutMethodByIndex(int layout, int index) const;
    int getCurformationMethodNumber(int layout) const;
    void addLayoutType(LayoutType* layout);  // takes ownership

    const std::vector<LayoutType*>& layouts() const { return m_layouts; }
    const std::vector<LayoutMethod*>& methods() const { return m_methods; }

    void clear();

private:
    friend class StaticTable<FormationData>;
    FormationData() = default;
    ~FormationData() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::vector<LayoutType*> m_layouts;
    std::vector<LayoutMethod*> m_methods;
};
