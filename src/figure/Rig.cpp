// The figure rig: walks the part tables to build the figure, the visibility table to dress it, and
// keeps the backdrop at the bottom of the stage. Depends on Services, RigTables and the engine.
#include "figure/Rig.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "scene/config.h"

namespace suzu {

using platform::Group;
using platform::Image;
using platform::Node;

Rig::Rig(Services& services) : services_(services) {}

Node& Rig::node(rig::NodeId id) const {
    if (id.index < groups_.size()) return *groups_[id.index];
    return *parts_[id.index - groups_.size()];
}

Node* Rig::find(std::string_view name) const {
    const auto id = rig::findNode(name);
    return id && built() ? &node(*id) : nullptr;
}

Group& Rig::group(std::string_view name) const {
    const auto* at = std::find(rig::kGroups.begin(), rig::kGroups.end(), name);
    return *groups_.at(static_cast<std::size_t>(at - rig::kGroups.begin()));
}

void Rig::placeBackdrop(const std::string& sceneKey) {
    platform::Engine& engine = services_.engine;
    if (backdrop != nullptr) backdrop->removeSelf();
    backdrop = &engine.stage().addImage("images/" + sceneKey + ".png", rig::kBackdropWidth, rig::kBackdropHeight);
    backdrop->name = "backdrop";
    backdrop->x = config::centreX;
    backdrop->y = config::centreY;
    // Behind everything on the stage, an open menu panel included.
    backdrop->toBack();
}

void Rig::makeHeadPart(std::size_t row) {
    const rig::HeadPart& p = rig::kHeadParts[row];
    Image& image = group(p.parent).addImage("images/" + std::string(p.image) + ".png", p.width, p.height);
    image.name = std::string(p.name);
    image.xScale = p.xScale;
    image.yScale = p.yScale;
    image.x = p.x;
    image.y = p.y;
    image.alpha = p.alpha;
    const double mood = services_.petState.moodLevel;
    switch (p.atStart) {
        case rig::AtStart::Shown:
            image.visible = true;
            break;
        case rig::AtStart::Hidden:
            image.visible = false;
            break;
        case rig::AtStart::IfMoodAtLeast60:
            image.visible = mood >= 60;
            break;
        case rig::AtStart::IfMoodBelow60:
            image.visible = mood < 60;
            break;
    }
    parts_[rig::headPartId(row).index - groups_.size()] = &image;
}

void Rig::makeBodyPart(std::size_t row) {
    const rig::BodyPart& p = rig::kBodyParts[row];
    Image& image = bodyGroup->addImage("images/" + std::string(p.name) + ".png", p.width, p.height);
    image.name = std::string(p.name);
    image.xScale = rig::kBodyScale;
    image.yScale = rig::kBodyScale;
    image.x = p.x;
    image.y = p.y;
    if (p.anchor == rig::Anchor::Top) image.anchorY = 0;
    parts_[rig::bodyPartId(row).index - groups_.size()] = &image;
}

void Rig::build() {
    if (built()) return;
    placeBackdrop("classroom");

    // Groups: figureGroup on the stage holds backHairGroup, bodyGroup, headGroup bottom to top; the
    // eye and mouth groups go into headGroup and take their places in its stack below.
    figureGroup = &services_.engine.stage().addGroup();
    backHairGroup = &figureGroup->addGroup();
    bodyGroup = &figureGroup->addGroup();
    headGroup = &figureGroup->addGroup();
    leftEyeGroup = &headGroup->addGroup();
    rightEyeGroup = &headGroup->addGroup();
    mouthGroup = &headGroup->addGroup();
    groups_ = {figureGroup, backHairGroup, bodyGroup, headGroup, leftEyeGroup, rightEyeGroup, mouthGroup};
    for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i]->name = std::string(rig::kGroups[i]);

    // The back hair first, then the body parts, then the rest of the head.
    makeHeadPart(0);
    for (std::size_t row = 0; row < rig::kBodyParts.size(); ++row) makeBodyPart(row);
    for (std::size_t row = 1; row < rig::kHeadParts.size(); ++row) makeHeadPart(row);
    for (std::string_view name : rig::kHeadStack) find(name)->toFront();

    for (const rig::GroupPlace& place : rig::kGroupPlaces) {
        Group& g = group(place.name);
        g.x = place.x;
        g.y = place.y;
    }
    towelA = parts_[rig::node("towelA").index - groups_.size()];
    towelB = parts_[rig::node("towelB").index - groups_.size()];
    showColumn(rig::kStartColumn);
}

void Rig::showColumn(std::size_t column) {
    for (const rig::CostumeRow& row : rig::kCostumeRows)
        for (std::size_t k = 0; k < row.partCount; ++k) node(row.parts[k]).visible = row.shownIn(column);
}

void Rig::changeCostume(const std::string& costume) {
    const auto column = rig::costumeColumn(costume);
    if (!column) return;                // not a costume: nothing changes
    const std::size_t shown = *column;  // a plain copy: GCC 12 at -Os takes *column for a dangling pointer
    if (built()) showColumn(shown);
    services_.petState.clothes = costume;
}

void Rig::changeScene(const std::string& sceneKey) {
    services_.petState.currentScene = sceneKey;
    placeBackdrop(sceneKey);
}

void Rig::eyeBrowRotate(double angle) {
    if (!built()) return;
    platform::Engine& engine = services_.engine;
    const std::array<std::pair<Node*, double>, 2> brows = {{
        {&node(rig::node("leftEyeBrow")), angle},
        {&node(rig::node("rightEyeBrow")), -angle},
    }};
    for (const auto& [brow, to] : brows) {
        brow->rotation = to;
        // A newer turn takes over from one still running, so the brows end where they were last set.
        platform::TweenOptions options;
        options.takeOver = true;
        engine.tween(*brow, {{platform::Prop::Rotation, to}}, 800, std::move(options));
    }
}

}  // namespace suzu
