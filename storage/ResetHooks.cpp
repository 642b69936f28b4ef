/*
 * Keeps named callbacks in a vector, in joining order, and runs them on request; shared makes the
 * process-wide list on first use.
 */
#include "storage/ResetHooks.h"

#include <algorithm>

ResetHooks& ResetHooks::shared() {
    static ResetHooks hooks;
    return hooks;
}

void ResetHooks::add(const std::string& name, Hook hook) {
    auto it = std::find_if(m_hooks.begin(), m_hooks.end(), [&](const auto& entry) { return entry.first == name; });
    if (it != m_hooks.end()) {
        it->second = std::move(hook);
    } else {
        m_hooks.emplace_back(name, std::move(hook));
    }
}

void ResetHooks::remove(const std::string& name) {
    std::erase_if(m_hooks, [&](const auto& entry) { return entry.first == name; });
}

void ResetHooks::runAll() const {
    // Iterates over a copy, because a hook that calls add or remove could invalidate iterators
    // into m_hooks.
    const std::vector<std::pair<std::string, Hook>> hooks = m_hooks;
    for (const auto& [name, hook] : hooks) hook();
}
