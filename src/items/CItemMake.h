#pragma once
// Equipment making: the blueprint, the equipment its recipe makes, the
// materials with how many the pack holds, the ball-coin and research costs,
// and the make button. The server checks and takes what the recipe needs;
// the window closes on the full pack load that follows.
#include <string>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CItemMake : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/pack/equipmentMakeImg.plist";

    // One item button as built: which item, and its have/need label.
    struct ItemFrame {
        int itemId = 0;
        MButton* button = nullptr;
        MLabel* count = nullptr;  // null when nothing is needed
    };

    static CItemMake* create(int blueprintKey);
    ~CItemMake() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CItemMake"; }

    void btn_makeBtn_Callback(eng::Ref*);
    void btn_item_Callback(eng::Ref* sender);
    void btn_close_Callback(eng::Ref*);

    // What a test reads.
    const ItemFrame* blueprintFrame() const { return m_blueprint.button ? &m_blueprint : nullptr; }
    const std::vector<ItemFrame>& materials() const { return m_materials; }
    MLabel* madeName() const { return m_madeName; }
    MLabel* qiubiCost() const { return m_qiubi; }
    MLabel* yanjiuCost() const { return m_yanjiu; }
    MButton* makeButton() const { return m_make; }
    MButton* closeButton() const { return m_close; }

private:
    explicit CItemMake(int blueprintKey) : m_blueprintKey(blueprintKey) {}
    MButton* addButton(float x, float y, const char* up, const char* down, eng::SEL_MenuHandler selector);
    ItemFrame addItemInfoFrame(float x, float y, int itemId, int have, int need);
    MLabel* addText(const std::string& text, float x, float y, const eng::Vec2& anchor, const eng::Color3B& colour);

    int m_blueprintKey;
    ItemFrame m_blueprint;
    std::vector<ItemFrame> m_materials;
    MLabel* m_madeName = nullptr;
    MLabel* m_qiubi = nullptr;
    MLabel* m_yanjiu = nullptr;
    MButton* m_make = nullptr;
    MButton* m_close = nullptr;
};
