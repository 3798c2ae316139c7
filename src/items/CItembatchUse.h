#pragma once
// The count chooser: how many of one pack item to use or to discard. Starts
// at the whole count; add, reduce and all keep the count between 1 and the
// item's count; sure sends the call and the chooser stays until its answer.
#include "data/Records.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

enum EItemBatchType : int { kItemBatchUse = 0, kItemBatchDiscard = 1 };

class CItembatchUse : public LBase, public MDispatchDelegate {
public:
    static CItembatchUse* create(int itemKey, EItemBatchType type);
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CItembatchUse"; }

    void refreshItemNumber();
    void btn_add_Callback(eng::Ref*);
    void btn_reduce_Callback(eng::Ref*);
    void btn_all_Callback(eng::Ref*);
    void btn_sure_Callback(eng::Ref*);
    void btn_cancel_Callback(eng::Ref*);
    void btn_close_Callback(eng::Ref*);

    // What a test reads.
    int count() const { return m_count; }
    const SItemInfo& item() const { return m_item; }
    MLabel* countLabel() const { return m_countLabel; }
    MLabel* titleLabel() const { return m_title; }
    MLabel* questionLabel() const { return m_question; }
    MButton* addButton() const { return m_add; }
    MButton* reduceButton() const { return m_reduce; }
    MButton* allButton() const { return m_all; }
    MButton* sureButton() const { return m_sure; }
    MButton* cancelButton() const { return m_cancel; }

private:
    CItembatchUse(int itemKey, EItemBatchType type);
    MButton* button(float x, float y, const char* up, const char* down, eng::SEL_MenuHandler selector);

    SItemInfo m_item;
    EItemBatchType m_type;
    int m_count = 0;
    MLabel* m_countLabel = nullptr;
    MLabel* m_title = nullptr;
    MLabel* m_question = nullptr;
    MButton* m_add = nullptr;
    MButton* m_reduce = nullptr;
    MButton* m_all = nullptr;
    MButton* m_sure = nullptr;
    MButton* m_cancel = nullptr;
};
