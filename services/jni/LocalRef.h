// Owns one JNI local reference and deletes it when it goes out of scope.
#pragma once

#include <jni.h>

#include <utility>

// A thread attached from native code (the game's main thread) never returns to Java, so its
// local references are freed only when they are deleted: every one made in a call must be.
template <typename T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept
        : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    ~LocalRef() { reset(); }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    void reset() {
        if (ref_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};
