/*
 * Passes each message to a replaceable handler shared by the whole process, held in a
 * function-local static that starts empty, or to the log without one.
 */
#include "engine/platform/MessageBox.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
MessageBoxHandler& currentHandler() {
    static MessageBoxHandler handler;
    return handler;
}
}  // namespace

void messageBox(const std::string& text, const std::string& title) {
    if (currentHandler()) currentHandler()(text, title);
    else log("MessageBox [%s]: %s", title.c_str(), text.c_str());
}

void setMessageBoxHandler(MessageBoxHandler handler) { currentHandler() = std::move(handler); }

}  // namespace engine
