// The save files in the writable directory and the safe ways to replace, keep and set them aside.
#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

class SaveFiles {
public:
    // Every name is taken below the engine's writable path as it is now.
    SaveFiles();

    // "sd.dat": the current document.
    const std::string& current() const { return m_current; }
    // "sda.dat": the previous good document (and the container of the old save form).
    const std::string& previous() const { return m_previous; }
    // "savedata.xml": the old save form's plain document.
    const std::string& legacyDocument() const { return m_legacyDocument; }

    // An old-form save is present and no current document has been written yet.
    bool needsMigration() const;
    // Replaces "sd.dat" atomically with the document, first keeping the one it replaces as
    // "sda.dat", and syncs the directory so both renames outlast a power cut. A failed write
    // logs one line and leaves both files as they were.
    void write(const pugi::xml_document& doc) const;
    // Renames the file to an unused name next to it, so a save that cannot be used is never
    // overwritten; one log line says why, where it went and what is read instead (`next`).
    void setAside(const std::string& path, const char* reason, const std::string& next) const;
    // Deletes the old-form files; only after their content is safe in "sd.dat".
    void removeLegacyFiles() const;
    // Deletes temporary files that a write interrupted by a kill left behind.
    void removeStaleTemporaries() const;

    static bool exists(const std::string& path);

private:
    void keepPrevious() const;
    void syncDirectory() const;

    std::string m_directory;
    std::string m_current;
    std::string m_previous;
    std::string m_legacyDocument;
    std::string m_legacyData;
    std::string m_legacyData2;
};
