#pragma once
// A tiny stand-in for the Java native interface: enough types and JNIEnv
// operations for the library's call-backs to compile and for tests to call
// them, and for static "Java" methods to be called through JavaCall.
// Calls go to the implementations registered in JavaShellRegistry.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef int32_t jint;
typedef int64_t jlong;
typedef uint8_t jboolean;
typedef int8_t jbyte;
typedef uint16_t jchar;
typedef int16_t jshort;
typedef float jfloat;
typedef double jdouble;
typedef jint jsize;

struct _jobject {
    virtual ~_jobject() = default;
};
struct _jclass : _jobject {
    std::string path;
};
struct _jstring : _jobject {
    std::string utf;
};
struct _jmethodID {
    std::string classPath, name, sig;
};
typedef _jobject* jobject;
typedef _jclass* jclass;
typedef _jstring* jstring;
typedef _jmethodID* jmethodID;

#define JNI_FALSE 0
#define JNI_TRUE 1
#define JNI_OK 0
#define JNI_ERR (-1)
#define JNI_VERSION_1_4 0x00010004
#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL

// One environment per thread (JavaCall::getEnv). Local references made
// through it (strings, classes) are freed by DeleteLocalRef or when the
// environment goes away.
struct JNIEnv {
    JNIEnv() = default;
    JNIEnv(const JNIEnv&) = delete;
    JNIEnv& operator=(const JNIEnv&) = delete;

    jstring NewStringUTF(const char* utf);
    const char* GetStringUTFChars(jstring s, jboolean* isCopy);
    void ReleaseStringUTFChars(jstring s, const char* chars);
    jsize GetStringUTFLength(jstring s);
    void DeleteLocalRef(jobject obj);
    // Null when no method of the class is registered.
    jclass FindClass(const char* classPath);
    // Null when the method is not registered with that signature.
    jmethodID GetStaticMethodID(jclass cls, const char* name, const char* sig);
    // The arguments follow the method's signature: jstring for
    // "Ljava/lang/String;", jint for "I", jboolean for "Z", jfloat for "F",
    // jlong for "J", jdouble for "D".
    void CallStaticVoidMethod(jclass cls, jmethodID m, ...);
    jboolean CallStaticBooleanMethod(jclass cls, jmethodID m, ...);
    jint CallStaticIntMethod(jclass cls, jmethodID m, ...);
    jlong CallStaticLongMethod(jclass cls, jmethodID m, ...);
    jfloat CallStaticFloatMethod(jclass cls, jmethodID m, ...);
    jobject CallStaticObjectMethod(jclass cls, jmethodID m, ...);
    jboolean ExceptionCheck() { return JNI_FALSE; }
    void ExceptionClear() {}
    // Local references alive now (tests check that callers release theirs).
    size_t localRefCount() const { return mLocals.size(); }

    template <class T>
    T* adopt(T* obj) {
        mLocals.emplace_back(obj);
        return obj;
    }

private:
    std::vector<std::unique_ptr<_jobject>> mLocals;
};

struct JavaVM {
    jint GetEnv(void** env, jint version);
    jint AttachCurrentThread(JNIEnv** env, void* args);
    jint DetachCurrentThread() { return JNI_OK; }
};
