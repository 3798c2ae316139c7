// The manager creation: its two tables, the avatars, the forbidden words
// and the registration over loopback HTTP.
#include <gtest/gtest.h>

#include <set>

#include "LoginWorld.h"
#include "standin/TouchInjector.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"

namespace {

// Tests the manager creation screen and its two shared tables, the avatar and name configuration
// and the forbidden words. Each test writes small XML files into the packaged folder, then either
// loads a table directly or opens the screen through the root layer and taps it. The files must be
// written before the table is loaded or the screen opened, and a table already in use is destroyed
// before it is read from a new file. What the screen sends is checked in the requests the local
// server recorded.
class CreateRoleTest : public LoginWorld {
protected:
    // Both arguments are ready-made XML placed unescaped inside the root element, so a test
    // controls the order of the lists and can leave the members out.
    void writeConfig(const std::string& members, const std::string& names) {
        testsupport::writeFile(packaged + "createrole/createManager_config.xml",
                               "<createrole>" + members + names + "</createrole>");
    }
    // The type in the t element decides which kind of avatar the entry is; the a and b elements
    // are mere filling.
    static std::string member(int id, const std::string& name, int type) {
        return "<member><id>" + std::to_string(id) + "</id><n>" + name + "</n><a>x</a><b>y</b><t>" +
               std::to_string(type) + "</t></member>";
    }
    // The table is shared, so it is destroyed first and the next share() starts without the words
    // of the previous case.
    void writeMaskWords(const std::string& xml) {
        testsupport::writeFile(packaged + "public/maskwords.xml", xml);
        MaskWords::destroy();
        MaskWords::share()->load();
    }
    // The session and area ids are set before the screen opens because the registration sends them
    // as sid and dbc. Gives null when no CreateRole hangs under tag 1013.
    CreateRole* open() {
        startRoot();
        db->setSid("s1");
        db->setServerAreaId("10");
        ml->gotoCreateRole();
        frames(1);
        return dynamic_cast<CreateRole*>(ml->getChildByTag(1013));
    }
};

TEST_F(CreateRoleTest, TheDiceJoinsARandomSurnameAndGivenName) {
    writeConfig(member(1, "One", 0), "<xing>A,B</xing><ming>x</ming>");
    CreateRoleConfig* c = CreateRoleConfig::share();
    c->load();
    std::set<std::string> seen;
    // Only two names are possible, so if the surnames are drawn evenly, the chance that 200 draws
    // miss one of them is about 2 in 2^200.
    for (int i = 0; i < 200; ++i) seen.insert(c->getRandomName());
    EXPECT_EQ(seen, (std::set<std::string>{"Ax", "Bx"}));
    EXPECT_EQ(c->getSurname(1), "B");
    // The index counts from zero, so 2 is just past the two surnames. That and a negative index
    // give an empty string.
    EXPECT_EQ(c->getSurname(2), "");
    EXPECT_EQ(c->getName(-1), "");
    // This lookup goes by the member's id, not by position: the only entry sits at position 0 yet
    // is found under 1.
    EXPECT_EQ(c->getIniPlayerName(1), "One");
    EXPECT_EQ(c->getIniPlayerName(7), "");
    // A later list replaces the earlier one; an unreadable file leaves the
    // table empty and unloaded.
    CreateRoleConfig::destroy();
    writeConfig("", "<xing>A</xing><ming>x</ming><xing>Z</xing>");
    CreateRoleConfig::share()->load();
    // One draw is enough, because a table that replaced A with Z can only give Zx.
    EXPECT_EQ(CreateRoleConfig::share()->getRandomName(), "Zx");
    CreateRoleConfig::destroy();
    testsupport::writeFile(packaged + "createrole/createManager_config.xml", "<broken");
    CreateRoleConfig::share()->load();
    EXPECT_FALSE(CreateRoleConfig::share()->isLoaded());
    EXPECT_EQ(CreateRoleConfig::share()->getRandomName(), "");
}

TEST_F(CreateRoleTest, ForbiddenWords) {
    struct Case {
        const char* file;
        const char* name;
        bool refused;
    } cases[] = {
        {"<m><w>bad</w></m>", "bad", true},
        {"<m><w>bad</w></m>", "verybadname", true},     // inside a longer word
        {"<m><w>bad</w></m>", "BAD", false},            // case counts
        {"<m><w>bad,,evil,</w></m>", "harmless", false}, // empty words are dropped
        {"<m><w>bad,,evil,</w></m>", "evilcoach", true},
        {"<m><w>first</w><w>second</w></m>", "first", false},  // only the last child's words
        {"<m><w>first</w><w>second</w></m>", "asecond", true},
    };
    for (const Case& c : cases) {
        writeMaskWords(c.file);
        // findIn gives a null pointer when no word occurs in the name, so a non-null result means
        // refused.
        EXPECT_EQ(MaskWords::share()->findIn(c.name) != nullptr, c.refused) << c.file << " / " << c.name;
        // An empty word occurs in every string, so one left behind by a doubled or trailing comma
        // would refuse every name, "harmless" included.
        for (const std::string& w : MaskWords::share()->getMaskWords()) EXPECT_FALSE(w.empty());
    }
}

TEST_F(CreateRoleTest, ARefusedNameSendsNothingAndShowsTheHint) {
    writeConfig(member(1, "One", 0), "<xing>A</xing><ming>x</ming>");
    writeMaskWords("<m><w>adm</w></m>");
    CreateRole* r = open();
    ASSERT_NE(r, nullptr);
    // The forbidden "adm" sits in the middle of this name, after "the".
    r->getNameField()->setInputText("theadmin");
    touchinjector::tapNode(r->getStartButton());
    frames(3);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_NE(ml->getChildByTag(DialogOps::kTagDialog), nullptr);
}

TEST_F(CreateRoleTest, TheChosenAvatarIsSentAsHero) {
    writeConfig(member(11, "Zero", 0) + member(12, "One", 1) + member(13, "Two", 2) + member(14, "ZeroToo", 0) +
                    member(15, "Odd", 9),
                "<xing>A</xing><ming>x</ming>");
    std::string guided;
    // The hook is static and holds a reference to a local string, which is why it is emptied at
    // the end of the test.
    CreateRole::guideNameHook() = [&guided](const std::string& n) { guided = n; };
    CreateRole* r = open();
    ASSERT_NE(r, nullptr);
    // Every kind 0..4 has a toggle; an unknown kind a holder only.
    EXPECT_EQ(r->getHolders().size(), 5u);
    ASSERT_EQ(r->getToggles().size(), 4u);
    EXPECT_EQ(r->getChosenId(), 14);  // the last type-0 entry wins
    EXPECT_EQ(r->getNameField()->getInputText(), "Ax");
    // The toggles follow the order of the configuration, so index 2 is the third member, id 13.
    MToggleButton* two = r->getToggles()[2];
    touchinjector::tapNode(two);
    EXPECT_EQ(r->getChosenId(), 13);
    // Choosing one avatar releases the one chosen before, here id 14, so exactly one toggle stays
    // selected.
    for (MToggleButton* t : r->getToggles()) EXPECT_EQ(t->isSelected(), t == two);
    touchinjector::tapNode(two);  // touching the chosen one keeps it chosen
    EXPECT_TRUE(two->isSelected());
    server.answer("game/register", R"({"code":0})");
    touchinjector::tapNode(r->getStartButton());
    // Two requests are awaited because the answer to the first one triggers the second.
    ASSERT_TRUE(stepUntil([this] { return server.requestCount() >= 2 && netIdle(); }));
    const auto reg = server.requests()[0];
    EXPECT_EQ(reg.call, "game/register");
    EXPECT_EQ(reg.param("hero"), "13");
    EXPECT_EQ(reg.param("name"), "Ax");
    EXPECT_EQ(reg.param("sid"), "s1");
    EXPECT_EQ(reg.param("dbc"), "10");
    EXPECT_EQ(reg.params.count("key"), 1u);
    // The hook receives the configured name of the chosen avatar, not the player name "Ax" that
    // was registered.
    EXPECT_EQ(guided, "Two");
    // The registration's answer asks for the game state.
    EXPECT_EQ(server.requests()[1].call, "init/main");
    CreateRole::guideNameHook() = nullptr;
}

TEST_F(CreateRoleTest, ANameWithUrlCharactersArrivesIntact) {
    writeConfig(member(1, "One", 0), "<xing>A</xing><ming>x</ming>");
    CreateRole* r = open();
    ASSERT_NE(r, nullptr);
    // Sent unescaped, this name would end at the ampersand and arrive as "A", with the rest read
    // as other parameters. The plus sign, the percent sign, the space and the two UTF-8 characters
    // at the end test the remaining ways to garble it.
    const std::string name = "A&b=c#d+e%f g\xc3\xa9\xe6\x97\xa5";
    r->getNameField()->setInputText(name);
    ASSERT_TRUE(touchinjector::tapRect(r->getStartButton()->touchRect()));
    ASSERT_TRUE(stepUntil([this] { return server.requestCount() >= 1 && netIdle(); }));
    const auto reg = server.requests()[0];
    EXPECT_EQ(reg.param("name"), name);
    EXPECT_EQ(reg.params.count("c"), 1u);
    EXPECT_EQ(reg.param("hero"), "1");
}

// The start button answers across its whole width, its left end beside the
// name field included; the field still takes a touch at its right end.
TEST_F(CreateRoleTest, TheStartButtonAnswersBesideTheNameField) {
    writeConfig(member(1, "One", 0), "<xing>A</xing><ming>x</ming>");
    CreateRole* r = open();
    ASSERT_NE(r, nullptr);
    const eng::Rect start = r->getStartButton()->touchRect();
    const eng::Rect field = r->getNameField()->getBoundingBox();
    // The two areas may touch but not overlap, or a tap near the border could reach the wrong one.
    EXPECT_LE(field.getMaxX(), start.getMinX());
    touchinjector::tap(field.getMaxX() - 2, field.getMidY());
    frames(1);
    EXPECT_TRUE(r->getNameField()->isAttachedWithIME());
    // The tap two units inside the field's right edge must open the keyboard and not start the
    // registration.
    EXPECT_EQ(server.requestCount(), 0u);
    // The corner of the button nearest the field is tapped while the field still has the keyboard,
    // so the button must answer in that state too.
    touchinjector::tap(start.getMinX() + 2, start.getMinY() + 2);
    ASSERT_TRUE(stepUntil([this] { return server.requestCount() >= 1 && netIdle(); }));
    EXPECT_EQ(server.requests()[0].call, "game/register");
}

TEST_F(CreateRoleTest, TheInitMainAnswerEntersTheCity) {
    writeConfig(member(1, "One", 0), "<xing>A</xing><ming>x</ming>");
    server.answer("game/register", R"({"code":0})");
    // With both calls answered the road runs to its end: the registration leads to init/main, and
    // its answer replaces the creation screen with the loading of the city.
    server.answer("init/main", R"({"code":0,"data":{}})");
    CreateRole* r = open();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(touchinjector::tapRect(r->getStartButton()->touchRect()));
    ASSERT_TRUE(stepUntil([this] { return ml->isLoading(); }));
    EXPECT_EQ(ml->getChildByTag(1013), nullptr);
    EXPECT_EQ(ml->getLoadMode(), 1);
    EXPECT_FALSE(CreateRoleConfig::share()->isLoaded());  // destroyed with the screen
}

}  // namespace
