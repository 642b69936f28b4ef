// Desktop programs the game starts (the opener of links, the notifier): looked up on PATH and
// started directly, never through a shell, so no argument is ever read as shell syntax; their
// ends are collected without waiting, so none is left as a zombie while the game runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

class ChildProcesses {
public:
    ChildProcesses() = default;
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    // The first executable file `name` in the folders of PATH; none when PATH is unset or empty.
    static std::optional<std::string> findOnPath(const std::string& name);
    // Starts `program` found on PATH with `arguments`; false when it is not there or cannot start.
    bool start(const std::string& program, const std::vector<std::string>& arguments);
    // Collects the children that ended, without waiting for the others.
    void reap();
    // Waits for every child still running (tests, and the end of a self-test).
    void waitAll();
    size_t running() const { return m_children.size(); }

private:
    std::vector<pid_t> m_children;
};
