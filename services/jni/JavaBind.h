// One static method of a class of the Android shell, looked up and called from the main thread.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

// The method is named by package, class and a format of argument codes: "%b" boolean, "%d"
// int, "%f" float, "%c" char, "%s" String, in order (spaces between them are allowed).
// Every call looks the method up again, logging "JavaBind: find method [ path name(signature) ] "
// before and the same with "found" or "not found" after; a method not found is not called.
// Every JNI call that may throw is followed by a check that clears and logs the exception,
// and every local reference made is deleted, so calls can go on for the whole session.
class JavaBind {
public:
    // One argument of a call; its kind must be the one the format names at its place.
    class Argument {
    public:
        Argument(bool value);
        Argument(int value);
        Argument(float value);
        Argument(double value);
        Argument(char16_t value);
        Argument(std::string_view text);
        Argument(const std::string& text);
        Argument(const char* text);

        char code() const { return code_; }
        const jvalue& value() const { return value_; }
        const std::string& text() const { return text_; }

    private:
        char code_;
        jvalue value_{};
        std::string text_;
    };

    JavaBind(const std::string& package, const std::string& className, std::string method, std::string argsFormat);

    // "com/example/Name": package and class joined with "." and every "." made a "/".
    static std::string classPathOf(const std::string& package, const std::string& className);
    const std::string& classPath() const { return classPath_; }
    // "(Ljava/lang/String;I)V": the format's codes and `result` ('V' or 'Z'); empty when the
    // format holds something that is no code.
    std::string signature(char result) const;

    template <typename... Args>
    void call(const Args&... args) const {
        invoke('V', {Argument(args)...});
    }
    // False also when the method was not found or threw.
    template <typename... Args>
    bool bool_call(const Args&... args) const {
        return invoke('Z', {Argument(args)...});
    }

private:
    bool invoke(char result, const std::vector<Argument>& arguments) const;
    bool argumentsMatch(const std::vector<Argument>& arguments) const;
    bool callFound(JNIEnv* env, jclass owner, jmethodID method, char result,
                   const std::vector<Argument>& arguments) const;

    std::string classPath_;
    std::string method_;
    std::string format_;
    std::string logName_;  // "JavaBind: <class path> <method>", naming the method in log lines
    // The format as JNI type letters ('Z', 'I', 'F', 'C', 's' for a string); `formatValid_` false
    // when the format held anything else.
    std::string codes_;
    bool formatValid_ = true;
};
