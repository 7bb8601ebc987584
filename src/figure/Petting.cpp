// Petting: the screen-wide touch handler, the chatter line choice by rejection against the rules,
// and the reward of mood and experience with its badges.
// Depends on Animation (drag pose, release bookkeeping), Rig (head position), Stats (gain rules),
// ChatterRules, the dialogue box and the badges.
#include "figure/Petting.h"

#include <array>

#include "figure/Animation.h"
#include "figure/ChatterRules.h"
#include "figure/Rig.h"
#include "hud/popup.h"
#include "speech/dialogues.h"
#include "state/Stats.h"

namespace suzu {

namespace {
constexpr std::int64_t kChatterSecond = 7;  // a move starts a line in every seventh wall-clock second
constexpr std::int64_t kSaltMin = 10000;    // the salt added to the clock at each reseed
constexpr std::int64_t kSaltMax = 100000;
}  // namespace

int drawChatterLine(platform::Random& random, std::int64_t wallClock, std::string_view scene,
                    std::string_view relationship, std::string_view mood, int* draws) {
    int counted = 0;
    const auto finish = [&](int line) {
        if (draws != nullptr) *draws = counted;
        return line;
    };
    const auto draw = [&] {
        ++counted;
        return static_cast<int>(random.range(firstLine, lastLine));
    };
    const auto excluded = [&](int n) { return chatterExcluded(n, scene, relationship, mood); };

    // The clock does not change during one stroke, so the salt alone names the seed. A repeat is
    // found by comparing with one salt kept at doubling distances (Brent's cycle test): no memory, and
    // it fires only on a true repeat, so the draw is the plain redraw wherever that one ends.
    std::int64_t kept = -1;
    std::int64_t distance = 1;
    std::int64_t sinceKept = 0;
    int n = 0;
    for (;;) {
        const std::int64_t salt = random.range(kSaltMin, kSaltMax);
        if (salt == kept) break;
        if (sinceKept == distance) {
            kept = salt;
            distance *= 2;
            sinceKept = 0;
        }
        ++sinceKept;
        // Unsigned, so that no clock can overflow the sum.
        random.reseed(static_cast<std::uint64_t>(wallClock) + static_cast<std::uint64_t>(salt));
        n = draw();
        if (!excluded(n)) return finish(n);
    }
    for (int i = 0; i < kChatterStreamDraws; ++i) {
        n = draw();
        if (!excluded(n)) return finish(n);
    }
    // Only a rule table that excluded (nearly) every line gets here.
    std::array<int, lastLine> allowed{};
    size_t count = 0;
    for (int line = firstLine; line <= lastLine; ++line)
        if (!excluded(line)) allowed[count++] = line;
    if (count == 0) return finish(n);  // nothing fits: the last number drawn, so the stroke still ends with a line
    return finish(allowed[static_cast<size_t>(random.range(0, static_cast<std::int64_t>(count) - 1))]);
}

Petting::Petting(Services& services, Animation& animation, Rig& rig, Stats& stats)
    : services_(services), animation_(animation), rig_(rig), stats_(stats) {}

bool Petting::onSceneTouch(const platform::Touch& touch) {
    PetState& p = services_.petState;
    if (!p.enablePet) return false;
    switch (touch.phase) {
        case platform::TouchPhase::Press:
            p.onPress = true;
            break;
        case platform::TouchPhase::Move:
            animation_.applyDragPose(touch.x, touch.y);
            if (services_.engine.wallClock() % kChatterSecond == 0 && !p.isTalking && p.touchMode == "normal")
                chatter(touch.x, touch.y);
            break;
        case platform::TouchPhase::Release:
            services_.engine.log("pet: " + p.currentScene + " / " + p.relationship + " / " + p.mood);
            animation_.releaseBookkeeping(touch.x, touch.y);
            if (p.currentTool == "eye" && rig_.headGroup != nullptr) p.bodyOffsetY = touch.y - rig_.headGroup->y;
            if (!p.isTalking && p.touchMode == "normal") chatter(touch.x, touch.y);
            break;
        case platform::TouchPhase::Cancel:  // only objects that took a press are sent it
            break;
    }
    return false;  // petting never takes the touch
}

int Petting::chooseLine() {
    const PetState& p = services_.petState;
    return drawChatterLine(services_.engine.random(), services_.engine.wallClock(), p.currentScene, p.relationship,
                           p.mood);
}

void Petting::chatter(double x, double y) {
    services_.setTalking(true);
    const int line = chooseLine();  // chosen by the state before the reward
    if (services_.dialogueBox != nullptr) services_.dialogueBox->talk(line);

    PetState& p = services_.petState;
    popup::show(services_.engine, "moodLevel", std::string("+").append(numberText(p.moodLevelPlus)), x, y);
    stats_.moodGain(p.moodLevelPlus);
    popup::show(services_.engine, "exp", std::string("+").append(numberText(p.expPlus)), x, y + Stats::expBadgeDrop);
    stats_.expGain(p.expPlus);
}

}  // namespace suzu
