// A list of callbacks keyed by subscriber identity that may be changed while it notifies.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

template <class T, class F>
class Observer {
public:
    // One callback per key; a later add replaces. While notifying it takes effect afterwards.
    void add(std::intptr_t key, F callback) {
        if (m_dispatching > 0) {
            m_pendingAdd[key] = std::move(callback);
        } else {
            m_listeners[key] = std::move(callback);
        }
    }

    // While notifying the callback is skipped from now on and erased afterwards.
    void remove(std::intptr_t key) {
        m_pendingAdd.erase(key);
        if (m_listeners.count(key) == 0) return;
        if (m_dispatching > 0) {
            m_pendingRemove.insert(key);
        } else {
            m_listeners.erase(key);
        }
    }

    template <class... Args>
    void pushevent(Args&&... args) {
        forEachListener([&](F& callback) { callback(args...); });
    }

    // Only the callback added under `key` (skipped when it was removed); false when there is none.
    template <class... Args>
    bool pushevent_to(std::intptr_t key, Args&&... args) {
        DispatchGuard guard(*this);
        auto it = m_listeners.find(key);
        if (it == m_listeners.end() || m_pendingRemove.count(key) != 0) return false;
        it->second(args...);
        return true;
    }

    template <class R, class... Args>
    std::vector<R> pushevent_result(Args&&... args) {
        std::vector<R> results;
        forEachListener([&](F& callback) { results.push_back(callback(args...)); });
        return results;
    }

    size_t size() const { return m_listeners.size(); }
    bool empty() const { return m_listeners.empty(); }

private:
    // Keeps the listener map untouched while any notification (also a nested one) walks it.
    class DispatchGuard {
    public:
        explicit DispatchGuard(Observer& owner) : m_owner(owner) { ++m_owner.m_dispatching; }
        ~DispatchGuard() {
            if (--m_owner.m_dispatching == 0) m_owner.prepare();
        }

    private:
        Observer& m_owner;
    };

    template <class Call>
    void forEachListener(Call&& call) {
        DispatchGuard guard(*this);
        for (auto& [key, callback] : m_listeners) {
            if (m_pendingRemove.count(key) == 0) call(callback);
        }
    }

    // Removals first, then additions: a key removed and added again during a notification stays.
    void prepare() {
        for (std::intptr_t key : m_pendingRemove) m_listeners.erase(key);
        for (auto& [key, callback] : m_pendingAdd) m_listeners[key] = std::move(callback);
        m_pendingRemove.clear();
        m_pendingAdd.clear();
    }

    int m_dispatching = 0;
    std::map<std::intptr_t, F> m_listeners;
    std::map<std::intptr_t, F> m_pendingAdd;
    std::set<std::intptr_t> m_pendingRemove;
};
