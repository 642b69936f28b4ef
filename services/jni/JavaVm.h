// The process's Java virtual machine: the calling thread's JNI environment, class look-up and
// the check for a pending Java exception that follows every JNI call that may throw.
#pragma once

#include <jni.h>

#include <string>

#include "services/jni/LocalRef.h"

namespace jvm {

// Installs the machine the bridge talks to (Android's JNI_OnLoad, or the host that created
// it); null forgets it.
void install(JavaVM* vm);
JavaVM* installed();

// The calling thread's environment, attaching the thread when it is not yet (and detaching it
// when it ends); null without a machine or when attaching fails (logged).
JNIEnv* currentEnv();

// The class at `classPath` ("com/example/Name"); empty when there is none, with the Java
// exception cleared and logged. `what` names the caller in the log line.
LocalRef<jclass> findClass(JNIEnv* env, const std::string& classPath, const char* what);

// With an exception pending: logs "<what>: Java exception <description>", clears it and returns
// true. Any further JNI call with an exception pending is undefined (CheckJNI aborts on it).
bool clearException(JNIEnv* env, const char* what);

}  // namespace jvm
