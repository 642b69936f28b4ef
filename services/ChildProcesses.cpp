/*
 * Finds a program on PATH, spawns it and keeps its process id until its end has been collected.
 * start() reaps first, so ended children are cleared away even if nobody calls reap() in between.
 * Destruction collects only what has already ended and does not wait, so a program still running
 * carries on.
 */
#include "services/ChildProcesses.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/core/Log.h"

extern char** environ;

ChildProcesses::~ChildProcesses() { reap(); }

std::optional<std::string> ChildProcesses::findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    // A name with a slash is a path, not something to search for, and is refused.
    if (!path || !*path || name.find('/') != std::string::npos) return std::nullopt;
    std::istringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry is the working folder, which is no place to take programs from.
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        struct stat info {};
        // The regular-file test is needed because access() with X_OK also succeeds on a folder
        // that may be searched.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

bool ChildProcesses::start(const std::string& program, const std::vector<std::string>& arguments) {
    reap();
    const std::optional<std::string> path = findOnPath(program);
    if (!path) return false;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must be complete before this loop and stay
    // unchanged until the spawn returns.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns the error number itself, so errno is not consulted. Success means the
    // child was created, not that the program did its work.
    const int error = ::posix_spawn(&child, path->c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        engine::log("%s: cannot start: %s", path->c_str(), std::strerror(error));
        return false;
    }
    m_children.push_back(child);
    return true;
}

void ChildProcesses::reap() {
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                    [](pid_t child) {
                                        int status = 0;
                                        const pid_t done = ::waitpid(child, &status, WNOHANG);
                                        // waitpid gives 0 for a child still running, which stays
                                        // in the list. ECHILD means there is no such child left to
                                        // collect, so keeping its id would be pointless.
                                        return done == child || (done < 0 && errno == ECHILD);
                                    }),
                     m_children.end());
}

void ChildProcesses::waitAll() {
    for (pid_t child : m_children) {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; another error ends the wait for
        // this child.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    m_children.clear();
}
