// The language menu: the content of a "setting" panel, opened by the setting side button: the five language buttons.
// Depends on the panel's content interface (PanelContent.h) and the language buttons.
#pragma once

#include <memory>
#include <string>

#include "menus/LanguageButtons.h"
#include "menus/PanelContent.h"

namespace suzu::menus {

class LanguageMenu : public PanelContent {
public:
    explicit LanguageMenu(const PanelContext& context);

private:
    void choose(const std::string& language);

    Services& services_;
    std::weak_ptr<MenuPanel> panel_;
    LanguageButtons buttons_;
};

std::unique_ptr<PanelContent> buildLanguageMenu(const PanelContext& context);

}  // namespace suzu::menus
