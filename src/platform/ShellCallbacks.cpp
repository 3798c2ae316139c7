/*
 * Defines the native methods that the Java shell calls, one full set for each entry of the package
 * list. A generated function at most posts a message to the mailbox, so no game work runs on the
 * calling thread. Packages differ only in how the token and the two-text parameter are treated:
 * the list names a mode, and the macro turns that name into a call of the helper function here
 * that bears it.
 */
#include "platform/ShellCallbacks.h"

#include "eng/JavaCall.h"
#include "platform/ReceiveJavaMessage.h"

namespace {

// Goes through the one-step post with an empty payload and leaves the texts parked for this thread
// untouched.
void postPlain(ReceiveMessageType type) { ReceiveJavaMessage::share()->post(type); }

// Copies the Java strings (an absent one stays empty), then posts.
void postTexts(ReceiveMessageType type, jstring first, jstring second) {
    // The Java references are only valid during the native call, so the texts must be copied
    // before the message moves to another thread.
    RJMessage m;
    m.first = eng::JavaCall::jstringToString(first);
    m.second = eng::JavaCall::jstringToString(second);
    ReceiveJavaMessage* box = ReceiveJavaMessage::share();
    // The payload has to come first, because setting the type is what appends the message.
    box->setReciveMessage(m);
    box->setReciveMessageType(type);
}

// The per-package forms of setAccessToken and setQofParam.
void TOKEN_POSTS_7(jstring token) { postTexts(RMT_SET_AUTHORIZATION_CODE, token, nullptr); }
// Same payload under another type: the mailbox passes a type 7 text to the target, but its type 15
// handler does nothing with it.
void TOKEN_POSTS_15(jstring token) { postTexts(RMT_SET_ACCESS_TOKEN, token, nullptr); }
// The export still exists for such a package, so the Java side can call it; nothing is queued.
void TOKEN_IGNORED(jstring) {}
void QOF_POSTS_8(jstring first, jstring second) { postTexts(RMT_SET_QOF_PARAM, first, second); }
void QOF_IGNORED(jstring, jstring) {}

}  // namespace

// The two mode parameters are function names: an entry with TOKEN_POSTS_15 gets a setAccessToken
// whose body is TOKEN_POSTS_15(token). The definitions carry no export marks because the header's
// declarations, which must be seen first, already do.
#define GAME_DEFINE_SHELL_CALLBACKS(cls, tokenMode, qofMode)                                                  \
    void GAME_JNI_NAME(cls, downloadZipCount)(JNIEnv*, jobject) { postPlain(RMT_DOWNLOAD_ZIP_COUNT); }        \
    void GAME_JNI_NAME(cls, decompressZipCount)(JNIEnv*, jobject) { postPlain(RMT_DECOMPRESS_ZIP_COUNT); }    \
    void GAME_JNI_NAME(cls, completeClientUpdateFile)(JNIEnv*, jobject) {                                     \
        postPlain(RMT_COMPLETE_CLIENT_UPDATE_FILE);                                                           \
    }                                                                                                         \
    void GAME_JNI_NAME(cls, completeResourceUpdateFile)(JNIEnv*, jobject) {                                   \
        postPlain(RMT_COMPLETE_RESOURCE_UPDATE_FILE);                                                         \
    }                                                                                                         \
    void GAME_JNI_NAME(cls, completeGameSoFile)(JNIEnv*, jobject) { postPlain(RMT_COMPLETE_GAME_SO_FILE); }   \
    void GAME_JNI_NAME(cls, loginSuccess)(JNIEnv*, jobject) { postPlain(RMT_LOGIN_SUCCESS); }                 \
    void GAME_JNI_NAME(cls, setAccessToken)(JNIEnv*, jobject, jstring token) { tokenMode(token); }            \
    void GAME_JNI_NAME(cls, setQofParam)(JNIEnv*, jobject, jstring first, jstring second) {                   \
        qofMode(first, second);                                                                               \
    }                                                                                                         \
    void GAME_JNI_NAME(cls, switchAccount)(JNIEnv*, jobject) { postPlain(RMT_SWITCH_ACCOUNT); }               \
    void GAME_JNI_NAME(cls, payOk)(JNIEnv*, jobject) { postPlain(RMT_PAY_OK); }                               \
    void GAME_JNI_NAME(cls, downloadPlayingUpdateFile)(JNIEnv*, jobject) {                                    \
        postPlain(RMT_DOWNLOAD_PLAYING_UPDATE_FILE);                                                          \
    }                                                                                                         \
    void GAME_JNI_NAME(cls, completePlayingUpdateFile)(JNIEnv*, jobject) {                                    \
        postPlain(RMT_COMPLETE_PLAYING_UPDATE_FILE);                                                          \
    }                                                                                                         \
    void GAME_JNI_NAME(cls, downloadPlayingZipCount)(JNIEnv*, jobject) {                                      \
        postPlain(RMT_DOWNLOAD_PLAYING_ZIP_COUNT);                                                            \
    }

extern "C" {
// Yields 13 functions per entry, so 39 for the three default packages. Listing a class twice would
// define the same symbols twice and break the build.
GAME_SHELL_PACKAGES(GAME_DEFINE_SHELL_CALLBACKS)
}
