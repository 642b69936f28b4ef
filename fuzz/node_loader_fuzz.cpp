// Builds a node tree from arbitrary XML, runs its event lists, and takes it down again.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (fuzz::namesSystemFiles(text)) return 0;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return 0;
    {
        IntrusivePtr<engine::Node> node = xmlLoader::load_node(doc.document_element(), "", 0);
        if (auto* extension = dynamic_cast<NodeExt*>(node.get())) {
            for (const char* name : kEventLists) extension->runEvent(name);
        }
        engine::Director::getInstance().tick(0.5f);
    }
    engine::Director::getInstance().reset();
    xmlLoader::macros::clear();
    return 0;
}
