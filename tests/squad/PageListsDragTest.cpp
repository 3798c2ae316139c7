// The player pages that swallow every touch still let their lists be
// dragged: a finger that goes down inside the list and moves up moves it by
// the distance dragged, up to its last rows, as the player drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/MNetData.h"
#include "eng/ScrollView.h"
#include "squad/CGroupConfig.h"
#include "squad/CPlayerEquipment.h"
#include "squad/PlayerItem.h"
#include "squad/PlayerRelations.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "support/RootWorld.h"

namespace {

class PageListsDrag : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        NoWireFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/squad/res");
        ASSERT_TRUE(CGroupConfig::share()->loadFromFile(GAME_FIXTURES "/squad/group_config.xml"));
        screens::fill<screens::Op::gotoViewAllPlayerRelation>([](int rows) { return CViewAllPlayerRelation::create(rows); });
        screens::fill<screens::Op::gotoMyPlayerRelations>([](SPlayerBaseInfo p) { return playerRelations::create(p); });
        screens::fill<screens::Op::gotoMyPlayerItem>([](SPlayerBaseInfo p) { return playerItem::create(p); });
        screens::fill<screens::Op::gotoPlayerEquipment>(&CPlayerEquipment::create);
        MNetData* d = MNetData::share();
        // Five line-up players with groups, the first of them in eight.
        for (int key = 1; key <= 5; ++key) {
            SPlayerBaseInfo p;
            p.key = key;
            p.pt = 4;
            p.lv = 3;
            p.group = key == 1 ? std::vector<int>{1, 3, 1, 3, 1, 3, 1, 3} : std::vector<int>{1, 3};
            d->squad.players[key] = p;
            d->formation.lineup.push_back(key);
        }
    }
    void TearDown() override {
        CGroupConfig::destroy();
        NoWireFixture::TearDown();
        eng::FileUtils::resetForTests();
    }
};

}  // namespace

TEST_F(PageListsDrag, EachPagesListMovesByTheDistanceDragged) {
    MainLayer* m = ml;
    const SPlayerBaseInfo eight = MNetData::share()->squad.players[1];
    struct Case {
        int tag;
        std::function<void()> open;
        float dy;
    } cases[] = {
        {1073, [m] { m->gotoViewAllPlayerRelation(5); }, 120},         // 610 high in 366
        {1073, [m] { m->gotoViewAllPlayerRelation(5); }, 400},         // past the last row: stops there
        {1105, [m, eight] { m->gotoMyPlayerRelations(eight); }, 200},  // eight groups, 960 in 405
        {1106, [m, eight] { m->gotoMyPlayerItem(eight); }, 100},       // five rows of 90 in 320
        {1113, [m] { m->gotoPlayerEquipment(1); }, 200},               // 885 in 400: P80-P89 below
        {1113, [m] { m->gotoPlayerEquipment(1); }, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " by " << c.dy);
        c.open();
        eng::Node* page = ml->getChildByTag(c.tag);
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < 90 && page->getNumberOfRunningActions() > 0; ++i) frames(1);  // slid in
        eng::ScrollView* list = scenequery::findFirst<eng::ScrollView>(page);
        ASSERT_NE(list, nullptr);
        const float start = list->getContentOffset().y;
        ASSERT_LT(start, 0.f) << "the list is taller than its view and shown from its top";
        const eng::Rect r = list->getViewRect();
        const eng::Vec2 from(r.origin.x + r.size.width * 0.45f, r.origin.y + 20);
        touchinjector::drag(from, from + eng::Vec2(0, c.dy), 8);
        frames(1);
        EXPECT_NEAR(list->getContentOffset().y, std::min(start + c.dy, 0.f), 0.01);
        // A drag back down returns to the first rows.
        touchinjector::drag(from + eng::Vec2(0, 10), from + eng::Vec2(0, 10 - c.dy), 8);
        EXPECT_NEAR(list->getContentOffset().y, std::max(std::min(start + c.dy, 0.f) - c.dy, start), 0.01);
        ml->removeChildByTag(c.tag, true);
        frames(1);
    }
}
