/*
 * Calls a static Java method described by a format string. The constructor translates the format
 * into codes_, and each call wraps its arguments in Argument objects that carry a code of the same
 * alphabet. invoke compares the two, builds the signature, finds the class and method and passes
 * them to callFound, which makes the Java strings and performs the call. Failures are logged or
 * simply end the call with false. They do not throw in C++, so a caller of call() learns nothing
 * of them.
 */
#include "services/jni/JavaBind.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/jni/JavaString.h"
#include "services/jni/JavaVm.h"
#include "services/jni/LocalRef.h"

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// The JNI letter of a format code, 0 for a letter that is no code.
char typeLetter(char formatCode) {
    switch (formatCode) {
        case 'b': return 'Z';
        case 'd': return 'I';
        case 'f': return 'F';
        case 'c': return 'C';
        // Not a JNI letter but a marker of this class: signature() writes the full string type for
        // it, and callFound makes a Java string.
        case 's': return 's';
        default: return 0;
    }
}

// A jvalue is a union, so the member set must be the one JNI reads for the signature's letter. The
// overload is chosen by the exact JNI type, hence the casts in the constructors below.
jvalue valueOf(jboolean b) { jvalue v{}; v.z = b; return v; }
jvalue valueOf(jint i) { jvalue v{}; v.i = i; return v; }
jvalue valueOf(jfloat f) { jvalue v{}; v.f = f; return v; }
jvalue valueOf(jchar c) { jvalue v{}; v.c = c; return v; }

}  // namespace

JavaBind::Argument::Argument(bool value) : code_('Z'), value_(valueOf(static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE))) {}
JavaBind::Argument::Argument(int value) : code_('I'), value_(valueOf(static_cast<jint>(value))) {}
JavaBind::Argument::Argument(float value) : code_('F'), value_(valueOf(static_cast<jfloat>(value))) {}
// Lets a plain literal such as 1.5 match "%f"; the value is narrowed to float.
JavaBind::Argument::Argument(double value) : Argument(static_cast<float>(value)) {}
JavaBind::Argument::Argument(char16_t value) : code_('C'), value_(valueOf(static_cast<jchar>(value))) {}
JavaBind::Argument::Argument(std::string_view text) : code_('s'), text_(text) {}
JavaBind::Argument::Argument(const std::string& text) : code_('s'), text_(text) {}
// A null pointer is sent as an empty string, as std::string cannot be built from null.
JavaBind::Argument::Argument(const char* text) : code_('s'), text_(text ? text : "") {}

JavaBind::JavaBind(const std::string& package, const std::string& className, std::string method, std::string argsFormat)
    : classPath_(classPathOf(package, className)), method_(std::move(method)), format_(std::move(argsFormat)) {
    logName_ = "JavaBind: " + classPath_ + " " + method_;
    for (size_t i = 0; i < format_.size(); ++i) {
        if (format_[i] == ' ') continue;
        // "%s %d" becomes "sI". The increment steps over the code letter; a "%" at the very end,
        // an unknown code or a stray character gives 0.
        const char letter = format_[i] == '%' && i + 1 < format_.size() ? typeLetter(format_[++i]) : 0;
        if (letter == 0) {
            engine::log("JavaBind: '%s' is no argument format (%s %s)", format_.c_str(), classPath_.c_str(), method_.c_str());
            // codes_ may be partly filled by now, so signature() and invoke() test this flag
            // before using it.
            formatValid_ = false;
            return;
        }
        codes_.push_back(letter);
    }
}

std::string JavaBind::classPathOf(const std::string& package, const std::string& className) {
    // Without a package no dot is added, which would otherwise become a leading "/".
    std::string path = package.empty() ? className : package + "." + className;
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

std::string JavaBind::signature(char result) const {
    if (!formatValid_) return {};
    std::string text = "(";
    for (char code : codes_) {
        if (code == 's') text += kStringType;
        else text.push_back(code);
    }
    return text + ")" + result;
}

bool JavaBind::argumentsMatch(const std::vector<Argument>& arguments) const {
    // The sizes are compared first because std::equal reads as many codes as there are arguments.
    return arguments.size() == codes_.size() &&
           std::equal(arguments.begin(), arguments.end(), codes_.begin(),
                      [](const Argument& argument, char code) { return argument.code() == code; });
}

bool JavaBind::invoke(char result, const std::vector<Argument>& arguments) const {
    if (!formatValid_) return false;
    // JNI reads each value as the signature says without checking it, so a wrong kind has to be
    // caught here.
    if (!argumentsMatch(arguments)) {
        engine::log("JavaBind: %s %s called with arguments that do not fit '%s'", classPath_.c_str(), method_.c_str(), format_.c_str());
        return false;
    }
    const std::string sig = signature(result);
    engine::log("JavaBind: find method [ %s %s(%s) ] ", classPath_.c_str(), method_.c_str(), sig.c_str());
    JNIEnv* env = jvm::currentEnv();
    // Without an environment the reference stays empty, and the lookup below, which needs env, is
    // skipped.
    LocalRef<jclass> owner = env ? jvm::findClass(env, classPath_, logName_.c_str()) : LocalRef<jclass>();
    jmethodID method = nullptr;
    if (owner) {
        method = env->GetStaticMethodID(owner.get(), method_.c_str(), sig.c_str());
        // A failed lookup leaves a Java exception pending, and it must be cleared before further
        // JNI calls are made.
        if (jvm::clearException(env, logName_.c_str())) method = nullptr;
    }
    engine::log("JavaBind: find method [ %s %s(%s) ] %s", classPath_.c_str(), method_.c_str(), sig.c_str(),
                method ? "found" : "not found");
    return method && callFound(env, owner.get(), method, result, arguments);
}

bool JavaBind::callFound(JNIEnv* env, jclass owner, jmethodID method, char result,
                         const std::vector<Argument>& arguments) const {
    // Owns the string references until the call has returned, as `values` holds only their bare
    // handles.
    std::vector<LocalRef<jstring>> strings;
    std::vector<jvalue> values;
    strings.reserve(arguments.size());
    // The extra place gives data() real storage even for a method without arguments.
    values.reserve(arguments.size() + 1);
    for (const Argument& argument : arguments) {
        if (argument.code() != 's') {
            values.push_back(argument.value());
            continue;
        }
        strings.push_back(java_string::make(env, argument.text()));
        // If a string cannot be made, the method is not called at all.
        if (!strings.back()) return false;
        jvalue text{};
        text.l = strings.back().get();
        values.push_back(text);
    }
    if (result == 'Z') {
        const bool answer = env->CallStaticBooleanMethodA(owner, method, values.data()) == JNI_TRUE;
        // The exception check runs first, whatever the answer, since a value returned by a method
        // that threw means nothing.
        return !jvm::clearException(env, logName_.c_str()) && answer;
    }
    env->CallStaticVoidMethodA(owner, method, values.data());
    jvm::clearException(env, logName_.c_str());
    // A void method has no answer, so false here does not mean that the call failed.
    return false;
}
