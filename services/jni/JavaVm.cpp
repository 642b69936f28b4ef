#include "services/jni/JavaVm.h"

#include "engine/core/Log.h"
#include "services/jni/JavaString.h"
#include "services/jni/JniTarget.h"

namespace jvm {

namespace {

JavaVM* g_vm = nullptr;

// A thread the bridge attached is detached again when it ends: a thread that ends attached
// leaves the machine waiting for it at shutdown.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// Long enough for a class name and a message; a stack trace is not wanted in one log line.
constexpr size_t kDescriptionLength = 240;

bool dropException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Throwable.toString(): the exception's class and message. Exceptions met on the way are
// dropped, not described, so describing cannot recurse.
std::string describe(JNIEnv* env, jthrowable thrown) {
    const char* unknown = "(no description)";
    LocalRef<jclass> throwable(env, env->FindClass("java/lang/Throwable"));
    if (dropException(env)) return unknown;
    jmethodID toString = env->GetMethodID(throwable.get(), "toString", "()Ljava/lang/String;");
    if (dropException(env)) return unknown;
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    if (dropException(env)) return unknown;
    return java_string::read(env, text.get(), kDescriptionLength).value_or(unknown);
}

}  // namespace

void install(JavaVM* vm) { g_vm = vm; }

JavaVM* installed() { return g_vm; }

JNIEnv* currentEnv() {
    if (!g_vm) return nullptr;
    void* env = nullptr;
    const jint status = g_vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    JNIEnv* attached = status == JNI_EDETACHED ? jni_target::attachCurrentThread(g_vm) : nullptr;
    if (!attached) {
        engine::log("JNI: this thread cannot reach the Java machine (status %d)", static_cast<int>(status));
        return nullptr;
    }
    t_attached.vm = g_vm;
    return attached;
}

LocalRef<jclass> findClass(JNIEnv* env, const std::string& classPath, const char* what) {
    LocalRef<jclass> found(env, jni_target::lookUpClass(env, classPath));
    if (clearException(env, what)) return {};
    return found;
}

bool clearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    engine::log("%s: Java exception %s", what, describe(env, thrown.get()).c_str());
    return true;
}

}  // namespace jvm
