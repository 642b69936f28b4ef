// Loads the game database from arbitrary bytes (plain XML or the XOR container, through the
// same file reading the game uses) and asks it about every table and column it read. Each
// column must answer consistently: its rows exist up to its size and no further, and its
// first text is found at row 0.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FuzzSupport.h"
#include "framework/loader/xmlLoader.h"
#include "storage/DataBase.h"

namespace {

namespace fs = std::filesystem;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

const std::string& databasePath() {
    static const std::string path =
        (fs::temp_directory_path() / ("brakmoor_database_fuzz_" + std::to_string(::getpid()) + ".xml")).string();
    return path;
}

void checkColumn(const DataBase& db, const std::string& table, const std::string& column) {
    check(db.isExist(table, column));
    check(db.getRows(table).count(column) == 1);
    const int rows = db.max(table, column);
    check(db.isExist(table, column, rows - 1) == (rows > 0));
    check(!db.isExist(table, column, rows));
    check(!db.isExist(table, column, -1));
    if (rows > 0) check(db.getIndex(table, column, db.get<std::string>(table, column, 0)) == 0);
    db.get<float>(table, column, rows);  // past the end: logged, 0
    db.get<int>(table, column, rows / 2);
    db.get<bool>(table, column, rows / 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    std::ofstream(databasePath(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                           static_cast<std::streamsize>(size));
    xmlLoader::clearDocumentCache();
    DataBase db;
    db.load(databasePath());
    // The document the database read, from the same cache, to learn the names it held.
    const auto doc = xmlLoader::getDoc(databasePath());
    for (pugi::xml_node table : doc->first_child().children()) {
        if (table.type() != pugi::node_element) continue;
        check(db.isExist(table.name()));
        for (pugi::xml_node column : table.children()) {
            if (column.type() == pugi::node_element) checkColumn(db, table.name(), column.name());
        }
    }
    xmlLoader::macros::clear();
    return 0;
}
