// The title screen, the first screen of the game: loads the shared atlases behind a progress
// bar, shows the player's totals through macros and leads to the campaign map, or on the back
// key asks whether to leave the game.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/nodes/LayerExt.h"

class TitleLayer : public LayerExt {
public:
    static IntrusivePtr<TitleLayer> create(bool firstStart) { return make_intrusive<TitleLayer>(firstStart); }
    using LayerExt::init;
    // Defines the profile macros, loads ini/titlescene/<language>/layer_short.xml (or the common
    // ini/titlescene/layer_short.xml) and on the first start loads its atlases after the
    // "appearance" action; later visits run "loadingfinished" at once.
    bool init(bool firstStart);
    const char* typeName() const override { return "TitleLayer"; }

    // "userprofile:" + name selects that profile and opens the map; "exit" asks to leave.
    NodeCallback get_callback_by_description(const std::string& description) override;
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;

    void setProfile(const std::string& name);
    // Fades to black and replaces the title by the campaign map; once only.
    void pushMap();
    // The exit dialog; yes ends the game.
    void endOfGame();
    // The back key asks to leave the game.
    void disappearance(bool force) override;

    bool isStarted() const { return m_started; }
    bool isLeaving() const { return m_leaving; }
    // Defines, for each profile, the macros of its totals: stars obtained and total, activated,
    // gems, gold, and whether the game was started before.
    static void prepairProfiles();

private:
    void loadResource();
    void loadingFinished();

    std::vector<std::pair<std::string, std::string>> m_atlases;
    bool m_started = false;
    bool m_leaving = false;
};
