/*
 * Runs one battle as a child process and judges it from its exit status and its log. start()
 * spawns the executable with both output streams going to the log file, finish() turns the wait
 * status and that log into an Outcome, and fault() names the first reason why the run does not
 * count as ended. A caller uses play(), or calls start(), waits for the pid itself and passes the
 * status to finish(). The child must have ended before finish() reads the log, since the summary
 * may not be written earlier.
 */
#include "tools/GameRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>

extern char** environ;

namespace tools {

namespace {

// Lines with which AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer open a report.
bool isSanitizerReport(const std::string& line) {
    return line.find("ERROR: AddressSanitizer") != std::string::npos ||
           line.find("ERROR: LeakSanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos;
}

// Finds one value of a flat JSON line by pattern, without parsing it: "result":"won" gives won,
// "level":3 gives 3, and a missing field gives empty text. The name goes into the pattern
// unescaped.
std::string field(const std::string& summary, const std::string& name) {
    const std::regex pattern("\"" + name + "\":\"?([^,\"}]*)");
    std::smatch match;
    return std::regex_search(summary, match, pattern) ? match[1].str() : std::string();
}

std::string quoted(const std::string& text) {
    if (text.find_first_of(" \t'\"\\$") == std::string::npos) return text;
    std::string result = "'";
    // A quote inside single quotes has to close them, add an escaped quote and open them again:
    // it's becomes 'it'\''s'.
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

}  // namespace

bool GameRun::Outcome::ended() const { return fault().empty(); }

std::string GameRun::Outcome::fault() const {
    // The order decides which cause is named: a run with a report and exit status 1 shows the
    // report.
    if (!sanitizerReport.empty()) return "sanitizer report: " + sanitizerReport;
    if (summary.empty()) return "exit status " + std::to_string(exitStatus) + " without a summary line";
    if (result != "won" && result != "lost") {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.0f", simulatedSeconds);
        return "result \"" + result + "\" after " + seconds + " game seconds";
    }
    if (exitStatus != 0) return "exit status " + std::to_string(exitStatus);
    return {};
}

GameRun::GameRun(std::string executable, Request request)
    : m_executable(std::move(executable)), m_request(std::move(request)) {}

std::vector<std::string> GameRun::arguments() const {
    // The run stops by itself when the battle ends, or as "timeout" by the game's watchdog.
    std::vector<std::string> arguments{m_executable, "--data", m_request.dataFolder, "--level",
                                       std::to_string(m_request.level)};
    if (m_request.hard) arguments.push_back("--hard");
    arguments.insert(arguments.end(), {"--autoplay", "--headless", "--seed", std::to_string(m_request.seed),
                                       "--max-game-seconds", std::to_string(m_request.maxGameSeconds)});
    return arguments;
}

std::string GameRun::commandLine() const {
    std::string line;
    for (const std::string& argument : arguments()) line += (line.empty() ? "" : " ") + quoted(argument);
    return line;
}

bool GameRun::start() {
    std::vector<std::string> argv = arguments();
    argv.insert(argv.end(), {"--save-dir", m_request.saveFolder});
    std::vector<char*> argPointers;
    // The pointers lead into argv's strings, so argv must stay unchanged until the spawn.
    for (std::string& argument : argv) argPointers.push_back(argument.data());
    argPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, m_request.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order added, so descriptor 2 copies the log already opened as 1.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int status = posix_spawn(&m_pid, m_executable.c_str(), &actions, nullptr, argPointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) m_pid = -1;
    return status == 0;
}

GameRun::Outcome GameRun::finish(int waitStatus) const {
    Outcome outcome;
    outcome.exitStatus = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    std::ifstream log(m_request.logFile);
    for (std::string line; std::getline(log, line);) {
        // The last summary line counts, but the first sanitizer report.
        if (line.rfind("{\"level\":", 0) == 0) outcome.summary = line;
        if (outcome.sanitizerReport.empty() && isSanitizerReport(line)) outcome.sanitizerReport = line;
    }
    outcome.result = field(outcome.summary, "result");
    const std::string seconds = field(outcome.summary, "simulated_seconds");
    // std::stod throws on empty text.
    outcome.simulatedSeconds = seconds.empty() ? 0 : std::stod(seconds);
    return outcome;
}

GameRun::Outcome GameRun::play() {
    int status = 0;
    // The default Outcome has status -1 and no summary, so fault() is not empty.
    if (!start() || waitpid(m_pid, &status, 0) != m_pid) return Outcome();
    return finish(status);
}

}  // namespace tools
