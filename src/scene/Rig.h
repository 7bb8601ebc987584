// The figure rig: the backdrop, figureGroup with backHairGroup, bodyGroup and headGroup, every head
// and body part as tabled, the costume visibility table and the costume and scene services.
#pragma once

#include <string>

#include "scene/Services.h"

namespace suzu {

class Rig {
public:
    explicit Rig(Services& services);
    // Builds the classroom backdrop and the figure in the start state (the uniform with both
    // cleavage layers), the resting mouth chosen by the mood level.
    void build();

    void changeScene(const std::string& sceneKey);  // new backdrop at the bottom of everything
    void changeCostume(const std::string& costume);  // "uniform", "bra", "bikini", "dress", "towel", "tank"
    void eyeBrowRotate(double angle);                // left brow the angle, right brow its negative
    void publish();                                  // costume, scene and eyebrow services

    platform::Image* backdrop = nullptr;
    platform::Group* figureGroup = nullptr;
    platform::Group* backHairGroup = nullptr;
    platform::Group* bodyGroup = nullptr;
    platform::Group* headGroup = nullptr;
    platform::Image* towelA = nullptr;
    platform::Image* towelB = nullptr;
    // ... every other part handle, by its name

private:
    Services& services_;
};

}  // namespace suzu
