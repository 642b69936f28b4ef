/*
 * Loads tables from XML and answers look-ups by table name, column name and row number. Each name
 * becomes an integer id, and each column is held twice under its ids, as texts and as numbers,
 * with matching rows. load() fills these maps through idOrAdd() and addColumn(); the queries use
 * find(), which never adds a name.
 */
#include "storage/DataBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/StringUtils.h"

void DataBase::load(const std::string& path) {
    // Cells write angle brackets as ##lt## and ##rt##.
    xmlLoader::macros::set("lt", "<");
    xmlLoader::macros::set("rt", ">");
    const auto doc = xmlLoader::getDoc(path);
    for (pugi::xml_node table : doc->first_child().children()) {
        if (table.type() != pugi::node_element) continue;
        // Tables and columns draw their ids from one shared list, so a column named like a table
        // gets the same id.
        const int tableId = idOrAdd(table.name());
        m_texts[tableId];  // a table without columns still exists
        m_files[tableId] = path;
        for (pugi::xml_node column : table.children()) {
            if (column.type() == pugi::node_element) addColumn(tableId, idOrAdd(column.name()), column.child_value());
        }
    }
    // The two macros must last until every column is added, because addColumn() expands them, and
    // they are removed so that they do not stay set after the load.
    xmlLoader::macros::erase("lt");
    xmlLoader::macros::erase("rt");
}

void DataBase::addColumn(int table, int column, std::string text) {
    // A decimal comma becomes a point, so "1,5" is kept as "1.5". This applies to words as well:
    // "a,b" is kept as "a.b".
    std::replace(text.begin(), text.end(), ',', '.');
    // One tab anywhere makes tabs the separator, so that cells can contain spaces; without one,
    // "10 20 30" is split into three rows. The choice is made on the text before its macros are
    // expanded.
    const bool tabbed = text.find('\t') != std::string::npos;
    std::vector<std::string> pieces;
    split(pieces, xmlLoader::macros::parse(text), tabbed ? '\t' : ' ');
    std::vector<std::string>& texts = m_texts[table][column];
    std::vector<float>& numbers = m_numbers[table][column];
    for (std::string& piece : pieces) {
        // Each piece goes into both vectors, words included, so a row number valid in one is valid
        // in the other. The number is read before the move takes the text away. A column loaded
        // again gets its new rows after the old ones.
        numbers.push_back(strTo<float>(piece));
        texts.push_back(std::move(piece));
    }
}

int DataBase::idOrAdd(const std::string& name) {
    // The new id is the current number of names, which is also the index its name gets in m_names.
    // For a known name emplace changes nothing and the old id is returned.
    auto [it, added] = m_ids.emplace(name, static_cast<int>(m_names.size()));
    if (added) m_names.push_back(name);
    return it->second;
}

int DataBase::find(const std::string& name) const {
    auto it = m_ids.find(name);
    return it == m_ids.end() ? -1 : it->second;
}

int DataBase::id(const std::string& name) const {
    const int found = find(name);
    if (found < 0) engine::log("database: no table or column named '%s'", name.c_str());
    return found;
}

// An unknown name gives -1, which is no table's id. A name used only for a column has an id but no
// entry in m_texts, so it does not count as a table.
bool DataBase::isExist(const std::string& table) const { return m_texts.count(find(table)) != 0; }

bool DataBase::isExist(const std::string& table, const std::string& column) const {
    return this->column(m_texts, table, column) != nullptr;
}

bool DataBase::isExist(const std::string& table, const std::string& column, int row) const {
    const std::vector<std::string>* values = this->column(m_texts, table, column);
    return values && row >= 0 && values->size() > static_cast<size_t>(row);
}

void DataBase::logMissing(const std::string& table, const std::string& column, int row) {
    engine::log("database: no cell at table '%s', column '%s', row %d", table.c_str(), column.c_str(), row);
}

std::optional<float> DataBase::number(const std::string& table, const std::string& column, int row,
                                      ValueRange<float> range) const {
    // This check must come first: the two look-ups below dereference the column and index the row
    // without testing them.
    if (!isExist(table, column, row)) return std::nullopt;
    const std::string& text = (*this->column(m_texts, table, column))[static_cast<size_t>(row)];
    const float value = (*this->column(m_numbers, table, column))[static_cast<size_t>(row)];
    const std::string where = describeCell(table, column, row);
    // The stored float cannot show whether the cell held a number, so the text decides. An empty
    // result leaves the caller with the value the cell would have overridden.
    if (!beginsWithNumber(text)) {
        logValueNotANumber(where, "cell", text, "the value it overrides");
        return std::nullopt;
    }
    if (!range.holds(value)) {
        logValueOutOfRange(where, "cell", text, toStr(range.lowest) + ".." + toStr(range.highest), "the value it overrides");
        return std::nullopt;
    }
    return value;
}

std::string DataBase::describeCell(const std::string& table, const std::string& column, int row) const {
    auto file = m_files.find(find(table));
    return "[" + (file == m_files.end() ? std::string("database") : file->second) + "] table " + table + " column " +
           column + " row " + std::to_string(row);
}

// Finds the first row whose text equals the value exactly, or -1. It compares the text as stored,
// so a cell written "1,5" is found as "1.5".
int DataBase::getIndex(const std::string& table, const std::string& column, const std::string& value) const {
    const std::vector<std::string>* values = this->column(m_texts, table, column);
    if (!values) return -1;
    auto it = std::find(values->begin(), values->end(), value);
    return it == values->end() ? -1 : static_cast<int>(it - values->begin());
}

// The result is the number of rows, so the last valid row is one less; a missing column gives 0.
int DataBase::max(const std::string& table, const std::string& column) const {
    const std::vector<std::string>* values = this->column(m_texts, table, column);
    return values ? static_cast<int>(values->size()) : 0;
}

std::set<std::string> DataBase::getRows(const std::string& table) const {
    std::set<std::string> names;
    auto it = m_texts.find(find(table));
    if (it == m_texts.end()) return names;
    // The names gathered are those of the table's columns, turned back from ids through m_names.
    for (const auto& [columnId, values] : it->second) names.insert(m_names[static_cast<size_t>(columnId)]);
    return names;
}
