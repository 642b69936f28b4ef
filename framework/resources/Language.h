// The player's language: loads the text tables, picks the language at start, translates keys and tells texts when it changes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "framework/core/Singlton.h"
#include "framework/resources/LanguageChange.h"

class Language : public Singlton<Language> {
public:
    // The depth every caller translates with: how many levels of #key# inside translations are followed.
    static constexpr int kDefaultDepth = 10;

    Language();
    ~Language() override;
    // True while the instance exists.
    static bool isLife();

    // Reads both table files and the settings file, then chooses the language.
    void load();
    // Reads one table file; a file without rows logs one line and adds nothing.
    void loadPacks(const std::string& path);
    // Reads one row: its first child element is the key, the following ones the texts by column.
    void loadRow(pugi::xml_node row);

    // Switches to `code` (through its alias); an unknown code switches to "en" instead.
    void set(const std::string& code);
    // The column of `code` after its alias, or -1; `resolved` receives the code actually used.
    int getLanguageIndex(const std::string& code, std::string* resolved = nullptr) const;
    const std::string& getCurrentLanguage() const { return m_current; }
    // The translation of `key`, or `key` with every #name# inside it translated; at most `depth` levels deep.
    std::string string(const std::string& key, int depth = kDefaultDepth) const;

    // Notified after every switch; texts that follow the language subscribe here.
    LanguageChangeObserver& observer() { return languageChangeObserver(); }

    // The game's code for an ISO 639-1 device language, or "" for a language the game does not know.
    static std::string codeForDeviceLanguage(const std::string& deviceLanguage);

protected:
    void onCreate() override;

private:
    // The row's text in the current column, or null when the key has no row or the row no such entry.
    const std::string* entry(std::string_view key) const;
    std::string translateEmbeddedKeys(std::string_view text, int depth) const;
    void loadSettings(const std::string& path);
    void chooseStartLanguage();

    std::map<std::string, std::string> m_aliases;
    std::map<std::string, std::vector<std::string>, std::less<>> m_rows;
    std::string m_defaultCode = "en";
    std::string m_forceCode;
    std::string m_current;
    int m_column = -1;
};
