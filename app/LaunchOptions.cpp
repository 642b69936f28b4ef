#include "app/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

std::string environmentOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && last == end && !text.empty();
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& arguments, std::string* error) {
    LaunchOptions options;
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
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--data" || flag == "--level" || flag == "--screenshot" || flag == "--seed" ||
                   flag == "--frames" || flag == "--record" || flag == "--replay" ||
                   flag == "--save-dir") {
            if (i + 1 == arguments.size()) return fail(flag + " needs a value");
            const std::string& value = arguments[++i];
            long number = 0;
            bool numeric = flag == "--level" || flag == "--seed" || flag == "--frames";
            if (numeric && !parseNumber(value, number)) return fail(flag + " needs a number, not '" + value + "'");
            if (flag == "--data") options.dataRoots.push_back(value);
            if (flag == "--screenshot") options.screenshotDir = value;
            if (flag == "--record") options.recordFile = value;
            if (flag == "--replay") options.replayFile = value;
            if (flag == "--save-dir" && value.empty()) return fail("--save-dir needs a folder");
            if (flag == "--save-dir") options.saveDir = value;
            if (flag == "--seed") options.seed = number;
            if ((flag == "--level" || flag == "--frames") && (number < 0 || number > 1000000000))
                return fail(flag + " out of range: " + value);
            if (flag == "--level") options.level = int(number);
            if (flag == "--frames") options.frames = int(number);
        } else {
            return fail("unknown flag '" + flag + "'");
        }
    }
    return options;
}

const char* LaunchOptions::usage() {
    return "usage: brakmoor [--data DIR]... [--level N] [--hard] [--autoplay] [--headless]\n"
           "                [--screenshot DIR] [--seed N] [--frames N] [--record FILE] [--replay FILE]\n"
           "                [--save-dir DIR]";
}

bool LaunchOptions::usesTemporarySave() const {
    return !replayFile.empty() || (saveDir.empty() && (autoplay || !recordFile.empty() || !screenshotDir.empty()));
}

std::vector<std::string> LaunchOptions::resourceRoots() const {
    std::vector<std::string> roots;
    // A root named twice is searched once, at its first place.
    auto add = [&roots](const std::string& root) {
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    };
    for (const std::string& root : dataRoots) add(root);
    add(defaultDataRoot());
    add(defaultContentRoot());
    return roots;
}

std::string LaunchOptions::defaultDataRoot() { return environmentOr("BRAKMOOR_DATA_DIR", BRAKMOOR_DEFAULT_DATA_DIR); }

std::string LaunchOptions::defaultContentRoot() {
    return environmentOr("BRAKMOOR_CONTENT_DIR", BRAKMOOR_DEFAULT_CONTENT_DIR);
}
