/*
 * Lets the player page through the results of a batch refine and choose one to save. The results
 * stay in ItemsBlock and are read again at each redraw; the screen itself keeps just the page and
 * the chosen number, which counts from 1 over the whole list. Page buttons change m_page and call
 * refreshAttrInfo, while a row's toggle goes through setToggleButtonState. Confirm sends the
 * choice together with the item selected on the reform screen, and the server's answer refreshes
 * that screen and closes this one.
 */
#include "items/CBatchRefineEquipment.h"

#include <algorithm>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/Utils.h"
#include "items/CEquipmentReform.h"
#include "items/ItemsBlock.h"
#include "items/WorkshopUi.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoBatchRefineEquipment, &CBatchRefineEquipment::create);

namespace {

// Hands out a reference to the shared block, not a copy, so a caller sees the list as it stands at
// that moment.
const std::vector<std::vector<SEquipmentAttr>>& results() {
    return MNetData::share()->block<ItemsBlock>().m_batchRefineResults;
}

using workshopui::userOf;

MLabel* rowLabel(eng::Node* parent, const std::string& text, const eng::Color3B& color, float x, float y) {
    return workshopui::label(parent, text, 18, color, x, y);
}

}  // namespace

CBatchRefineEquipment* CBatchRefineEquipment::create() { return finishCreate(new CBatchRefineEquipment()); }

// Builds the five fixed rows once, whatever the number of results; paging refills them and hides
// those without a result. Positions count down from the top edge of the background, so the rows
// stand 88, 153, 218, 283 and 348 below it.
void CBatchRefineEquipment::CreateLayer() {
    eng::Size bs;
    const eng::Vec2 corner = addCentredBackground(this, "public_background2.png", &bs);
    const float left = corner.x, top = corner.y, centre = left + bs.width / 2;
    eng::Sprite* title = screenart::frame("equipmentReform_newAttrTitle.png");
    title->setPosition(centre, top - 25);
    addChild(title, 1);
    MLanguage* lang = MLanguage::share();
    for (int r = 0; r < kRows; ++r) {
        const float y = top - 88 - 65 * static_cast<float>(r);
        eng::Sprite* frame = screenart::frame("equipmentReform_batchRefineFrame.png");
        frame->setPosition(centre, y);
        addChild(frame, 1);
        SEquipmentAttrInfo& row = m_rows[r];
        row.select = screenart::toggle(left + 58, y, "public_unSelectBtn.png", "public_selectBtn.png", this,
                                       menu_selector(CBatchRefineEquipment::btn_selectBtn_Callback));
        if (row.select) {
            row.select->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            // Toggles are numbered from 1 while m_rows counts from 0; the callback and m_toggles
            // both use the number from 1.
            row.select->mUserNumber = r + 1;
            addChild(row.select, 4);
            m_toggles[r + 1] = row.select;
        }
        for (int k = 0; k < 3; ++k) {
            const float fk = static_cast<float>(k);
            // Labels go in as name, value, name, value, so pair k sits at 2k and 2k + 1;
            // refreshAttrInfo relies on that order. The texts given here are replaced by the first
            // refresh.
            row.labels.push_back(rowLabel(this, lang->getLocalLang("P11"), eng::Color3B(255, 255, 255), left + 97 + 127 * fk, y));
            row.labels.push_back(rowLabel(this, lang->getLocalLang("100"), eng::Color3B(255, 0, 0), left + 170 + 127 * fk, y));
        }
    }
    eng::Sprite* pageFrame = screenart::frame("playercurPageFrame.png");
    pageFrame->setPosition(centre, top - 400);
    addChild(pageFrame, 1);
    m_pageLabel = MLabel::create(lang->getLocalLang("1/2"), "Arial", 20);
    m_pageLabel->setPosition(centre, top - 400);
    addChild(m_pageLabel, 3);
    auto place = [this](MButton* b) {
        if (!b) return;
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(b, 4);
    };
    m_left = screenart::button(centre - 85, top - 400, "btn_left_up.png", "btn_left_down.png", this,
                               menu_selector(CBatchRefineEquipment::btn_leftBtn_Callback));
    m_right = screenart::button(centre + 85, top - 400, "btn_right_up.png", "btn_right_down.png", this,
                                menu_selector(CBatchRefineEquipment::btn_rightBtn_Callback));
    m_confirm = screenart::button(centre, top - 450, "equipmentReform_confirmBtn.png", "equipmentReform_confirmBtn2.png",
                                  this, menu_selector(CBatchRefineEquipment::btn_ConfirmBtn_Callback));
    // Without a way out, a save the server refuses would leave a chooser
    // that takes every touch.
    m_cancel = screenart::button(left + bs.width - 25, top - 27, "btn_close_up.png", "btn_close_down.png", this,
                                 menu_selector(CBatchRefineEquipment::btn_CancelBtn_Callback));
    place(m_left);
    place(m_right);
    place(m_confirm);
    place(m_cancel);
    m_chosen = 1;
    m_page = 1;
    // Rounds up to whole pages: 7 results give (7 + 4) / 5 = 2 and 10 give 14 / 5 = 2. An empty
    // list still counts as one page, so the label reads 1/1.
    m_pages = std::max(1, static_cast<int>((results().size() + kRows - 1) / kRows));
    // Has to come last, since it uses the rows, the page label, the arrows and the page count set
    // above.
    refreshAttrInfo();
}

// Draws the current page from the results. A row past the end of the list loses its toggle and
// labels, and a result with fewer than three attribute lines hides the unused pairs.
void CBatchRefineEquipment::refreshAttrInfo() {
    const auto& all = results();
    const int base = (m_page - 1) * kRows;
    MLanguage* lang = MLanguage::share();
    for (int r = 0; r < kRows; ++r) {
        SEquipmentAttrInfo& row = m_rows[r];
        const size_t index = static_cast<size_t>(base + r);
        const bool has = index < all.size();
        if (row.select) {
            row.select->unSelected();
            row.select->setVisible(has);
        }
        for (size_t k = 0; k < 3; ++k) {
            const bool line = has && k < all[index].size();
            row.labels[2 * k]->setVisible(line);
            row.labels[2 * k + 1]->setVisible(line);
            if (!line) continue;
            row.labels[2 * k]->setString(lang->getLocalLang("c_playerInfo_" + all[index][k].name1));
            row.labels[2 * k + 1]->setString(Utils::numtostr(all[index][k].value1));
        }
    }
    // The choice outlives a page turn. With m_chosen 7, page 2 has base 5 and marks row 2 again;
    // on page 1 no toggle is marked, yet 7 stays the number to be sent.
    if (m_chosen > base && m_chosen <= base + kRows) setToggleButtonState(m_chosen - base);
    m_pageLabel->setString(std::to_string(m_page) + "/" + std::to_string(m_pages));
    if (m_left) m_left->setEnabled(m_page > 1);
    if (m_right) m_right->setEnabled(m_page < m_pages);
}

// Turns a row of the current page into the number within the whole list: row 2 on page 2 becomes 2
// + 5 = 7. The other toggles are switched off, so the rows act as a single choice.
void CBatchRefineEquipment::setToggleButtonState(int row) {
    m_chosen = row + (m_page - 1) * kRows;
    for (auto& kv : m_toggles) {
        const bool on = kv.first == row;
        if (on) kv.second->selected();
        else kv.second->unSelected();
        kv.second->mLockOffMode = on;
    }
}

void CBatchRefineEquipment::btn_selectBtn_Callback(eng::Ref* sender) {
    const int row = userOf(sender);
    if (row < 1 || row > kRows) return;
    AudioManager::share()->playEffectClickButton();
    setToggleButtonState(row);
}

void CBatchRefineEquipment::btn_rightBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Clamped to the last page, so a tap that comes through at the end just draws the same page
    // again.
    m_page = std::min(m_page + 1, m_pages);
    refreshAttrInfo();
}

void CBatchRefineEquipment::btn_leftBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    m_page = std::max(m_page - 1, 1);
    refreshAttrInfo();
}

void CBatchRefineEquipment::btn_ConfirmBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The piece saved is the one the reform screen beneath has chosen.
    CEquipmentReform* reform = MainLayer::share()->getEquipmentReform();
    // Without the reform screen there is no item key to send, so nothing is requested.
    if (!reform) return;
    // Sent with no candidates too (result 1 then): the server decides, and
    // its answer is what closes the chooser.
    MyDatabase::share()->RSaveBatchRefine(reform->selectedKey(), m_chosen);
}

void CBatchRefineEquipment::btn_CancelBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutBatchRefineEquipment();
}

// Other answers are ignored. The work is queued as an action instead of being done inside the
// network callback, as it ends with this screen being taken out.
void CBatchRefineEquipment::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_SaveBatchRefine) return;
    runAction(eng::CallFunc::create([] {
        MainLayer* ml = MainLayer::share();
        // The reform screen is redrawn for its selected item first, so the saved attributes show
        // once the chooser is gone.
        if (CEquipmentReform* reform = ml->getEquipmentReform()) reform->refreshReformInfo(reform->selectedKey());
        ml->goOutBatchRefineEquipment();
    }));
}
