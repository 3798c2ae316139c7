/*
 * Checks how the language store fills its tables from XML files and what it answers when a key or
 * a file is missing. A test picks the roots, gets the singleton through share, calls the read
 * methods and then looks texts up. The order of reads matters, because the first text stored for a
 * key stays. The fixture destroys the singleton around each test, so no texts carry over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "FrameworkFixture.h"

namespace {
using fwtest::ResourceTest;

class MLanguageTest : public ResourceTest {};

TEST_F(MLanguageTest, PackagedFileWinsAndDownloadOnlyAddsKeys) {
    useUpdateRoot(fwtest::fixtureUpdate());
    MLanguage* lang = MLanguage::share();
    // Reading the packaged start-up file first is what makes its text win for c_both_files; the
    // second read can only add keys that are not there yet.
    lang->ReadLangClient(false);
    lang->ReadLangClient(true);  // the update root's copy of lang/lang_cn.xml
    EXPECT_EQ(lang->getLocalLang("c_both_files"), "packaged text");
    EXPECT_EQ(lang->getLocalLang("c_downloaded_only"), "only in the download");
    // The update root's copy is read instead of the packaged full table, not merged with it, so a
    // key found only in the packaged one falls back to showing itself.
    EXPECT_EQ(lang->getLocalLang("c_packaged_full_only"), "c_packaged_full_only");  // the download shadows it
    EXPECT_EQ(lang->getLocalLang("c_net_con_timeout"), "Connection timed out");
    // The literal is split before "code" because c is a hex digit and would otherwise be read as
    // part of the \xAF escape.
    EXPECT_EQ(lang->getLocalLang("c_utf8"), "H\xC3\xB4tel \xC3\x9Cn\xC3\xAF" "code \xE8\xB6\xB3\xE7\x90\x83");
}

TEST_F(MLanguageTest, StartUpTextsIgnoreTheUpdateRoot) {
    std::string root = tmp.string() + "/update/";
    useUpdateRoot(root);
    // Has the same relative path as the packaged start-up file, so a lookup through the update
    // root would return "downloaded".
    fwtest::writeFile(root + "natural/lang/local_lang_cn.xml",
                      "<lang><text key=\"c_net_con_timeout\">downloaded</text></lang>");
    MLanguage::share()->ReadLangClient(false);
    EXPECT_EQ(MLanguage::share()->getLocalLang("c_net_con_timeout"), "Connection timed out");
}

TEST_F(MLanguageTest, WithoutUpdateThePackagedFullTableIsRead) {
    MLanguage* lang = MLanguage::share();
    // No update root is set here, so the same call that reads the download in the first test falls
    // back to the package.
    lang->ReadLangClient(true);
    EXPECT_EQ(lang->getLocalLang("c_packaged_full_only"), "from the packaged full table");
}

TEST_F(MLanguageTest, FirstElementOfAKeyWinsAndGapsDoNotCrash) {
    MLanguage* lang = MLanguage::share();
    lang->ReadLangClient(false);
    EXPECT_EQ(lang->getLocalLang("c_twice"), "first text");
    // An element without text is stored as an empty string, which differs from a missing key: that
    // would give back the key.
    EXPECT_EQ(lang->getLocalLang("c_no_text"), "");
    EXPECT_EQ(lang->getLocalLang(""), "");
    // recordLocalLang follows the same rule as the file reads: it adds new keys but does not
    // replace a text.
    lang->recordLocalLang("c_twice", "later");
    lang->recordLocalLang("c_new", "added");
    EXPECT_EQ(lang->getLocalLang("c_twice"), "first text");
    EXPECT_EQ(lang->getLocalLang("c_new"), "added");
}

TEST_F(MLanguageTest, MissingKeyShowsTheKeyAndTheResultOutlivesIt) {
    MLanguage* lang = MLanguage::share();
    std::string shown;
    {
        std::string key = "c_never_defined_" + std::to_string(42);
        shown = lang->getLocalLang(key);
    }  // the caller's key is gone; the text it got is its own copy
    EXPECT_EQ(shown, "c_never_defined_42");
    EXPECT_EQ(lang->getErrorLang("unknown_code"), "unknown_code");
}

TEST_F(MLanguageTest, ErrorFileHasTheTextFirstAndTheKeySecond) {
    MLanguage* lang = MLanguage::share();
    lang->readErroLang();
    EXPECT_EQ(lang->getErrorLang("money_euroNotEnough"), "Not enough euro");
    EXPECT_EQ(lang->getErrorLang("props_notEnough"), "Not enough {0}");
    EXPECT_EQ(lang->getErrorLang("serverClose"), "The server is closed");
    // By position, not by attribute name.
    EXPECT_EQ(lang->getErrorLang("the second attribute is the key"), "first_attribute_is_the_text");
    EXPECT_EQ(lang->getErrorLang("not_read"), "not_read");
}

TEST_F(MLanguageTest, MissingOrBrokenFilesLeaveTheStoresAsTheyWere) {
    std::string root = tmp.string() + "/update/";
    useUpdateRoot(root);
    fwtest::writeFile(root + "lang/lang_cn.xml", "<lang><text key=\"c_x\">unclosed");
    fwtest::writeFile(root + "lang/error_code.xml", "<root/>");
    fwtest::writeFile(root + "loading/loading_tips.xml", "");
    eng::FileUtils::getInstance()->setResourceRoot(tmp.string() + "/nothing");
    MLanguage* lang = MLanguage::share();
    // Stored before the failing reads, so that finding it afterwards shows that none of them
    // cleared the table.
    lang->recordLocalLang("c_kept", "kept");
    lang->ReadLangClient(false);  // missing
    lang->ReadLangClient(true);   // broken
    lang->readErroLang();         // root without children
    lang->readTipsLang();         // empty
    EXPECT_EQ(lang->getLocalLang("c_kept"), "kept");
    // Getting the key back means nothing was taken from the unclosed file, not even the element
    // that came before the error.
    EXPECT_EQ(lang->getLocalLang("c_x"), "c_x");
    EXPECT_EQ(lang->getRandTip(), "");
}

TEST_F(MLanguageTest, TipsAreChosenEvenlyAndASecondReadAppends) {
    MLanguage* lang = MLanguage::share();
    EXPECT_EQ(lang->getRandTip(), "");
    lang->readTipsLang();
    // Fixes the sequence of the drand48 family, so draws taken from it repeat from run to run.
    srand48(11);
    std::map<std::string, int> seen;
    const int n = 9000;
    for (int i = 0; i < n; ++i) ++seen[lang->getRandTip()];
    ASSERT_EQ(seen.size(), 3u);
    // With three tips each should come up about 3000 times, and 2700 to 3300 passes. Even draws
    // have a standard deviation of about 45, so the margin is wide enough not to fail by chance.
    for (const auto& [tip, count] : seen) EXPECT_NEAR(count, n / 3, n / 30) << tip;

    lang->readTipsLang();
    seen.clear();
    for (int i = 0; i < 600; ++i) ++seen[lang->getRandTip()];
    // The map is keyed by text, so tips held twice still count as three.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MLanguageTest, DestroyStartsEmpty) {
    MLanguage::share()->recordLocalLang("c_a", "A");
    MLanguage::destroy();
    EXPECT_EQ(MLanguage::share()->getLocalLang("c_a"), "c_a");
}

}  // namespace
