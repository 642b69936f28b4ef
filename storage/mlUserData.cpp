/*
 * Keeps the player's values as child elements of one XML document, each with its text in a "value"
 * attribute. openDoc loads the document on first use from the current, previous or old save, and
 * m_current is the element in use: the root, or the root's child named after the active profile.
 * get_str reads from it, store changes it, and write also saves when auto-save is on. Code that
 * replaces the document or the profile must call deriveCurrentNode afterwards, or m_current would
 * still refer to the old place.
 */
#include "storage/mlUserData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/loader/DocumentFile.h"
#include "storage/DeprecatedCrypto.h"

namespace {

mlUserData* g_instance = nullptr;

const char* const kRoot = "root";
const char* const kDevice = "device";
const char* const kDeviceIdAttribute = "id";
const char* const kValue = "value";
const std::string kOldSaveEntry = "savedata.xml";
const std::string kStartingAfresh = "starting afresh";

// pugixml passes null handles along, so a null node, a missing key and a missing attribute all
// give the default. An attribute that exists but is empty gives "".
std::string valueOf(pugi::xml_node node, const std::string& key, const std::string& defaultValue) {
    pugi::xml_attribute attribute = node.child(key.c_str()).attribute(kValue);
    return attribute ? attribute.value() : defaultValue;
}

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Bytes from 0x80 up are accepted so that names with UTF-8 letters pass.
bool isNameStart(unsigned char c) { return isAsciiLetter(c) || c == '_' || c == ':' || c >= 0x80; }

bool isNameChar(unsigned char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool hasContent(const pugi::xml_document& doc) { return static_cast<bool>(doc.first_child()); }

std::string levelKey(int level, const char* tail) { return "level_" + std::to_string(level) + tail; }

// Level 3, mode 1 and "scores_" give "level_3mode_1scores_". Saves hold these keys, so a changed
// form would no longer find the stored values.
std::string levelModeKey(int level, int mode, const char* tail) {
    return levelKey(level, "mode_") + std::to_string(mode) + tail;
}

}  // namespace

mlUserData::mlUserData() {
    g_instance = this;
    setUserValueStore(this);
    // Opens the document, as nothing has been loaded yet. During construction virtual calls stay
    // in this class, so a save from here does not reach UserData::save and its version stamp.
    write("session_number", getSessionNumber() + 1);
}

mlUserData::~mlUserData() {
    // Both registrations are cleared only if they still name this object, so a store created later
    // keeps its own.
    if (g_instance == this) g_instance = nullptr;
    if (userValueStore() == this) setUserValueStore(nullptr);
}

mlUserData* mlUserData::getInstance() { return g_instance; }

bool mlUserData::isValidKey(const std::string& key) {
    if (key.empty() || !isNameStart(static_cast<unsigned char>(key[0]))) return false;
    return std::all_of(key.begin(), key.end(), [](char c) { return isNameChar(static_cast<unsigned char>(c)); });
}

// Checks and also changes the document: one without a device element is claimed by adding this
// program's id, and an empty one gets its root first. Only a different id is refused.
bool mlUserData::validateDoc(pugi::xml_document& doc) {
    pugi::xml_node root = doc.first_child();
    if (pugi::xml_node device = root.child(kDevice)) {
        return std::string(device.attribute(kDeviceIdAttribute).value()) == kDeviceId;
    }
    if (!root) root = doc.append_child(kRoot);
    root.append_child(kDevice).append_attribute(kDeviceIdAttribute) = kDeviceId;
    return true;
}

// What a save file of the current form gives: nothing when it is missing, else its document
// when this program can use it, or why not.
struct mlUserData::SaveReading {
    bool found = false;
    std::shared_ptr<pugi::xml_document> doc;
    const char* fault = nullptr;
};

// A missing file leaves both doc and fault null; for an existing one exactly one of them is set.
mlUserData::SaveReading mlUserData::readSave(const std::string& path) {
    SaveReading reading;
    if (!SaveFiles::exists(path)) return reading;
    reading.found = true;
    std::shared_ptr<pugi::xml_document> doc = loadDoc(path);
    if (!hasContent(*doc)) {
        reading.fault = "is unreadable";
    } else if (!validateDoc(*doc)) {
        reading.fault = "belongs to another program";
    } else {
        reading.doc = std::move(doc);
    }
    return reading;
}

// The old form is migrated only while no save of the current form exists: a kept copy next to
// old files that could not be read is the player's newer progress.
void mlUserData::openDoc() {
    // deriveCurrentNode below comes back here through rootNode; m_doc is set by then, so this
    // return ends the recursion.
    if (m_doc) return;
    m_files.removeStaleTemporaries();
    if (!m_files.needsMigration()) {
        openCurrentForm();
    } else if (SaveReading kept = readSave(m_files.previous()); kept.doc) {
        // needsMigration is true only without "sd.dat", so the current save is known to be missing
        // here.
        reportMissingCurrent();
        useKeptCopy(kept);
    } else {
        migrateOldSave();
    }
    deriveCurrentNode();
}

// The first usable of "sd.dat" (written back at once, so each start re-encodes it), "sda.dat",
// an empty document. A file that exists but cannot be used is set aside first, so nothing the
// player had is overwritten.
void mlUserData::openCurrentForm() {
    SaveReading current = readSave(m_files.current());
    if (current.doc) {
        m_doc = std::move(current.doc);
        m_files.write(*m_doc);
        return;
    }
    SaveReading kept = readSave(m_files.previous());
    const std::string next = kept.doc ? "using the previous save '" + m_files.previous() + "'" : kStartingAfresh;
    // A fault is set only for a file that exists. It must be moved away before useKeptCopy writes,
    // since write would otherwise keep the unusable "sd.dat" over the good "sda.dat". With neither
    // a file nor a kept copy, as on a first start, nothing is logged.
    if (current.fault) {
        m_files.setAside(m_files.current(), current.fault, next);
    } else if (kept.doc) {
        reportMissingCurrent();
    }
    if (kept.fault) m_files.setAside(m_files.previous(), kept.fault, kStartingAfresh);
    if (kept.doc) {
        useKeptCopy(kept);
    } else {
        m_doc = std::make_shared<pugi::xml_document>();
    }
}

void mlUserData::reportMissingCurrent() const {
    engine::log("user data: save file '%s' is missing; using the previous save '%s'", m_files.current().c_str(),
                m_files.previous().c_str());
}

// Written back to "sd.dat" at once, so the next start finds the current save again.
void mlUserData::useKeptCopy(SaveReading& kept) {
    m_doc = std::move(kept.doc);
    m_files.write(*m_doc);
}

// The old files are deleted only once their content reads back from "sd.dat". When nothing
// could be read they stay, and so does the old container "sda.dat" (set aside, since the
// next save would replace it).
void mlUserData::migrateOldSave() {
    m_doc = readOldSave();
    if (!hasContent(*m_doc)) {
        engine::log("user data: the old save could not be read; its files are kept");
        if (SaveFiles::exists(m_files.previous())) {
            m_files.setAside(m_files.previous(), "holds an unreadable old save", kStartingAfresh);
        }
        return;
    }
    // With no "sd.dat" yet, write has nothing to keep, so the old container "sda.dat" is not
    // replaced by this save.
    m_files.write(*m_doc);
    if (hasContent(*loadDoc(m_files.current()))) m_files.removeLegacyFiles();
}

// Tries the plain document first, then the entry "savedata.xml" in the old container. A document
// of another program is passed over like an unreadable one, and the result is never null.
std::shared_ptr<pugi::xml_document> mlUserData::readOldSave() const {
    for (const auto& [container, entry] : {std::pair{std::string(), m_files.legacyDocument()},
                                           std::pair{m_files.previous(), kOldSaveEntry}}) {
        std::shared_ptr<pugi::xml_document> doc = deprecated_crypto::loadDoc(container, entry);
        if (hasContent(*doc) && validateDoc(*doc)) return doc;
    }
    return std::make_shared<pugi::xml_document>();
}

pugi::xml_node mlUserData::rootNode() {
    openDoc();
    // Gives an empty document its root and device elements, so callers get a real node after a
    // fresh start or a clear.
    if (!hasContent(*m_doc)) validateDoc(*m_doc);
    return m_doc->first_child();
}

void mlUserData::deriveCurrentNode() {
    pugi::xml_node root = rootNode();
    if (m_profile.empty()) {
        m_current = root;
        return;
    }
    m_current = root.child(m_profile.c_str());
    // A profile's element is made the first time the profile is used.
    if (!m_current) m_current = root.append_child(m_profile.c_str());
}

pugi::xml_node mlUserData::getCurrentXmlNode() {
    if (!m_current) deriveCurrentNode();
    return m_current;
}

// The new document is set before anything else, so openDoc does not load the old save again.
// m_current is dropped because its tree goes away with the old document. Nothing is written to
// disk here.
void mlUserData::clear() {
    m_doc = std::make_shared<pugi::xml_document>();
    m_current = pugi::xml_node();
    deriveCurrentNode();
}

void mlUserData::save() {
    openDoc();
    m_files.write(*m_doc);
}

std::string mlUserData::get_str(const std::string& key, const std::string& defaultValue) {
    return valueOf(getCurrentXmlNode(), key, defaultValue);
}

// Changes only the document in memory. An existing element and attribute are reused, so storing a
// key twice leaves one element with the later text; a refused key changes nothing.
void mlUserData::store(const std::string& key, const std::string& text) {
    if (!isValidKey(key)) {
        engine::log("user data: key '%s' is not a valid element name; value not stored", key.c_str());
        return;
    }
    pugi::xml_node current = getCurrentXmlNode();
    pugi::xml_node child = current.child(key.c_str());
    if (!child) child = current.append_child(key.c_str());
    pugi::xml_attribute attribute = child.attribute(kValue);
    if (!attribute) attribute = child.append_attribute(kValue);
    attribute = text.c_str();
}

void mlUserData::write(const std::string& key, const std::string& text) {
    store(key, text);
    // save is virtual, so in a complete UserData this also stamps the version.
    if (m_autoSave) save();
}

// Runs the operation with no profile active, so the usual get and write calls work on values
// shared by all profiles. m_profile is set directly, hence onChangeProfile is not raised for this
// short switch.
template <class F>
auto mlUserData::onRoot(F&& operation) {
    const std::string profile = m_profile;
    m_profile.clear();
    deriveCurrentNode();
    // The destructor puts the profile back after the result has been formed, and also when the
    // operation throws.
    struct Restore {
        mlUserData& store;
        std::string profile;
        ~Restore() {
            store.m_profile = profile;
            store.deriveCurrentNode();
        }
    } restore{*this, profile};
    return operation();
}

std::string mlUserData::commondata_get_str(const std::string& key, const std::string& defaultValue) {
    return onRoot([&] { return get_str(key, defaultValue); });
}

void mlUserData::commondata_write(const std::string& key, const std::string& text) {
    onRoot([&] { write(key, text); });
}

void mlUserData::setProfile(const std::string& name) {
    // The name becomes an element name and so follows the rules for keys; an empty name selects
    // the root.
    if (!name.empty() && !isValidKey(name)) {
        engine::log("user data: profile name '%s' is not a valid element name; profile unchanged", name.c_str());
        return;
    }
    m_profile = name;
    deriveCurrentNode();
    // Raised last, so listeners already read the new profile's values.
    onChangeProfile.pushevent();
}

// Being const, it reads m_current as it stands and does not open the document; a null node gives
// "".
std::string mlUserData::getValue(const std::string& key) const { return valueOf(m_current, key, ""); }

void mlUserData::setValue(const std::string& key, const std::string& value) { write(key, value); }

unsigned mlUserData::getSessionNumber() { return get<unsigned>("session_number", 0); }

void mlUserData::lang_set(const std::string& code) { write("userlanguage", code); }

std::string mlUserData::lang_get() { return get_str("userlanguage", ""); }

// Counters stop at the largest int instead of wrapping round, whatever a save holds.
int mlUserData::incrementValue(const std::string& key) {
    const int stored = get<int>(key, 0);
    const int value = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    write(key, value);
    return value;
}

void mlUserData::level_complite(int level) {
    write(levelKey(level, "complite_"), std::string("complite_yes"));
    // Only the first level not yet passed moves the count: with 4 passed, completing level 4 makes
    // it 5, while replaying level 2 changes nothing.
    if (level == level_getCountPassed()) level_setCountPassed(level + 1);
}

bool mlUserData::level_isComplite(int level) { return get_str(levelKey(level, "complite_")) == "complite_yes"; }

int mlUserData::level_getCountPassed() {
    const int stored = get<int>("level_passed", 0);
    // A stored 50 in a game of 30 levels gives 30; the save itself is not corrected. The inner max
    // keeps the upper bound from falling below 0, which std::clamp requires.
    const int bounded = std::clamp(stored, 0, std::max(m_levelCount, 0));
    // Remembers the last value reported, so repeated calls with the same one log a single line.
    if (bounded != stored && m_reportedPassedCount != stored) {
        m_reportedPassedCount = stored;
        engine::log("user data: stored 'level_passed' %d is outside 0..%d, the levels of the game; %d is used", stored,
                    m_levelCount, bounded);
    }
    return bounded;
}

void mlUserData::level_setCountPassed(int count) { write("level_passed", count); }

int mlUserData::level_incrementPassed() { return incrementValue("level_passed"); }

int mlUserData::level_getScoresByIndex(int level, int mode) { return get<int>(levelModeKey(level, mode, "scores_"), 0); }

void mlUserData::level_setScoresByIndex(int level, int mode, int stars) {
    // Read before the write, because the first-win test below needs the earlier value. Going from
    // 0 to 2 stars stores 2 and saves the replay count; a later 1 is ignored, and a later 3 only
    // raises the score.
    const int old = level_getScoresByIndex(level, mode);
    if (stars >= old) write(levelModeKey(level, mode, "scores_"), stars);
    if (stars > 0 && old == 0) level_saveReplayCountBeforeWin(level, mode);
}

int mlUserData::level_getReplayCount(int level, int mode) { return get<int>(levelModeKey(level, mode, "replay_"), 0); }

int mlUserData::level_incReplayCount(int level, int mode) { return incrementValue(levelModeKey(level, mode, "replay_")); }

int mlUserData::level_getReplayCountSmart(int level, int mode) {
    return get<int>(levelModeKey(level, mode, "replay_smart"), 0);
}

int mlUserData::level_incReplayCountSmart(int level, int mode) {
    return incrementValue(levelModeKey(level, mode, "replay_smart"));
}

int mlUserData::level_getReplayCountBeforeWin(int level, int mode) {
    return get<int>(levelModeKey(level, mode, "replaybw_"), 0);
}

void mlUserData::level_saveReplayCountBeforeWin(int level, int mode) {
    // Zero stands for not yet saved, so the first nonzero count stays and later calls leave it
    // alone.
    if (level_getReplayCountBeforeWin(level, mode) != 0) return;
    write(levelModeKey(level, mode, "replaybw_"), level_getReplayCount(level, mode));
}

unsigned mlUserData::level_getLastLaunchMode() { return get<unsigned>("level_launchmode", 0); }

void mlUserData::level_setLastLaunchMode(unsigned mode) { write("level_launchmode", mode); }
