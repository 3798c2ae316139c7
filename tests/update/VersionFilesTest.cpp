/*
 * Checks how MVersionManager reads the packaged record, the downloaded lists and the locally
 * stored versions, and what is left of them after a restart, a damaged file or a failed write. A
 * test writes files into the fixture's folders, calls the matching read method and compares the
 * getters. A restart is played by destroying the manager and calling readAppVersion on a new one,
 * so whatever is still known then came from disk. LocalVersion.xml and LocalResPartVersion.xml
 * carry the versions from one start to the next.
 */
#include <tinyxml.h>

#include <functional>
#include <string>
#include <vector>

#include "UpdateFixture.h"

using testsupport::readFile;
using testsupport::writeFile;

namespace {

class VersionFiles : public UpdateFixture {
protected:
    // Asks for the manager on each use, since tests destroy it midway and a kept pointer would
    // dangle.
    MVersionManager* vm() { return MVersionManager::share(); }
    // Keeps the list's order, so comparing the result checks the order as well as the contents.
    std::vector<std::string> keptVersions() {
        std::vector<std::string> v;
        for (const auto& p : vm()->getResUpdateList()) v.push_back(p.mResVersion);
        return v;
    }
};

// The three file names are the last path segment of their URLs: ".../game/cfg/res_list.xml" gives
// "res_list.xml".
TEST_F(VersionFiles, ReadsThePackagedRecord) {
    writePackaged("1.0.3", "4", "http://up.example/game");
    vm()->readAppVersion();
    EXPECT_EQ(vm()->getLocalClientVersion(), "1.0.3");
    EXPECT_EQ(vm()->getLocalSoVersion(), "1");
    EXPECT_EQ(vm()->getLocalResVersion(), "4");
    EXPECT_EQ(vm()->getClientUpdateUrl(), "http://up.example/game/cfg/client_version.xml");
    EXPECT_EQ(vm()->getClientVersionUpdateFileNameOnService(), "client_version.xml");
    EXPECT_EQ(vm()->getResUpdateListFileNameOnService(), "res_list.xml");
    EXPECT_EQ(vm()->getResPlayingUpdateListFileNameOnService(), "playing_list.xml");
}

TEST_F(VersionFiles, WithoutTheInGameUrlItStaysUnset) {
    // The last argument leaves the in-game element out of the file entirely, rather than writing
    // it empty.
    writePackaged("1.0.3", "4", "http://h", false);
    vm()->readAppVersion();
    EXPECT_EQ(vm()->getResPlayingUpdateUrl(), "");
    EXPECT_EQ(vm()->getResPlayingUpdateListFileNameOnService(), "");
    vm()->readResPlayingUpdateListFile();  // no file name: an empty list, no crash
    EXPECT_TRUE(vm()->getResPlayingUpdateList().empty());
}

TEST_F(VersionFiles, UpdateListsAgainstLocalVersionsKeepOnlyNewerPackages) {
    struct Case {
        std::vector<std::string> listed;
        std::string local;
        std::vector<std::string> kept;
    };
    // Versions compare part by part as numbers. Against local 1.0.4, 1.0.10 is kept because 10 is
    // above 4, though as plain text it would sort below.
    const std::vector<Case> cases = {
        {{"2", "3", "10"}, "2", {"3", "10"}},  // 10 is above 2 as a version
        {{"2", "3"}, "3", {}},                 // equal is not kept
        {{"1.0.3", "1.0.10", "1.0.9"}, "1.0.4", {"1.0.10", "1.0.9"}},
        {{"5", "4"}, "0", {"5", "4"}},  // file order stays
        {{}, "1", {}},
        {{"1", "2"}, "", {"1", "2"}},  // nothing installed yet
    };
    writePackaged("1.0.3", "0");
    vm()->readAppVersion();
    for (const Case& c : cases) {
        SCOPED_TRACE("local " + c.local);
        std::vector<std::pair<std::string, std::string>> pk;
        for (const auto& v : c.listed) pk.emplace_back(v, "http://h/p/res_" + v + ".zip");
        writeFile(updateRoot + "res_list.xml", list(pk));
        // Replaces the packaged "0" for this case, so one manager serves all the cases and the
        // last one runs with an empty local version.
        vm()->setLocalResVersion(c.local);
        vm()->readResUpdateListFile();
        EXPECT_EQ(keptVersions(), c.kept);
        vm()->readResUpdateListFile();  // read again: the same list, not doubled
        EXPECT_EQ(keptVersions(), c.kept);
    }
}

TEST_F(VersionFiles, PackagesWithUnusableNamesOrMissingPartsAreSkipped) {
    // With local version 0, each version listed below would count as newer, so a package that
    // drops out does so for its name or a missing part, not for its version.
    writePackaged("1.0.3", "0");
    vm()->readAppVersion();
    writeFile(updateRoot + "res_list.xml",
              "<list>"
              "<res version=\"1\"><url>http://h/p/ok_1.zip</url></res>"
              "<res version=\"2\"><url>http://h/p/..</url></res>"
              "<res version=\"3\"><url>http://h/p/</url></res>"
              "<res version=\"4\"><url>http://h/p/..%2F..%2Fevil.zip</url></res>"
              "<res version=\"5\"><url>http://h/p/a\\b.zip</url></res>"
              "<res><url>http://h/p/noversion.zip</url></res>"
              "<res version=\"7\"></res>"
              "<pkg any=\"8\"><url>http://h/p/ok_8.zip</url></pkg>"
              "</list>");
    vm()->readResUpdateListFile();
    // Fatal on a mismatch because the next lines index entry 1. Version 8 is kept although its
    // element is "pkg" and its attribute "any", so neither name decides what counts as a package.
    ASSERT_EQ(keptVersions(), (std::vector<std::string>{"1", "8"}));
    EXPECT_EQ(vm()->getResUpdateList()[1].mResName, "ok_8.zip");
    EXPECT_EQ(vm()->getResUpdateList()[1].mResUrl, "http://h/p/ok_8.zip");
}

TEST_F(VersionFiles, ABrokenListGivesAnEmptyListWithoutCrashing) {
    writePackaged("1.0.3", "0");
    vm()->readAppVersion();
    // Cut off after a complete url element: even the package that could be read is not taken from
    // a list that does not parse.
    writeFile(updateRoot + "res_list.xml", "<list><res version=\"1\"><url>http://h/a.zip</url>");
    vm()->readResUpdateListFile();
    EXPECT_TRUE(vm()->getResUpdateList().empty());
    writeFile(updateRoot + "client_version.xml", "not xml at all");
    vm()->readClientUpdateFile();
    EXPECT_FALSE(vm()->isDownloadSo());
}

TEST_F(VersionFiles, ClientVersionFileAnnouncesTheLibrary) {
    writePackaged("1.0.3", "0");
    vm()->readAppVersion();
    // The closing "0" follows two files that set the flag, which shows that a later file turns it
    // off again on the same manager. "yes" shows that text other than "1" can set it.
    const std::pair<const char*, bool> cases[] = {{"0", false}, {"1", true}, {"yes", true}, {"0", false}};
    for (const auto& c : cases) {
        writeFile(updateRoot + "client_version.xml",
                  std::string("<c><client_update_url>http://h/so/libgame.so</client_update_url>"
                              "<client_version>1.0.4</client_version><so_version>7</so_version>"
                              "<download_so>") + c.first + "</download_so></c>");
        vm()->readClientUpdateFile();
        EXPECT_EQ(vm()->isDownloadSo(), c.second) << c.first;
    }
    EXPECT_EQ(vm()->getClientPackageUrl(), "http://h/so/libgame.so");
    EXPECT_EQ(vm()->getSoVersionFromService(), "7");
    EXPECT_EQ(vm()->getClientVersionFromService(), "1.0.4");
}

TEST_F(VersionFiles, FirstStartCreatesTheLocalFilesThenTheyAreKept) {
    writePackaged("1.0.3", "4");
    // Has to come before createLocalVersionXml, because the versions 1 and 4 checked in the new
    // file are the packaged ones.
    vm()->readAppVersion();
    vm()->createLocalVersionXml();
    EXPECT_FALSE(vm()->isLocalClientVersionEqual());
    // Writes may still be under way when the call returns, so the file is opened directly only
    // after they have landed.
    testsupport::landWrites();
    // Made whole: the element of the client version is there, its version
    // not yet (the update screen records it once past the clearing).
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile((resRoot + "LocalVersion.xml").c_str()));
    EXPECT_STREQ(doc.RootElement()->Value(), "Local_Version");
    // Fatal, since the next line goes through this pointer. GetText then returns null because the
    // element exists but holds no text.
    ASSERT_NE(doc.RootElement()->FirstChildElement("client_version"), nullptr);
    EXPECT_EQ(doc.RootElement()->FirstChildElement("client_version")->GetText(), nullptr);
    EXPECT_STREQ(doc.RootElement()->FirstChildElement("so_version")->GetText(), "1");
    EXPECT_STREQ(doc.RootElement()->FirstChildElement("res_version")->GetText(), "4");
    TiXmlDocument part;
    ASSERT_TRUE(part.LoadFile((resRoot + "LocalResPartVersion.xml").c_str()));
    // The part file starts at 0, not at the packaged resource version 4.
    EXPECT_STREQ(part.RootElement()->FirstChildElement("res_version")->GetText(), "0");

    // A start that ended before the client version was recorded: the next
    // one still finds the versions different.
    MVersionManager::destroy();
    vm()->readAppVersion();
    vm()->createLocalVersionXml();
    EXPECT_FALSE(vm()->isLocalClientVersionEqual());
    // Only this call records the client version. Without it the next start would again find the
    // versions different.
    ASSERT_TRUE(vm()->updateLocalClientVerion());

    // Next start: the stored version is read and compared.
    MVersionManager::destroy();
    vm()->readAppVersion();
    vm()->createLocalVersionXml();
    EXPECT_TRUE(vm()->isLocalClientVersionEqual());
    EXPECT_EQ(vm()->getStoredClientVersion(), "1.0.3");

    // An app update with a new packaged version.
    MVersionManager::destroy();
    // The stored version is still 1.0.3 while the package now says 1.0.4, so the comparison has to
    // fail.
    writePackaged("1.0.4", "4");
    vm()->readAppVersion();
    vm()->createLocalVersionXml();
    EXPECT_FALSE(vm()->isLocalClientVersionEqual());
}

TEST_F(VersionFiles, RecordedVersionsSurviveAndABrokenFileIsRewrittenWhole) {
    writePackaged("1.0.3", "4");
    vm()->readAppVersion();
    vm()->createLocalVersionXml();
    vm()->setLocalResVersionToXml("6");
    // The setter takes the version as the server announced it; the update call on the next line is
    // what records it.
    vm()->setSoVersionFromService("9");
    vm()->updateSoVersionFromService();
    MVersionManager::destroy();
    // The package still says resources 4 and library 1, so the 6 and 9 expected below can come
    // only from the local file.
    writePackaged("1.0.3", "4");
    vm()->readAppVersion();
    vm()->updateLocalResVersion();
    vm()->readLocalSoVersion();
    EXPECT_EQ(vm()->getLocalResVersion(), "6");
    EXPECT_EQ(vm()->getLocalSoVersion(), "9");

    writeFile(resRoot + "LocalVersion.xml", "<Local_Version><client_vers");  // truncated
    // Recording one version has to rebuild the whole damaged file. The cut text holds no library
    // version and the package says 1, so the 9 found below was carried over by the running
    // manager.
    vm()->setLocalResVersionToXml("7");
    vm()->updateLocalResVersion();
    EXPECT_EQ(vm()->getLocalResVersion(), "7");
    vm()->readLocalSoVersion();
    EXPECT_EQ(vm()->getLocalSoVersion(), "9");
    // The broken file's client version is not made up: the next start
    // cannot know what was installed, and clears.
    MVersionManager::destroy();
    writePackaged("1.0.3", "4");
    vm()->readAppVersion();
    vm()->createLocalVersionXml();
    EXPECT_FALSE(vm()->isLocalClientVersionEqual());

    // The in-game resource version is recorded and read by its own pair of calls, apart from the
    // resource version 7 set above.
    vm()->updateLocalResPlayingVersion("3");
    vm()->readLocalResPlayingVersion();
    EXPECT_EQ(vm()->getLocalResPlayingVersion(), "3");
}

// A full disk (here a file size limit of 40 bytes) makes every writer's
// write fail, and the failure is heard once it comes back; both version
// files keep their bytes and a restart reads the versions recorded before.
TEST_F(VersionFiles, AWriteOnAFullDiskKeepsTheRecordedVersions) {
    writePackaged("1.0.3", "4");
    vm()->readAppVersion();
    vm()->createLocalVersionXml();
    // These three calls record 1.0.3, 6 and 2 as the state to be kept. The library version stays
    // at the packaged 1, as no other is recorded before the limit is set.
    ASSERT_TRUE(vm()->updateLocalClientVerion());
    ASSERT_TRUE(vm()->setLocalResVersionToXml("6"));
    ASSERT_TRUE(vm()->updateLocalResPlayingVersion("2"));
    const std::string local = resRoot + "LocalVersion.xml", part = resRoot + "LocalResPartVersion.xml";
    const std::string localBefore = readFile(local), partBefore = readFile(part);
    // Guards the test itself: a file of 40 bytes or fewer would fit under the limit, and the write
    // would succeed.
    ASSERT_GT(localBefore.size(), 40u);

    struct Writer {
        const char* name;
        // Returns whether the write was handed over, not whether it reached the disk.
        std::function<bool(MVersionManager*)> write;
    };
    // Each writer tries a value different from the recorded one, so a write that got through would
    // show in the bytes and after the restart.
    const std::vector<Writer> writers = {
        {"client version", [](MVersionManager* m) { m->setLocalClientVersion("1.0.4"); return m->updateLocalClientVerion(); }},
        {"library version", [](MVersionManager* m) { m->setSoVersionFromService("9"); return m->updateSoVersionFromService(); }},
        {"resource version", [](MVersionManager* m) { return m->setLocalResVersionToXml("8"); }},
        {"in-game version", [](MVersionManager* m) { return m->updateLocalResPlayingVersion("5"); }},
    };
    for (const Writer& w : writers) {
        // The count adds up over the loop, so each writer is measured against the value just
        // before it.
        const int failedBefore = vm()->failedWrites();
        testsupport::underFileSizeLimit(40, [&] { EXPECT_TRUE(w.write(vm())) << w.name << " not handed over"; });
        EXPECT_EQ(vm()->failedWrites(), failedBefore + 1) << w.name;
        // Both files are compared after each writer, whichever of the two it writes to, and no
        // partial .tmp file may be left beside them.
        EXPECT_EQ(readFile(local), localBefore) << w.name;
        EXPECT_EQ(readFile(part), partBefore) << w.name;
        EXPECT_FALSE(exists(local + ".tmp")) << w.name;
        EXPECT_FALSE(exists(part + ".tmp")) << w.name;
    }
    // The old manager was given 1.0.4, 9, 8 and 5. Dropping it makes sure the values checked below
    // are read from the files and not from its memory.
    MVersionManager::destroy();  // restart
    vm()->readAppVersion();
    vm()->createLocalVersionXml();
    vm()->updateLocalResVersion();
    vm()->readLocalSoVersion();
    vm()->readLocalResPlayingVersion();
    // Equal because the stored 1.0.3 was not replaced by the 1.0.4 that failed to be written.
    EXPECT_TRUE(vm()->isLocalClientVersionEqual());
    EXPECT_EQ(vm()->getLocalResVersion(), "6");
    EXPECT_EQ(vm()->getLocalSoVersion(), "1");
    EXPECT_EQ(vm()->getLocalResPlayingVersion(), "2");
}

}  // namespace
