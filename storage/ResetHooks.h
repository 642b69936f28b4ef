// The services that must forget their progress when the player resets the game, called in turn.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ResetHooks {
public:
    using Hook = std::function<void()>;

    static ResetHooks& shared();

    // Hooks run in the order they joined; joining again under the same name replaces the hook
    // in place. A hook should reach its service through shared(), not a captured pointer, so it
    // stays right after the service is recreated.
    void add(const std::string& name, Hook hook);
    void remove(const std::string& name);
    // Runs every hook; hooks added or removed meanwhile take effect from the next run.
    void runAll() const;

private:
    std::vector<std::pair<std::string, Hook>> m_hooks;
};
