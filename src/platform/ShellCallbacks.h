/*
 * Builds the exported symbol names by token pasting and declares the call-backs by running one
 * macro over the package list. The same naming macro serves the declarations, the definitions and
 * the desktop shell's direct calls, so the three cannot drift apart.
 */
#pragma once
// The native methods exported for each supported shell package's call-back
// class CallCpp (see ShellConfig.h). Each only posts a message to
// ReceiveJavaMessage; it is safe on any thread.
#include "eng/jni.h"
#include "platform/ShellConfig.h"

// With the class com_kelo_football_desktop_call_CallCpp and payOk this gives
// Java_com_kelo_football_desktop_call_CallCpp_payOk, the form in which Java looks up a native
// method.
#define GAME_JNI_NAME(cls, method) Java_##cls##_##method

// The modes are not used here, but the list passes three arguments to whichever macro it is given.
#define GAME_DECLARE_SHELL_CALLBACKS(cls, tokenMode, qofMode)                                            \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, downloadZipCount)(JNIEnv * env, jobject thiz);             \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, decompressZipCount)(JNIEnv * env, jobject thiz);           \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, completeClientUpdateFile)(JNIEnv * env, jobject thiz);     \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, completeResourceUpdateFile)(JNIEnv * env, jobject thiz);   \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, completeGameSoFile)(JNIEnv * env, jobject thiz);           \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, loginSuccess)(JNIEnv * env, jobject thiz);                 \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, setAccessToken)(JNIEnv * env, jobject thiz, jstring token); \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, setQofParam)(JNIEnv * env, jobject thiz, jstring first,     \
                                                           jstring second);                              \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, switchAccount)(JNIEnv * env, jobject thiz);                \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, payOk)(JNIEnv * env, jobject thiz);                        \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, downloadPlayingUpdateFile)(JNIEnv * env, jobject thiz);    \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, completePlayingUpdateFile)(JNIEnv * env, jobject thiz);    \
    JNIEXPORT void JNICALL GAME_JNI_NAME(cls, downloadPlayingZipCount)(JNIEnv * env, jobject thiz);

extern "C" {
// C linkage keeps the names unmangled, which the lookup by name needs.
GAME_SHELL_PACKAGES(GAME_DECLARE_SHELL_CALLBACKS)
}

// The own shell's call-backs by name, for the desktop stand-in shell.
#define GAME_OWN_CALLBACK_2(cls, method) GAME_JNI_NAME(cls, method)
// This extra step expands GAME_SHELL_OWN_PACKAGE first; pasted directly, the symbol would contain
// the setting's own name.
#define GAME_OWN_CALLBACK_1(cls, method) GAME_OWN_CALLBACK_2(cls, method)
#define GAME_OWN_CALLBACK(method) GAME_OWN_CALLBACK_1(GAME_SHELL_OWN_PACKAGE, method)
