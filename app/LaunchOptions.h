// What the game's command line asks for: extra resource roots, the level to open, and how to run (window, headless, captures).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    static constexpr double kDefaultMaxGameSeconds = 2 * 60 * 60;

    // --data DIR, in the order given; they go before the game's own data/.
    std::vector<std::string> dataRoots;
    // --level N opens that battle directly; without it the game starts at the title (the
    // campaign). The mode is hard with --hard.
    std::optional<int> level;
    bool hard = false;
    // --islands N: the campaign run plays the levels of the first N islands only (in both
    // modes), a shorter round through every kind of screen; without it, every level.
    std::optional<int> islands;
    bool autoplay = false;
    // --autoplay smart: the battle is played by the smart built-in player instead of the basic
    // one (--autoplay alone or --autoplay basic). The campaign is always played by the basic one.
    bool smartAutoplay = false;
    // No window: a fixed 1/60 s step through the director as fast as the machine allows.
    bool headless = false;
    // --screenshot DIR: the folder pictures are written to; empty writes none.
    std::string screenshotDir;
    // --seed N; without it the generator keeps the time seed the application gave it.
    std::optional<long> seed;
    // --frames N: stop after that many frames (0: run until the game ends).
    int frames = 0;
    // --speed X: the battle's time rate from its start (1 normal, 2.5 the fast button), at most kMaxSpeed.
    float speed = 1.0f;
    static constexpr float kMaxSpeed = 10.0f;
    // --record FILE: write the seed, every tap and the state hashes; --replay FILE: play them back.
    std::string recordFile;
    std::string replayFile;
    // --max-game-seconds N: the game time after which an unattended run stops as "timeout"; a
    // run that draws stops after as many seconds of wall time as well.
    double maxGameSeconds = kDefaultMaxGameSeconds;
    // --simulated-ads: the desktop shows a simulated rewarded video instead of refusing one.
    bool simulatedAds = false;
    // --platform-selftest: one rewarded video and one notification 10 s later, told in the log.
    bool platformSelftest = false;
    // --help: print the usage and stop.
    bool help = false;
    // --save-dir DIR, else the environment variable BRAKMOOR_SAVE_DIR: the folder of the save
    // files. Empty: the player's own folder, or a fresh temporary one for unattended runs.
    std::string saveDir;

    // Reads the flags after the program name. Unknown flags, missing or malformed values, and a
    // --headless run with nothing to end it give nothing and a one-line reason in `error`.
    // An unattended or capturing run (--autoplay, --record, --screenshot) starts from a fresh
    // save of its own unless a folder is named, so it neither depends on nor changes the
    // player's progress. A replay always does: it brings the save it was recorded on.
    bool usesTemporarySave() const;
    // The director steps by a fixed 1/60 s: headless runs and runs of a set number of frames.
    bool fixedStep() const { return headless || frames > 0; }

    static std::optional<LaunchOptions> parse(const std::vector<std::string>& arguments, std::string* error);
    static const char* usage();

    // The --data roots, then the game's data/, then the built content; repeats dropped.
    std::vector<std::string> resourceRoots() const;
    // The game's data/ and the built content: beside an installed game's executable
    // (<prefix>/share/brakmoor/data and .../content, found from bin/), else the build's own
    // folders; the environment variables BRAKMOOR_DATA_DIR and BRAKMOOR_CONTENT_DIR, when set
    // and not empty, replace them.
    static std::string defaultDataRoot();
    static std::string defaultContentRoot();

private:
    // <folder of the executable>/../share/brakmoor/<name> when it exists, else empty.
    static std::string installedRoot(const std::string& name);
    static bool isValueFlag(const std::string& flag);
    // Takes the flag's value; the reason when it does not fit, else empty.
    std::string apply(const std::string& flag, const std::string& value);
};
