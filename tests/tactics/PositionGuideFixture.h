#pragma once
// The position guide's screens over the root layer: the book table and the
// book pictures of tests/fixtures/tactics, the attribute names, the four
// rows filled, and a front position with every kind of slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/FileUtils.h"
#include "squad/PlayerTables.h"
#include "tactics/PgPropDialog.h"
#include "tactics/PositionGuide.h"
#include "tactics/PositionGuideBlock.h"
#include "tactics/PositionGuideConfig.h"
#include "tactics/PositionSpecialTraining.h"

namespace pgtest {

inline PositionGuideBlock& block() { return MNetData::share()->block<PositionGuideBlock>(); }

inline PositionGuidePositionItem slot(int id, int state, int bid, const char* limit = "") {
    PositionGuidePositionItem s;
    s.id = id;
    s.pos = 10 + id;
    s.state = state;
    s.bid = bid;
    s.limit = limit;
    return s;
}

inline PositionGuideBook book(int id, int bid, int pos, int lv = 1) {
    PositionGuideBook b;
    b.id = id;
    b.bid = bid;
    b.pos = pos;
    b.lv = lv;
    return b;
}

// Slot 1 holds a book, slot 2 is open and empty, slot 3 opens on a touch,
// slots 4 and 5 wait for the department's level and a VIP level.
inline std::vector<PositionGuidePositionItem> frontSlots() {
    return {slot(1, 2, 2001), slot(2, 2, 0), slot(3, 0, 0, "B:x:3"), slot(4, 1, 0, "B:x:5"),
            slot(5, 1, 0, "I:rmb:x:4")};
}

// The centre of a node's own rectangle in world space.
inline eng::Vec2 centre(const eng::Node* n) {
    const eng::Size s = n->getContentSize();
    return n->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

// What a guide test needs besides the root layer: tables, pictures, rows.
class Setting {
public:
    void setUp() {
        oldRoot = eng::FileUtils::getInstance()->getResourceRoot();
        eng::FileUtils::getInstance()->setResourceRoot(std::string(GAME_FIXTURES) + "/tactics/res");
        PositionGuideConfig::destroy();
        PlayerAttrInfoConfig::destroy();
        ASSERT_TRUE(PositionGuideConfig::share()->loadFromFile(std::string(GAME_FIXTURES) +
                                                              "/tactics/postion_train_config.xml"));
        ASSERT_TRUE(PlayerAttrInfoConfig::share()->loadFromBytes(
            "<attrs><list><P1>Shooting</P1><P2>Passing</P2></list></attrs>"));
        screens::fill<screens::Op::gotoTacticsPositionGuide>(&PositionGuide::create);
        screens::fill<screens::Op::gotoTacticsPGPropDialog>(&PgPropDialog::create);
        screens::fill<screens::Op::gotoTacticsPGSpecialTraining>(&PositionSpecialTraining::create);
        screens::fill<screens::Op::gotoTacticsPSTDialog>(&PstPropDialog::create);
    }
    void tearDown() {
        PositionGuideConfig::destroy();
        PlayerAttrInfoConfig::destroy();
        eng::FileUtils::getInstance()->setResourceRoot(oldRoot);
    }

private:
    std::string oldRoot;
};

}  // namespace pgtest
