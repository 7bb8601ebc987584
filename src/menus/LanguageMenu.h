// The language menu: the content of a "setting" panel, opened by the setting side button: the five language buttons.
// Depends on the panel's content interface (PanelContent.h).
#pragma once

#include "menus/PanelContent.h"

namespace suzu::menus {

class LanguageMenu : public PanelContent {
public:
    explicit LanguageMenu(const PanelContext& context);
};

std::unique_ptr<PanelContent> buildLanguageMenu(const PanelContext& context);

}  // namespace suzu::menus
