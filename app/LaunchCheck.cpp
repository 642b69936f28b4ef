/*
 * Turns each content problem into one readable line before a battle opens. An empty string means
 * the check passed, and the first problem found ends the check. The level check goes from
 * existence to parsing to the wave section of the chosen mode, so the message names the earliest
 * step that failed.
 */
#include "app/LaunchCheck.h"

#include <filesystem>
#include <system_error>

#include <pugixml.hpp>

#include "engine/platform/FileUtils.h"
#include "framework/loader/DocumentFile.h"

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

bool hasElementChild(const pugi::xml_node& node) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) return true;
    }
    return false;
}

}  // namespace

std::string LaunchCheck::resourceRoots(const std::vector<std::string>& roots) {
    for (const std::string& root : roots) {
        std::error_code error;
        if (!fs::is_directory(root, error)) return "resource folder " + root + " does not exist";
        // A default-made iterator is the end iterator, so equality means no entry was found. The
        // error_code overloads report file system failures without throwing.
        if (fs::directory_iterator(root, error) == fs::directory_iterator())
            return "resource folder " + root + " is empty";
    }
    return {};
}

std::string LaunchCheck::mapFile(int levelIndex) { return "ini/maps/map" + std::to_string(levelIndex) + ".xml"; }

std::string LaunchCheck::level(int levelIndex, GameMode mode) {
    const std::string map = mapFile(levelIndex);
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!isFileExist(map))
        return "level " + std::to_string(levelIndex) + " does not exist: no " + map + " in " + joined(files.getResourceRoots());
    // The full path serves the messages only; reading still goes by the short name.
    std::string path = files.fullPathForFilename(map);
    if (path.empty()) path = map;
    const std::string text = readFromFile(map);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed || !doc.document_element())
        return "level " + std::to_string(levelIndex) + ": map file " + path + " does not parse (" +
               parsed.description() + " at offset " + std::to_string(parsed.offset) + ")";
    const char* waves = mode == kGameModeHard ? "waves_hard" : "waves";
    // A missing section comes back as a null node without children, so it fails here just like an
    // empty one. Text inside the section does not count as a wave.
    if (!hasElementChild(doc.document_element().child(waves)))
        return "level " + std::to_string(levelIndex) + ": map file " + path + " has no <" + waves + "> waves";
    return {};
}
