/*
 * Checks the text form of a parameter map: entries separated by commas, name and value separated
 * by a colon. Parsing, writing and typed reading are tested in turn, and a written text must parse
 * back to the same values.
 */
#include <gtest/gtest.h>

#include "framework/values/ParamCollection.h"

TEST(ParamCollection, ReadsTheTextForm) {
    struct Case {
        const char* text;
        std::map<std::string, std::string> expected;
    };
    // Only the first colon splits, so "c:x:y" has the value "x:y". Entries without a name are
    // dropped, and a later duplicate wins. Byte 1 stands for a comma inside a value; the literal
    // is split so that the 2 is not taken into the hex escape.
    const Case cases[] = {
        {"", {}},
        {"a:1,b,c:x:y", {{"a", "1"}, {"b", ""}, {"c", "x:y"}}},
        {"a:1,", {{"a", "1"}}},
        {"a:1,,b:2", {{"a", "1"}, {"b", "2"}}},
        {":novalue,:,x", {{"x", ""}}},
        {"k:1,k:2", {{"k", "2"}}},
        {"k:", {{"k", ""}}},
        {"v:1\x01" "2", {{"v", "1,2"}}},
        {" a : b ", {{" a ", " b "}}},  // no trimming
    };
    for (const Case& c : cases) {
        const ParamCollection params(c.text);
        using Map = std::map<std::string, std::string>;
        EXPECT_EQ(static_cast<const Map&>(params), c.expected) << c.text;
    }
}

TEST(ParamCollection, WritesTheTextForm) {
    EXPECT_EQ(ParamCollection("a:1,b,c:x:y").string(), "a:1,b,c:x:y");
    EXPECT_EQ(ParamCollection("z:1,a:2").string(), "a:2,z:1");  // key order
    EXPECT_EQ(ParamCollection("k:").string(), "k");

    ParamCollection params;
    params["v"] = "1,2";
    params["w"] = "";
    const std::string text = params.string();
    EXPECT_EQ(text, "v:1\x01" "2,w");
    EXPECT_EQ(ParamCollection(text).get("v"), "1,2");
}

TEST(ParamCollection, ConvertsValuesWithDefaults) {
    const ParamCollection params("n:42,f:1.5,b:yes,p:3x4");
    EXPECT_EQ(params.get<int>("n"), 42);
    EXPECT_FLOAT_EQ(params.get<float>("f"), 1.5f);
    EXPECT_TRUE(params.get<bool>("b"));
    EXPECT_EQ(params.get<engine::Vec2>("p"), engine::Vec2(3, 4));
    // The default is given as text and goes through the same conversion as a stored value.
    EXPECT_EQ(params.get<int>("missing", "7"), 7);
    EXPECT_EQ(params.get("missing"), "");
    EXPECT_TRUE(params.isExist("n"));
    EXPECT_FALSE(params.isExist("missing"));
}
