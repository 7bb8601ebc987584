// The date menu: the content of a "dateTool" panel, opened by the date tool: the ten places with
// their costs; choosing one passes the money, relationship and energy checks and starts a date.
// Depends on the panel's content interface (PanelContent.h) and the place grid.
#pragma once

#include <string>

#include "menus/PanelContent.h"
#include "menus/PlaceGrid.h"

namespace suzu::menus {

// Energy a date needs and spends, on the 0..100 scale, for every place.
inline constexpr double dateEnergy = 50;
// From the start of a date to its first question; the panel's slide-out is over by then.
inline constexpr double firstQuestionDelayMs = 1000;

// The caption under a place's thumbnail: its name in the text set, one space, its cost and "G".
std::string dateCaption(size_t index, TextSet set);

class DateMenu : public PanelContent {
public:
    explicit DateMenu(const PanelContext& context);

private:
    void onPlace(const Place& place, const platform::Touch& touch);
    void startDate(const Place& place, double balance, double energy, const platform::Touch& touch);

    Services& services_;
    std::weak_ptr<MenuPanel> panel_;
    const PanelMessages& messages_;  // the panel's records outlive its content
};

std::unique_ptr<PanelContent> buildDateMenu(const PanelContext& context);

}  // namespace suzu::menus
