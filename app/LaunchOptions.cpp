/*
 * Turns the command line into filled options, and those into resource roots and a save choice. The
 * arguments are walked once: plain switches set a bool on the spot, while value flags hand their
 * next argument to apply, whose non-empty answer refuses the whole line. Checks that combine
 * several flags wait until the walk is over, so they do not depend on flag order. Default folders
 * come from the environment first, then an installed copy, then the folder fixed at build time.
 */
#include "app/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <SDL2/SDL.h>

namespace fs = std::filesystem;

namespace {

// The largest level index, frame count or time bound a flag takes.
constexpr long kMaxCount = 1000000000;

// Unset and empty count the same. The result is a copy, so a fallback that points into a local
// string need not outlive the call.
std::string environmentOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// The whole text must be the number: "12" passes, "12x" stops short of the end, and "+12" or " 12"
// is no number to from_chars. A value too large for T fails as well.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && last == end && !text.empty();
}

bool parseSpeed(const std::string& text, float& out) {
    float speed = 0;
    // The negated range also refuses NaN, which from_chars reads from "nan" and which fails every
    // comparison. On failure out keeps its old value.
    if (!parseNumber(text, speed) || !(speed > 0 && speed <= LaunchOptions::kMaxSpeed)) return false;
    out = speed;
    return true;
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& arguments, std::string* error) {
    LaunchOptions options;
    // Set before the walk, so that a --save-dir flag replaces the environment's folder.
    options.saveDir = environmentOr("BRAKMOOR_SAVE_DIR", "");
    auto fail = [error](const std::string& reason) {
        if (error) *error = reason;
        return std::nullopt;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--hard") {
            options.hard = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
            // The player's style is an optional word after the flag.
            if (i + 1 < arguments.size() && (arguments[i + 1] == "basic" || arguments[i + 1] == "smart"))
                options.smartAutoplay = arguments[++i] == "smart";
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--simulated-ads") {
            options.simulatedAds = true;
        } else if (flag == "--platform-selftest") {
            options.platformSelftest = true;
        } else if (flag == "--help") {
            options.help = true;
        } else if (isValueFlag(flag)) {
            if (i + 1 == arguments.size()) return fail(flag + " needs a value");
            if (std::string reason = options.apply(flag, arguments[++i]); !reason.empty()) return fail(reason);
        } else {
            return fail("unknown flag '" + flag + "'");
        }
    }
    // Nobody could end such a run: it draws nothing, nobody plays it and it has no end of its own.
    if (options.headless && !options.help && !options.autoplay && options.frames == 0 && options.replayFile.empty())
        return fail("--headless needs --autoplay, --frames N or --replay FILE, or the run would never end");
    // Both are optionals, so this asks whether the flags were given, not what they hold: --level 0
    // counts as a level.
    if (options.islands && options.level) return fail("--islands shortens the campaign; a --level battle has none");
    return options;
}

// This list and apply must agree. A flag added only here would have its value swallowed without
// effect, and one added only to apply would be refused as unknown.
bool LaunchOptions::isValueFlag(const std::string& flag) {
    for (const char* known : {"--data", "--level", "--screenshot", "--seed", "--frames", "--record", "--replay",
                              "--save-dir", "--max-game-seconds", "--speed", "--islands"}) {
        if (flag == known) return true;
    }
    return false;
}

// The checks come before the assignments, so a refused value changes nothing. A repeated flag
// overwrites its earlier value, except --data, which adds another root.
std::string LaunchOptions::apply(const std::string& flag, const std::string& value) {
    const bool count = flag == "--level" || flag == "--frames" || flag == "--max-game-seconds" || flag == "--islands";
    const bool numeric = count || flag == "--seed";
    long number = 0;
    if (numeric && !parseNumber(value, number)) return flag + " needs a number, not '" + value + "'";
    // The upper bound fits a 32-bit int, so the int casts below lose nothing. The seed is left out
    // of this test: --seed -5 is accepted, --level -5 is not.
    if (count && (number < 0 || number > kMaxCount)) return flag + " out of range: " + value;
    if ((flag == "--max-game-seconds" || flag == "--islands") && number == 0) return flag + " needs at least 1";
    if (flag == "--save-dir" && value.empty()) return "--save-dir needs a folder";
    if (flag == "--speed" && !parseSpeed(value, speed))
        return "--speed needs a number above 0 and at most 10, not '" + value + "'";
    if (flag == "--data") dataRoots.push_back(value);
    if (flag == "--screenshot") screenshotDir = value;
    if (flag == "--record") recordFile = value;
    if (flag == "--replay") replayFile = value;
    if (flag == "--save-dir") saveDir = value;
    if (flag == "--seed") seed = number;
    if (flag == "--level") level = int(number);
    if (flag == "--islands") islands = int(number);
    if (flag == "--frames") frames = int(number);
    if (flag == "--max-game-seconds") maxGameSeconds = double(number);
    return {};
}

// The text repeats values held elsewhere, such as the 7200 seconds of kDefaultMaxGameSeconds (2 *
// 60 * 60), and must be changed along with them.
const char* LaunchOptions::usage() {
    return "usage: brakmoor [--data DIR]... [--level N | --islands N] [--hard] [--autoplay [basic|smart]] [--headless]\n"
           "                [--screenshot DIR] [--seed N] [--frames N] [--speed X] [--record FILE] [--replay FILE]\n"
           "                [--save-dir DIR] [--max-game-seconds N] [--simulated-ads] [--platform-selftest] [--help]\n"
           "A --headless run needs --autoplay, --frames or --replay. An unattended run (--headless or\n"
           "--autoplay) ends after N seconds of game time (default 7200) with the result \"timeout\".\n"
           "--autoplay smart plays a battle with the player that reads the coming waves; basic, the\n"
           "default, builds and upgrades whatever the money covers.\n"
           "--islands N: the campaign (--autoplay without --level) plays the first N islands only.\n"
           "--simulated-ads shows a simulated rewarded video (5 s, a Close button) instead of \"No ads\n"
           "available\"; --platform-selftest requests one video and one notification 10 s later.";
}

// By now saveDir may come from the environment, which counts as naming a folder. A replay is
// tested first because it ignores a named folder.
bool LaunchOptions::usesTemporarySave() const {
    return !replayFile.empty() || (saveDir.empty() && (autoplay || !recordFile.empty() || !screenshotDir.empty()));
}

std::vector<std::string> LaunchOptions::resourceRoots() const {
    std::vector<std::string> roots;
    // A root named twice is searched once, at its first place.
    auto add = [&roots](const std::string& root) {
        // Roots are compared as text: "a", "b", "a" gives "a", "b", but "a" and "a/" remain two
        // roots.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    };
    for (const std::string& root : dataRoots) add(root);
    add(defaultDataRoot());
    add(defaultContentRoot());
    return roots;
}

std::string LaunchOptions::installedRoot(const std::string& name) {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // The path copies the text, so the buffer SDL allocated can be freed right after. With the
    // executable in /opt/game/bin/, the normalized result for "data" is
    // /opt/game/share/brakmoor/data.
    const fs::path root = fs::path(base) / ".." / "share" / "brakmoor" / name;
    SDL_free(base);
    std::error_code error;
    return fs::is_directory(root, error) ? root.lexically_normal().string() : std::string();
}

std::string LaunchOptions::defaultDataRoot() {
    const std::string installed = installedRoot("data");
    // The installed folder is kept in a named string because its c_str() must stay valid while
    // environmentOr copies it.
    return environmentOr("BRAKMOOR_DATA_DIR", installed.empty() ? BRAKMOOR_DEFAULT_DATA_DIR : installed.c_str());
}

std::string LaunchOptions::defaultContentRoot() {
    const std::string installed = installedRoot("content");
    return environmentOr("BRAKMOOR_CONTENT_DIR", installed.empty() ? BRAKMOOR_DEFAULT_CONTENT_DIR : installed.c_str());
}
