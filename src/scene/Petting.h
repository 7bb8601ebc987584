// Petting: the one screen-wide touch handler `onSceneTouch` (press, move with the chatter of every
// seventh second, release with its bookkeeping), the chatter line choice and its reward.
#pragma once

#include "platform/Node.h"
#include "scene/Services.h"

namespace suzu {

class Animation;
class Rig;
class Stats;

class Petting {
public:
    Petting(Services& services, Animation& animation, Rig& rig, Stats& stats);
    bool onSceneTouch(const platform::Touch& touch);  // never takes the touch
    void chatter(double x, double y);
    int chooseLine();  // draws until no rule excludes the number

private:
    Services& services_;
    Animation& animation_;
    Rig& rig_;
    Stats& stats_;
};

}  // namespace suzu
