// Loads an arbitrary text table as the game's first language file, beside its own extension
// table and language settings, then switches to every language the tables name and translates
// every key, also embedded in another text: any table must load and translate without a crash
// or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/Language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::writeDataFile("lang/languages.xml", text);
    {
        Language language;
        language.load();
        pugi::xml_document doc;
        doc.load_buffer(text.data(), text.size());
        for (pugi::xml_node row : doc.document_element().children()) {
            const std::string key = row.first_child().child_value();
            language.set(row.last_child().child_value());
            language.string(key);
            language.string("#" + key + "# and #" + key + "#");
        }
        language.set("en");
    }
    xmlLoader::macros::clear();
    return 0;
}
