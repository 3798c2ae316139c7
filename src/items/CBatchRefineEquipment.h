#pragma once
// The batch-refine chooser: the candidates of the last batch refine, five to
// a page; the player keeps one of them (confirm) or none (cancel). Lives over
// the reform screen from the batch answer to the save answer or the cancel.
#include <map>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MToggleButton;

class CBatchRefineEquipment : public LBase, public MDispatchDelegate {
public:
    static constexpr int kRows = 5;

    struct SEquipmentAttrInfo {
        MToggleButton* select = nullptr;
        std::vector<MLabel*> labels;  // three pairs: name, value
    };

    static CBatchRefineEquipment* create();
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CBatchRefineEquipment"; }

    void refreshAttrInfo();
    void setToggleButtonState(int row);
    void btn_selectBtn_Callback(eng::Ref* sender);
    void btn_leftBtn_Callback(eng::Ref*);
    void btn_rightBtn_Callback(eng::Ref*);
    void btn_ConfirmBtn_Callback(eng::Ref*);
    void btn_CancelBtn_Callback(eng::Ref*);

    // What a test reads.
    int chosen() const { return m_chosen; }
    int page() const { return m_page; }
    int pages() const { return m_pages; }
    const SEquipmentAttrInfo& row(int r) const { return m_rows[r]; }
    MLabel* pageLabel() const { return m_pageLabel; }
    MButton* confirmButton() const { return m_confirm; }
    MButton* cancelButton() const { return m_cancel; }

private:
    CBatchRefineEquipment() = default;
    int m_chosen = 1;
    int m_page = 1;
    int m_pages = 1;
    MButton* m_left = nullptr;
    MButton* m_right = nullptr;
    MButton* m_confirm = nullptr;
    MButton* m_cancel = nullptr;
    MLabel* m_pageLabel = nullptr;
    SEquipmentAttrInfo m_rows[kRows];
    std::map<int, MToggleButton*> m_toggles;
};
