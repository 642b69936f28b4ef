// random_levels: plays random levels through the game until one does not end, and writes the
// first such level (in seed order) as a data folder the game loads with --data DIR.
//
//   random_levels [--seed N] [--count N] [--jobs N] [--max-game-seconds N] [--out DIR]
//                 [--without FEATURE,...] [--game PATH] [--content DIR]
//
// Level k is made from seed N + k. A battle ends when it is won or lost within the game-time
// bound, with exit status 0 and no sanitizer report. Exit status 0 when every battle ended,
// 1 when one did not, 2 for a bad command line.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/GameRun.h"
#include "tools/RandomLevel.h"

namespace fs = std::filesystem;

namespace {

// The defaults here are what a run uses for each flag left off the command line; parse overwrites
// only the fields whose flags it meets.
struct Options {
    uint64_t seed = 1;
    int count = 100;
    int jobs = 1;
    int maxGameSeconds = 3600;
    std::string out = "random_level_failure";
    std::string game = BRAKMOOR_GAME_EXECUTABLE;
    std::string content = BRAKMOOR_GAME_DATA;
    tools::RandomLevel::Features features;
};

const char kUsage[] =
    "usage: random_levels [--seed N] [--count N] [--jobs N] [--max-game-seconds N] [--out DIR]\n"
    "                     [--without FEATURE,...] [--game PATH] [--content DIR]\n";

// Gives back nothing for a bad command line, which main turns into the usage text and exit status
// 2.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Each flag takes a value, so a flag in last place, or a lone word such as --help, ends
        // the parse here.
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        // std::stoi and std::stoull throw on text that is not a number and on one out of range;
        // the catch below turns both into a bad command line.
        try {
            if (flag == "--seed") {
                options.seed = std::stoull(value);
            } else if (flag == "--count") {
                options.count = std::stoi(value);
            } else if (flag == "--jobs") {
                // At least one job is needed: with zero, run would start nothing, find nothing
                // running and report success without playing a level.
                options.jobs = std::max(1, std::stoi(value));
            } else if (flag == "--max-game-seconds") {
                options.maxGameSeconds = std::stoi(value);
            } else if (flag == "--out") {
                options.out = value;
            } else if (flag == "--game") {
                options.game = value;
            } else if (flag == "--content") {
                options.content = value;
            } else if (flag == "--without") {
                std::stringstream names(value);
                // Splits the value at commas, so "a,b" switches off two features. Repeated
                // --without flags add up, since all of them change the same set.
                for (std::string name; std::getline(names, name, ',');) {
                    if (!options.features.set(name, false)) {
                        std::fprintf(stderr, "random_levels: unknown feature %s\n", name.c_str());
                        return std::nullopt;
                    }
                }
            } else {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return options;
}

// One level in play: where it lives while it runs.
struct Trial {
    uint64_t seed;
    fs::path folder;
    tools::GameRun run;
};

// Keeps up to m_options.jobs games running as child processes. run starts them through launch and
// takes them back one at a time through collect, which also records the failure that report prints
// at the end.
class Campaign {
public:
    // The process id in the folder name keeps two runs at the same time from writing into each
    // other's levels.
    Campaign(const Options& options, tools::RandomLevel::Content content)
        : m_options(options), m_content(std::move(content)),
          m_work(fs::temp_directory_path() / ("random_levels_" + std::to_string(::getpid()))) {}
    ~Campaign() {
        // The error_code form does not throw on a file system error, which matters in a
        // destructor.
        std::error_code error;
        fs::remove_all(m_work, error);
    }

    int run() {
        uint64_t next = m_options.seed;
        // One past the last seed: seed 5 with count 3 plays 5, 6 and 7.
        const uint64_t end = m_options.seed + static_cast<uint64_t>(m_options.count);
        while (true) {
            // Seeds past a known failure are not worth starting: only the first one is kept.
            while (m_running.size() < static_cast<size_t>(m_options.jobs) && next < end && !(m_firstFailure && next > *m_firstFailure)) {
                if (!launch(next++)) return 2;
            }
            // Nothing is running even after the refill above, so there is no seed left to start
            // and no result left to wait for.
            if (m_running.empty()) break;
            collect();
        }
        return report();
    }

private:
    // Writes the level to disk before starting the game on it. A false return stops the whole run
    // with status 2, as it means the setup failed and not that a battle did.
    bool launch(uint64_t seed) {
        const tools::RandomLevel level(seed, m_content, m_options.features);
        // Each seed has its own folder for data, saves and log, so games running side by side do
        // not share files.
        const fs::path folder = m_work / std::to_string(seed);
        tools::GameRun::Request request;
        request.dataFolder = (folder / "data").string();
        request.level = level.getLevelIndex();
        request.hard = level.isHard();
        request.seed = level.getBattleSeed();
        request.maxGameSeconds = m_options.maxGameSeconds;
        request.saveFolder = (folder / "save").string();
        request.logFile = (folder / "log.txt").string();
        if (!level.write(request.dataFolder)) {
            std::fprintf(stderr, "random_levels: cannot write %s\n", request.dataFolder.c_str());
            return false;
        }
        tools::GameRun run(m_options.game, request);
        if (!run.start()) {
            std::fprintf(stderr, "random_levels: cannot start %s\n", m_options.game.c_str());
            return false;
        }
        // Keyed by process id, because that is what waitpid hands back to collect. The id is read
        // only after start has succeeded.
        m_running.emplace(run.getPid(), Trial{seed, folder, run});
        return true;
    }

    // Blocks until one child exits, in whatever order they finish, and so frees a slot for the
    // next launch.
    void collect() {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        const auto found = m_running.find(pid);
        if (found == m_running.end()) return;
        // Moved out first, since erase destroys the map's entry and leaves the iterator invalid.
        Trial trial = std::move(found->second);
        m_running.erase(found);
        const tools::GameRun::Outcome outcome = trial.run.finish(status);
        std::error_code error;
        if (outcome.ended()) {
            ++m_ended;
            if (outcome.result == "won") ++m_won;
            m_longest = std::max(m_longest, outcome.simulatedSeconds);
            // Levels that ended are deleted at once, so a long run does not fill the temporary
            // folder.
            fs::remove_all(trial.folder, error);
            return;
        }
        // Games already running when a failure is found are still waited for, and a lower seed
        // replaces a higher one. If seeds 1 to 4 are running and 3 fails, a later failure of 4 is
        // dropped here, while one of 2 takes over.
        if (m_firstFailure && *m_firstFailure < trial.seed) return;
        m_firstFailure = trial.seed;
        keepFailure(trial, outcome);
    }

    // Copies the failing level to the output folder with a note of how to replay it.
    void keepFailure(const Trial& trial, const tools::GameRun::Outcome& outcome) {
        std::error_code error;
        const fs::path out(m_options.out);
        // Clears the folder first, so that files from an earlier failure do not mix with this
        // level's.
        fs::remove_all(out, error);
        fs::create_directories(out, error);
        fs::copy(trial.folder / "data", out, fs::copy_options::recursive, error);
        tools::GameRun::Request request = trial.run.getRequest();
        // An absolute path lets the replay command find the data from any working directory.
        request.dataFolder = fs::absolute(out, error).string();
        // This GameRun is never started; it only builds the command text for the copied level.
        m_failureCommand = tools::GameRun(m_options.game, request).commandLine();
        m_failureReason = outcome.fault();
        std::ofstream note(out / "failure.txt");
        note << "seed " << trial.seed << ": " << m_failureReason << "\n" << m_failureCommand << "\n";
        fs::copy_file(trial.folder / "log.txt", out / "log.txt", fs::copy_options::overwrite_existing, error);
    }

    // Every ended battle that was not won counts as lost: 100 ended with 60 won prints 40 lost.
    int report() const {
        if (m_firstFailure) {
            std::printf("random_levels: the level of seed %llu did not end: %s\n  written to %s; replay with\n  %s\n",
                        static_cast<unsigned long long>(*m_firstFailure), m_failureReason.c_str(), m_options.out.c_str(),
                        m_failureCommand.c_str());
            return 1;
        }
        std::printf("random_levels: %d levels from seed %llu ended (%d won, %d lost); the longest took %.0f game seconds\n",
                    m_ended, static_cast<unsigned long long>(m_options.seed), m_won, m_ended - m_won, m_longest);
        return 0;
    }

    // A reference, so the options must outlive the campaign; main holds them until it returns.
    const Options& m_options;
    const tools::RandomLevel::Content m_content;
    const fs::path m_work;
    std::map<pid_t, Trial> m_running;
    // The lowest failing seed so far, empty while there is none. Once it is set, run starts no
    // more levels.
    std::optional<uint64_t> m_firstFailure;
    std::string m_failureReason;
    std::string m_failureCommand;
    int m_ended = 0;
    int m_won = 0;
    double m_longest = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "%sfeatures:", kUsage);
        for (const std::string& name : tools::RandomLevel::Features::names()) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    tools::RandomLevel::Content content = tools::RandomLevel::Content::read(options->content);
    // Checked before any game is started, so a wrong --content folder is reported as such and not
    // as a failed level.
    if (content.creeps.empty()) {
        std::fprintf(stderr, "random_levels: no creep unit in %s/ini/units\n", options->content.c_str());
        return 2;
    }
    // The campaign is a temporary, so its destructor removes the work folder once run has returned
    // and before the program exits.
    return Campaign(*options, std::move(content)).run();
}
