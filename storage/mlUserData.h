// The player's stored values: one XML save document with per-profile and common keys.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "framework/core/Observer.h"
#include "framework/core/UserValueStore.h"
#include "framework/values/ValueConversions.h"
#include "storage/SaveFiles.h"

class mlUserData : public UserValueStore {
public:
    // The mark stored in "root/device/id" that makes a document this program's own.
    static constexpr char kDeviceId[] = "brakmoor-save-document-v01";

    // Opens the document (increments "session_number") and becomes the process-wide store.
    mlUserData();
    virtual ~mlUserData();
    mlUserData(const mlUserData&) = delete;
    mlUserData& operator=(const mlUserData&) = delete;

    // The last constructed store still alive, or null.
    static mlUserData* getInstance();
    // Notified after every profile change.
    static inline Observer<mlUserData, std::function<void()>> onChangeProfile;

    // Replaces the document by an empty one.
    virtual void clear();
    // Writes the document to the save file.
    virtual void save();
    virtual pugi::xml_node getCurrentXmlNode();
    virtual void setCurrentXmlNode(pugi::xml_node) {}

    std::string get_str(const std::string& key, const std::string& defaultValue = "");
    template <class T>
    T get(const std::string& key, const T& defaultValue = T()) {
        return strTo<T>(get_str(key, toStr(defaultValue)));
    }
    // A key that is not a valid XML element name is refused with one log line.
    void write(const std::string& key, const std::string& text);
    template <class T>
    void write(const std::string& key, const T& value) {
        write(key, toStr(value));
    }

    std::string commondata_get_str(const std::string& key, const std::string& defaultValue = "");
    template <class T>
    T commondata_get(const std::string& key, const T& defaultValue = T()) {
        return strTo<T>(commondata_get_str(key, toStr(defaultValue)));
    }
    void commondata_write(const std::string& key, const std::string& text);
    template <class T>
    void commondata_write(const std::string& key, const T& value) {
        commondata_write(key, toStr(value));
    }

    // A name that is not a valid XML element name is refused with one log line.
    void setProfile(const std::string& name);
    const std::string& getProfile() const { return m_profile; }
    void setAutoSave(bool on) { m_autoSave = on; }
    // The number of levels the game holds. A passed count read from the save is kept within
    // 0 and this (one log line names a count outside), so no loop over the passed levels can
    // run away on a damaged or edited save. Until it is set only the lower bound applies.
    void setLevelCount(int count) { m_levelCount = count; }
    int levelCount() const { return m_levelCount; }

    unsigned getSessionNumber();
    void lang_set(const std::string& code);
    std::string lang_get();

    void level_complite(int level);
    bool level_isComplite(int level);
    int level_getCountPassed();
    void level_setCountPassed(int count);
    int level_incrementPassed();
    int level_getScoresByIndex(int level, int mode);
    void level_setScoresByIndex(int level, int mode, int stars);
    int level_getReplayCount(int level, int mode);
    int level_incReplayCount(int level, int mode);
    int level_getReplayCountSmart(int level, int mode);
    int level_incReplayCountSmart(int level, int mode);
    int level_getReplayCountBeforeWin(int level, int mode);
    void level_saveReplayCountBeforeWin(int level, int mode);
    unsigned level_getLastLaunchMode();
    void level_setLastLaunchMode(unsigned mode);

    // True for the document this program wrote; a document without the mark gets it.
    static bool validateDoc(pugi::xml_document& doc);
    // Letters, digits, '_', '-', '.', ':' and bytes of multi-byte characters, not starting with a
    // digit, '-' or '.'.
    static bool isValidKey(const std::string& key);

    // UserValueStore, for the framework helpers.
    std::string getValue(const std::string& key) const override;
    void setValue(const std::string& key, const std::string& value) override;

protected:
    // Sets the value without the auto save.
    void store(const std::string& key, const std::string& text);

private:
    struct SaveReading;
    static SaveReading readSave(const std::string& path);
    void openDoc();
    void openCurrentForm();
    void reportMissingCurrent() const;
    void useKeptCopy(SaveReading& kept);
    void migrateOldSave();
    std::shared_ptr<pugi::xml_document> readOldSave() const;
    void deriveCurrentNode();
    pugi::xml_node rootNode();
    template <class F>
    auto onRoot(F&& operation);
    int incrementValue(const std::string& key);

    SaveFiles m_files;
    std::shared_ptr<pugi::xml_document> m_doc;
    pugi::xml_node m_current;
    std::string m_profile;
    bool m_autoSave = false;
    int m_levelCount = std::numeric_limits<int>::max();
    // The last stored passed count found outside its bounds, so each is reported once.
    std::optional<int> m_reportedPassedCount;
};
