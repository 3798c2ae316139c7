/*
 * Declares the combine screen's widget tables, its current choices and the handlers that work on
 * them. Each tab has its own panel struct holding option toggles and vectors of item cells, and
 * both panels are built from the same two small types, LeftFuncOption and CombineItemSC. Button
 * callbacks receive the pressed widget, while the set...State methods take plain numbers, so a
 * choice can also be made without a press. The choices are kept as ints beside the panels, not
 * inside them. Server answers come in through NetCmdReceived, and instances come from create(),
 * because the constructor is private.
 */
#pragma once
// The combine screen: up-star materials turned into other items (random or
// targeted, with an optional guarantee) on one tab, equipment composed from
// materials on the other. The server decides every outcome; the screen shows
// its tables and sends the choice.
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

// Forward declarations are enough here because these widgets are held by pointer only; eng::Vec2
// is held by value and needs its full definition.
class MButton;
class MLabel;
class MToggleButton;

class ItemCombine : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/pack/itemcombine.plist";
    static constexpr int kPanelTag = 4573;

    // Copying this struct copies two bare pointers, so both copies refer to the same widgets.
    struct LeftFuncOption {
        MToggleButton* toggle = nullptr;
        MLabel* label = nullptr;
    };
    // One item cell; the compose rows use the further members.
    struct CombineItemSC {
        eng::Sprite* frame = nullptr;
        MToggleButton* toggle = nullptr;
        MButton* button = nullptr;
        MLabel* count = nullptr;
        eng::Sprite* arrow = nullptr;
        MButton* compose = nullptr;
        MLabel* costCaption = nullptr;
        MLabel* costAmount = nullptr;
        MLabel* moneyKind = nullptr;
        int itemId = 0;
    };
    struct PanelUpStar {
        eng::Node* node = nullptr;
        std::vector<LeftFuncOption> stars;
        std::vector<CombineItemSC> materials;
        std::vector<CombineItemSC> targets;
        eng::Sprite* frame = nullptr;
        eng::Sprite* randomCover = nullptr;
        MLabel* hint = nullptr;
        eng::Sprite* rateCaption = nullptr;
        MLabel* rate = nullptr;
        MButton* randomBtn = nullptr;
        MButton* targetedBtn = nullptr;
        MToggleButton* guarantee = nullptr;
        // A fixed array, unlike the vectors above: valid indices are 0 to 4, and each entry is
        // null until it is filled.
        MLabel* guaranteeText[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
        MLabel* costCaption = nullptr;
        MLabel* costAmount = nullptr;
        MLabel* moneyKind = nullptr;
        MLabel* itemCost = nullptr;
        MButton* combine = nullptr;
    };
    struct EquipCombine {
        eng::Node* node = nullptr;
        std::vector<LeftFuncOption> groups;
        std::vector<CombineItemSC> materials;
        std::vector<CombineItemSC> results;
        eng::Sprite* frame = nullptr;
    };

    static ItemCombine* create();
    ~ItemCombine() override;
    void CreateLayer() override;
    // The data pointer carries no type of its own, so look at the protocol type before casting it.
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "ItemCombine"; }

    void setFuncOptionBtnState(int tab);
    void setUpStarOptionBtnState(int star);
    void setUpStarLeftItemsState(int itemId);
    void setUpStarRightItemsState(int itemId);
    void setCombineMethod(int method);
    void setEquipCombineOptionBtnState(int option);

    void btn_Func_Option_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref*);
    void btn_Combine_Item_Callback(eng::Ref* sender);
    void btn_UpStar_Option_Callback(eng::Ref* sender);
    void btn_UpStar_LeftItem_Callback(eng::Ref* sender);
    void btn_UpStar_RightItem_Callback(eng::Ref* sender);
    void btn_UpStar_Combine_Rand_Callback(eng::Ref*);
    void btn_UpStar_Combine_DX_Callback(eng::Ref*);
    void btn_UpStar_Gou_Callback(eng::Ref* sender);
    void btn_UpStar_Combine_Callback(eng::Ref*);
    void btn_EquipCombine_Option_Callback(eng::Ref* sender);
    void btn_Equip_Combine_Callback(eng::Ref* sender);

    // What a test reads.
    int method() const { return m_method; }
    int guaranteeFlag() const { return m_guarantee; }
    int chosenStar() const { return m_star; }
    int chosenMaterial() const { return m_material; }
    int chosenTarget() const { return m_target; }
    int chosenGroup() const { return m_group; }
    // Returned by reference: the caller sees later changes and must not keep it beyond the life of
    // the screen. The const covers the struct, not the widgets its pointers lead to.
    const PanelUpStar& upStar() const { return m_upStar; }
    const EquipCombine& equipPanel() const { return m_equip; }
    // There is no range check; i must be 0 or 1.
    MToggleButton* tabToggle(int i) const { return m_tabs[i]; }

private:
    ItemCombine() = default;
    void updateUpStarPanel();
    void showUpStarPanel();
    void hideUpStarPanel();
    void showUpStarLeftItems();
    void updateUpStarLeftItemsCondition();
    void showUpStarRightItems(int itemId);
    void showUpStarCenter(int itemId);
    void updateMethodBtnState();
    void combineResult();
    void packReloaded();
    void showEquipCombinePanel();
    void hideEquipCombinePanel();
    void updateEquipCombinePanel();
    void showEquipMaterialPanel();
    // Returns the pair by value, so the caller has to store it to reach the widgets later. The
    // handler is a parameter, which lets one routine serve options with different callbacks.
    LeftFuncOption makeOption(eng::Node* panel, int i, eng::SEL_MenuHandler sel);
    // Takes the vector by reference, so the same routine fits the materials, targets and results
    // lists.
    void clearCells(std::vector<CombineItemSC>& cells);
    eng::Node* makePanel();

    int m_method = 0;
    int m_guarantee = 0;
    int m_material = 0;
    int m_target = 0;
    int m_star = 0;
    int m_group = 0;
    MToggleButton* m_tabs[2] = {nullptr, nullptr};
    PanelUpStar m_upStar;
    EquipCombine m_equip;
    // One flag for each action, so either can be set without touching the other.
    bool m_combineSent = false;
    bool m_composeSent = false;
    eng::Vec2 m_corner;
};
