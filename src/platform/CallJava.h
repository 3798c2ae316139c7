#pragma once
// Calls into the Java shell: one static operation per static Java method of
// the shell's call-back class (the class path is the build setting
// java_method_directory). Each call looks its method up again; when the
// shell lacks the class or the method the call does nothing and gives false,
// 0 or null. String results stay valid until the end of the current frame,
// and an empty string comes back as null.
#include <string>

#include "platform/RechargeItem.h"

// Slash-separated class path of the shell's call-back class.
extern const char* const java_method_directory;

namespace CallJava {

class CallJava {
public:
    static void exitGame();
    static void showWaiting();
    static void hideWaiting();
    static bool checkSdCard();
    static void showSdCardError();
    static bool checkMemorySpace();
    static void showOutOfSpace();
    static bool checkConnectingToInternet();
    static const char* getSdCardResRoot();
    static const char* getSdCardResUpdateRoot();
    // Does nothing when url is null.
    static void download(const char* url, int type);
    static int getDownloadProgress();
    static const char* getDownloadProgressWithString();
    static int getDecompressionProgress();
    static void decompressZipFile(const char* path);
    static bool isGameSoExsits();
    static void restartGame();
    static void gameLogin();
    static void gameLogout();
    static int getResFileCount();
    static int getCurDeleteFileCount();
    static void startDeleteResFiles();
    static void setSdkPayParms(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
                               const char* p6, const char* p7, const char* p8, const char* p9, const char* p10);
    static void startChat(const char* a, const char* b, const char* c, const char* d);
    static void mobEvent(const char* name, const char* value);
    // Java method "checkNetWorkType".
    static void checkNetworkTypeForDownload();
    static const char* getDeviceUuid();

    // Operations no path of this build calls; they need not exist in the shell.
    static bool isDownloadComplete();
    static bool isDecompressionComplete();
    static bool isDeleteFileComplete();
    static int getDownloadSpeed();
    static void gotoUserCenter();
    static void gotoCheckResSize();
    static bool isCheckResSizeOk();
    static void gotoDecompressResToCard();
    static int getDecompressResProgress();

    // The payment hand-over after the init/main answer: "1", four empty
    // texts, chat host, server area id, manager name, passport user id and
    // the manager level.
    static void payParamsAfterInitMain(const std::string& chatHost, const std::string& serverAreaId,
                                       const std::string& managerName, const std::string& passportUid,
                                       int managerLevel);
    // The payment hand-over of a purchase: "0", "", the offer's second text
    // as a whole number, its fourth text, its id text, chat host, server area
    // id, manager name, passport user id and the manager name again. An
    // amount that is not a positive whole number ("06" is 6) is refused,
    // logged and not handed over: false.
    static bool payForRechargeOffer(const RechargeItem& offer, const std::string& chatHost,
                                    const std::string& serverAreaId, const std::string& managerName,
                                    const std::string& passportUid);

    // A one-time analytics milestone: sent (with an empty value) only when
    // the packaged client version is at least "1.0.3" and the user-defaults
    // boolean named after the event is still false; then that boolean is set.
    // True when the event was sent.
    static bool mobEventOnce(const char* name, const std::string& packagedClientVersion);
};

}  // namespace CallJava

// The plain exported functions that perform the calls.
extern "C" {
void exitGameJNI();
void showWaitingJNI();
void hideWaitingJNI();
bool checkSdCardJNI();
void showSdCardErrorJNI();
bool checkMemorySpaceJNI();
void showOutOfSpaceJNI();
bool checkConnectingToInternetJNI();
const char* getSdCardResRootJNI();
const char* getSdCardResUpdateRootJNI();
void downloadJNI(const char* url, int type);
int getDownloadProgressJNI();
const char* getDownloadProgressWithStringJNI();
int getDecompressionProgressJNI();
void decompressZipFileJNI(const char* path);
bool isGameSoExsitsJNI();
void restartGameJNI();
void gameLoginJNI();
void gameLogoutJNI();
int getResFileCountJNI();
int getCurDeleteFileCountJNI();
void startDeleteResFilesJNI();
void setSdkPayParmsJNI(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
                       const char* p6, const char* p7, const char* p8, const char* p9, const char* p10);
void startChatJNI(const char* a, const char* b, const char* c, const char* d);
void mobEventJNI(const char* name, const char* value);
void checkNetWorkTypeJNI();
const char* getDeviceUuidJNI();
bool isDownloadCompleteJNI();
bool isDecompressionCompleteJNI();
bool isDeleteFileCompleteJNI();
int getDownloadSpeedJNI();
void gotoUserCenterJNI();
void gotoCheckResSizeJNI();
bool isCheckResSizeOkJNI();
void gotoDecompressResToCardJNI();
int getDecompressResProgressJNI();
void createRoleJNI();
}
