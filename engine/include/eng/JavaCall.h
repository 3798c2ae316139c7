#pragma once
// Calling static "Java" methods of the shell. The stand-in shell (the host)
// and tests register implementations by class path, name and JNI signature;
// every call looks its method up again, so a registration made later is
// seen and a missing one makes the call a no-op.
#include "eng/jni.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

// One argument or result of a call.
struct JavaValue {
    enum class Kind { Void, Bool, Int, Long, Float, Double, String };
    Kind kind = Kind::Void;
    bool b = false;
    long long i = 0;
    double d = 0.0;
    std::string s;
    bool isNull = false;  // a null string

    static JavaValue none() { return JavaValue(); }
    static JavaValue boolean(bool v) { JavaValue x; x.kind = Kind::Bool; x.b = v; return x; }
    static JavaValue integer(long long v) { JavaValue x; x.kind = Kind::Int; x.i = v; return x; }
    static JavaValue longValue(long long v) { JavaValue x; x.kind = Kind::Long; x.i = v; return x; }
    static JavaValue floating(double v) { JavaValue x; x.kind = Kind::Float; x.d = v; return x; }
    static JavaValue str(const std::string& v) { JavaValue x; x.kind = Kind::String; x.s = v; return x; }
    static JavaValue nullString() { JavaValue x; x.kind = Kind::String; x.isNull = true; return x; }
};
using JavaArgs = std::vector<JavaValue>;
using JavaStaticFn = std::function<JavaValue(const JavaArgs&)>;

// A record of one call that reached an implementation.
struct JavaCallRecord {
    std::string classPath, name, sig;
    JavaArgs args;
};

class JavaShellRegistry {
public:
    static void registerStatic(const std::string& classPath, const std::string& name, const std::string& sig,
                               JavaStaticFn fn);
    static void unregisterStatic(const std::string& classPath, const std::string& name, const std::string& sig);
    static void clear();  // removes every implementation and the call log
    static bool hasClass(const std::string& classPath);
    static const JavaStaticFn* find(const std::string& classPath, const std::string& name, const std::string& sig);
    // Every call that reached an implementation, in order.
    static const std::vector<JavaCallRecord>& calls();
    static void clearCalls();
    // Runs the implementation (logging the call); none() when missing.
    static JavaValue invoke(const std::string& classPath, const std::string& name, const std::string& sig,
                            const JavaArgs& args, bool* found = nullptr);
};

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;   // a local reference: DeleteLocalRef it after the call
    jmethodID methodID = nullptr;
};

class JavaCall {
public:
    static JavaVM* getJavaVM();
    // The calling thread's environment.
    static JNIEnv* getEnv();
    // False (and logged) when the class or the method is not registered.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* name, const char* sig);

    // Typed calls: a failed lookup has no effect and gives false, 0 or null.
    static bool callStaticVoid(const char* classPath, const char* name, const char* sig, const JavaArgs& args = {});
    static bool callStaticBool(const char* classPath, const char* name, const char* sig, const JavaArgs& args = {});
    static int callStaticInt(const char* classPath, const char* name, const char* sig, const JavaArgs& args = {});
    static float callStaticFloat(const char* classPath, const char* name, const char* sig, const JavaArgs& args = {});
    // Null for a failed lookup, a null or an empty result. The characters
    // stay valid until the end of the current frame (autorelease pool).
    static const char* callStaticString(const char* classPath, const char* name, const char* sig,
                                        const JavaArgs& args = {});

    // A jstring's text (empty for null), and a native string that lives to
    // the end of the frame (null for an empty text).
    static std::string jstringToString(jstring s);
    static const char* frameString(const std::string& s);
};

}  // namespace eng
