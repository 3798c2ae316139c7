// The star-up page: its star row, the next star's values and costs from the
// two star tables, and the star-up answer's flying star, fire and prompt
// against the stand-in server, with one pack reload.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/UserDefault.h"
#include "squad/PlayerUpStar.h"
#include "squad/SquadBlock.h"
#include "PlayerPageWorld.h"
#include "widgets/MLabel.h"

namespace {

// Runs the page on the root layer with two screen hooks: one builds the real page, the other
// records prompts instead of opening them. The star tables are written straight into the block.
class StarUpPage : public playerpagetest::World {
protected:
    // The hooks and the tables are in place before startRoot(), so whatever the root layer opens
    // or reads finds them.
    void SetUp() override {
        World::SetUp();
        screens::fill<screens::Op::gotoMyPlayerUpStar>([](SPlayerBaseInfo p) { return playerUpStar::create(p); });
        // Stands in for the prompt dialog: it notes the arguments and returns an empty node. The
        // last two strings are joined, so an empty third element in a record proves that both were
        // empty.
        screens::fillAs<screens::Op::gotoFuncPromptDialog, eng::Node>(
            [this](int type, std::string a, std::string b, std::string c) {
                prompts.emplace_back(type, a, b + c);
                return eng::Node::create();
            });
        SquadBlock& b = MNetData::share()->block<SquadBlock>();
        // Rows are stored under their star number and begin with the attack gain: star 5 adds 6,
        // which turns an attack of 60 into 66.
        b.m_upStarConfig[4] = {5, 40, 40, 0};
        b.m_upStarConfig[5] = {6, 50, 50, 0};
        // Stored by quality, then by target star, with two prices per row. Quality 3 to star 5
        // costs two items in the first price and one in the second; quality 4 lists six items,
        // more than the page shows.
        b.m_upStarCost[3] = {{5, "M:qiubi:300,X:yanjiu:20,P:501:3,P:502:3", "M:qiubi:100,P:503:1"}};
        b.m_upStarCost[4] = {{5, "P:501:1,P:502:1,P:503:1,P:504:1,P:505:1,P:506:1", ""}};
        startRoot();
        frames(2);
    }
    // Files the record in the squad before opening the page, so the later answer for the same key
    // meets a stored player. The cast gives null when no star-up page sits under tag 1107, which
    // the tests check.
    playerUpStar* open(const SPlayerBaseInfo& p) {
        MNetData::share()->squad.players[p.key] = p;
        ml->gotoMyPlayerUpStar(p);
        auto* page = dynamic_cast<playerUpStar*>(ml->getChildByTag(1107));
        waitStill(page);
        return page;
    }
    static std::vector<std::string> pictures(const playerUpStar* page) {
        std::vector<std::string> out;
        for (eng::Sprite* s : page->stars()) out.push_back(s->getFrameName());
        return out;
    }
    // The slot buttons exist whether used or not, so visibility is what tells how many items the
    // price asks for.
    static int shownSlots(const playerUpStar* page) {
        int n = 0;
        for (int i = 0; i < playerUpStar::kItemSlots; ++i) n += page->itemSlot(i).button->isVisible() ? 1 : 0;
        return n;
    }
    // Grows over the whole test, so its size gives the number of prompts so far and back() the
    // latest.
    std::vector<std::tuple<int, std::string, std::string>> prompts;
};

// Fills both the map and the list of keys, which have to name the same entries. Calling it twice
// with one key would list that key twice.
void putInPack(int key, int id, int num) {
    SItemInfo i;
    i.key = key;
    i.id = id;
    i.num = num;
    i.bag = 1;
    MNetData* d = MNetData::share();
    d->bag.m_allItemInfo[key] = i;
    d->bag.m_allItemkey.push_back(key);
}

}  // namespace

TEST_F(StarUpPage, ShowsTheRowTheNextStarAndWhatItCosts) {
    // Against a need of 3 each, 2 of item 501 are too few and must show red, while 3 of item 502
    // are just enough and must show green.
    putInPack(1, 501, 2);
    putInPack(2, 502, 3);
    SPlayerBaseInfo p = player(21, 3, 1, 4);
    p.P1avg = 60;
    playerUpStar* page = open(p);
    ASSERT_NE(page, nullptr);
    // Four stars with one of them a break star: the break star takes the last place and the other
    // three are yellow.
    EXPECT_EQ(pictures(page), (std::vector<std::string>{"public_star_yellow.png", "public_star_yellow.png",
                                                        "public_star_yellow.png", "public_breakStarImg.png"}));
    EXPECT_FLOAT_EQ(page->stars()[1]->getPosition().x, 340 + 25);
    EXPECT_EQ(page->value(playerUpStar::kAttackNow)->getString(), "60");
    const std::string arrow = page->value(playerUpStar::kAttackNext)->getString();
    EXPECT_EQ(arrow.substr(arrow.size() - 2), "66");  // the arrow text, then 60 + att of star 5
    EXPECT_EQ(page->value(playerUpStar::kTrainLevelNow)->getString(), "40");
    EXPECT_EQ(page->value(playerUpStar::kQiubiCost)->getString(), "300");
    EXPECT_EQ(page->value(playerUpStar::kYanjiuCost)->getString(), "20");  // by key, whatever the kind
    // The price has four entries, but the two currencies go to their own labels and take no item
    // slot.
    ASSERT_EQ(shownSlots(page), 2);
    EXPECT_EQ(page->itemSlot(0).button->mUserNumber, 501);
    EXPECT_EQ(page->itemSlot(0).count->getString(), "2/3");
    EXPECT_EQ(page->itemSlot(0).count->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(page->itemSlot(1).count->getString(), "3/3");
    EXPECT_EQ(page->itemSlot(1).count->getColor(), eng::Color3B(0, 255, 0));
}

TEST_F(StarUpPage, CostRowsByTypeAndSlotLimit) {
    struct Case {
        SPlayerBaseInfo p;
        const char* qiubi;
        int slots;
        size_t stars;
    };
    SPlayerBaseInfo second = player(22, 3, 1, 4);
    second.type = 1;  // pays the second price
    // The expected columns are the ball coins, the visible slots and the length of the star row.
    // The row length follows the star places even when no price is found, as the last case shows
    // with nine.
    const Case cases[] = {
        {second, "100", 1, 4},
        {player(23, 4, 0, 4), "", 0, 4},   // six item costs: no slot at all
        {player(24, 0, 0, 0), "", 0, 0},   // no star place: no row
        {player(25, 9, 0, 4), "", 0, 9},   // no cost row for this quality
    };
    for (const Case& c : cases) {
        playerUpStar* page = open(c.p);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->value(playerUpStar::kQiubiCost)->getString(), c.qiubi) << c.p.key;
        EXPECT_EQ(shownSlots(page), c.slots) << c.p.key;
        EXPECT_EQ(page->stars().size(), c.stars) << c.p.key;
        // Closes the page before the next case, so that open() finds the new page under the tag
        // and not this one.
        ml->goOutMyPlayerUpStar();
        frames(1);
    }
    EXPECT_EQ(DialogOps::maskCount(), 0u);  // each page took off the mask it showed
}

// Two star-ups in one visit: each flies a star, lights the fire and opens
// the prompt; each answer is followed by exactly one full pack reload.
TEST_F(StarUpPage, AnswerFliesAStarFiresAndPromptsTwice) {
    // The same answer serves both rounds, so the second star-up also ends at star 5 and the row
    // keeps its five stars.
    server.answer("hero/RStar", R"({"code":0,"data":{"sub":"M:qiubi:300"},
        "upsert":{"I":{"AP":5555},"H":[{"key":21,"slv":5,"qlv":3,"adv":2,"type":2,"name":"Nine"}]}})");
    server.answer("init/data", R"({"code":0,"data":[]})");
    playerUpStar* page = open(player(21, 3, 2, 4));
    ASSERT_NE(page, nullptr);
    for (int round = 1; round <= 2; ++round) {
        tap(page->upStarButton());
        // seen() counts from the start of the test, so round 2 waits for the second reload.
        // Waiting for an idle net as well gives an extra reload the time to show up in the final
        // counts.
        ASSERT_TRUE(stepUntil([this, round] { return seen("init/data") == round && netIdle(); }));
        frames(2);
        EXPECT_EQ(page->player().slv, 5);
        ASSERT_EQ(page->stars().size(), 5u);
        EXPECT_EQ(page->stars()[4]->getFrameName(), "public_star_gray.png");  // under the flying star
        eng::Node* flying = page->getChildByTag(playerUpStar::kFlyingStarTag);
        ASSERT_NE(flying, nullptr);
        frames(30);
        // Within 30 frames the star has landed exactly on the fifth place; the prompt is checked
        // 70 frames later.
        EXPECT_EQ(flying->getPosition(), page->stars()[4]->getPosition());
        EXPECT_EQ(static_cast<eng::Sprite*>(flying)->getFrameName(), "public_breakStarImg.png");
        frames(70);
        ASSERT_EQ(prompts.size(), static_cast<size_t>(round));
        EXPECT_EQ(prompts.back(), std::make_tuple(8, std::string("2_5"), std::string()));
    }
    // Totals over both rounds: two star-ups and two reloads, so neither answer caused a second
    // reload.
    EXPECT_EQ(seen("hero/RStar"), 2);
    EXPECT_EQ(seen("init/data"), 2);
    EXPECT_EQ(MNetData::share()->mUserInfo.AP, 5555);
}
