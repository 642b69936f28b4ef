// Lazily created process-wide instance of a service class, with a hook run once after creation.
#pragma once

#include <functional>

// Drops every singleton created so far, newest first, so the next shared() builds afresh.
// Production code never calls it; tests do, to stay independent of each other.
void resetAllSingletons();
// Remembers how to drop one singleton instance; used by Singlton<T> on creation.
void registerSingletonReset(std::function<void()> reset);

template <class T>
class Singlton {
public:
    Singlton() = default;
    Singlton(const Singlton&) = delete;
    Singlton& operator=(const Singlton&) = delete;
    virtual ~Singlton() = default;

    static T& shared() {
        if (!s_instance) {
            s_instance = new T();
            registerSingletonReset(&Singlton<T>::reset);
            static_cast<Singlton<T>*>(s_instance)->onCreate();
        }
        return *s_instance;
    }

    // Deletes the instance (if any); the next shared() creates a new one. For tests.
    static void reset() {
        delete s_instance;
        s_instance = nullptr;
    }

protected:
    // Runs once, right after the instance is stored; classes load their data here.
    virtual void onCreate() {}

private:
    static inline T* s_instance = nullptr;
};
