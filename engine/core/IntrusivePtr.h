// Owning pointer to a reference-counted object: copying retains, destruction releases.
#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/Ref.h"

inline void __IntrusivePtr__retain(engine::Ref* object) { object->retain(); }
inline void __IntrusivePtr__release(engine::Ref* object) { object->release(); }

template <class T>
class IntrusivePtr {
public:
    IntrusivePtr() = default;
    IntrusivePtr(std::nullptr_t) {}
    IntrusivePtr(T* object) : m_ptr(object) { if (m_ptr) __IntrusivePtr__retain(m_ptr); }
    IntrusivePtr(const IntrusivePtr& other) : IntrusivePtr(other.m_ptr) {}
    IntrusivePtr(IntrusivePtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U>
    IntrusivePtr(const IntrusivePtr<U>& other) : IntrusivePtr(static_cast<T*>(other.ptr())) {}
    ~IntrusivePtr() { if (m_ptr) __IntrusivePtr__release(m_ptr); }

    IntrusivePtr& operator=(IntrusivePtr other) noexcept {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    T* ptr() const { return m_ptr; }
    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    operator T*() const { return m_ptr; }
    void reset(T* object = nullptr) { *this = IntrusivePtr(object); }

private:
    T* m_ptr = nullptr;
};

// The creation idiom: the new object (count 1) is taken over by the pointer and its
// allocation reference dropped, so the pointer is the only owner. Empty when init fails.
template <class T, class... Args>
IntrusivePtr<T> make_intrusive(Args&&... args) {
    T* object = new T();
    IntrusivePtr<T> owner(object);
    object->release();
    if (!object->init(std::forward<Args>(args)...)) return nullptr;
    return owner;
}
