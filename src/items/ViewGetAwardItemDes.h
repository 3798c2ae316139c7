#pragma once
// What an action has just given: a reward text ("kind:key:count" entries
// joined by ",") merged by kind and key and listed in a small scrolling
// window: items with their picture (a tap opens the item pop-up), money,
// energy and players as congratulation lines.
#include <map>
#include <string>
#include <vector>

#include "eng/ScrollView.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;

class ViewGetAwardItemDes : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr float kViewWidth = 388;
    static constexpr float kViewHeight = 156;
    static constexpr float kItemStep = 78;
    static constexpr float kTextStep = 50;

    static ViewGetAwardItemDes* create(const std::string& rewards);
    ~ViewGetAwardItemDes() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType, void*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    void update(float dt) override;
    const char* kindName() const override { return "ViewGetAwardItemDes"; }

    // Builds the merge map and the merged text from a reward text.
    void ManagerDataVec(const std::string& rewards);
    bool breakloop(const std::vector<std::string>& fields) const;

    void Btn_sure_CallBack(eng::Ref*);
    void Btn_Item_Callback(eng::Ref* sender);

    // What a test reads.
    const std::string& mergedText() const { return m_merged; }
    eng::ScrollView* scrollView() const { return m_scroll; }
    eng::Node* listNode() const { return m_list; }
    float listHeight() const { return m_listHeight; }
    eng::Node* upArrow() const { return m_up; }
    eng::Node* downArrow() const { return m_down; }
    // The node drawn for merged entry i (null when nothing stands there).
    eng::Node* row(size_t i) const { return i < m_rows.size() ? m_rows[i] : nullptr; }
    MButton* sureButton() const { return m_sure; }

private:
    explicit ViewGetAwardItemDes(std::string rewards) : m_rewards(std::move(rewards)) {}

    std::string m_rewards;
    std::map<std::string, std::string> m_mergeMap;
    std::string m_merged;
    std::vector<eng::Node*> m_rows;
    eng::ScrollView* m_scroll = nullptr;
    eng::Node* m_list = nullptr;
    eng::Node* m_up = nullptr;
    eng::Node* m_down = nullptr;
    MButton* m_sure = nullptr;
    float m_listHeight = kViewHeight;
};
