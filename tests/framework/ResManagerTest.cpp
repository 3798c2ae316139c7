/*
 * Checks how a relative resource name becomes a path: the update root's copy if there is one,
 * otherwise the name unchanged for the engine to find in the package. Tests set the root sources
 * before the first call to share, since that call asks for the update root. Names that could climb
 * out of the tree give an empty path and a warning.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "FrameworkFixture.h"
#include "eng/Log.h"

namespace {
using fwtest::ResourceTest;

class ResManagerTest : public ResourceTest {};

TEST_F(ResManagerTest, UpdatedCopyWinsUntilItIsDeleted) {
    std::string root = tmp.string() + "/update/";
    useUpdateRoot(root);
    fwtest::writeFile(root + "music/fg_loop.mp3", "x");
    ResManager* rm = ResManager::share();
    EXPECT_EQ(rm->getResPath("music/fg_loop.mp3"), root + "music/fg_loop.mp3");
    EXPECT_EQ(ResManager::getResUpdateRoot(), root);
    EXPECT_EQ(ResManager::getResRoot(), "/res/root/");

    std::filesystem::remove(root + "music/fg_loop.mp3");
    // The same object gives a new answer once the file is gone, so the disk is looked at on each
    // call and no earlier result is kept.
    EXPECT_EQ(rm->getResPath("music/fg_loop.mp3"), "music/fg_loop.mp3");
}

TEST_F(ResManagerTest, PathsAreValuesThatOutliveLaterCalls) {
    useUpdateRoot(fwtest::fixtureUpdate());
    std::string first = ResManager::share()->getResPath("music/fg_loop.mp3");
    std::string second = ResManager::share()->getResPath("music/background1.mp3");
    EXPECT_EQ(first, fwtest::fixtureUpdate() + "music/fg_loop.mp3");
    EXPECT_EQ(second, "music/background1.mp3");
}

TEST_F(ResManagerTest, RootWithoutSeparatorStillJoins) {
    // The root lacks its final slash, yet the result must equal the path built from fixtureUpdate,
    // which has one.
    ResManager::setRootSources(nullptr, [] { return std::string(GAME_FIXTURES "/framework/update"); });
    EXPECT_EQ(ResManager::share()->getResPath("lang/lang_cn.xml"), fwtest::fixtureUpdate() + "lang/lang_cn.xml");
}

TEST_F(ResManagerTest, EmptyRootIsAskedAgain) {
    int asked = 0;
    std::string answer;
    // Captures by reference so that the test can change the answer between calls; the source is
    // therefore usable only while this test body runs.
    ResManager::setRootSources(nullptr, [&] { ++asked; return answer; });
    ResManager::share();
    EXPECT_EQ(asked, 1);
    answer = "/somewhere/";
    // The first of these two calls asks again because the stored root is still empty, and the
    // second finds it set, so the count goes from 1 to 2.
    ResManager::share();
    ResManager::share();
    EXPECT_EQ(asked, 2);  // once set, never asked again
    EXPECT_EQ(ResManager::getResUpdateRoot(), "/somewhere/");
}

TEST_F(ResManagerTest, FileIsExsitSeesUpdateThenPackageAndNeverPopsUp) {
    useUpdateRoot(fwtest::fixtureUpdate());
    // Clears the count first, so that the zero below speaks for these three lookups alone,
    // including the one that fails.
    eng::FileUtils::getInstance()->clearMissingFileNotices();
    ResManager* rm = ResManager::share();
    EXPECT_TRUE(rm->fileIsExsit("music/fg_loop.mp3"));       // updated
    EXPECT_TRUE(rm->fileIsExsit("music/background2.mp3"));   // packaged
    EXPECT_FALSE(rm->fileIsExsit("music/nowhere.mp3"));
    EXPECT_EQ(eng::FileUtils::getInstance()->missingFileNotices(), 0);
}

TEST_F(ResManagerTest, NamesThatLeaveTheTreeAreRefusedAndLogged) {
    std::string root = tmp.string() + "/update/";
    useUpdateRoot(root);
    // This file really exists one level above the update root, so "../secret.txt" is refused for
    // its form and not because nothing is there.
    fwtest::writeFile(tmp.string() + "/secret.txt", "s");
    fwtest::writeFile(root + "a..b/ok.txt", "fine");
    std::vector<std::string> warnings;
    // The sink holds a reference to the local warnings, so the old sink has to be put back before
    // the test returns.
    auto old = eng::setLogSink([&](eng::LogLevel lv, const std::string& tag, const std::string& text) {
        if (lv == eng::LogLevel::Warn && tag == "ResManager") warnings.push_back(text);
    });
    ResManager* rm = ResManager::share();
    // Covers ".." at the start, in the middle, at the end and alone, an absolute path, backslashes
    // as separators and the empty name. "a/.." is refused although it stays inside the tree.
    const char* refused[] = {"../secret.txt", "music/../../secret.txt", "..", "/etc/passwd", "a/..", "a\\..\\b", ""};
    for (const char* name : refused) {
        EXPECT_EQ(rm->getResPath(name), "") << name;
        EXPECT_FALSE(rm->fileIsExsit(name)) << name;
    }
    // ".." inside a segment is an ordinary name
    EXPECT_EQ(rm->getResPath("a..b/ok.txt"), root + "a..b/ok.txt");
    EXPECT_TRUE(rm->fileIsExsit("natural/lang/local_lang_cn.xml"));
    eng::setLogSink(old);
    // Seven names, each looked up through getResPath and fileIsExsit, make 14; the accepted names
    // added no warning.
    EXPECT_EQ(warnings.size(), 14u);  // once per refused lookup
}

}  // namespace
