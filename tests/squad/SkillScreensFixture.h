#pragma once
// The skill page and its pop-ups on the root layer without a wire: skill
// rows 11..21 (icons "skill_<id>" under the fixture resources), items 501,
// 502 and 601, every skill screen's row filled. Answers are played by
// writing the skill state and dispatching their number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/SkillResearchConfig.h"
#include "eng/FileUtils.h"
#include "squad/CPlayerOtherInfo.h"
#include "squad/SkillPopups.h"
#include "squad/SnatchScreens.h"
#include "squad/SquadBlock.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace skilltest {

// Skills 11..21 in the attack family, each with the icon "skill_<id>".
inline std::string skillTable() {
    std::string rows;
    for (int id = 11; id <= 21; ++id)
        rows += "<r><id>" + std::to_string(id) + "</id><slot>1</slot><name>Skill" + std::to_string(id) +
                "</name><s>Text of " + std::to_string(id) + "</s><icon>skill_" + std::to_string(id) +
                "</icon><lv>0</lv><pre>0</pre><v/><cost>M:yanjiu:1</cost></r>";
    return "<skills><attack>" + rows + "</attack><organize/><defend/><quality/><keep/></skills>";
}

inline const char* itemTable() {
    return "<items>"
           "<i><id>501</id><icon>i501</icon><t>1</t><n>Skill book</n></i>"
           "<i><id>502</id><icon>i502</icon><t>1</t><n>Skill page</n></i>"
           "<i><id>601</id><icon>i601</icon><t>1</t><n>Sandglass</n></i>"
           "</items>";
}

class World : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/squad/skillres");
        ASSERT_TRUE(SkillResearchConfig::share()->loadFromBytes(skillTable()));
        ASSERT_TRUE(ItemData::share()->loadFromBytes(itemTable()));
        screens::fill<screens::Op::gotoMyPlayerOtherInfo>(
            [](int page, SPlayerBaseInfo p) { return CPlayerOtherInfo::create(page, p); });
        screens::fill<screens::Op::gotoChooseSandglass>(&CChooseSandglass::create);
        screens::fill<screens::Op::gotoUnderstandSkill>(
            [](int key, int current) { return CUnderstandSkill::create(key, current); });
        screens::fill<screens::Op::gotoSnatchObject>(&CSnatchObject::create);
        screens::fill<screens::Op::gotoSnatchObjectResult>(
            [](std::string n, std::string i) { return CSnatchObjectResult::create(n, i); });
    }
    void TearDown() override {
        SkillResearchConfig::destroy();
        ItemData::destroy();
        rootworld::NoWireFixture::TearDown();
    }
    static SquadBlock& block() { return MNetData::share()->block<SquadBlock>(); }
    // A squad player of key 21 with these skills (id, lv) in slot order.
    static SPlayerBaseInfo player(int slv, const std::vector<std::pair<int, int>>& skills) {
        SPlayerBaseInfo p;
        p.key = 21;
        p.slv = slv;
        p.name = "Nine";
        for (const auto& s : skills) p.skill.push_back({s.first, 0, s.second});
        MNetData::share()->squad.players[21] = p;
        return p;
    }
    // Candidates of an understanding of `slot` in cache entry 0 and the cache.
    static void candidates(const std::vector<int>& ids, int slot, int grasped = 0) {
        SPlayerCache c;
        for (size_t i = 0; i < ids.size(); ++i) c.rs[static_cast<int>(i)] = ids[i];
        c.pos = slot;
        c.id = grasped;
        block().m_playerCache = c;
        block().m_playerSkillInfo.cache[0] = c;
    }
    CPlayerOtherInfo* openPage(const SPlayerBaseInfo& p) {
        ml->gotoMyPlayerOtherInfo(6, p);
        frames(40);  // past the slide-in
        return ml->getPlayerOtherInfo();
    }
    // A tap in the middle of what the button answers. Nothing goes on the wire
    // here: the request before it is over, so touch is on again as its answer
    // would have left it.
    static void press(const MButton* b) {
        ASSERT_NE(b, nullptr);
        taps::endOpenRequests();
        ASSERT_TRUE(taps::tap(b));
    }
    static std::string text(const MLabel* l) { return l ? l->getString() : "<none>"; }
};

}  // namespace skilltest
