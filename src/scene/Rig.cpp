// Figure rig (stand-in).
#include "scene/Rig.h"

namespace suzu {
// Stores only a reference, so services must outlive the rig; headGroup starts null, hence
// Petting's check.
Rig::Rig(Services& services) : services_(services) {}
void Rig::build() {}
void Rig::changeScene(const std::string&) {}
void Rig::changeCostume(const std::string&) {}
void Rig::eyeBrowRotate(double) {}
void Rig::publish() {}
}  // namespace suzu
