// The one Java machine of the JNI test binary (a process can create only one), with the
// compiled shell doubles on its class path, and small helpers for looking into it.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace jni_test {

// The test thread's environment; the machine was created on it.
JNIEnv* env();

// Calls a static String method without arguments and returns its text ("" for null).
std::string callStaticString(const std::string& classPath, const std::string& method);
std::string staticStringField(const std::string& classPath, const std::string& field);
int staticIntField(const std::string& classPath, const std::string& field);
void setStaticIntField(const std::string& classPath, const std::string& field, int value);

// Records engine log lines while it lives.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& part) const;

private:
    std::vector<std::string> lines_;
};

// Collects what is written to standard output while it lives. HotSpot's -Xcheck:jni writes its
// warnings there (and exits 0), so a test reads them to fail on them.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    // Ends the capture (once) and returns what was written.
    std::string finish();

private:
    int saved_ = -1;
    int file_ = -1;
    std::string text_;
};

}  // namespace jni_test
