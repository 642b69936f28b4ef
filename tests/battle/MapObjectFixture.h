// Shared set-up of the tower-place and decoration tests: their fixture data folder, a quiet
// log, and the event "note", through which templates show which of their events ran.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/events/EventBase.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/loader/xmlLoader.h"
#include "tests/support/GlobalStateReset.h"

// Appends its "text" to the shared list of notes.
class NoteEvent : public EventBase {
public:
    static IntrusivePtr<NoteEvent> create() { return make_intrusive<NoteEvent>(); }
    bool init() { return true; }
    void execute(NodeExt*) override { notes().push_back(m_text); }
    void setParam(const std::string& name, const std::string& value) override {
        if (name == "text") m_text = value;
    }
    std::string getParam(const std::string& name) override { return name == "text" ? m_text : ""; }

    static std::vector<std::string>& notes() {
        static std::vector<std::string> written;
        return written;
    }

private:
    std::string m_text;
};

class MapObjectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        useDataFolder("mapobjects");
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        mlObjectFactory::shared().book<NoteEvent>("note");
        NoteEvent::notes().clear();
    }
    void TearDown() override { NoteEvent::notes().clear(); }
    static void useDataFolder(const std::string& folder) {
        engine::FileUtils::getInstance().setSearchPaths({std::string(BRAKMOOR_TEST_DATA) + "/" + folder + "/"});
        xmlLoader::clearDocumentCache();
    }
    static const std::vector<std::string>& notes() { return NoteEvent::notes(); }

    std::vector<std::string> logLines;
    GlobalStateReset globalState;
};
