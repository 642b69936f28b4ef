// Shared set-up of the declarative-event and XML loader tests: a clean director, factory, macro table and
// document cache, captured log lines, and node trees built from XML text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodeExt_.h"
#include "tests/support/GlobalStateReset.h"

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }

    // The node described by the XML text: interpreted from a document of its own (kept by the
    // fixture), or, for a fixture that reads descriptions from files, written to a file and
    // loaded by path twice, the first build's log lines dropped, so that what the test sees
    // comes from the compiled recipe with its prototypes in use.
    IntrusivePtr<engine::Node> nodeFromText(const std::string& xml, const std::string& type = "") {
        if (readsFiles) {
            const std::string path = writeFile("description" + std::to_string(docs.size() + files++) + ".xml", xml);
            xmlLoader::load_node(path, type);
            lines.clear();
            return xmlLoader::load_node(path, type);
        }
        docs.emplace_back(std::make_unique<pugi::xml_document>());
        docs.back()->load_string(xml.c_str());
        return xmlLoader::load_node(docs.back()->document_element(), type, 0);
    }

    // Applies the XML text to an existing node, once, by path or from its own document as
    // nodeFromText reads it.
    void applyText(engine::Node* node, const std::string& xml) {
        if (readsFiles) {
            xmlLoader::load(node, writeFile("applied" + std::to_string(files++) + ".xml", xml), 0);
            return;
        }
        docs.emplace_back(std::make_unique<pugi::xml_document>());
        docs.back()->load_string(xml.c_str());
        xmlLoader::load(node, docs.back()->document_element(), 0);
    }

    // The node extension described by the XML text, as nodeFromText builds it.
    IntrusivePtr<NodeExt_> extFromText(const std::string& xml) {
        return IntrusivePtr<NodeExt_>(dynamic_cast<NodeExt_*>(nodeFromText(xml).get()));
    }

    // The one event described by the XML text.
    IntrusivePtr<EventBase> eventFromText(const std::string& xml) {
        docs.emplace_back(std::make_unique<pugi::xml_document>());
        docs.back()->load_string(xml.c_str());
        return xmlLoader::load_event(docs.back()->document_element());
    }

    // Writes a description file into the temporary folder, named after the test so that tests
    // running at the same time (the two loader paths of one test among them) keep apart, and
    // gives its path.
    std::string writeFile(const std::string& name, const std::string& xml) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string owner = std::string(test->test_suite_name()) + "_" + test->name();
        std::replace(owner.begin(), owner.end(), '/', '_');
        const std::string path = ::testing::TempDir() + "brakmoor_" + owner + "_" + name;
        engine::FileUtils::getInstance().addScratchPath(path);
        std::ofstream(path) << xml;
        return path;
    }

    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    std::vector<std::unique_ptr<pugi::xml_document>> docs;
    std::vector<std::string> lines;
    bool readsFiles = false;
    size_t files = 0;
    GlobalStateReset globalState;
};

// How the loader builds a description: interpreting its elements, or applying the recipe
// compiled from its cached file. Tests of the loader run both ways.
enum class LoaderPath { kInterpreted, kCompiled };

inline void PrintTo(LoaderPath path, std::ostream* out) {
    *out << (path == LoaderPath::kCompiled ? "compiled" : "interpreted");
}

inline std::string loaderPathName(const ::testing::TestParamInfo<LoaderPath>& info) {
    return info.param == LoaderPath::kCompiled ? "Compiled" : "Interpreted";
}

// An EventTest whose descriptions, files included, go the parameter's way.
class LoaderPathTest : public EventTest, public ::testing::WithParamInterface<LoaderPath> {
protected:
    void SetUp() override {
        EventTest::SetUp();
        readsFiles = GetParam() == LoaderPath::kCompiled;
        xmlLoader::setCompiledDescriptions(readsFiles);
    }
};

#define INSTANTIATE_LOADER_PATHS(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(LoaderPaths, Suite, ::testing::Values(LoaderPath::kInterpreted, LoaderPath::kCompiled), \
                             loaderPathName)
