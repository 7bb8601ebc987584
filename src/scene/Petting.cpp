// Petting: the screen-wide touch handler, the chatter line choice by rejection against the rules,
// and the reward of mood and experience with its badges.
// Depends on Animation (drag pose, release bookkeeping), Rig (head position), Stats (gain rules),
// ChatterRules, the dialogue box and the badges.
#include "scene/Petting.h"

#include "scene/Animation.h"
#include "scene/ChatterRules.h"
#include "scene/Rig.h"
#include "scene/Stats.h"
#include "scene/popup.h"
#include "speech/dialogues.h"

namespace suzu {

namespace {
constexpr std::int64_t kChatterSecond = 7;  // a move starts a line in every seventh wall-clock second
}  // namespace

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
    }
    return false;  // petting never takes the touch
}

int Petting::chooseLine() {
    const PetState& p = services_.petState;
    platform::Random& random = services_.engine.random();
    for (;;) {
        const std::int64_t salt = random.range(10000, 100000);
        random.reseed(static_cast<std::uint64_t>(services_.engine.wallClock() + salt));
        const auto n = static_cast<int>(random.range(firstLine, lastLine));
        if (!chatterExcluded(n, p.currentScene, p.relationship, p.mood)) return n;
    }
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
