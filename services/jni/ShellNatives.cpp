/*
 * Binds C++ functions to the native methods of the ads and social classes and passes what Java
 * reports on to the game. registerOn() builds one table for each class and registers it through
 * registerNatives(). After that Java calls the functions directly, on a thread of its choosing, so
 * they copy what they need and leave the work to the main thread.
 */
#include "services/jni/ShellNatives.h"

#include <iterator>

#include "engine/core/Log.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/PlatformCallbacks.h"
#include "services/jni/JavaString.h"
#include "services/jni/JavaVm.h"
#include "services/jni/SocialLogin.h"

namespace shell_natives {

namespace {

void JNICALL rewardedVideoShown(JNIEnv*, jclass) { postRewardedVideoShown(); }

void JNICALL rewardedVideoFinished(JNIEnv*, jclass, jint amount) {
    // A reward below nothing would take from the player.
    if (amount < 0) {
        // The log line is queued too, so that it is written on the main thread. An amount of -5 is
        // logged as -5 and reported as 0.
        MainThreadQueue::shared().post([amount] {
            engine::log("AdsWrapper.rewardedVideoFinished: amount %d taken as 0", static_cast<int>(amount));
        });
    }
    postRewardedVideoFinished(amount < 0 ? 0 : static_cast<int>(amount));
}

void JNICALL rewardedVideoClosed(JNIEnv*, jclass) { postRewardedVideoClosed(); }

void JNICALL rewardedVideoFailedToLoad(JNIEnv*, jclass) { postRewardedVideoFailedToLoad(); }

// The game shows no skippable videos: their callbacks are bound and do nothing.
void JNICALL skippableVideoReport(JNIEnv*, jclass) {}

// Reading a string fails only for a range outside it, which java_string::read never asks for;
// its log line for that case is the one thing a native could write from the calling thread.
void JNICALL nativeOnLogin(JNIEnv* env, jclass, jstring first, jstring last, jstring id) {
    // A null string gives an empty text, as does a failed read. The texts are copied now because
    // the jstring references are valid only until this native returns.
    auto text = [env](jstring value) { return java_string::read(env, value, SocialLogin::kMaxLength).value_or(""); };
    SocialLogin login{text(first), text(last), text(id)};
    // The login is moved into the task, which then owns its texts and needs neither the
    // environment nor any Java reference when it runs.
    MainThreadQueue::shared().post([login = std::move(login)] { login.record(); });
}

void JNICALL nativeOnLogout(JNIEnv*, jclass) {}

template <typename Function>
JNINativeMethod native(const char* name, const char* signature, Function function) {
    // Some jni.h versions declare these fields as plain char*, hence the const_cast. The
    // function's type is lost in the last cast, so the compiler cannot compare it with the
    // signature: "(I)V" must go with a function taking one jint after the environment and the
    // class.
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

bool registerNatives(JNIEnv* env, const std::string& classPath, const JNINativeMethod* methods, jint count) {
    const std::string what = "RegisterNatives " + classPath;
    LocalRef<jclass> owner = jvm::findClass(env, classPath, what.c_str());
    if (!owner) return false;
    const bool registered = env->RegisterNatives(owner.get(), methods, count) == JNI_OK;
    // clearException comes first so that it runs even when the status was a failure. With the
    // operands swapped, a failed registration would leave its exception pending for the next JNI
    // call.
    return !jvm::clearException(env, what.c_str()) && registered;
}

}  // namespace

bool registerOn(JNIEnv* env, const std::string& adsClassPath, const std::string& socialClassPath) {
    const JNINativeMethod ads[] = {
        native("rewardedVideoShown", "()V", rewardedVideoShown),
        native("rewardedVideoFinished", "(I)V", rewardedVideoFinished),
        native("rewardedVideoClosed", "()V", rewardedVideoClosed),
        native("rewardedVideoFailedToLoad", "()V", rewardedVideoFailedToLoad),
        native("skippableVideoShown", "()V", skippableVideoReport),
        native("skippableVideoFinished", "()V", skippableVideoReport),
        native("skippableVideoClosed", "()V", skippableVideoReport),
    };
    const JNINativeMethod social[] = {
        native("nativeOnLogin", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", nativeOnLogin),
        native("nativeOnLogout", "()V", nativeOnLogout),
    };
    // Both registrations run before the results are combined, so a failure on the ads class does
    // not cost the social class its natives.
    const bool adsRegistered = registerNatives(env, adsClassPath, ads, static_cast<jint>(std::size(ads)));
    const bool socialRegistered = registerNatives(env, socialClassPath, social, static_cast<jint>(std::size(social)));
    return adsRegistered && socialRegistered;
}

}  // namespace shell_natives
