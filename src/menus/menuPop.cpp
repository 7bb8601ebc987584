// Menu panel (stand-in).
#include "menus/menuPop.h"

namespace suzu {
namespace {
class EmptyPanel : public MenuPanel {
public:
    explicit EmptyPanel(Services& s) : group_(&s.engine.stage().addGroup()) {}
    platform::Group& group() override { return *group_; }
    void pop(double) override {}
    void popdown(double) override {}
    void destroy() override {}

private:
    platform::Group* group_;
};
}  // namespace
std::shared_ptr<MenuPanel> newMenuPanel(Services& services, const std::string&) {
    return std::make_shared<EmptyPanel>(services);
}
}  // namespace suzu
