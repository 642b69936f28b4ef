// What differs between Android and the desktop JVM the bridge is tested on: attaching a thread
// and finding the shell's classes. Both sides live in JniTarget.cpp.
#pragma once

#include <jni.h>

#include <string>

namespace jni_target {

// Attaches the calling thread; null when the machine refuses.
JNIEnv* attachCurrentThread(JavaVM* vm);

// A local reference to the class at `classPath`, or null with an exception pending.
jclass lookUpClass(JNIEnv* env, const std::string& classPath);

// Called on the main thread for each class the bridge will use. On Android a thread attached
// from native code finds only system classes, so the shell's classes are looked up here once
// and kept as global references; the desktop JVM finds them on every thread and keeps nothing.
void keepClass(JNIEnv* env, const std::string& classPath);

}  // namespace jni_target
