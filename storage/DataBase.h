// The game database: read-only tables of named columns of values, loaded from "ini/database.xml".
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Singlton.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"

class DataBase : public Singlton<DataBase> {
public:
    // Adds the tables of a database file (the game loads "ini/database.xml" at creation).
    void load(const std::string& path);

    // The id of a table or column name; -1 (and one log line) for an unknown name.
    int id(const std::string& name) const;
    bool isExist(const std::string& table) const;
    bool isExist(const std::string& table, const std::string& column) const;
    // The column holds more than `row` values.
    bool isExist(const std::string& table, const std::string& column, int row) const;

    // The cell as bool, int, unsigned, float or string. A missing table, column or row logs
    // one line naming them and gives 0 or "".
    template <class T>
    T get(const std::string& table, const std::string& column, int row) const {
        if constexpr (std::is_same_v<T, float>) {
            const std::vector<float>* numbers = cells(m_numbers, table, column, row);
            return numbers ? (*numbers)[static_cast<size_t>(row)] : 0.0f;
        } else {
            const std::vector<std::string>* texts = cells(m_texts, table, column, row);
            return texts ? strTo<T>((*texts)[static_cast<size_t>(row)]) : T();
        }
    }

    // The cell as a number the use can take: nothing when the column has no such row, and also
    // nothing (with one line naming the file, table, column and row) for a cell that holds no
    // number or one outside `range`, so the caller keeps its own value.
    std::optional<float> number(const std::string& table, const std::string& column, int row,
                                ValueRange<float> range) const;

    // "[file] table T column C row R", where a line about that cell says it is.
    std::string describeCell(const std::string& table, const std::string& column, int row) const;

    // The first row whose text is `value`, or -1.
    int getIndex(const std::string& table, const std::string& column, const std::string& value) const;
    // The number of rows of the column (0 when it is missing).
    int max(const std::string& table, const std::string& column) const;
    // The column names of the table.
    std::set<std::string> getRows(const std::string& table) const;

protected:
    void onCreate() override { load("ini/database.xml"); }

private:
    template <class V>
    using Tables = std::map<int, std::map<int, std::vector<V>>>;

    int idOrAdd(const std::string& name);
    // The id when known, else -1, without a log line.
    int find(const std::string& name) const;
    void addColumn(int table, int column, std::string text);
    template <class V>
    const std::vector<V>* column(const Tables<V>& tables, const std::string& table, const std::string& column) const;
    template <class V>
    const std::vector<V>* cells(const Tables<V>& tables, const std::string& table, const std::string& column,
                                int row) const;
    static void logMissing(const std::string& table, const std::string& column, int row);

    // The file each table was read from, for the lines about its cells.
    std::map<int, std::string> m_files;
    std::map<std::string, int> m_ids;
    std::vector<std::string> m_names;
    Tables<std::string> m_texts;
    Tables<float> m_numbers;
};

template <class V>
const std::vector<V>* DataBase::column(const Tables<V>& tables, const std::string& table,
                                       const std::string& column) const {
    auto t = tables.find(find(table));
    if (t == tables.end()) return nullptr;
    auto c = t->second.find(find(column));
    return c == t->second.end() ? nullptr : &c->second;
}

template <class V>
const std::vector<V>* DataBase::cells(const Tables<V>& tables, const std::string& table, const std::string& column,
                                      int row) const {
    const std::vector<V>* values = this->column(tables, table, column);
    if (values && row >= 0 && static_cast<size_t>(row) < values->size()) return values;
    logMissing(table, column, row);
    return nullptr;
}
