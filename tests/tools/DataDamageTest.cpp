// The damage kinds of the sweep break exactly the numbers of values and leave names alone.
#include <gtest/gtest.h>

#include <string>

#include "tools/DataDamage.h"

namespace {

struct Case {
    const char* kind;
    const char* input;
    const char* expected;
};

const Case kCases[] = {
    // Names keep their digits; values of every form lose theirs.
    {"int-below", R"(<level star1="3" healths="20"/>)", R"(<level star1="-2147483649" healths="-2147483649"/>)"},
    {"int-above", R"(<p x="-60" y="420"/>)", R"(<p x="4294967296" y="4294967296"/>)"},
    {"int-empty", R"(<node pos="10x-20" z="1..2"/>)", R"(<node pos="x" z=".."/>)"},
    // Words that merely hold digits are no numbers.
    {"int-below", R"(<n image="map2.png" name="tower_2" color="00FF00" text="&#10;##a1##"/>)",
     R"(<n image="map2.png" name="tower_2" color="00FF00" text="&#10;##a1##"/>)"},
    // Decimals and integers are told apart, also inside action texts and element text.
    {"float-inf", R"(<a value="DelayTime[0.5]" count="6"/>)", R"(<a value="DelayTime[1e999]" count="6"/>)"},
    {"float-neg-inf", "<cell>1.5 2 -0.25</cell>", "<cell>-1e999 2 -1e999</cell>"},
    {"float-empty", R"(<u center="0.5x0.1" rate='1.2'/>)", R"(<u center="x" rate=''/>)"},
    // The declaration, comments and CDATA are no values.
    {"int-empty", R"(<?xml version="1.0"?><!-- 12 --><r v="7"><![CDATA[3]]></r>)",
     R"(<?xml version="1.0"?><!-- 12 --><r v=""><![CDATA[3]]></r>)"},
    // A kind with nothing to damage leaves the text as it is.
    {"float-inf", R"(<r v="7"/>)", R"(<r v="7"/>)"},
    {"truncate-half", "<root/>", "<ro"},
};

TEST(DataDamageTest, KindsDamageTheNumbersOfValues) {
    for (const Case& c : kCases) {
        EXPECT_EQ(tools::DataDamage::apply(c.kind, c.input), std::string(c.expected)) << c.kind << " on " << c.input;
    }
}

TEST(DataDamageTest, GarbageGoesInAtAThirdAndHoldsBytesNoXmlAllows) {
    const std::string input = "<root a=\"1\"/>";
    const std::string damaged = *tools::DataDamage::apply("garbage", input);
    EXPECT_EQ(damaged.substr(0, input.size() / 3), input.substr(0, input.size() / 3));
    EXPECT_EQ(damaged.substr(damaged.size() - (input.size() - input.size() / 3)), input.substr(input.size() / 3));
    EXPECT_NE(damaged.find('\0'), std::string::npos);
    EXPECT_NE(damaged.find('\xff'), std::string::npos);
}

TEST(DataDamageTest, EveryListedKindIsKnownAndOthersAreNot) {
    for (const std::string& kind : tools::DataDamage::kinds()) EXPECT_TRUE(tools::DataDamage::apply(kind, "<r/>")) << kind;
    EXPECT_FALSE(tools::DataDamage::apply("shuffle", "<r/>"));
}

}  // namespace
