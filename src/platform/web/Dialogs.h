// Modal panels of the page (alerts and the test store's confirmation): the page draws them over
// the canvas and reports the pressed button. The event loop keeps running while one is open.
// Depends on the page (Browser.h).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace suzu::platform::web {

class Dialogs {
public:
    // The page shows panels one at a time, oldest first. `testStore` marks the panel as the test store's.
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              std::function<void(int)> onButton, bool testStore = false);
    // The page's report of button `button` (1-based); a handle answered before or never shown is ignored.
    void answered(int handle, int button);

private:
    std::map<int, std::function<void(int)>> open_;
    int nextHandle_ = 1;
};

}  // namespace suzu::platform::web
