// Modal panels: the callbacks wait here under a handle until the page reports a button.
// Depends on nlohmann::json (the button list) and the page (Browser.h).
#include "platform/web/Dialogs.h"

#include <nlohmann/json.hpp>

#include "platform/web/Browser.h"

namespace suzu::platform::web {

void Dialogs::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   std::function<void(int)> onButton, bool testStore) {
    const int handle = nextHandle_++;
    open_.emplace(handle, std::move(onButton));
    const std::string list = nlohmann::json(buttons).dump();
    suzuWebAlert(handle, title.c_str(), message.c_str(), list.c_str(), testStore ? 1 : 0);
}

void Dialogs::answered(int handle, int button) {
    const auto found = open_.find(handle);
    if (found == open_.end()) return;
    // Out of the table before it runs, so that a panel the callback shows is a new entry.
    std::function<void(int)> callback = std::move(found->second);
    open_.erase(found);
    if (callback) callback(button);
}

}  // namespace suzu::platform::web
