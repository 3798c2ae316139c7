// Static "Java" calls through the registry, and JNI-style call-backs.
#include "eng/JavaCall.h"
#include "eng/Ref.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
// One class path serves all the tests here. The registry looks a method up by class path, name and
// signature together, so a lookup with another class path must miss.
const char* kCls = "com/example/shell/call/CallJava";

// The registry is static state shared by the whole process. Clearing it before and after each test
// keeps registrations and call records out of the next one, which counts records exactly.
class ResJava : public ::testing::Test {
protected:
    void SetUp() override { JavaShellRegistry::clear(); }
    void TearDown() override {
        // Some tests register lambdas that capture a local of the test body by reference. That
        // local is gone by now, so the registrations must not outlive this point.
        JavaShellRegistry::clear();
        PoolManager::drain();
    }
};

// The call-back returns nothing, so it leaves its result in a global for the test to read.
std::string gLastLogin;
}  // namespace

// A call-back of the kind the shell calls, compiled against our jni.h.
extern "C" JNIEXPORT void JNICALL Java_com_example_shell_CallCpp_loginSuccess(JNIEnv* env, jobject, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // The text is copied before the characters are released, because the pointer is not valid
    // afterwards. GetStringUTFChars may return null, and a std::string must not be assigned from
    // null.
    gLastLogin = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
}

TEST_F(ResJava, MissingClassOrMethodIsANoOp) {
    JniMethodInfo info;
    // With nothing registered, each wrapper falls back to the empty value of its type: false, 0 or
    // nullptr.
    EXPECT_FALSE(JavaCall::getStaticMethodInfo(info, kCls, "checkSdCard", "()Z"));
    EXPECT_FALSE(JavaCall::callStaticBool(kCls, "checkSdCard", "()Z"));
    EXPECT_EQ(JavaCall::callStaticInt(kCls, "getDownloadProgress", "()I"), 0);
    EXPECT_EQ(JavaCall::callStaticString(kCls, "getDeviceUuid", "()Ljava/lang/String;"), nullptr);
    EXPECT_FALSE(JavaCall::callStaticVoid(kCls, "exitGame", "()V"));

    JavaShellRegistry::registerStatic(kCls, "checkSdCard", "()Z", [](const JavaArgs&) { return JavaValue::boolean(true); });
    // Same class, other method; same method, other signature: still missing.
    EXPECT_EQ(JavaCall::callStaticInt(kCls, "getDownloadProgress", "()I"), 0);
    EXPECT_FALSE(JavaCall::callStaticBool(kCls, "checkSdCard", "()I") != 0);
    EXPECT_TRUE(JavaCall::callStaticBool(kCls, "checkSdCard", "()Z"));
    EXPECT_FALSE(JavaCall::callStaticBool("com/other/CallJava", "checkSdCard", "()Z"));
    // Lookups that miss leave no record. Five came before the registration and three after it; the
    // single record is the one call that matched class, name and signature.
    EXPECT_EQ(JavaShellRegistry::calls().size(), 1u);
}

TEST_F(ResJava, ArgumentsAndResultsPassThrough) {
    JavaShellRegistry::registerStatic(kCls, "download", "(Ljava/lang/String;I)V", [](const JavaArgs&) { return JavaValue::none(); });
    JavaShellRegistry::registerStatic(kCls, "getDownloadProgress", "()I", [](const JavaArgs&) { return JavaValue::integer(42); });
    EXPECT_TRUE(JavaCall::callStaticVoid(kCls, "download", "(Ljava/lang/String;I)V",
                                         {JavaValue::str("http://h/f.zip"), JavaValue::integer(3)}));
    // This stops the test if the log is empty, since the next line indexes it.
    ASSERT_EQ(JavaShellRegistry::calls().size(), 1u);
    // All reads of rec come before the next Java call, which adds a record to the same log.
    const JavaCallRecord& rec = JavaShellRegistry::calls()[0];
    EXPECT_EQ(rec.name, "download");
    ASSERT_EQ(rec.args.size(), 2u);
    EXPECT_EQ(rec.args[0].s, "http://h/f.zip");
    EXPECT_EQ(rec.args[1].i, 3);
    EXPECT_EQ(JavaCall::callStaticInt(kCls, "getDownloadProgress", "()I"), 42);
}

TEST_F(ResJava, EmptyStringIsNullAndStringsLiveUntilFrameEnd) {
    std::string answer;
    // The lambda captures answer by reference, so the test changes what Java returns without
    // registering again.
    JavaShellRegistry::registerStatic(kCls, "getSdCardResRoot", "()Ljava/lang/String;",
                                      [&answer](const JavaArgs&) { return JavaValue::str(answer); });
    // A caller of callStaticString cannot tell an empty answer from a missing method, as both give
    // nullptr.
    EXPECT_EQ(JavaCall::callStaticString(kCls, "getSdCardResRoot", "()Ljava/lang/String;"), nullptr);
    answer = "/sdcard/game/";
    const char* a = JavaCall::callStaticString(kCls, "getSdCardResRoot", "()Ljava/lang/String;");
    // The answer changes between the two calls, so a result kept in one shared buffer would show
    // up as a reading "/other/".
    answer = "/other/";
    const char* b = JavaCall::callStaticString(kCls, "getSdCardResRoot", "()Ljava/lang/String;");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(a, "/sdcard/game/");  // still valid after another call in the same frame
    EXPECT_STREQ(b, "/other/");
    EXPECT_EQ(JavaShellRegistry::calls().size(), 3u);  // looked up and called every time
}

TEST_F(ResJava, JniStyleCallsReadArgumentsBySignature) {
    JavaArgs seen;
    // The arguments are copied into seen, as the reference passed in need not outlive the call.
    JavaShellRegistry::registerStatic(kCls, "mobEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
                                      [&seen](const JavaArgs& a) { seen = a; return JavaValue::none(); });
    JavaShellRegistry::registerStatic(kCls, "getDeviceUuid", "()Ljava/lang/String;",
                                      [](const JavaArgs&) { return JavaValue::str(""); });
    JniMethodInfo info;
    ASSERT_TRUE(JavaCall::getStaticMethodInfo(info, kCls, "mobEvent", "(Ljava/lang/String;Ljava/lang/String;)V"));
    // The baseline is taken after the lookup, so it already counts the reference held in
    // info.classID.
    size_t before = info.env->localRefCount();
    jstring s1 = info.env->NewStringUTF("finishLoading");
    jstring s2 = info.env->NewStringUTF("");
    // The variadic arguments carry no types of their own. The signature tells the call to read two
    // strings, so what is passed must match it in number and kind.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, s1, s2);
    info.env->DeleteLocalRef(s1);
    info.env->DeleteLocalRef(s2);
    // Two strings were created since the baseline and three references are deleted: before + 2 - 3
    // = before - 1.
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(info.env->localRefCount(), before - 1);  // the class reference was the one before
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].s, "finishLoading");
    EXPECT_EQ(seen[1].s, "");

    // The lookup overwrites info, which is why the earlier class reference had to be deleted
    // first.
    ASSERT_TRUE(JavaCall::getStaticMethodInfo(info, kCls, "getDeviceUuid", "()Ljava/lang/String;"));
    jobject r = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(JavaCall::jstringToString(static_cast<jstring>(r)), "");
    info.env->DeleteLocalRef(r);
    info.env->DeleteLocalRef(info.classID);
}

TEST_F(ResJava, ExportedCallBackCompilesAndRuns) {
    JNIEnv* env = JavaCall::getEnv();
    jstring s = env->NewStringUTF("token=abc");
    // The function is called directly with a null object, which is fine because it leaves that
    // parameter unnamed and unread.
    Java_com_example_shell_CallCpp_loginSuccess(env, nullptr, s);
    env->DeleteLocalRef(s);
    EXPECT_EQ(gLastLogin, "token=abc");
}
