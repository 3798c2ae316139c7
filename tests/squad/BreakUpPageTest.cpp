// The break-up page: which types show broken, when the star break opens,
// the remaining-breaks picture and the centred star row; the two break
// calls against the stand-in server, one pack reload per answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "squad/PlayerBreakUp.h"
#include "PlayerPageWorld.h"

namespace {

class BreakUpPage : public playerpagetest::World {
protected:
    void SetUp() override {
        World::SetUp();
        screens::fill<screens::Op::gotoMyPlayerBreakUp>([](SPlayerBaseInfo p) { return playerBreakUp::create(p); });
        startRoot();
        frames(2);
    }
    playerBreakUp* open(const SPlayerBaseInfo& p) {
        MNetData::share()->squad.players[p.key] = p;
        ml->gotoMyPlayerBreakUp(p);
        auto* page = dynamic_cast<playerBreakUp*>(ml->getChildByTag(1108));
        waitStill(page);
        return page;
    }
    static std::string typePicture(const playerBreakUp* page, int i) {
        return page->typeButton(i)->getNormalImg()->getFrameName();
    }
};

}  // namespace

TEST_F(BreakUpPage, TypesStarBreakAndRemainingBreaks) {
    struct Case {
        const char* ads;
        int adv;
        bool starBreak;
        const char* brokenTypes;  // one character per type, '1' broken
        const char* remaining;
    } cases[] = {
        {"111111", 0, true, "111111", "playerInfo_breakTimes4.png"},
        {"111101", 1, false, "111101", "playerInfo_breakTimes3.png"},
        {"11", 4, false, "110000", "playerInfo_breakTimes0.png"},  // missing characters: not broken
        {"2a0-01", 2, false, "110001", "playerInfo_breakTimes2.png"},  // above "0" as text
    };
    for (const Case& c : cases) {
        SPlayerBaseInfo p = player(31, 4, c.adv, 4);
        p.ads = c.ads;
        playerBreakUp* page = open(p);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->starBreakButton()->isEnabled(), c.starBreak) << c.ads;
        for (int i = 0; i < playerBreakUp::kTypes; ++i) {
            const bool broken = c.brokenTypes[i] == '1';
            EXPECT_EQ(typePicture(page, i),
                      (broken ? "playerInfo_breakType" : "playerInfo_unBreakType") + std::to_string(i + 1) + ".png")
                << c.ads << " type " << i + 1;
        }
        ASSERT_NE(page->remainingBreaks(), nullptr);
        EXPECT_EQ(page->remainingBreaks()->getFrameName(), c.remaining) << c.ads;
        ml->goOutMyPlayerBreakUp();
        frames(1);
    }
    EXPECT_EQ(DialogOps::maskCount(), 0u);
}

// qlv 4, adv 1, slv 5: five stars centred on 400, four yellow then the
// break star; the first is yellow even when no star is gained.
TEST_F(BreakUpPage, StarRowIsCentredAndStartsYellow) {
    playerBreakUp* page = open(player(32, 4, 1, 5));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->stars().size(), 5u);
    const float step = 22 - 5;
    EXPECT_FLOAT_EQ(page->stars()[0]->getPosition().x, 400 - step * 2);
    EXPECT_FLOAT_EQ(page->stars()[4]->getPosition().x, 400 + step * 2);
    EXPECT_FLOAT_EQ(page->stars()[0]->getPosition().y, 360);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(page->stars()[i]->getFrameName(), "public_star_yellow.png") << i;
    EXPECT_EQ(page->stars()[4]->getFrameName(), "public_breakStarImg.png");
    ml->goOutMyPlayerBreakUp();
    frames(1);
    page = open(player(33, 3, 0, 0));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->stars().size(), 3u);
    EXPECT_EQ(page->stars()[0]->getFrameName(), "public_star_yellow.png");
    EXPECT_EQ(page->stars()[1]->getFrameName(), "public_star_gray.png");
}

// A type answer whose cost lists three items asks for one pack reload; the
// page redraws from the record; the star break then opens and its answer
// adds the star place.
TEST_F(BreakUpPage, BreaksAgainstServer) {
    server.answer("hero/sover", R"({"code":0,"data":{"sub":"P:601:1,P:602:2,P:603:1,M:qiubi:50"},
        "upsert":{"I":{"AP":700},"H":[{"key":34,"qlv":4,"slv":4,"adv":0,"ads":"111111","name":"Nine"}]}})");
    server.answer("hero/over", R"({"code":0,
        "upsert":{"H":[{"key":34,"qlv":4,"slv":4,"adv":1,"ads":"000000","name":"Nine"}]}})");
    server.answer("init/data", R"({"code":0,"data":[]})");
    SPlayerBaseInfo p = player(34, 4, 0, 4);
    p.ads = "111110";
    playerBreakUp* page = open(p);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->starBreakButton()->isEnabled());
    tap(page->typeButton(5));
    ASSERT_TRUE(settle());
    const auto reqs = server.requests();
    const auto sover = std::find_if(reqs.begin(), reqs.end(), [](const auto& r) { return r.call == "hero/sover"; });
    ASSERT_NE(sover, reqs.end());
    EXPECT_EQ(sover->param("Hkey"), "34");
    EXPECT_EQ(sover->param("key"), "5");
    EXPECT_EQ(seen("init/data"), 1);
    EXPECT_EQ(typePicture(page, 5), "playerInfo_breakType6.png");
    EXPECT_TRUE(page->starBreakButton()->isEnabled());
    EXPECT_EQ(MNetData::share()->mUserInfo.AP, 700);

    tap(page->starBreakButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(seen("hero/over"), 1);
    EXPECT_EQ(seen("init/data"), 1);  // no item cost: no reload
    EXPECT_EQ(page->player().adv, 1);
    EXPECT_EQ(page->stars().size(), 5u);
    EXPECT_FLOAT_EQ(page->stars()[0]->getPosition().y, 365);  // the refreshed row stands 5 higher
    EXPECT_EQ(page->remainingBreaks()->getFrameName(), "playerInfo_breakTimes3.png");
    EXPECT_FALSE(page->starBreakButton()->isEnabled());
}
