// The native methods through which the Android shell reports back: the AdsWrapper video
// callbacks and the social login. They may run on any thread at any time, so each only
// converts its arguments and queues the report for the main thread (MainThreadQueue).
#pragma once

#include <jni.h>

#include <string>

namespace shell_natives {

// Main thread, at launch: registers the natives on the two classes. False when a class or a
// native's declaration is missing; the Java exception is then cleared and logged.
bool registerOn(JNIEnv* env, const std::string& adsClassPath, const std::string& socialClassPath);

}  // namespace shell_natives
