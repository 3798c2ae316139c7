/*
 * Calls static methods of one Java class through JNI. The helpers at the top look a method up by
 * name and signature, call it and release the local references, the extern "C" functions bind each
 * call to its Java name, and the CallJava functions forward to those. When a lookup fails, the
 * call is skipped and the caller gets false, 0 or null, the same as a real answer of that value.
 * Some CallJava functions do more: they write pending state files before the process ends, check a
 * payment amount, or send an event once.
 */
#include "platform/CallJava.h"

#include <limits>
#include <string>
#include <vector>

#include "eng/DurableWriter.h"
#include "eng/JavaCall.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "framework/Utils.h"
#include "platform/ShellConfig.h"
#include "platform/VersionCompare.h"

// The Java class in which JavaCallScope looks up every method.
const char* const java_method_directory = GAME_JAVA_METHOD_DIRECTORY;

namespace {

const char* const kString = "Ljava/lang/String;";

// Decimal digits only (surrounding blanks allowed), above 0 and within long.
bool positiveWholeNumber(const std::string& text, long& out) {
    // Blanks are trimmed at both ends only, so "1 2" fails at the inner blank. A sign or a decimal
    // point fails too, and `out` stays unchanged on every failure.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const size_t last = text.find_last_not_of(" \t\r\n");
    long v = 0;
    for (size_t i = first; i <= last; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // Tested before multiplying, because signed overflow is undefined. With a 32-bit long
        // (maximum 2147483647) and v = 214748364, digit 7 gives the bound 214748364 and passes,
        // while digit 8 gives 214748363 and is refused.
        if (v > (std::numeric_limits<long>::max() - digit) / 10) return false;
        v = v * 10 + digit;
    }
    // Catches texts of zeros only, such as "000"; "007" passes as 7.
    if (v <= 0) return false;
    out = v;
    return true;
}

// One call: looks the method up on construction and releases every local
// reference it made (argument strings, the class) on destruction.
class JavaCallScope {
public:
    JavaCallScope(const char* name, const char* sig)
        : mOk(eng::JavaCall::getStaticMethodInfo(mInfo, java_method_directory, name, sig)) {}
    ~JavaCallScope() {
        // After a failed lookup there is nothing to release. For the same reason env(), cls(),
        // method() and str() may be used only while ok() is true.
        if (!mOk) return;
        // Local references are otherwise freed only when native code returns to Java. In a
        // long-running native loop they would pile up until the reference table is full.
        for (jstring s : mStrings) mInfo.env->DeleteLocalRef(s);
        mInfo.env->DeleteLocalRef(mInfo.classID);
    }
    // A copy would release the same references a second time.
    JavaCallScope(const JavaCallScope&) = delete;
    JavaCallScope& operator=(const JavaCallScope&) = delete;

    bool ok() const { return mOk; }
    JNIEnv* env() const { return mInfo.env; }
    jclass cls() const { return mInfo.classID; }
    jmethodID method() const { return mInfo.methodID; }
    // A new Java string for the argument; a null text stays null.
    jstring str(const char* s) {
        // NewStringUTF expects modified UTF-8 and returns null when it fails. A null is passed on
        // as the argument but not kept for release.
        jstring j = s ? mInfo.env->NewStringUTF(s) : nullptr;
        if (j) mStrings.push_back(j);
        return j;
    }

private:
    // Must stay declared before mOk: members are initialised in this order, and the initialiser of
    // mOk fills mInfo through the lookup.
    eng::JniMethodInfo mInfo;
    bool mOk;
    std::vector<jstring> mStrings;
};

void callVoid(const char* name) {
    JavaCallScope c(name, "()V");
    if (c.ok()) c.env()->CallStaticVoidMethod(c.cls(), c.method());
}

bool callBool(const char* name) {
    JavaCallScope c(name, "()Z");
    // The && keeps the call from running without a method. False thus means either that Java said
    // no or that the lookup failed.
    return c.ok() && c.env()->CallStaticBooleanMethod(c.cls(), c.method()) != JNI_FALSE;
}

int callInt(const char* name) {
    JavaCallScope c(name, "()I");
    return c.ok() ? static_cast<int>(c.env()->CallStaticIntMethod(c.cls(), c.method())) : 0;
}

const char* callString(const char* name) {
    JavaCallScope c(name, "()Ljava/lang/String;");
    if (!c.ok()) return nullptr;
    jobject o = c.env()->CallStaticObjectMethod(c.cls(), c.method());
    // The text is copied into a C++ string first, because the Java reference is released on the
    // next line.
    std::string text = eng::JavaCall::jstringToString(static_cast<jstring>(o));
    c.env()->DeleteLocalRef(o);
    // `text` dies with this function, so its own pointer cannot be returned. Callers must expect
    // null, both for an empty text and for a failed lookup.
    return eng::JavaCall::frameString(text);  // null for an empty text
}

// Builds the JNI signature of a void method taking `count` strings: 2 gives
// "(Ljava/lang/String;Ljava/lang/String;)V".
std::string stringSig(int count) {
    std::string sig = "(";
    for (int i = 0; i < count; ++i) sig += kString;
    return sig + ")V";
}

}  // namespace

extern "C" {
// The quoted names and the signatures must match the Java methods exactly, odd spellings such as
// "isGameSoExsits" included. A rename on one side still compiles but makes the lookup fail at run
// time.
void exitGameJNI() { callVoid("exitGame"); }
void showWaitingJNI() { callVoid("showWaiting"); }
void hideWaitingJNI() { callVoid("hideWaiting"); }
bool checkSdCardJNI() { return callBool("checkSdCard"); }
void showSdCardErrorJNI() { callVoid("showSdCardError"); }
bool checkMemorySpaceJNI() { return callBool("checkMemorySpace"); }
void showOutOfSpaceJNI() { callVoid("showOutOfSpace"); }
bool checkConnectingToInternetJNI() { return callBool("checkConnectingToInternet"); }
const char* getSdCardResRootJNI() { return callString("getSdCardResRoot"); }
const char* getSdCardResUpdateRootJNI() { return callString("getSdCardResUpdateRoot"); }

void downloadJNI(const char* url, int type) {
    // A null address is dropped here, whereas decompressZipFileJNI below passes a null path on to
    // Java as null.
    if (!url) return;
    JavaCallScope c("download", "(Ljava/lang/String;I)V");
    if (c.ok()) c.env()->CallStaticVoidMethod(c.cls(), c.method(), c.str(url), static_cast<jint>(type));
}

int getDownloadProgressJNI() { return callInt("getDownloadProgress"); }
const char* getDownloadProgressWithStringJNI() { return callString("getDownloadProgressWithString"); }
int getDecompressionProgressJNI() { return callInt("getDecompressionProgress"); }

void decompressZipFileJNI(const char* path) {
    JavaCallScope c("decompressZipFile", "(Ljava/lang/String;)V");
    if (c.ok()) c.env()->CallStaticVoidMethod(c.cls(), c.method(), c.str(path));
}

bool isGameSoExsitsJNI() { return callBool("isGameSoExsits"); }
void restartGameJNI() { callVoid("restartGame"); }
void gameLoginJNI() { callVoid("gameLogin"); }
void gameLogoutJNI() { callVoid("gameLogout"); }
int getResFileCountJNI() { return callInt("getResFileCount"); }
int getCurDeleteFileCountJNI() { return callInt("getCurDeleteFileCount"); }
void startDeleteResFilesJNI() { callVoid("startDeleteResFiles"); }

void setSdkPayParmsJNI(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
                       const char* p6, const char* p7, const char* p8, const char* p9, const char* p10) {
    // Static, so the signature is built on the first call only. The count must equal the number of
    // strings passed below, as the compiler cannot check arguments against a JNI signature.
    static const std::string sig = stringSig(10);
    JavaCallScope c("setSdkPayParms", sig.c_str());
    if (!c.ok()) return;
    // The strings made here stay referenced until `c` goes out of scope, which is after the call
    // has returned.
    c.env()->CallStaticVoidMethod(c.cls(), c.method(), c.str(p1), c.str(p2), c.str(p3), c.str(p4), c.str(p5),
                                  c.str(p6), c.str(p7), c.str(p8), c.str(p9), c.str(p10));
}

void startChatJNI(const char* a, const char* b, const char* cc, const char* d) {
    static const std::string sig = stringSig(4);
    JavaCallScope c("startChat", sig.c_str());
    if (c.ok()) c.env()->CallStaticVoidMethod(c.cls(), c.method(), c.str(a), c.str(b), c.str(cc), c.str(d));
}

void mobEventJNI(const char* name, const char* value) {
    static const std::string sig = stringSig(2);
    JavaCallScope c("mobEvent", sig.c_str());
    if (c.ok()) c.env()->CallStaticVoidMethod(c.cls(), c.method(), c.str(name), c.str(value));
}

void checkNetWorkTypeJNI() { callVoid("checkNetWorkType"); }
const char* getDeviceUuidJNI() { return callString("getDeviceUuid"); }
bool isDownloadCompleteJNI() { return callBool("isDownloadComplete"); }
bool isDecompressionCompleteJNI() { return callBool("isDecompressionComplete"); }
bool isDeleteFileCompleteJNI() { return callBool("isDeleteFileComplete"); }
int getDownloadSpeedJNI() { return callInt("getDownloadSpeed"); }
void gotoUserCenterJNI() { callVoid("gotoUserCenter"); }
void gotoCheckResSizeJNI() { callVoid("gotoCheckResSize"); }
bool isCheckResSizeOkJNI() { return callBool("isCheckResSizeOk"); }
void gotoDecompressResToCardJNI() { callVoid("gotoDecompressResToCard"); }
int getDecompressResProgressJNI() { return callInt("getDecompressResProgress"); }
void createRoleJNI() { callVoid("createRole"); }
}

namespace CallJava {

// The shell ends the process: the state files handed over land first.
static void drainStateFiles() { eng::DurableWriter::instance().drain(eng::DurableWriter::kShutdownLimit); }

void CallJava::exitGame() {
    // Has to come first, as nothing after the Java call can be relied on to run.
    drainStateFiles();
    exitGameJNI();
}
void CallJava::showWaiting() { showWaitingJNI(); }
void CallJava::hideWaiting() { hideWaitingJNI(); }
bool CallJava::checkSdCard() { return checkSdCardJNI(); }
void CallJava::showSdCardError() { showSdCardErrorJNI(); }
bool CallJava::checkMemorySpace() { return checkMemorySpaceJNI(); }
void CallJava::showOutOfSpace() { showOutOfSpaceJNI(); }
bool CallJava::checkConnectingToInternet() { return checkConnectingToInternetJNI(); }
const char* CallJava::getSdCardResRoot() { return getSdCardResRootJNI(); }
const char* CallJava::getSdCardResUpdateRoot() { return getSdCardResUpdateRootJNI(); }
void CallJava::download(const char* url, int type) { downloadJNI(url, type); }
int CallJava::getDownloadProgress() { return getDownloadProgressJNI(); }
const char* CallJava::getDownloadProgressWithString() { return getDownloadProgressWithStringJNI(); }
int CallJava::getDecompressionProgress() { return getDecompressionProgressJNI(); }
void CallJava::decompressZipFile(const char* path) { decompressZipFileJNI(path); }
bool CallJava::isGameSoExsits() { return isGameSoExsitsJNI(); }
void CallJava::restartGame() {
    // The same order as in exitGame(), for the same reason.
    drainStateFiles();
    restartGameJNI();
}
void CallJava::gameLogin() { gameLoginJNI(); }
void CallJava::gameLogout() { gameLogoutJNI(); }
int CallJava::getResFileCount() { return getResFileCountJNI(); }
int CallJava::getCurDeleteFileCount() { return getCurDeleteFileCountJNI(); }
void CallJava::startDeleteResFiles() { startDeleteResFilesJNI(); }
void CallJava::setSdkPayParms(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
                              const char* p6, const char* p7, const char* p8, const char* p9, const char* p10) {
    setSdkPayParmsJNI(p1, p2, p3, p4, p5, p6, p7, p8, p9, p10);
}
void CallJava::startChat(const char* a, const char* b, const char* c, const char* d) { startChatJNI(a, b, c, d); }
void CallJava::mobEvent(const char* name, const char* value) { mobEventJNI(name, value); }
// The names differ here: the Java method behind this one is "checkNetWorkType".
void CallJava::checkNetworkTypeForDownload() { checkNetWorkTypeJNI(); }
const char* CallJava::getDeviceUuid() { return getDeviceUuidJNI(); }
bool CallJava::isDownloadComplete() { return isDownloadCompleteJNI(); }
bool CallJava::isDecompressionComplete() { return isDecompressionCompleteJNI(); }
bool CallJava::isDeleteFileComplete() { return isDeleteFileCompleteJNI(); }
int CallJava::getDownloadSpeed() { return getDownloadSpeedJNI(); }
void CallJava::gotoUserCenter() { gotoUserCenterJNI(); }
void CallJava::gotoCheckResSize() { gotoCheckResSizeJNI(); }
bool CallJava::isCheckResSizeOk() { return isCheckResSizeOkJNI(); }
void CallJava::gotoDecompressResToCard() { gotoDecompressResToCardJNI(); }
int CallJava::getDecompressResProgress() { return getDecompressResProgressJNI(); }

void CallJava::payParamsAfterInitMain(const std::string& chatHost, const std::string& serverAreaId,
                                      const std::string& managerName, const std::string& passportUid,
                                      int managerLevel) {
    // A named local, because the pointer from c_str() must stay valid until the call below has
    // finished.
    std::string level = Utils::numtostr(managerLevel);
    // The arguments are told apart by position alone and are all strings, so two swapped ones
    // would still compile. The first is "1" here and "0" for a recharge offer. The second to fifth
    // are empty, while an offer fills the third with the amount, the fourth with text(3) and the
    // fifth with text(0).
    setSdkPayParms("1", "", "", "", "", chatHost.c_str(), serverAreaId.c_str(), managerName.c_str(),
                   passportUid.c_str(), level.c_str());
}

bool CallJava::payForRechargeOffer(const RechargeItem& offer, const std::string& chatHost,
                                   const std::string& serverAreaId, const std::string& managerName,
                                   const std::string& passportUid) {
    long value = 0;
    // Checked before anything reaches Java, so a refused offer leaves the parameters of the
    // previous call in place.
    if (!positiveWholeNumber(offer.text(1), value)) {
        // Read leniently this would reach the payment kit as "0" or a part of it.
        ENG_LOGW("CallJava", "recharge offer %s: amount \"%s\" is not a positive whole number, not handed over",
                 offer.text(0).c_str(), offer.text(1).c_str());
        return false;
    }
    // The amount is written anew from the parsed number instead of passing the original text, so "
    // 030 " goes out as "30".
    std::string amount = Utils::longtostr(value);
    setSdkPayParms("0", "", amount.c_str(), offer.text(3).c_str(), offer.text(0).c_str(), chatHost.c_str(),
                   serverAreaId.c_str(), managerName.c_str(), passportUid.c_str(), managerName.c_str());
    // True means that the amount was accepted and the call attempted. It says nothing about the
    // payment, and it is also returned when the Java method was not found, since setSdkPayParms()
    // reports no result.
    return true;
}

bool CallJava::mobEventOnce(const char* name, const std::string& packagedClientVersion) {
    // An older client version returns before the store is touched, so the event can still be sent
    // after an update to 1.0.3 or later.
    if (!name || !version::atLeast(packagedClientVersion, "1.0.3")) return false;
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // The event name itself is the storage key, so it must not equal the key of another stored
    // setting.
    if (store->getBoolForKey(name, false)) return false;
    mobEvent(name, "");
    // Set after the event is sent: if the process ends between the two steps, the event is
    // repeated on a later call instead of being lost. The flag is also set when the Java method
    // was not found, as mobEvent() returns nothing.
    store->setBoolForKey(name, true);
    return true;
}

}  // namespace CallJava
