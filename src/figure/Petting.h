// Petting: the one screen-wide touch handler `onSceneTouch` (press, move with the chatter of every
// seventh second, release with its bookkeeping), the chatter line choice and its reward.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Node.h"
#include "platform/Random.h"
#include "scene/Services.h"

namespace suzu {

class Animation;
class Rig;
class Stats;

// The chatter's line choice for a state at one wall-clock second: reseed with the clock plus a salt drawn
// from the generator, draw a number, again while a rule excludes it. Within one second the salts form
// a fixed chain; should it come round to a salt already used, every later reseed would repeat an
// excluded number for ever, so from there the numbers come straight from the stream, and after
// kChatterStreamDraws of those from the allowed lines directly. At most four times as many line draws
// as there are salts come before the stream. `draws`, when given, counts every line number drawn.
int drawChatterLine(platform::Random& random, std::int64_t wallClock, std::string_view scene,
                    std::string_view relationship, std::string_view mood, int* draws = nullptr);
inline constexpr int kChatterStreamDraws = 1000;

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
