// The settings panel (the two switches kept across openings and restarts,
// the click of the switching touch, help, the switch of account) and the
// help texts' scrolling window.
#include <sys/stat.h>

#include <string>

#include "SideScreens.h"
#include "city/CityTables.h"
#include "eng/Audio.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "standin/TestFiles.h"
#include "support/TapControls.h"
#include "update/DownloadTask.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"

namespace {

// Opens the settings panel and the help window on the root layer, taps their buttons, and reads
// the outcome from the layer's children, the audio singletons and the count of dialog masks. Both
// fixtures build on SideScreens and reach their screen through the layer's goto call and its tag,
// 1075 for settings and 1074 for help. The settings fixture adds a temporary resource folder with
// a click sound, so that played effects can be counted. The help fixture empties the help table
// around each test, so a window shows just the entries that test loaded.
class SettingsTest : public SideScreens {
protected:
    void SetUp() override {
        // The click sound must exist to be heard.
        const std::string res = testsupport::makeTempDir("gameset") + "/";
        ::mkdir((res + "music").c_str(), 0755);
        // The content is no real sound; the tests count playEffect calls and need only a file of
        // that name.
        testsupport::writeFile(res + "music/click_button.mp3", "mp3");
        SideScreens::SetUp();
        ResManager::resetRoots();
        // The folder is captured by value because the two lambdas are kept after SetUp returns.
        ResManager::setRootSources([res] { return res; }, [res] { return res; });
        DownloadTask::resetForTests();
        AudioManager::share()->openMusicGate();
        // Calls recorded during the setup are dropped, so that clicks() starts from zero.
        eng::AudioEngine::getInstance()->clearCalls();
    }
    void TearDown() override {
        SideScreens::TearDown();
        // Without this, later tests would still look for resources in this test's temporary
        // folder.
        ResManager::resetRoots();
    }
    GameSet* open() {
        ml->gotoGameSet();
        return dynamic_cast<GameSet*>(ml->getChildByTag(1075));
    }
    // False means hidden or absent: a tag with no button counts as not shown.
    static bool shown(GameSet* s, int tag) { return s->switchButton(tag) && s->switchButton(tag)->isVisible(); }
    // Counts every effect played, whatever its file, so the tests compare against an earlier
    // count.
    static size_t clicks() { return eng::AudioEngine::getInstance()->callsNamed("playEffect").size(); }
    // A tap on the button, then a frame.
    void tapOn(const MButton* b) {
        ASSERT_TRUE(tapcontrols::tap(b));
        frames(1);
    }
};

TEST_F(SettingsTest, MusicOffSurvivesReopeningAndRestart) {
    GameSet* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(shown(s, GameSet::kTagMusicOn));
    EXPECT_FALSE(shown(s, GameSet::kTagMusicOff));
    // Each switch is a pair of buttons of which one is visible. The visible one shows the present
    // state, and tapping it turns to the other.
    tapOn(s->switchButton(GameSet::kTagMusicOn));
    EXPECT_FALSE(shown(s, GameSet::kTagMusicOn));
    EXPECT_TRUE(shown(s, GameSet::kTagMusicOff));
    EXPECT_FALSE(AudioManager::share()->isMusicEnabled());
    tapOn(s->closeButton());
    EXPECT_EQ(ml->getChildByTag(1075), nullptr);

    s = open();
    EXPECT_TRUE(shown(s, GameSet::kTagMusicOff));
    EXPECT_FALSE(shown(s, GameSet::kTagMusicOn));
    // The panel is taken down before the audio manager is destroyed, so the next open builds a new
    // panel against the new manager.
    ml->goOutGameSet();
    // A restart reads the stored switch.
    AudioManager::destroy();
    s = open();
    // Nobody has switched this new manager off, so the value can only come from the store.
    EXPECT_FALSE(AudioManager::share()->isMusicEnabled());
    EXPECT_TRUE(shown(s, GameSet::kTagMusicOff));
    tapOn(s->switchButton(GameSet::kTagMusicOff));
    EXPECT_TRUE(AudioManager::share()->isMusicEnabled());
    EXPECT_TRUE(shown(s, GameSet::kTagMusicOn));
}

TEST_F(SettingsTest, TheTouchTurningEffectsOffStillClicks) {
    GameSet* s = open();
    ASSERT_TRUE(shown(s, GameSet::kTagEffectOn));
    const size_t before = clicks();
    tapOn(s->switchButton(GameSet::kTagEffectOn));
    // The click is played while effects are still on; switching first would swallow it.
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(AudioManager::share()->isEffectEnabled());
    EXPECT_TRUE(shown(s, GameSet::kTagEffectOff));
    // Silent from then on, until turned on again (whose click is silent too).
    tapOn(s->switchButton(GameSet::kTagEffectOff));
    EXPECT_EQ(clicks(), before + 1);
    tapOn(s->closeButton());
    // Three taps make two clicks: the one turning effects off, and this one after they are on
    // again. The tap between them was silent.
    EXPECT_EQ(clicks(), before + 2);
}

TEST_F(SettingsTest, HelpOpensOverThePanelAndSwitchAccountAsksTheUpdateRoad) {
    GameSet* s = open();
    // The settings panel is already open, so the mask count is compared with this start value and
    // not with zero.
    const size_t masks = DialogOps::maskCount();
    tapOn(s->helpButton());
    EXPECT_NE(dynamic_cast<HelpSystem*>(ml->getChildByTag(1074)), nullptr);
    EXPECT_EQ(DialogOps::maskCount(), masks + 1);
    ml->goOutHelpSystem();
    EXPECT_EQ(DialogOps::maskCount(), masks);

    EXPECT_FALSE(ml->isLogoutOnNextLogin());
    // One tap does three things: it marks the next login as a logout, closes the panel, and sets
    // the account switch on the download task.
    tapOn(s->accountButton());
    EXPECT_TRUE(ml->isLogoutOnNextLogin());
    EXPECT_EQ(ml->getChildByTag(1075), nullptr);
    EXPECT_TRUE(DownloadTask::share()->isSwitchAccount());
}

class HelpTest : public SideScreens {
protected:
    void SetUp() override {
        SideScreens::SetUp();
        // The table is a singleton, so entries from an earlier test would otherwise show up in
        // this one's window.
        HelpSystemConfig::destroy();
    }
    void TearDown() override {
        HelpSystemConfig::destroy();
        SideScreens::TearDown();
    }
    HelpSystem* open() {
        ml->gotoHelpSystem();
        return dynamic_cast<HelpSystem*>(ml->getChildByTag(1074));
    }
    // Builds n entries with numbered titles and one shared text. The text goes into the XML
    // unescaped, so it must hold no markup.
    static std::string entries(int n, const std::string& text) {
        std::string xml = "<root><list>";
        for (int i = 0; i < n; ++i) xml += "<e><t>Title " + std::to_string(i) + "</t><x>" + text + "</x></e>";
        return xml + "</list></root>";
    }
    // Labels come in pairs, title then text, so entry k has its title at 2k and its text at 2k +
    // 1.
    static std::vector<eng::Node*> labels(HelpSystem* h) { return h->scrollView()->getContainer()->getChildren(); }
};

TEST_F(HelpTest, EmptyTableGivesAnEmptyWindow) {
    HelpSystem* h = open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->scrollView()->getViewSize(), eng::Size(740, 390));
    EXPECT_EQ(h->scrollView()->getContainer()->getContentSize().height, 0.f);
    EXPECT_TRUE(labels(h).empty());
}

// Each title at the content's top minus the entries above it (title + text
// + 20 each), its text right under it; a short content starts at the top.
TEST_F(HelpTest, EntriesPlacedByTheirSummedHeights) {
    const std::string longText(400, 'w');
    ASSERT_TRUE(HelpSystemConfig::share()->loadFromBytes(
        "<root><list><e><t>First</t><x>" + longText + "</x></e><e><t>Second</t><x>short</x></e>"
        "<e><t>No text</t></e></list></root>"));
    ASSERT_EQ(HelpSystemConfig::share()->getHSItemVec().size(), 3u);
    // An entry without a text element gets an empty text, and still a label: three entries make
    // six labels.
    EXPECT_EQ(HelpSystemConfig::share()->getHSItemVec()[2]->text, "");
    HelpSystem* h = open();
    const std::vector<eng::Node*> l = labels(h);
    ASSERT_EQ(l.size(), 6u);
    // Heights run upwards, so H is the top of the content and each entry lies lower by the sum of
    // those before it.
    const float H = h->scrollView()->getContainer()->getContentSize().height;
    float above = 0;
    for (size_t k = 0; k < 3; ++k) {
        eng::Node* title = l[2 * k];
        eng::Node* text = l[2 * k + 1];
        EXPECT_FLOAT_EQ(title->getPosition().y, H - above) << k;
        EXPECT_FLOAT_EQ(text->getPosition().y, H - above - title->getContentSize().height) << k;
        above += title->getContentSize().height + text->getContentSize().height + 20;
    }
    // The gap of 20 follows the last entry too, so three entries add 60 to their label heights.
    EXPECT_FLOAT_EQ(H, above);
    // The long text wraps to more than one line.
    EXPECT_GT(l[1]->getContentSize().height, l[3]->getContentSize().height);
    // Guards the short case. With H = 150 the offset would be 390 - 150 = 240, lifting the content
    // until its top meets the window's top.
    ASSERT_LT(H, 390.f);
    EXPECT_FLOAT_EQ(h->scrollView()->getContentOffset().y, 390.f - H);
}

TEST_F(HelpTest, LongContentStartsAtItsTopAndScrolls) {
    // Thirty entries are surely too long for the window: their gaps alone make 30 * 20 = 600,
    // above 390.
    ASSERT_TRUE(HelpSystemConfig::share()->loadFromBytes(entries(30, "text")));
    HelpSystem* h = open();
    const float H = h->scrollView()->getContainer()->getContentSize().height;
    ASSERT_GT(H, 390.f);
    // The same formula now turns negative: H = 1000 would give -610, which pushes the lower part
    // out below the window.
    EXPECT_FLOAT_EQ(h->scrollView()->getContentOffset().y, 390.f - H);
}

}  // namespace
