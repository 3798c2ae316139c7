// The bridge against a fake shell registered in the Java-call facility.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/FileUtils.h"
#include "eng/JavaCall.h"
#include "eng/Ref.h"
#include "eng/UserDefault.h"
#include "platform/CallJava.h"

using eng::JavaArgs;
using eng::JavaShellRegistry;
using eng::JavaValue;
using CJ = CallJava::CallJava;

namespace {

// The JNI descriptor of a Java string. As a std::string it can be joined to literals with + to
// build method signatures.
const std::string S = "Ljava/lang/String;";

// The registry is static and shared by all tests, so it is cleared before and after each one.
// Draining the pool ends the life of the strings the bridge handed out, so no test may use them
// after its body.
class CallJavaTest : public ::testing::Test {
protected:
    void SetUp() override { JavaShellRegistry::clear(); }
    void TearDown() override {
        JavaShellRegistry::clear();
        eng::PoolManager::drain();
    }
    void shell(const std::string& name, const std::string& sig, JavaValue result = JavaValue::none()) {
        // The result is captured by copy because the handler runs after shell() has returned. It
        // ignores its arguments; tests read those from the recorded calls.
        JavaShellRegistry::registerStatic(java_method_directory, name, sig,
                                          [result](const JavaArgs&) { return result; });
    }
    static const std::vector<eng::JavaCallRecord>& calls() { return JavaShellRegistry::calls(); }
};

struct Op {
    const char* name;
    // Includes the return type: a method registered with another signature is not found.
    const char* sig;
    std::function<void()> call;
};

std::string tenStrings() {
    std::string s = "(";
    for (int i = 0; i < 10; ++i) s += S;
    return s + ")V";
}

// Every operation reaches the Java method of its exact name and signature.
TEST_F(CallJavaTest, EachOperationCallsItsJavaMethod) {
    // The names are those of the Java side and must match letter for letter, odd spellings
    // included. They can differ from the C++ name: checkNetworkTypeForDownload() calls
    // "checkNetWorkType".
    const std::vector<Op> ops = {
        {"exitGame", "()V", [] { CJ::exitGame(); }},
        {"showWaiting", "()V", [] { CJ::showWaiting(); }},
        {"hideWaiting", "()V", [] { CJ::hideWaiting(); }},
        {"checkSdCard", "()Z", [] { CJ::checkSdCard(); }},
        {"showSdCardError", "()V", [] { CJ::showSdCardError(); }},
        {"checkMemorySpace", "()Z", [] { CJ::checkMemorySpace(); }},
        {"showOutOfSpace", "()V", [] { CJ::showOutOfSpace(); }},
        {"checkConnectingToInternet", "()Z", [] { CJ::checkConnectingToInternet(); }},
        {"getSdCardResRoot", "()Ljava/lang/String;", [] { CJ::getSdCardResRoot(); }},
        {"getSdCardResUpdateRoot", "()Ljava/lang/String;", [] { CJ::getSdCardResUpdateRoot(); }},
        {"download", "(Ljava/lang/String;I)V", [] { CJ::download("http://u/x.zip", 3); }},
        {"getDownloadProgress", "()I", [] { CJ::getDownloadProgress(); }},
        {"getDownloadProgressWithString", "()Ljava/lang/String;", [] { CJ::getDownloadProgressWithString(); }},
        {"getDecompressionProgress", "()I", [] { CJ::getDecompressionProgress(); }},
        {"decompressZipFile", "(Ljava/lang/String;)V", [] { CJ::decompressZipFile("/a.zip"); }},
        {"isGameSoExsits", "()Z", [] { CJ::isGameSoExsits(); }},
        {"restartGame", "()V", [] { CJ::restartGame(); }},
        {"gameLogin", "()V", [] { CJ::gameLogin(); }},
        {"gameLogout", "()V", [] { CJ::gameLogout(); }},
        {"getResFileCount", "()I", [] { CJ::getResFileCount(); }},
        {"getCurDeleteFileCount", "()I", [] { CJ::getCurDeleteFileCount(); }},
        {"startDeleteResFiles", "()V", [] { CJ::startDeleteResFiles(); }},
        {"startChat", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [] { CJ::startChat("a", "b", "c", "d"); }},
        {"mobEvent", "(Ljava/lang/String;Ljava/lang/String;)V", [] { CJ::mobEvent("e", ""); }},
        {"checkNetWorkType", "()V", [] { CJ::checkNetworkTypeForDownload(); }},
        {"getDeviceUuid", "()Ljava/lang/String;", [] { CJ::getDeviceUuid(); }},
        {"isDownloadComplete", "()Z", [] { CJ::isDownloadComplete(); }},
        {"getDownloadSpeed", "()I", [] { CJ::getDownloadSpeed(); }},
        {"gotoUserCenter", "()V", [] { CJ::gotoUserCenter(); }},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        // Leaves just one method registered per row, so an operation that asked for another name
        // or signature would record nothing and fail the count below.
        JavaShellRegistry::clear();
        shell(op.name, op.sig);
        op.call();
        ASSERT_EQ(calls().size(), 1u);
        EXPECT_EQ(calls()[0].classPath, java_method_directory);
        EXPECT_EQ(calls()[0].name, op.name);
        EXPECT_EQ(calls()[0].sig, op.sig);
    }
    // Kept out of the table because its arguments are checked too: ten distinct strings, with the
    // last one at index 9.
    JavaShellRegistry::clear();
    shell("setSdkPayParms", tenStrings());
    CJ::setSdkPayParms("1", "2", "3", "4", "5", "6", "7", "8", "9", "10");
    ASSERT_EQ(calls().size(), 1u);
    ASSERT_EQ(calls()[0].args.size(), 10u);
    EXPECT_EQ(calls()[0].args[9].s, "10");
}

TEST_F(CallJavaTest, MissingClassOrMethodIsANoOpWithNeutralResults) {
    // No class at all.
    EXPECT_FALSE(CJ::checkSdCard());
    EXPECT_FALSE(CJ::isGameSoExsits());
    EXPECT_EQ(CJ::getDownloadProgress(), 0);
    // A string result may be null, so callers have to test it before use; the other kinds fall
    // back to false or 0.
    EXPECT_EQ(CJ::getDeviceUuid(), nullptr);
    EXPECT_EQ(CJ::getSdCardResRoot(), nullptr);
    CJ::exitGame();
    CJ::download("http://u/x", 0);
    // The class exists but not the method, or the method under another signature.
    shell("checkSdCard", "()I", JavaValue::integer(1));
    // The bridge asks for a method that returns a string, so this one with an int result must not
    // be found, and its 5 never taken for a string.
    shell("getDeviceUuid", "()I", JavaValue::integer(5));
    EXPECT_FALSE(CJ::checkSdCard());
    EXPECT_EQ(CJ::getDeviceUuid(), nullptr);
    EXPECT_TRUE(calls().empty());
}

TEST_F(CallJavaTest, ResultsConvertAndEmptyStringIsNull) {
    shell("checkSdCard", "()Z", JavaValue::boolean(true));
    shell("getDownloadProgress", "()I", JavaValue::integer(42));
    // An empty Java string and a Java null both come back as nullptr, so callers cannot tell them
    // apart.
    shell("getSdCardResRoot", "()" + S, JavaValue::str(""));
    shell("getSdCardResUpdateRoot", "()" + S, JavaValue::nullString());
    EXPECT_TRUE(CJ::checkSdCard());
    EXPECT_EQ(CJ::getDownloadProgress(), 42);
    EXPECT_EQ(CJ::getSdCardResRoot(), nullptr);
    EXPECT_EQ(CJ::getSdCardResRoot(), nullptr);  // asked again, not cached
    EXPECT_EQ(CJ::getSdCardResUpdateRoot(), nullptr);
    int rootCalls = 0;
    for (const auto& c : calls()) rootCalls += c.name == "getSdCardResRoot";
    EXPECT_EQ(rootCalls, 2);
}

TEST_F(CallJavaTest, StringResultsLiveUntilTheFrameEnds) {
    int n = 0;
    // Every call returns a different text. If the bridge kept its result in one shared buffer, the
    // first pointer would read "id-2" after the second call.
    JavaShellRegistry::registerStatic(java_method_directory, "getDeviceUuid", "()" + S, [&n](const JavaArgs&) {
        return JavaValue::str("id-" + std::to_string(++n));
    });
    const char* first = CJ::getDeviceUuid();
    const char* second = CJ::getDeviceUuid();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first, "id-1");  // still valid after a later call
    EXPECT_STREQ(second, "id-2");
}

TEST_F(CallJavaTest, ArgumentsArePassedInOrderAndLocalReferencesReleased) {
    shell("download", "(" + S + "I)V");
    shell("startChat", "(" + S + S + S + S + ")V");
    JNIEnv* env = eng::JavaCall::getEnv();
    // The count is compared with its earlier value, so references already held do not matter. The
    // two calls pass five strings, and each local reference made for them must be released,
    // because native code that runs on without returning to Java would pile them up.
    size_t before = env->localRefCount();
    CJ::download("http://host/p.zip?t=1", 5);
    CJ::startChat("room", "port", "77", "name");
    EXPECT_EQ(env->localRefCount(), before);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].args[0].s, "http://host/p.zip?t=1");
    EXPECT_EQ(calls()[0].args[1].i, 5);
    std::vector<std::string> chat;
    for (const auto& a : calls()[1].args) chat.push_back(a.s);
    EXPECT_EQ(chat, (std::vector<std::string>{"room", "port", "77", "name"}));
}

TEST_F(CallJavaTest, DownloadWithNullUrlMakesNoCall) {
    // The method is registered, so an empty call log can come only from the null check and not
    // from a failed lookup.
    shell("download", "(" + S + "I)V");
    CJ::download(nullptr, 0);
    EXPECT_TRUE(calls().empty());
}

// A null argument is shown as "<null>", so a comparison can tell it from an empty string.
std::vector<std::string> texts(const eng::JavaCallRecord& r) {
    std::vector<std::string> v;
    for (const auto& a : r.args) v.push_back(a.isNull ? "<null>" : a.s);
    return v;
}

TEST_F(CallJavaTest, PaymentHandOvers) {
    shell("setSdkPayParms", tenStrings());
    CJ::payParamsAfterInitMain("chat.host", "3", "Manager", "u100", 12);
    RechargeItem offer;
    // Index 0 is the id and ends up fifth, index 1 is the amount and goes third with "0030"
    // reduced to "30", and index 3 goes fourth. The texts at 2 and 4 are not handed over. The last
    // argument repeats "Manager", where the call after start-up passes "12".
    offer.texts = {"6", "0030", "ignored", "60 coins", "x"};
    CJ::payForRechargeOffer(offer, "chat.host", "3", "Manager", "u100");
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(texts(calls()[0]), (std::vector<std::string>{"1", "", "", "", "", "chat.host", "3", "Manager",
                                                           "u100", "12"}));
    EXPECT_EQ(texts(calls()[1]), (std::vector<std::string>{"0", "", "30", "60 coins", "6", "chat.host", "3",
                                                           "Manager", "u100", "Manager"}));
    EXPECT_EQ(offer.id(), 6);
}

// Only a positive whole number is handed over as the amount; anything else
// is refused rather than passed on as "0" or as the number it starts with.
TEST_F(CallJavaTest, OfferAmountMustBeAPositiveWholeNumber) {
    shell("setSdkPayParms", tenStrings());
    // Leading zeros and surrounding spaces are dropped, but a sign, a fraction or trailing letters
    // refuse the offer. 2147483648 is one more than a 32-bit int holds and must arrive unchanged,
    // while the long row of nines exceeds 64 bits and is refused.
    const struct {
        const char* amount;
        const char* handed;  // null: refused
    } cases[] = {
        {"06", "6"},     {" 30 ", "30"}, {"2147483648", "2147483648"}, {"0", nullptr},   {"000", nullptr},
        {"", nullptr},   {"abc", nullptr}, {"12abc", nullptr},         {"-5", nullptr},  {"3.5", nullptr},
        {"+7", nullptr}, {"99999999999999999999999", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Empties the log but keeps the registered method, unlike clear(), so the shell is set up
        // once for all rows.
        JavaShellRegistry::clearCalls();
        RechargeItem offer;
        offer.texts = {"6", c.amount, "", "60 coins", "x"};
        // The return value must agree with what happened: true exactly when the amount was handed
        // over.
        EXPECT_EQ(CJ::payForRechargeOffer(offer, "chat.host", "3", "Manager", "u100"), c.handed != nullptr);
        if (!c.handed) {
            EXPECT_TRUE(calls().empty());
            continue;
        }
        ASSERT_EQ(calls().size(), 1u);
        EXPECT_EQ(texts(calls()[0])[2], c.handed);
    }
}

class MilestoneTest : public CallJavaTest {
protected:
    void SetUp() override {
        // Must run first: it clears the registry and would wipe the mobEvent method registered
        // below.
        CallJavaTest::SetUp();
        eng::FileUtils::getInstance()->setWritablePath(::testing::TempDir());
        eng::UserDefault::resetForTests();
        shell("mobEvent", "(" + S + S + ")V");
    }
    void TearDown() override {
        eng::UserDefault::resetForTests();
        CallJavaTest::TearDown();
    }
};

TEST_F(MilestoneTest, GatedByThePackagedVersion) {
    struct Case {
        const char* version;
        bool sent;
    };
    // The parts are compared as numbers: "1.0.10" passes although it sorts before "1.0.3" as text.
    // Shorter versions work too, "1.1" and "2" being above 1.0.3, and an empty version is refused.
    const Case cases[] = {{"1.0.2", false}, {"1.0.3", true}, {"1.0.10", true}, {"1.1", true},
                          {"2", true},      {"", false},     {"0.9.9", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The event name is the same in every row, so the flag from a row that was sent would
        // block the rows after it.
        eng::UserDefault::resetForTests();
        JavaShellRegistry::clearCalls();
        EXPECT_EQ(CJ::mobEventOnce("finishLoading", c.version), c.sent);
        EXPECT_EQ(calls().size(), c.sent ? 1u : 0u);
        // A refused event must leave its flag unset, or it could never be sent once the version is
        // high enough.
        EXPECT_EQ(eng::UserDefault::getInstance()->getBoolForKey("finishLoading"), c.sent);
    }
}

TEST_F(MilestoneTest, SentOncePerInstallationEvenAfterARestart) {
    EXPECT_TRUE(CJ::mobEventOnce("seekPlayer", "1.0.3"));
    EXPECT_FALSE(CJ::mobEventOnce("seekPlayer", "1.0.3"));
    // Reads the stored values again as a new start would, so the flag must have been written out
    // and not just held in memory.
    eng::UserDefault::getInstance()->reload();
    EXPECT_FALSE(CJ::mobEventOnce("seekPlayer", "1.0.3"));
    EXPECT_TRUE(CJ::mobEventOnce("signPlayer", "1.0.3"));  // another event has its own flag
    // Four attempts give two calls, one for each event name.
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(texts(calls()[0]), (std::vector<std::string>{"seekPlayer", ""}));
}

}  // namespace
