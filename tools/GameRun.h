// One unattended battle of the game executable (autoplay, headless, a save folder of its
// own, a bound on the game time) as a child process, and what it reported when it ended.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace tools {

class GameRun {
public:
    struct Request {
        std::string dataFolder;  // searched before the game's own data
        int level = 0;
        bool hard = false;
        long seed = 1;
        int maxGameSeconds = 3600;
        std::string saveFolder;  // made by the game when missing
        std::string logFile;  // everything the run prints
    };

    struct Outcome {
        int exitStatus = -1;  // the exit code, or 128 + the signal that ended the run
        std::string summary;  // the run's JSON line
        std::string result;   // "won", "lost", or what else the line says ("timeout": the watchdog stopped it)
        double simulatedSeconds = 0;
        std::string sanitizerReport;  // the first report line of ASan, LSan or UBSan

        // Won or lost, exit status 0 and no sanitizer report.
        bool ended() const;
        // Why the run counts as not ended; empty when it ended.
        std::string fault() const;
    };

    GameRun(std::string executable, Request request);

    // The command line the run uses (without its save folder), for a person to repeat it.
    std::string commandLine() const;
    // Starts the child process; false when it cannot be started.
    bool start();
    pid_t getPid() const { return m_pid; }
    const Request& getRequest() const { return m_request; }
    // Reads the log once the child with this wait status has ended (see waitpid).
    Outcome finish(int waitStatus) const;
    // Starts, waits and reads in one call.
    Outcome play();

private:
    std::vector<std::string> arguments() const;

    std::string m_executable;
    Request m_request;
    pid_t m_pid = -1;
};

}  // namespace tools
