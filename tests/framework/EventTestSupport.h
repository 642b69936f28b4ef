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

    // The node extension described by the XML text (its own document, kept by the fixture).
    IntrusivePtr<NodeExt_> extFromText(const std::string& xml) {
        docs.emplace_back(std::make_unique<pugi::xml_document>());
        docs.back()->load_string(xml.c_str());
        return xmlLoader::load_node<NodeExt_>(docs.back()->document_element());
    }

    // The one event described by the XML text.
    IntrusivePtr<EventBase> eventFromText(const std::string& xml) {
        docs.emplace_back(std::make_unique<pugi::xml_document>());
        docs.back()->load_string(xml.c_str());
        return xmlLoader::load_event(docs.back()->document_element());
    }

    // Writes a description file into the temporary folder, named after the test suite so that
    // suites running at the same time keep apart, and gives its path.
    std::string writeFile(const std::string& name, const std::string& xml) {
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        const std::string path = ::testing::TempDir() + "brakmoor_" + suite + "_" + name;
        engine::FileUtils::getInstance().addScratchPath(path);
        std::ofstream(path) << xml;
        return path;
    }

    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    std::vector<std::unique_ptr<pugi::xml_document>> docs;
    std::vector<std::string> lines;
    GlobalStateReset globalState;
};
