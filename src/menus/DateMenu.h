// The date menu: the content of a "dateTool" panel, opened by the date tool: the ten places with their costs; choosing one starts a date.
// Depends on the panel's content interface (PanelContent.h).
#pragma once

#include "menus/PanelContent.h"

namespace suzu::menus {

class DateMenu : public PanelContent {
public:
    explicit DateMenu(const PanelContext& context);
};

std::unique_ptr<PanelContent> buildDateMenu(const PanelContext& context);

}  // namespace suzu::menus
