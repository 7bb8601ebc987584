// The figure rig: the backdrop, figureGroup with backHairGroup, bodyGroup and headGroup, every head
// and body part as tabled, the costume visibility table and the costume and scene services.
// Depends on Services (petState, the engine) and RigTables.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "figure/RigTables.h"
#include "scene/Services.h"

namespace suzu {

class Rig {
public:
    explicit Rig(Services& services);
    // Builds the classroom backdrop and the figure in the start state (the uniform with both
    // cleavage layers), the resting mouth chosen by the mood level.
    void build();
    bool built() const { return figureGroup != nullptr; }

    void changeScene(const std::string& sceneKey);   // new backdrop at the bottom of everything
    void changeCostume(const std::string& costume);  // "uniform", "bra", "bikini", "dress", "towel", "tank"
    void eyeBrowRotate(double angle);                // left brow the angle, right brow its negative

    // Every group and part by its design name: node(rig::node("leftEyeBall")) or find("leftEyeBall").
    // Valid once built, for the whole run.
    platform::Node& node(rig::NodeId id) const;
    platform::Node* find(std::string_view name) const;  // nullptr for an unknown name or before build

    platform::Image* backdrop = nullptr;  // the only handle that changes (changeScene replaces it)
    platform::Group* figureGroup = nullptr;
    platform::Group* backHairGroup = nullptr;
    platform::Group* bodyGroup = nullptr;
    platform::Group* headGroup = nullptr;
    platform::Group* leftEyeGroup = nullptr;
    platform::Group* rightEyeGroup = nullptr;
    platform::Group* mouthGroup = nullptr;
    platform::Image* towelA = nullptr;
    platform::Image* towelB = nullptr;

private:
    platform::Group& group(std::string_view name) const;
    void placeBackdrop(const std::string& sceneKey);
    void makeHeadPart(std::size_t row);
    void makeBodyPart(std::size_t row);
    void showColumn(std::size_t column);

    Services& services_;
    // By node id: the groups first, then the head and body parts.
    std::array<platform::Group*, rig::kGroups.size()> groups_{};
    std::array<platform::Image*, rig::kNodeCount - rig::kGroups.size()> parts_{};
};

}  // namespace suzu
