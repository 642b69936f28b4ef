// Builds a node tree from arbitrary XML, runs its event lists, and takes it down again: once
// interpreted from the document, then twice from the same text as a cached description file
// (the first build compiles its recipe and prototypes, the second applies them).
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "engine/scene/Director.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodeExt.h"

namespace {

const char* kEventLists[] = {"appearance", "disappearance", "selected", "unselected", "activated", "run"};
const char* kDescriptionFile = "ini/fuzzed_node.xml";

void runAndDrop(IntrusivePtr<engine::Node> node) {
    if (auto* extension = dynamic_cast<NodeExt*>(node.get())) {
        for (const char* name : kEventLists) extension->runEvent(name);
    }
    engine::Director::getInstance().tick(0.5f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (fuzz::namesSystemFiles(text)) return 0;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return 0;
    runAndDrop(xmlLoader::load_node(doc.document_element(), "", 0));
    fuzz::writeDataFile(kDescriptionFile, text);
    xmlLoader::clearDocumentCache();
    for (int build = 0; build < 2; ++build) runAndDrop(xmlLoader::load_node(kDescriptionFile));
    engine::Director::getInstance().reset();
    xmlLoader::macros::clear();
    xmlLoader::clearDocumentCache();
    return 0;
}
