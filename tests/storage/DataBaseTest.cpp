/*
 * Exercises the table database read from ini/database.xml: cell splitting, typed reads, ids, and
 * what happens when a cell is absent or damaged. A test writes the XML first and then asks for the
 * shared database, since the contents are expected to be there on return. Plain reads of absent
 * cells give zero or an empty string and log a line each time. Range-checked number reads give no
 * value instead, and log only when a cell is present but unusable.
 */
#include "StorageTestSupport.h"
#include "storage/DataBase.h"

#include <optional>
#include <string>

using storage_test::StorageTest;

namespace {

class DataBaseTest : public StorageTest {
protected:
    // The file has to be in place before shared() is called, because the tests look at its
    // contents straight away.
    DataBase& load(const std::string& text) {
        writeFile("ini/database.xml", text);
        return DataBase::shared();
    }
};

}  // namespace

TEST_F(DataBaseTest, CellsSplitAtBlanksOrTabsWithDecimalCommas) {
    // The title cell contains a tab, so it splits only there and "Big tower" keeps its blank; the
    // other lists have no tab and split at blanks. A comma is read as the decimal point, so "1,5"
    // gives 1.5. In the sign cell ##lt## and ##rt## are macros that turn into angle brackets,
    // giving "<b>".
    DataBase& db = load(
        "<database><towers>"
        "<cost>1,5 2,5</cost>"
        "<title>Big tower\tSmall one</title>"
        "<flag>yes no</flag>"
        "<sign>##lt##b##rt##</sign>"
        "</towers><creeps><hp>10 -3</hp></creeps><empty/></database>");
    EXPECT_EQ(db.max("towers", "cost"), 2);
    EXPECT_FLOAT_EQ(db.get<float>("towers", "cost", 0), 1.5f);
    EXPECT_FLOAT_EQ(db.get<float>("towers", "cost", 1), 2.5f);
    EXPECT_EQ(db.get<std::string>("towers", "title", 0), "Big tower");
    EXPECT_EQ(db.get<std::string>("towers", "title", 1), "Small one");
    EXPECT_TRUE(db.get<bool>("towers", "flag", 0));
    EXPECT_FALSE(db.get<bool>("towers", "flag", 1));
    EXPECT_EQ(db.get<std::string>("towers", "sign", 0), "<b>");
    // A macro that is not defined comes back as its own name.
    EXPECT_EQ(xmlLoader::macros::get("lt"), "lt");  // erased after loading
    EXPECT_EQ(db.get<int>("creeps", "hp", 1), -3);
    EXPECT_EQ(db.get<unsigned>("creeps", "hp", 0), 10u);
    EXPECT_EQ(db.getIndex("towers", "title", "Small one"), 1);
    EXPECT_EQ(db.getIndex("towers", "title", "none"), -1);
    EXPECT_EQ(db.getRows("towers"), (std::set<std::string>{"cost", "title", "flag", "sign"}));
    // Tables and columns share one id space, in order of first appearance.
    EXPECT_EQ(db.id("towers"), 0);
    EXPECT_EQ(db.id("cost"), 1);
    // towers takes 0 and its four columns take 1 to 4, so the next table gets 5.
    EXPECT_EQ(db.id("creeps"), 5);
    // A table without columns still counts as existing.
    EXPECT_TRUE(db.isExist("empty"));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(DataBaseTest, MissingCellsAreReportedAndGiveZero) {
    DataBase& db = load("<database><towers><cost>1 2</cost></towers></database>");
    EXPECT_TRUE(db.isExist("towers", "cost", 1));
    // Two cells make rows 0 and 1 valid; row 2 is the first one past the end.
    EXPECT_FALSE(db.isExist("towers", "cost", 2));
    EXPECT_FALSE(db.isExist("towers", "cost", -1));
    EXPECT_FALSE(db.isExist("towers", "hp"));
    EXPECT_FALSE(db.isExist("cost"));  // a column is no table
    EXPECT_FALSE(db.isExist("units"));
    struct Case {
        const char* table;
        const char* column;
        int row;
    };
    const Case cases[] = {{"towers", "cost", 2}, {"towers", "cost", -1}, {"towers", "hp", 0}, {"units", "cost", 0}};
    for (const Case& c : cases) {
        // Cleared for each case so that the count below covers just these three reads.
        m_log.clear();
        EXPECT_EQ(db.get<int>(c.table, c.column, c.row), 0);
        EXPECT_EQ(db.get<float>(c.table, c.column, c.row), 0.0f);
        EXPECT_EQ(db.get<std::string>(c.table, c.column, c.row), "");
        // One line per read: a repeated miss of the same cell is reported again, whatever type was
        // asked for.
        ASSERT_EQ(m_log.size(), 3u);
        const std::string expected = std::string("table '") + c.table + "', column '" + c.column + "', row " +
                                     std::to_string(c.row);
        EXPECT_NE(m_log[0].find(expected), std::string::npos) << m_log[0];
    }
    m_log.clear();
    // An unknown name gives -1 and one log line, unlike max() on an absent column, which gives 0.
    EXPECT_EQ(db.id("nothing"), -1);
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_EQ(db.max("towers", "hp"), 0);
}

TEST_F(DataBaseTest, AMissingFileGivesAnEmptyDatabase) {
    // No file was written here, so the shared database has nothing to load.
    DataBase& db = DataBase::shared();
    EXPECT_FALSE(db.isExist("towers"));
    EXPECT_TRUE(db.getRows("towers").empty());
}

// Cells that set a unit's numbers: only a number inside the use's range counts; a damaged one
// names the file, table, column and row once and gives nothing, so the unit keeps its own.
TEST_F(DataBaseTest, NumberCellsOutsideTheRangeOrWithoutANumberGiveNothingAndAreTold) {
    // The health column has five cells, rows 0 to 4, while the empty column exists but has none.
    DataBase& db = load("<database><creeps><health>60 1e999 -5 abc 4294967296</health><empty></empty></creeps></database>");
    // 4294967296 is a readable number but lies above 1e9, and -5 lies below 0, so both are out of
    // range. 1e999 is too large for a float and is reported the same way, whereas "abc" counts as
    // no number at all.
    const ValueRange<float> range{0, 1e9f};
    struct Case {
        const char* column;
        int row;
        std::optional<float> expected;
        const char* told;  // a fragment of the one line, or "" for none
    };
    const Case cases[] = {
        {"health", 0, 60.0f, ""},
        {"health", 1, std::nullopt, "[ini/database.xml] table creeps column health row 1: cell \"1e999\" is out of range"},
        {"health", 2, std::nullopt, "row 2: cell \"-5\" is out of range"},
        {"health", 3, std::nullopt, "row 3: cell \"abc\" is not a number"},
        {"health", 4, std::nullopt, "row 4: cell \"4294967296\" is out of range"},
        {"health", 5, std::nullopt, ""},  // past the end: the caller keeps its value, as for a missing column
        {"empty", 0, std::nullopt, ""},
        {"armor", 0, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.row));
        m_log.clear();
        EXPECT_EQ(db.number("creeps", c.column, c.row, range), c.expected);
        // An empty fragment demands silence: an absent cell is normal here and must not be logged.
        if (*c.told == '\0') {
            EXPECT_TRUE(m_log.empty());
        } else {
            ASSERT_EQ(m_log.size(), 1u);
            EXPECT_NE(m_log[0].find(c.told), std::string::npos) << m_log[0];
        }
    }
}
