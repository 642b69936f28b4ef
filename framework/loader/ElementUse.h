// Remembers which parts of a description element one build has already applied, so that a
// shared cached document is never edited while editable documents still lose the parts they gave.
#pragma once

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

class ElementUse {
public:
    enum Part : uint8_t { kMacros = 1, kTemplate = 2, kAttributes = 4 };

    // While a pass is open, the elements of its document are shared: their used parts are
    // recorded with the pass, as if the pass had its own copy of the document. Passes nest
    // (the innermost pass of a document holds its records); a pass's records go when it closes.
    class Pass {
    public:
        explicit Pass(const pugi::xml_document& document);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
    };

    // The attribute unless the part that holds it has been used ("template" and "macroses" are
    // parts of their own; every attribute goes with kAttributes).
    static pugi::xml_attribute attribute(pugi::xml_node element, const char* name);
    static bool used(pugi::xml_node element, Part part);
    // Marks a part used: recorded for an element of an open pass's document, removed from any other.
    static void use(pugi::xml_node element, Part part);

private:
    struct Record {
        const pugi::xml_node_struct* element;
        uint8_t parts;
    };
    struct OpenPass {
        const pugi::xml_node_struct* document;
        std::vector<Record> records;
    };
    // The innermost open pass of the element's document, or null.
    static OpenPass* passOf(pugi::xml_node element);
    static std::vector<OpenPass>& passes();
};
