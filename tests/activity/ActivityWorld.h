#pragma once
// The mail, activity, ball-bet and ranking screens over a root layer with
// nothing on the wire: their rows filled, a few items in the item table,
// the activity table of the fixtures, and marker nodes for the rows of
// other subsystems they open.
#include <string>
#include <vector>

#include "activity/CMailSystem.h"
#include "activity/CMyActive.h"
#include "activity/CRankSort.h"
#include "activity/CViewRewardItem.h"
#include "activity/WorlldCupBallBet.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "events/ActiveCalls.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace activityworld {

inline void fillRows() {
    using screens::Op;
    screens::fill<Op::gotoMailSystem>(&CMailSystem::create);
    screens::fill<Op::gotoViewRewardItem>([](std::string r) { return CViewRewardItem::create(r); });
    screens::fill<Op::gotoMyActive>(&CMyActive::create);
    screens::fill<Op::gotoBallbetGame>([](int mode) { return WorlldCupBallBet::create(mode); });
    screens::fill<Op::gotoRankSort>(&CRankSort::create);
}

// A plain node standing in for another subsystem's screen.
template <screens::Op id>
void marker() {
    screens::fillAs<id, eng::Node>([](auto&&...) -> eng::Node* { return eng::Node::create(); });
}

inline void addItems(std::initializer_list<int> ids) {
    for (int id : ids) {
        auto* item = new Item();
        item->id = id;
        item->name = "Item " + std::to_string(id);
        item->icon = "i" + std::to_string(id);
        ItemData::share()->addItem(std::to_string(id), item);
    }
}

// The index-th step button (minus 100, minus, plus, plus 100) on the base
// that holds an amount label of the ball-bet window.
inline MButton* stepButton(const MLabel* amount, int index) {
    eng::Node* base = amount ? amount->getParent() : nullptr;
    if (!base) return nullptr;
    int i = 0;
    for (eng::Node* c : base->getChildren())
        if (auto* b = dynamic_cast<MButton*>(c))
            if (i++ == index) return b;
    return nullptr;
}

// A finger drags the ball-bet window's list `pages` pages to the right,
// towards its first games, one page a drag from the middle of its view;
// `step` runs a frame, a second of them lets each drag come to rest.
template <class Step>
void dragPagesRight(const eng::ScrollView* list, int pages, Step step) {
    const eng::Size& view = list->getViewSize();
    const eng::Vec2 middle = list->getParent()->convertToWorldSpace(list->getPosition()) +
                             eng::Vec2(view.width / 2, view.height / 2);
    for (int p = 0; p < pages; ++p) {
        touchinjector::drag(middle, middle + eng::Vec2(ballbet::kPage, 0));
        for (int i = 0; i < 60; ++i) step();
    }
}

class Fixture : public taps::NoWireTapFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        fillRows();
        addItems({1001, 1101, 2101, 3001});
        ASSERT_TRUE(CDailyRegisterConfig::share()->loadFromFile(std::string(GAME_FIXTURES) +
                                                                  "/activity/dailyregister_config.xml"));
    }
    void TearDown() override {
        ItemData::destroy();
        CDailyRegisterConfig::destroy();
        rootworld::NoWireFixture::TearDown();
    }
    testsupport::PictureSizes pictures{GAME_FIXTURES "/activity/res"};
    static std::string lang(const char* key) { return MLanguage::share()->getLocalLang(key); }
    // The calls queued, up to the first "&" after "c=", in order; the queue is emptied.
    static std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const std::string& q : queued()) out.push_back(q.substr(0, q.find('&')));
        return out;
    }
};

}  // namespace activityworld
