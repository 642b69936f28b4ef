// The modal message box: logged when there is no window; the desktop backend installs a
// handler that shows a real dialog.
#pragma once

#include <functional>
#include <string>

namespace engine {

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;

void messageBox(const std::string& text, const std::string& title);
// Replaces how message boxes are shown; an empty handler goes back to logging.
void setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace engine
