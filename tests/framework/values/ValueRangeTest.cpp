/*
 * Checks the guarded reading of numbers from XML attributes. A value outside its range is replaced
 * by the fallback and reported with one log line, while an absent attribute takes the fallback
 * silently. The fixture collects the log lines, so each test can check both the value returned and
 * what was reported.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "framework/values/ValueRange.h"

namespace {

class ValueRangeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    // The sink holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { engine::setLogSink(nullptr); }

    std::vector<std::string> lines;
};

TEST_F(ValueRangeTest, ValuesOutsideTheRangeReadAsTheFallbackWithOneLine) {
    struct Case {
        const char* element;
        int count;
        bool logs;
    };
    // Both ends of the range are allowed: 0 and 1000 pass, 1001 does not. The check has to come
    // before the value is narrowed, since 4294967298 would wrap to 2 and look valid.
    const Case cases[] = {
        {"<wave count='12'/>", 12, false},
        {"<wave count='0'/>", 0, false},
        {"<wave count='1000'/>", 1000, false},
        {"<wave/>", 7, false},                  // absent: the fallback, silently
        {"<wave count='1001'/>", 7, true},
        {"<wave count='-1'/>", 7, true},
        // Integers count as written: these convert to 2147483647, 2 and 1.
        {"<wave count='-2147483649'/>", 7, true},
        {"<wave count='4294967298'/>", 7, true},
        {"<wave count='1e999'/>", 7, true},
        {"<wave count='12abc'/>", 12, false},
        // No number at all reads as 0, as every bad number does, but it is damage all the same.
        {"<wave count='abc'/>", 0, true},
        {"<wave count=''/>", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        lines.clear();
        pugi::xml_document doc;
        doc.load_string(c.element);
        EXPECT_EQ(checkedAttribute(doc.first_child(), "count", 7, ValueRange<int>{0, 1000}), c.count);
        EXPECT_EQ(lines.size(), c.logs ? 1u : 0u);
    }
}

TEST_F(ValueRangeTest, FloatsThatAreNotFiniteNeverPass) {
    pugi::xml_document doc;
    // 1e999 is too large for a float and becomes infinity, which lies outside the range on either
    // side.
    doc.load_string("<wave delay='1e999' rate='-1e999' wait='2.5'/>");
    const ValueRange<float> range{0, 3600};
    EXPECT_EQ(checkedAttribute(doc.first_child(), "delay", 1.0f, range), 1.0f);
    EXPECT_EQ(checkedAttribute(doc.first_child(), "rate", 1.0f, range), 1.0f);
    EXPECT_EQ(checkedAttribute(doc.first_child(), "wait", 1.0f, range), 2.5f);
    // Every ordered comparison with NaN is false, so a test for "below minimum or above maximum"
    // would let it through.
    EXPECT_EQ(checkedValue(doc.first_child(), "sum", "nan", std::numeric_limits<float>::quiet_NaN(), 1.0f, range), 1.0f);
    // The lines follow the order of the calls and quote the attribute as written. The valid "wait"
    // adds none.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "/wave: delay \"1e999\" is out of range 0.00..3600.00, read as 1.00",
                         "/wave: rate \"-1e999\" is out of range 0.00..3600.00, read as 1.00",
                         "/wave: sum \"nan\" is out of range 0.00..3600.00, read as 1.00",
                     }));
}

TEST_F(ValueRangeTest, AnAttributeWithoutANumberIsToldAndAnAbsentOneIsNot) {
    pugi::xml_document doc;
    doc.load_string("<state duration='' delay='0.5'/>");
    const pugi::xml_node state = doc.first_child();
    const ValueRange<float> range{0, 3600};
    // Readers that convert the attribute themselves hand over its text, "" when it is absent.
    EXPECT_EQ(checkedValue(state, "duration", "", 0.0f, 0.0f, range), 0.0f);
    EXPECT_EQ(checkedValue(state, "delay", "0.5", 0.5f, 0.0f, range), 0.5f);
    // The element has no "charge", so "" means absent here, while the same text for "duration"
    // means present but empty. The node is what tells them apart.
    EXPECT_EQ(checkedValue(state, "charge", "", 0.0f, 0.0f, range), 0.0f);
    EXPECT_EQ(lines, (std::vector<std::string>{"/state: duration \"\" is not a number, read as 0.00"}));
}

TEST_F(ValueRangeTest, EachDamagedNumberIsToldOnce) {
    // A unit file is read again for every creep made from it.
    for (int creep = 0; creep < 3; ++creep) {
        pugi::xml_document doc;
        doc.load_string("<unit health='1e999' lifecost='-2147483649'/>");
        EXPECT_EQ(checkedAttribute(doc.first_child(), "health", 5.0f, ValueRange<float>{0, 1e9f}), 5.0f);
        EXPECT_EQ(checkedAttribute(doc.first_child(), "lifecost", 1, ValueRange<int>{0, 1000}), 1);
    }
    // Six damaged reads give two lines. Each pass loads a new document, so the memory of what was
    // reported cannot live in the document.
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
