/*
 * Shows a pop-up listing the rewards described by a text of "kind:key:amount" entries. CreateLayer
 * builds the window, has ManagerDataVec merge repeated entries into m_merged, then splits that
 * text again and makes one row per entry inside a vertical scroll list. With three or more entries
 * it also adds two moving arrows, and update then sets their visibility from the scroll offset.
 * Touches reaching this layer are handed on to the scroll view by hand. Both buttons go through
 * MainLayer, one to close the pop-up and one to open an item's description.
 */
#include "items/ViewGetAwardItemDes.h"

#include <algorithm>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Layer.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoViewGetAwardItemDes, [](std::string rewards) { return ViewGetAwardItemDes::create(rewards); });

namespace {

constexpr const char* kFont = "Arial";
constexpr const char* kDefaultPicture = "public/item/item_default.bin";
const char* const kSheets[2] = {"public/public_res3.plist", "public/public_a4res1.plist"};
const eng::Color3B kYellow(239, 254, 1);

std::string lang(const std::string& key) { return MLanguage::share()->getLocalLang(key); }

// Returns null for a currency that is not in the table, so callers must test the result before
// passing it to lang.
const char* moneyUnitKey(const std::string& key) {
    static const std::map<std::string, const char*> units = {
        {"qiubi", "c_moneyType_qiubi"}, {"yanjiu", "c_moneyType_yanjiu"}, {"exp", "c_playerInfo_exp"},
        {"honor", "c_moneyType_honor"}, {"euro", "c_moneyType_euro"},     {"qdxld", "c_train_teamTrainData1"}};
    auto it = units.find(key);
    return it == units.end() ? nullptr : it->second;
}

// Falls back to a 60 by 60 placeholder when the picture cannot be made, because CreateLayer uses
// the result without a null test.
eng::Sprite* fileSprite(const std::string& name) {
    eng::Sprite* s = eng::Sprite::create(ResManager::share()->getResPath(name));
    return s ? s : eng::Sprite::createPlaceholder(name, eng::Size(60, 60));
}

MLabel* line(const std::string& text, float width) {
    MLabel* l = MLabel::create(text, kFont, 18, eng::Size(width, 0), eng::TextHAlignment::CENTER);
    l->setColor(kYellow);
    return l;
}

}  // namespace

ViewGetAwardItemDes* ViewGetAwardItemDes::create(const std::string& rewards) {
    return finishCreate(new ViewGetAwardItemDes(rewards));
}

ViewGetAwardItemDes::~ViewGetAwardItemDes() {
    m_mergeMap.clear();
    m_merged.clear();
}

// True when this kind and key already have a total. The trailing colon must match the way
// ManagerDataVec builds its map keys.
bool ViewGetAwardItemDes::breakloop(const std::vector<std::string>& fields) const {
    return fields.size() >= 2 && m_mergeMap.count(fields[0] + ":" + fields[1] + ":") > 0;
}

void ViewGetAwardItemDes::ManagerDataVec(const std::string& rewards) {
    // Must be emptied first: breakloop consults this map, so totals left from an earlier call
    // would suppress entries of the new text.
    m_mergeMap.clear();
    std::vector<std::vector<std::string>> entries;
    for (const std::string& e : Utils::split(rewards, ",")) entries.push_back(Utils::split(e, ":"));
    // Adds up the amounts of all entries with this second field, so the first entry of a pair
    // already gets the full total and later ones can be skipped. For example,
    // "P:12:3,M:euro:5,P:12:2" gives "P:12:5" and "M:euro:5".
    auto sumOf = [&entries](const std::string& key) {
        long sum = 0;
        for (const auto& f : entries)
            if (f.size() >= 3 && f[1] == key) sum += Utils::strtolong(f[2]);
        return sum;
    };
    for (const auto& f : entries) {
        if (f.size() < 3 || breakloop(f)) continue;
        const std::string mapKey = f[0] + ":" + f[1] + ":";
        if (f[0] == "P" || f[0] == "M")
            m_mergeMap[mapKey] = std::to_string(sumOf(f[1]));
        else if (f[0] == "I")
            m_mergeMap[mapKey] = std::to_string(sumOf("jingli"));
        else if (f[0] == "G")
            m_mergeMap[mapKey] = "0";
    }
    m_merged.clear();
    for (const auto& kv : m_mergeMap) {
        if (!m_merged.empty()) m_merged += ",";
        // The map key already ends in a colon, so appending the total restores the
        // "kind:key:amount" form that CreateLayer splits.
        m_merged += kv.first + kv.second;
    }
}

void ViewGetAwardItemDes::CreateLayer() {
    for (const char* sheet : kSheets) screenart::addSheet(sheet);
    eng::Size bs;
    const eng::Vec2 corner = screenart::centredBackground(this, "public_smallInfoWindow.png", &bs);
    const float x0 = corner.x;
    const float y0 = corner.y;
    m_sure = screenart::button(x0 + 147, y0 - 217, "public_sureBtn.png", "public_sureBtn2.png", this,
                               menu_selector(ViewGetAwardItemDes::Btn_sure_CallBack));
    if (m_sure) {
        m_sure->setAnchorPoint(eng::Vec2(0, 1));
        addChild(m_sure, 5);
    }
    MLabel* title = MLabel::create(lang("c_Public_getAward_lab"), kFont, 26);
    title->setColor(eng::Color3B(255, 238, 19));
    title->setPosition(x0 + 190, y0 - 30);
    addChild(title, 2);

    ManagerDataVec(m_rewards);
    const std::vector<std::string> merged = Utils::split(m_merged, ",");
    const size_t n = merged.size();
    if (n >= 3) {
        // The two moves cancel out, 5 up and 5 down in one second, so the arrow does not drift
        // however long it repeats.
        auto bob = [this](eng::Node* arrow) {
            arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::MoveBy::create(0.5f, eng::Vec2(0, 5)), eng::MoveBy::create(0.5f, eng::Vec2(0, -5)))));
            addChild(arrow, 6);
        };
        m_up = screenart::frame("public_option_uparrow.png");
        m_up->setPosition(x0 + 40, y0 - 40);
        bob(m_up);
        m_down = screenart::frame("public_option_downarrow.png");
        m_down->setPosition(x0 + 40, y0 - 220);
        bob(m_down);
        // Scheduled only together with the arrows, as update does nothing else.
        scheduleUpdate();
    }

    // One row per merged entry, each kind with its own spacing; the list is
    // as tall as its lowest row needs, never shorter than the view, so it
    // scrolls exactly when something would otherwise be out of reach.
    std::vector<float> tops(n, 0.f);
    float bottom = kViewHeight;
    for (size_t i = 0; i < n; ++i) {
        const bool item = merged[i].rfind("P:", 0) == 0;
        // The offset is the index times the row's own step, not the sum of the rows above it. In a
        // mixed list the last row need not be the lowest, which is why the height comes from a
        // running maximum.
        tops[i] = (item ? kItemStep : kTextStep) * static_cast<float>(i);
        bottom = std::max(bottom, tops[i] + (item ? kItemStep - 23 : kTextStep));
    }
    m_listHeight = bottom;
    m_list = eng::Layer::create();
    m_list->setContentSize(eng::Size(kViewWidth, m_listHeight));
    // One slot per merged entry; a slot stays null when its entry produces nothing to show.
    m_rows.assign(n, nullptr);
    MNetData* d = MNetData::share();
    for (size_t i = 0; i < n; ++i) {
        const std::vector<std::string> f = Utils::split(merged[i], ":");
        if (f.size() < 3) continue;
        // Offsets count down from the top while y counts up from the bottom, hence the
        // subtraction. The first row, with offset 0, lies 28 below the upper edge of the list.
        const float y = m_listHeight - tops[i] - 28;
        eng::Node* shown = nullptr;
        if (f[0] == "P") {
            // The default picture is always laid down first, so the row still shows something when
            // the item is not in the table or its icon file is absent.
            eng::Sprite* base = fileSprite(kDefaultPicture);
            base->setPosition(105, y);
            m_list->addChild(base);
            shown = base;
            if (const Item* row = ItemData::share()->getItem(f[1])) {
                const std::string pic = "public/item/" + row->icon + ".bin";
                if (ResManager::share()->fileIsExsit(pic)) {
                    MButton* b = MButton::create(105, y, nullptr, nullptr, nullptr, this,
                                                 menu_selector(ViewGetAwardItemDes::Btn_Item_Callback), false);
                    if (b) {
                        b->setNormalImg(fileSprite(pic));
                        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                        // Carries the item id to Btn_Item_Callback, which has only the sender to
                        // go by.
                        b->mUserNumber = row->id;
                        m_list->addChild(b, 1);
                    }
                }
                MLabel* l = MLabel::create(row->name + f[2] + lang("c_playerSeek_SeekCostGe"), kFont, 18);
                const float right = 105 + base->getContentSize().width / 2;
                // Centres the text between the picture's right edge and the edge of the view. A
                // picture 60 wide ends at 105 + 30 = 135.
                l->setPosition((right + kViewWidth) / 2, y);
                m_list->addChild(l, 1);
                shown = l;
            }
        } else if (f[0] == "M") {
            const char* unit = moneyUnitKey(f[1]);
            const std::string text =
                unit ? lang("c_Public_getAward_lab_Congratulations") + "\n" + std::to_string(atoi(f[2].c_str())) +
                           lang(unit)
                     : std::string();
            MLabel* l = line(text, 200);
            l->setPosition(200, y);
            m_list->addChild(l);
            shown = l;
        } else if (f[0] == "I") {
            MLabel* l = line(lang("c_Public_getAward_lab_Congratulations") + f[2] + lang("c_jlpoint"), 120);
            l->setPosition(200, y);
            m_list->addChild(l);
            shown = l;
        } else if (f[0] == "G") {
            const int id = atoi(f[1].c_str());
            // The squad map is searched entry by entry because the reward names a player's id,
            // while the map is indexed by the record key. If no player matches, the row stays
            // empty.
            for (const auto& kv : d->squad.players) {
                if (kv.second.id != id) continue;
                MLabel* l = line(lang("c_Public_getAward_lab_Congratulations") + std::to_string(kv.second.qlv) +
                                     lang("c_Public_player") + kv.second.name,
                                 170);
                l->setPosition(200, y);
                m_list->addChild(l);
                shown = l;
            }
        }
        m_rows[i] = shown;
    }

    m_scroll = eng::ScrollView::create(eng::Size(kViewWidth, kViewHeight), m_list);
    m_scroll->setAnchorPoint(eng::Vec2(0, 0));
    m_scroll->setPosition(x0, y0 - bs.height + 50);
    m_scroll->setDirection(eng::ScrollViewDirection::VERTICAL);
    m_scroll->setContentSize(eng::Size(kViewWidth, m_listHeight));
    m_scroll->setDelegate(this);
    // Starts at the top of the list. If the view were 200 high and the list 260, the offset would
    // be -60 here and 0 once scrolled to the end; a list as tall as the view starts at 0.
    m_scroll->setContentOffset(eng::Vec2(0, kViewHeight - m_listHeight));
    addChild(m_scroll, 3);
}

void ViewGetAwardItemDes::update(float) {
    // The scroll view is created after scheduleUpdate has been called, so it is tested here along
    // with the arrows.
    if (!m_scroll || !m_up || !m_down) return;
    const float y = m_scroll->getContentOffset().y;
    const bool atBottom = y == 0;
    const bool atTop = !atBottom && y == kViewHeight - m_listHeight;
    m_up->setVisible(!atBottom);
    m_down->setVisible(!atTop);
}

bool ViewGetAwardItemDes::onTouchBegan(eng::Touch* touch) {
    if (m_scroll) m_scroll->onTouchBegan(touch);
    // Returns true whatever the scroll view answered, so the result does not depend on where the
    // touch landed.
    return true;
}
void ViewGetAwardItemDes::onTouchMoved(eng::Touch* touch) {
    if (m_scroll) m_scroll->onTouchMoved(touch);
}
void ViewGetAwardItemDes::onTouchEnded(eng::Touch* touch) {
    if (m_scroll) m_scroll->onTouchEnded(touch);
}
void ViewGetAwardItemDes::onTouchCancelled(eng::Touch* touch) {
    if (m_scroll) m_scroll->onTouchCancelled(touch);
}

void ViewGetAwardItemDes::Btn_sure_CallBack(eng::Ref*) { MainLayer::share()->gooutViewGetAwardItemDes(); }

void ViewGetAwardItemDes::Btn_Item_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    // Ids below 1 open nothing, and a sender that is not an MButton is ignored.
    if (b && b->mUserNumber >= 1) MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}
