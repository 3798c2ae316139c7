/*
 * Plays the Java side of JNI in plain C++: functions registered under a class path, method name
 * and signature act as static Java methods. The JNIEnv calls unpack variadic arguments by the
 * signature, while the JavaCall helpers take them already boxed; both routes end in
 * JavaShellRegistry::invoke, which records the call and runs the function. Functions, method IDs
 * and call records share one Registry whose mutex is not recursive, so code holding it must not
 * call back into the registry. A method has to be registered before its class or ID can be looked
 * up.
 */
#include "eng/JavaCall.h"

#include "eng/Log.h"
#include "eng/Ref.h"

#include <cstdarg>
#include <map>
#include <mutex>
#include <tuple>

namespace eng {
// Inline, so the JNIEnv code in the global namespace can name these helpers as eng::reg or
// eng::callVa.
inline namespace jnidetail {
using Key = std::tuple<std::string, std::string, std::string>;

struct Registry {
    std::mutex mutex;
    // Ordered by class path first, which hasClass relies on to find a class with a single search.
    std::map<Key, JavaStaticFn> methods;
    std::map<Key, std::unique_ptr<_jmethodID>> ids;  // interned, never freed while running
    std::vector<JavaCallRecord> calls;
};
// Built on first use, so registering from another file's static initialiser works whatever the
// initialisation order.
Registry& reg() {
    static Registry r;
    return r;
}

// Reads the arguments of a call from the va_list by the signature's
// parameter list. Unknown or array types are taken as object pointers.
JavaArgs readArgs(const std::string& sig, va_list ap) {
    JavaArgs args;
    size_t i = sig.find('(');
    // A signature without a parameter list yields no arguments and leaves the va_list untouched.
    if (i == std::string::npos) return args;
    ++i;
    while (i < sig.size() && sig[i] != ')') {
        char c = sig[i];
        if (c == 'L') {
            size_t end = sig.find(';', i);
            std::string type = sig.substr(i, end == std::string::npos ? std::string::npos : end - i + 1);
            jobject o = va_arg(ap, jobject);
            if (type == "Ljava/lang/String;") {
                jstring s = static_cast<jstring>(o);
                args.push_back(s ? JavaValue::str(s->utf) : JavaValue::nullString());
            } else {
                args.push_back(JavaValue::none());
            }
            i = end == std::string::npos ? sig.size() : end + 1;
            continue;
        }
        // An array is one pointer however deep it nests: for "[[I" the loop skips both brackets,
        // and the final ++i steps over the I. For an array of objects, i is moved to the semicolon
        // first, so the class name is not read as further parameters.
        if (c == '[') {
            while (i < sig.size() && sig[i] == '[') ++i;
            if (i < sig.size() && sig[i] == 'L') {
                size_t end = sig.find(';', i);
                i = end == std::string::npos ? sig.size() : end;
            }
            (void)va_arg(ap, jobject);
            args.push_back(JavaValue::none());
            ++i;
            continue;
        }
        // Variadic calls promote small integers and booleans to int and float to double, so va_arg
        // must ask for the promoted type; asking for the narrow one is undefined behaviour.
        switch (c) {
        case 'Z': args.push_back(JavaValue::boolean(va_arg(ap, int) != 0)); break;
        case 'B': case 'C': case 'S': case 'I': args.push_back(JavaValue::integer(va_arg(ap, int))); break;
        case 'J': args.push_back(JavaValue::longValue(va_arg(ap, long long))); break;
        case 'F': case 'D': args.push_back(JavaValue::floating(va_arg(ap, double))); break;
        default: break;
        }
        ++i;
    }
    return args;
}

// Once readArgs has consumed it, ap is indeterminate for the callers, which may do nothing more
// with it than va_end. A null class or method returns before any argument is read.
JavaValue callVa(jclass cls, jmethodID m, va_list ap) {
    if (!cls || !m) return JavaValue::none();
    JavaArgs args = readArgs(m->sig, ap);
    return JavaShellRegistry::invoke(m->classPath, m->name, m->sig, args);
}

// Floating values are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Kinds other than Bool,
// Float and Double read the integer field.
long long asInt(const JavaValue& v) {
    switch (v.kind) {
    case JavaValue::Kind::Bool: return v.b ? 1 : 0;
    case JavaValue::Kind::Float: case JavaValue::Kind::Double: return static_cast<long long>(v.d);
    default: return v.i;
    }
}
double asDouble(const JavaValue& v) {
    if (v.kind == JavaValue::Kind::Float || v.kind == JavaValue::Kind::Double) return v.d;
    return static_cast<double>(asInt(v));
}
}  // namespace jnidetail

// ---- registry ----

void JavaShellRegistry::registerStatic(const std::string& classPath, const std::string& name, const std::string& sig,
                                       JavaStaticFn fn) {
    Registry& r = reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Registering the same three-part key again replaces the earlier function.
    r.methods[Key(classPath, name, sig)] = std::move(fn);
}

void JavaShellRegistry::unregisterStatic(const std::string& classPath, const std::string& name,
                                         const std::string& sig) {
    Registry& r = reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.methods.erase(Key(classPath, name, sig));
}

// The ids map is left alone, so a jmethodID handed out earlier still points to live memory.
// Calling through it after a clear finds no function and returns none.
void JavaShellRegistry::clear() {
    Registry& r = reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.methods.clear();
    r.calls.clear();
}

bool JavaShellRegistry::hasClass(const std::string& classPath) {
    Registry& r = reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Empty name and signature sort before any others, so this lands on the first method of the
    // class if it has one. With only "a/B" registered, a search for "a/A" also lands on "a/B", and
    // the comparison below turns that into false.
    auto it = r.methods.lower_bound(Key(classPath, "", ""));
    return it != r.methods.end() && std::get<0>(it->first) == classPath;
}

// The result points into the map and holds only until that entry is unregistered or cleared.
const JavaStaticFn* JavaShellRegistry::find(const std::string& classPath, const std::string& name,
                                            const std::string& sig) {
    Registry& r = reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.methods.find(Key(classPath, name, sig));
    return it == r.methods.end() ? nullptr : &it->second;
}

const std::vector<JavaCallRecord>& JavaShellRegistry::calls() { return reg().calls; }

void JavaShellRegistry::clearCalls() {
    Registry& r = reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.calls.clear();
}

// Looks up and records under the lock, then runs the function with the lock released. A call to an
// unregistered method is not recorded; one registered with an empty function is recorded and
// returns none.
JavaValue JavaShellRegistry::invoke(const std::string& classPath, const std::string& name, const std::string& sig,
                                    const JavaArgs& args, bool* found) {
    JavaStaticFn fn;
    {
        Registry& r = reg();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.methods.find(Key(classPath, name, sig));
        if (found) *found = it != r.methods.end();
        if (it == r.methods.end()) return JavaValue::none();
        fn = it->second;  // copy: the implementation may register or clear
        r.calls.push_back({classPath, name, sig, args});
    }
    return fn ? fn(args) : JavaValue::none();
}

}  // namespace eng

// ---- JNIEnv (global, like the real one) ----

using eng::JavaValue;
using eng::reg;
using eng::Key;
using eng::callVa;
using eng::asInt;
using eng::asDouble;
using eng::jnidetail::Registry;

jstring JNIEnv::NewStringUTF(const char* utf) {
    if (!utf) return nullptr;
    auto* s = new _jstring();
    s->utf = utf;
    return adopt(s);
}

// Hands out the string's own buffer rather than a copy, so isCopy is false, the release call has
// nothing to free, and the pointer is good only while the string object lives.
const char* JNIEnv::GetStringUTFChars(jstring s, jboolean* isCopy) {
    if (isCopy) *isCopy = JNI_FALSE;
    return s ? s->utf.c_str() : nullptr;
}

void JNIEnv::ReleaseStringUTFChars(jstring, const char*) {}

// Counts bytes of UTF-8, not characters: an "é" adds 2.
jsize JNIEnv::GetStringUTFLength(jstring s) { return s ? static_cast<jsize>(s->utf.size()) : 0; }

void JNIEnv::DeleteLocalRef(jobject obj) {
    if (!obj) return;
    for (auto it = mLocals.begin(); it != mLocals.end(); ++it) {
        if (it->get() == obj) {
            mLocals.erase(it);
            return;
        }
    }
}

// A class exists here only while at least one of its methods is registered. Each successful call
// makes a new class object, so two lookups of one path give different pointers.
jclass JNIEnv::FindClass(const char* classPath) {
    if (!classPath || !eng::JavaShellRegistry::hasClass(classPath)) return nullptr;
    auto* c = new _jclass();
    c->path = classPath;
    return adopt(c);
}

jmethodID JNIEnv::GetStaticMethodID(jclass cls, const char* name, const char* sig) {
    if (!cls || !name || !sig) return nullptr;
    // This check takes and drops the registry lock itself, so it has to come before the lock
    // below; the mutex would deadlock if the order were swapped.
    if (!eng::JavaShellRegistry::find(cls->path, name, sig)) return nullptr;
    Registry& r = reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    // One ID per key: asking again for the same method returns the same pointer, as callers that
    // cache or compare IDs expect.
    auto& slot = r.ids[Key(cls->path, name, sig)];
    if (!slot) slot.reset(new _jmethodID{cls->path, name, sig});
    return slot.get();
}

void JNIEnv::CallStaticVoidMethod(jclass cls, jmethodID m, ...) {
    va_list ap;
    va_start(ap, m);
    callVa(cls, m, ap);
    va_end(ap);
}

// The result goes through asInt, so any non-zero integer is true, while a floating 0.5 is cut to 0
// and counts as false.
jboolean JNIEnv::CallStaticBooleanMethod(jclass cls, jmethodID m, ...) {
    va_list ap;
    va_start(ap, m);
    JavaValue v = callVa(cls, m, ap);
    va_end(ap);
    return asInt(v) != 0 ? JNI_TRUE : JNI_FALSE;
}

jint JNIEnv::CallStaticIntMethod(jclass cls, jmethodID m, ...) {
    va_list ap;
    va_start(ap, m);
    JavaValue v = callVa(cls, m, ap);
    va_end(ap);
    return static_cast<jint>(asInt(v));
}

jlong JNIEnv::CallStaticLongMethod(jclass cls, jmethodID m, ...) {
    va_list ap;
    va_start(ap, m);
    JavaValue v = callVa(cls, m, ap);
    va_end(ap);
    return static_cast<jlong>(asInt(v));
}

jfloat JNIEnv::CallStaticFloatMethod(jclass cls, jmethodID m, ...) {
    va_list ap;
    va_start(ap, m);
    JavaValue v = callVa(cls, m, ap);
    va_end(ap);
    return static_cast<jfloat>(asDouble(v));
}

// String results are the only objects that can be returned; a null string or any other kind comes
// back as null.
jobject JNIEnv::CallStaticObjectMethod(jclass cls, jmethodID m, ...) {
    va_list ap;
    va_start(ap, m);
    JavaValue v = callVa(cls, m, ap);
    va_end(ap);
    if (v.kind != JavaValue::Kind::String || v.isNull) return nullptr;
    return NewStringUTF(v.s.c_str());
}

// The requested version is ignored and the answer is JNI_OK for any thread, because getEnv makes
// an environment on demand.
jint JavaVM::GetEnv(void** env, jint) {
    if (env) *env = eng::JavaCall::getEnv();
    return JNI_OK;
}

jint JavaVM::AttachCurrentThread(JNIEnv** env, void*) {
    if (env) *env = eng::JavaCall::getEnv();
    return JNI_OK;
}

namespace eng {

// ---- JavaCall ----

JavaVM* JavaCall::getJavaVM() {
    static JavaVM vm;
    return &vm;
}

// Each thread gets an environment of its own, built on its first call and destroyed when the
// thread ends, so the pointer must not be passed to another thread.
JNIEnv* JavaCall::getEnv() {
    thread_local JNIEnv env;
    return &env;
}

// Resets info first, so a failed lookup leaves no stale handles in it. On success the caller holds
// the class reference and should delete it, as lookupAndInvoke does; when only the method is
// missing it is deleted here.
bool JavaCall::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* name, const char* sig) {
    info = JniMethodInfo();
    if (!classPath || !name || !sig) return false;
    JNIEnv* env = getEnv();
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        ENG_LOGE("JavaCall", "class not found: %s", classPath);
        return false;
    }
    jmethodID m = env->GetStaticMethodID(cls, name, sig);
    if (!m) {
        ENG_LOGE("JavaCall", "static method not found: %s.%s %s", classPath, name, sig);
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = m;
    return true;
}

namespace {
// Writes out only when the lookup succeeds. The arguments are already JavaValues, so this goes
// straight to invoke without a va_list.
bool lookupAndInvoke(const char* classPath, const char* name, const char* sig, const JavaArgs& args, JavaValue& out) {
    JniMethodInfo info;
    if (!JavaCall::getStaticMethodInfo(info, classPath, name, sig)) return false;
    out = JavaShellRegistry::invoke(info.methodID->classPath, info.methodID->name, info.methodID->sig, args);
    info.env->DeleteLocalRef(info.classID);
    return true;
}
}  // namespace

// Returns whether the method was found, not anything the method itself returned.
bool JavaCall::callStaticVoid(const char* classPath, const char* name, const char* sig, const JavaArgs& args) {
    JavaValue v;
    return lookupAndInvoke(classPath, name, sig, args, v);
}

// False means either that the method is missing or that it returned false; the int and float
// versions fold a missing method into 0 in the same way.
bool JavaCall::callStaticBool(const char* classPath, const char* name, const char* sig, const JavaArgs& args) {
    JavaValue v;
    if (!lookupAndInvoke(classPath, name, sig, args, v)) return false;
    return asInt(v) != 0;
}

int JavaCall::callStaticInt(const char* classPath, const char* name, const char* sig, const JavaArgs& args) {
    JavaValue v;
    if (!lookupAndInvoke(classPath, name, sig, args, v)) return 0;
    return static_cast<int>(asInt(v));
}

float JavaCall::callStaticFloat(const char* classPath, const char* name, const char* sig, const JavaArgs& args) {
    JavaValue v;
    if (!lookupAndInvoke(classPath, name, sig, args, v)) return 0.0f;
    return static_cast<float>(asDouble(v));
}

// Null covers a missing method, a result that is not a string, a null string and, through
// frameString, an empty one. A caller that needs the text beyond this frame must copy it.
const char* JavaCall::callStaticString(const char* classPath, const char* name, const char* sig,
                                       const JavaArgs& args) {
    JavaValue v;
    if (!lookupAndInvoke(classPath, name, sig, args, v)) return nullptr;
    if (v.kind != JavaValue::Kind::String || v.isNull) return nullptr;
    return frameString(v.s);
}

std::string JavaCall::jstringToString(jstring s) { return s ? s->utf : std::string(); }

}  // namespace eng

namespace eng {
namespace {
// Holds a string result until the frame's autorelease pool is drained.
class FrameString : public Ref {
public:
    std::string text;
};
}  // namespace

const char* JavaCall::frameString(const std::string& s) {
    if (s.empty()) return nullptr;
    // The pointer returned below is into this object, so it must stay allocated after the function
    // ends; autorelease gives up ownership without freeing it at once.
    auto* f = new FrameString();
    f->text = s;
    f->autorelease();
    return f->text.c_str();
}

}  // namespace eng
