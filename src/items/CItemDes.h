#pragma once
// The description of one pack item, with the actions that fit it: use one,
// use several, discard, take a worn piece off (while the player equipment
// page is open) and, for a blueprint, the way to equipment making. Holds a
// copy of the record taken when it opened; closes after each answer it acts
// on and on every full pack load.
#include <string>
#include <vector>

#include "data/Records.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CItemDes : public LBase, public MDispatchDelegate {
public:
    // Item kinds by the item table's type.
    static constexpr int kEquipment = 1;
    static constexpr int kBlueprint = 4;
    static constexpr int kExpCard = 6;

    static CItemDes* create(const SItemInfo& item);
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CItemDes"; }

    void btn_useBtn_Callback(eng::Ref*);
    void btn_batchUseBtn_Callback(eng::Ref*);
    void btn_giveUpBtn_Callback(eng::Ref*);
    void btn_dischargeBtn_Callback(eng::Ref* sender);
    void btn_close_Callback(eng::Ref*);

    // What a test reads.
    const SItemInfo& item() const { return m_item; }
    const std::vector<MLabel*>& lines() const { return m_lines; }
    const std::string& pictureName() const { return m_picture; }
    int sellPrice() const { return m_sellPrice; }
    MButton* useButton() const { return m_use; }
    MButton* batchUseButton() const { return m_batchUse; }
    MButton* discardButton() const { return m_discard; }
    MButton* takeOffButton() const { return m_takeOff; }
    MButton* closeButton() const { return m_close; }

private:
    explicit CItemDes(SItemInfo item) : m_item(std::move(item)) {}
    MLabel* addLine(const std::string& text, float size, float x, float y, const eng::Vec2& anchor,
                    const eng::Color3B& colour);
    MButton* addButton(float x, float y, const char* up, const char* down, eng::SEL_MenuHandler selector);
    void buildEquipment(float x0, float y0, float w);
    void buildOther(float x0, float y0, float w);
    void showExpCardHint();

    SItemInfo m_item;
    int m_sellPrice = 0;
    std::vector<MLabel*> m_lines;
    std::string m_picture;
    MButton* m_use = nullptr;
    MButton* m_batchUse = nullptr;
    MButton* m_discard = nullptr;
    MButton* m_takeOff = nullptr;
    MButton* m_close = nullptr;
};
