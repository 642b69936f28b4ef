/*
 * Tells whether a part of an XML element may still be applied, and marks it once it has been. The
 * functions first look for an open pass on the element's document. With one, the marks are kept as
 * a bit mask per element inside the pass; without one, use() deletes the attributes from the
 * document itself, and a later look-up finds nothing. The list of open passes is shared by all
 * callers.
 */
#include "framework/loader/ElementUse.h"

#include <algorithm>
#include <cstring>

namespace {
ElementUse::Part partHolding(const char* name) {
    if (std::strcmp(name, "template") == 0) return ElementUse::kTemplate;
    if (std::strcmp(name, "macroses") == 0) return ElementUse::kMacros;
    return ElementUse::kAttributes;
}
}  // namespace

ElementUse::Pass::Pass(const pugi::xml_document& document) { passes().push_back({document.internal_object(), {}}); }

// Drops the last pass in the list, whichever object is being destroyed, so passes must close in
// the reverse of their opening order, as nested scopes do.
ElementUse::Pass::~Pass() { passes().pop_back(); }

std::vector<ElementUse::OpenPass>& ElementUse::passes() {
    static std::vector<OpenPass> open;
    return open;
}

ElementUse::OpenPass* ElementUse::passOf(pugi::xml_node element) {
    auto& open = passes();
    if (open.empty()) return nullptr;
    const pugi::xml_node_struct* document = element.root().internal_object();
    const auto it = std::find_if(open.rbegin(), open.rend(), [&](const OpenPass& pass) { return pass.document == document; });
    return it != open.rend() ? &*it : nullptr;
}

bool ElementUse::used(pugi::xml_node element, Part part) {
    const OpenPass* pass = passOf(element);
    if (!pass) return false;
    for (const Record& record : pass->records) {
        // Used attributes cover the two special parts as well: a mask of 4 answers true for
        // kTemplate (4 & (2 | 4) = 4), while a mask of 3 answers false for kAttributes (3 & 4 =
        // 0).
        if (record.element == element.internal_object()) return (record.parts & (part | kAttributes)) != 0;
    }
    return false;
}

pugi::xml_attribute ElementUse::attribute(pugi::xml_node element, const char* name) {
    pugi::xml_attribute found = element.attribute(name);
    if (!found || used(element, partHolding(name))) return pugi::xml_attribute();
    return found;
}

void ElementUse::use(pugi::xml_node element, Part part) {
    if (OpenPass* pass = passOf(element)) {
        for (Record& record : pass->records) {
            if (record.element == element.internal_object()) {
                record.parts |= part;
                return;
            }
        }
        pass->records.push_back({element.internal_object(), part});
    } else if (part == kAttributes) {
        element.remove_attributes();
    } else {
        element.remove_attribute(part == kTemplate ? "template" : "macroses");
    }
}
