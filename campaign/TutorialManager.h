// Opens and closes the hint windows on the game's named events, by the table of
// ini/tutorial/tutorials.xml, and counts in the user data how often each was shown.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "campaign/Tutorial.h"
#include "engine/core/IntrusivePtr.h"
#include "framework/core/Singlton.h"
#include "framework/values/ParamCollection.h"

class TutorialManager : public Singlton<TutorialManager> {
public:
    static constexpr char kPath[] = "ini/tutorial/tutorials.xml";
    // The player's switch; while off only forced tutorials open.
    static constexpr char kUseTutorialKey[] = "usetutorial";

    struct TutorialInfo {
        std::string filename;
        std::string after;
        int count = 1;
        bool forced = false;
    };

    // True when the event opened or closed a tutorial.
    bool dispatch(const std::string& event, const ParamCollection* params = nullptr);
    bool open(const std::string& name);
    // What closed a tutorial besides its closing events: its own tap or story choice, the
    // scene it stood on being left, or a reset of the manager.
    static constexpr char kClosedByTap[] = "tap";
    static constexpr char kClosedByLeaving[] = "left";
    static constexpr char kClosedByReset[] = "reset";
    // Heard whenever the open tutorial closes: its name and its closing event's name or one of
    // the causes above.
    using ClosedListener = std::function<void(const std::string& name, const std::string& cause)>;

    // True when closing opened the next tutorial (or the tutorial was not the current one).
    bool close(Tutorial* tutorial, const std::string& cause = kClosedByTap);
    bool checkOpening(const std::string& name) const;
    void load();
    // Forgets the table and the open tutorial and reads the table again.
    void recreate();

    Tutorial* current() const { return m_current.get(); }
    void setClosedListener(ClosedListener listener) { m_closedListener = std::move(listener); }
    // The show counter "tutorial" + name.
    static int shownCount(const std::string& name);

protected:
    void onCreate() override;

private:
    void loadList(const pugi::xml_node& list);
    static void loadEvents(const pugi::xml_node& events, std::multimap<std::string, std::string>& table);
    // Raises the show counter in the user data; countShown also saves it.
    static void raiseShownCount(const std::string& name);
    static void countShown(const std::string& name);
    bool closeByEvent(const std::string& event);
    bool openByEvent(const std::string& event);

    IntrusivePtr<Tutorial> m_current;
    std::map<std::string, TutorialInfo> m_infos;
    std::multimap<std::string, std::string> m_runEvents;
    std::multimap<std::string, std::string> m_closeEvents;
    ClosedListener m_closedListener;
};
