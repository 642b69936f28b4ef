/*
 * Checks the confirm dialog from button press to stored choice. A layout written to a temporary
 * file supplies the menu; activating an item sends a result to the listener, whose return value
 * decides whether the dialog closes. The "don't ask" box adds to that result and saves the choice
 * under the dialog's id in the user data, for which a store in memory is installed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/ui/Menu.h"
#include "framework/widgets/DialogConfirm.h"
#include "framework/widgets/mlMenuItem.h"
#include "tests/framework/MenuTestSupport.h"
#include "tests/support/MemoryValueStore.h"

namespace {

class DialogConfirmTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        setUserValueStore(&store);
        on = writePicture("box_on", 40, 40);
        off = writePicture("box_off", 40, 40);
        path = temporaryFile("dialog", ".xml");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a dialog loads it. The ##dontask_visible## mark is filled in from the
        // showDontAsk argument.
        std::ofstream(path) << "<node><children><node name='menu' type='menuext'><children>"
                               "<node name='ok' type='menuitem' callback='ok'/>"
                               "<node name='cancel' type='menuitem' callback='cancel'/>"
                               "<node name='box' type='menuitem' callback='dontask' visible='##dontask_visible##' "
                               "imageN='" + off + "'><paramcollection><on value='" + on + "'/><off value='" + off +
                                   "'/></paramcollection></node>"
                               "</children></node></children></node>";
    }
    void TearDown() override {
        // The store is a member of this fixture, so the global pointer to it must be cleared
        // before it is destroyed.
        setUserValueStore(nullptr);
        MenuFixture::TearDown();
    }

    // The returned pointer shares ownership with the scene, so a test can still ask a closed
    // dialog for its parent.
    IntrusivePtr<DialogConfirm> open(bool showDontAsk = true) {
        auto dialog = DialogConfirm::create(path, "sell", showDontAsk);
        scene->addChild(dialog.get());
        return dialog;
    }
    // Gives null when the item is missing or of another type; the menu itself must exist.
    static mlMenuItem* item(DialogConfirm* dialog, const std::string& name) {
        return dynamic_cast<mlMenuItem*>(dialog->getChildByName("menu")->getChildByName(name));
    }

    MemoryValueStore store;
    std::string on, off, path;
};

TEST_F(DialogConfirmTest, ResultBitsReachTheListener) {
    struct Case {
        const char* button;
        bool tick;
        int result;
    };
    // In binary 5 is 101 and 6 is 110: the ticked box sets the shared bit 4, and the lower bits
    // tell which button was pressed.
    for (const Case& c : {Case{"ok", false, DialogConfirm::Yes}, Case{"cancel", false, DialogConfirm::No},
                          Case{"ok", true, 5}, Case{"cancel", true, 6}}) {
        SCOPED_TRACE(std::string(c.button) + (c.tick ? " ticked" : ""));
        // Without this the last case would find the choice saved by the case before it and prove
        // nothing.
        store.values.clear();
        auto dialog = open();
        int heard = 0;
        dialog->observerResult().add(1, [&](int result) {
            heard = result;
            return true;
        });
        // The tick has to come before the button, as the result is sent when the button is
        // activated.
        if (c.tick) item(dialog.get(), "box")->activate();
        item(dialog.get(), c.button)->activate();
        EXPECT_EQ(heard, c.result);
        EXPECT_EQ(DialogConfirm::isDontAsk("sell"), c.tick);
        advance(0.05f);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

TEST_F(DialogConfirmTest, ARefusingListenerKeepsItOpenAndNoListenerClosesIt) {
    auto kept = open();
    // Returning false vetoes the close, so the dialog must still be in the scene after time has
    // passed.
    kept->observerResult().add(1, [](int) { return false; });
    item(kept.get(), "ok")->activate();
    advance(0.05f);
    EXPECT_EQ(kept->getParent(), scene.get());

    auto unheard = open();
    item(unheard.get(), "ok")->activate();
    advance(0.05f);
    EXPECT_EQ(unheard->getParent(), nullptr);
}

TEST_F(DialogConfirmTest, TheBoxShowsItsOnAndOffPictures) {
    auto dialog = open();
    mlMenuItem* box = item(dialog.get(), "box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    box->activate();
    EXPECT_TRUE(dialog->isDontAskTicked());
    EXPECT_EQ(box->getImageNormalPath(), on);
    // A second activation clears the tick and brings back the off picture.
    box->activate();
    EXPECT_EQ(box->getImageNormalPath(), off);
    EXPECT_FALSE(open(false)->getChildByName("menu")->getChildByName("box")->isVisible());
}

TEST_F(DialogConfirmTest, ClosingAnswersNoAndDisablesTheMenu) {
    auto dialog = open();
    int heard = 0;
    dialog->observerResult().add(1, [&](int result) {
        heard = result;
        // The refusal has no effect on this path: unlike with the buttons, the dialog is removed
        // although the listener returns false.
        return false;
    });
    dialog->get_callback_by_description("close")(nullptr);
    EXPECT_EQ(heard, DialogConfirm::No);
    // The menu is disabled at once, before the dialog leaves the scene, so its buttons cannot send
    // a second answer in between.
    EXPECT_FALSE(dynamic_cast<engine::Menu*>(dialog->getChildByName("menu"))->isEnabled());
    advance(0.05f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogConfirmTest, DontAskKeyLivesInTheUserData) {
    EXPECT_FALSE(DialogConfirm::isDontAsk("shop"));
    DialogConfirm::setDontAsk("shop");
    EXPECT_EQ(store.values["dialog_dontask_shop"], "yes");
    EXPECT_TRUE(DialogConfirm::isDontAsk("shop"));
    setUserValueStore(nullptr);
    // The store still holds "yes", but once it is detached the question counts as not suppressed.
    EXPECT_FALSE(DialogConfirm::isDontAsk("shop"));
}

}  // namespace
