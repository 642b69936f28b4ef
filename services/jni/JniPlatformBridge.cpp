/*
 * Turns each platform request of the game into a static call on a Java class, named by package,
 * class, method and argument format and carried out by JavaBind. The bridge holds only the two
 * package names, and each call builds a new JavaBind from them. Reports in the other direction
 * need registerNatives() first, which keeps the classes and then binds the native callbacks.
 */
#include "services/jni/JniPlatformBridge.h"

#include "engine/core/Log.h"
#include "services/jni/JavaBind.h"
#include "services/jni/JavaVm.h"
#include "services/jni/JniTarget.h"
#include "services/jni/ShellNatives.h"

namespace {

// The activity classes that registerNatives() passes to keepClass. On Android a class left out is
// not kept, and lookUpClass then falls back to FindClass on the calling thread.
constexpr const char* kActivityClasses[] = {"AppActivity", "Flurry", "PushNotification", "AdsWrapper"};
constexpr char kAdsClass[] = "AdsWrapper";
constexpr char kSocialClass[] = "Facebook";

}  // namespace

JniPlatformBridge::JniPlatformBridge(std::string activityPackage, std::string socialPackage)
    : activityPackage_(std::move(activityPackage)), socialPackage_(std::move(socialPackage)) {}

bool JniPlatformBridge::registerNatives() const {
    JNIEnv* env = jvm::currentEnv();
    if (!env) {
        engine::log("JniPlatformBridge: no Java machine, the shell's callbacks are not registered");
        return false;
    }
    // Keeping comes before registering because registerOn() finds its classes through the same
    // look-up. keepClass reports nothing back, so a class that fails here does not stop the loop;
    // the result returned below depends on AdsWrapper and Facebook alone.
    for (const char* className : kActivityClasses) {
        jni_target::keepClass(env, JavaBind::classPathOf(activityPackage_, className));
    }
    const std::string socialClass = JavaBind::classPathOf(socialPackage_, kSocialClass);
    jni_target::keepClass(env, socialClass);
    return shell_natives::registerOn(env, JavaBind::classPathOf(activityPackage_, kAdsClass), socialClass);
}

void JniPlatformBridge::openUrl(const std::string& url) {
    JavaBind(activityPackage_, "AppActivity", "openUrl", "%s").call(url);
}

void JniPlatformBridge::openStoreUrl() { JavaBind(activityPackage_, "AppActivity", "openStoreUrl", "").call(); }

void JniPlatformBridge::logEvent(const std::string& text) {
    JavaBind(activityPackage_, "Flurry", "logEvent", "%s").call(text);
}

void JniPlatformBridge::createNotification(const std::string& tag, int seconds) {
    // The format and the arguments must agree in number, type and order: a text, then a whole
    // number.
    JavaBind(activityPackage_, "PushNotification", "createNotificationPredefined", "%s %d").call(tag, seconds);
}

void JniPlatformBridge::cancelNotification(const std::string& tag) {
    JavaBind(activityPackage_, "PushNotification", "cancelNotificationPredefined", "%s").call(tag);
}

void JniPlatformBridge::initAds(const std::string& first, const std::string& gameId) {
    JavaBind(activityPackage_, kAdsClass, "init", "%s %s").call(first, gameId);
}

bool JniPlatformBridge::isRewardedVideoAvailable() {
    // The method is named by this string, so it must match the Java declaration letter for letter.
    return JavaBind(activityPackage_, kAdsClass, "isRewardedVideoAvailabled", "").bool_call();
}

void JniPlatformBridge::showRewardedVideo() { JavaBind(activityPackage_, kAdsClass, "showRewardedVideo", "").call(); }

void JniPlatformBridge::showSkippableVideo() { JavaBind(activityPackage_, kAdsClass, "showSkippableVideo", "").call(); }
