#include "services/jni/JniTarget.h"

#ifdef __ANDROID__

#include <android/log.h>

#include <map>

#include "engine/core/Log.h"
#include "services/jni/JavaVm.h"
#include "services/jni/LocalRef.h"

namespace {

// Global references to the shell's classes, filled on the main thread before any other use
// and kept for the life of the process.
std::map<std::string, jclass>& keptClasses() {
    static std::map<std::string, jclass> classes;
    return classes;
}

}  // namespace

// The shell loads the game's library from its main thread: the machine is known from here on,
// and log lines go to logcat.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    jvm::install(vm);
    engine::setLogSink([](const std::string& line) {
        __android_log_print(ANDROID_LOG_INFO, "brakmoor", "%s", line.c_str());
    });
    return JNI_VERSION_1_6;
}

namespace jni_target {

JNIEnv* attachCurrentThread(JavaVM* vm) {
    JNIEnv* env = nullptr;  // Android's jni.h takes JNIEnv** here
    return vm->AttachCurrentThread(&env, nullptr) == JNI_OK ? env : nullptr;
}

jclass lookUpClass(JNIEnv* env, const std::string& classPath) {
    const auto kept = keptClasses().find(classPath);
    if (kept != keptClasses().end()) return static_cast<jclass>(env->NewLocalRef(kept->second));
    return env->FindClass(classPath.c_str());
}

void keepClass(JNIEnv* env, const std::string& classPath) {
    if (keptClasses().count(classPath)) return;
    LocalRef<jclass> found(env, env->FindClass(classPath.c_str()));
    if (jvm::clearException(env, ("keepClass " + classPath).c_str())) return;
    keptClasses()[classPath] = static_cast<jclass>(env->NewGlobalRef(found.get()));
}

}  // namespace jni_target

#else

namespace jni_target {

JNIEnv* attachCurrentThread(JavaVM* vm) {
    void* env = nullptr;  // OpenJDK's jni.h takes void** here
    return vm->AttachCurrentThread(&env, nullptr) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

jclass lookUpClass(JNIEnv* env, const std::string& classPath) { return env->FindClass(classPath.c_str()); }

void keepClass(JNIEnv*, const std::string&) {}

}  // namespace jni_target

#endif
