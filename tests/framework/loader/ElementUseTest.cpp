#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "framework/loader/ElementUse.h"

namespace {

const char* const kElement = R"(<node template="t.xml" macroses="m:1" x="2"/>)";

struct Case {
    ElementUse::Part part;
    // The attributes still readable once the part is used.
    bool templateLeft, macrosLeft, xLeft;
};
const Case kCases[] = {
    {ElementUse::kTemplate, false, true, true},
    {ElementUse::kMacros, true, false, true},
    {ElementUse::kAttributes, false, false, false},
};

void expectLeft(pugi::xml_node element, const Case& c) {
    EXPECT_EQ(bool(ElementUse::attribute(element, "template")), c.templateLeft) << int(c.part);
    EXPECT_EQ(bool(ElementUse::attribute(element, "macroses")), c.macrosLeft) << int(c.part);
    EXPECT_EQ(bool(ElementUse::attribute(element, "x")), c.xLeft) << int(c.part);
}

}  // namespace

// Outside a pass the element is the caller's own: a used part is removed from it.
TEST(ElementUseTest, EditableDocumentsLoseTheUsedParts) {
    for (const Case& c : kCases) {
        pugi::xml_document doc;
        doc.load_string(kElement);
        pugi::xml_node element = doc.document_element();
        ElementUse::use(element, c.part);
        expectLeft(element, c);
        EXPECT_EQ(bool(element.attribute("x")), c.xLeft) << int(c.part);
    }
}

// Inside a pass of its document the element stays as it is; the use is recorded and
// forgotten when the pass closes, so the next pass reads the element whole again.
TEST(ElementUseTest, SharedDocumentsKeepTheirElementsAndPassesForgetTheirUses) {
    pugi::xml_document doc;
    doc.load_string(kElement);
    pugi::xml_node element = doc.document_element();
    for (const Case& c : kCases) {
        {
            const ElementUse::Pass pass(doc);
            EXPECT_FALSE(ElementUse::used(element, c.part)) << int(c.part);
            ElementUse::use(element, c.part);
            EXPECT_TRUE(ElementUse::used(element, c.part)) << int(c.part);
            expectLeft(element, c);
            {
                const ElementUse::Pass inner(doc);
                ElementUse::use(element, ElementUse::kAttributes);
            }
            expectLeft(element, c);
        }
        EXPECT_TRUE(ElementUse::attribute(element, "template") && ElementUse::attribute(element, "x")) << int(c.part);
        EXPECT_TRUE(element.attribute("template") && element.attribute("macroses") && element.attribute("x"));
    }
}

// An element of another document, used while a pass is open, is edited as before.
TEST(ElementUseTest, OtherDocumentsAreEditedDuringAPass) {
    pugi::xml_document shared, own;
    shared.load_string(kElement);
    own.load_string(kElement);
    const ElementUse::Pass pass(shared);
    ElementUse::use(own.document_element(), ElementUse::kTemplate);
    EXPECT_FALSE(own.document_element().attribute("template"));
    EXPECT_TRUE(ElementUse::attribute(shared.document_element(), "template"));
}
