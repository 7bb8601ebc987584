// The companion state record as JSON, every field under the name the game's data model gives it
// (the simulator's `state` event). Depends on nlohmann::json.
#include <nlohmann/json.hpp>

#include "scene/PetState.h"

namespace suzu {

nlohmann::json PetState::toJson() const {
    return {
        {"language", language},
        {"relationship", relationship},
        {"exp", exp},
        {"moodLevel", moodLevel},
        {"mood", mood},
        {"energy", energy},
        {"money", money},
        {"bigMoney", bigMoney},
        {"suspendStartTime", suspendStartTime},
        {"absoluteSuspendStartTime", absoluteSuspendStartTime},
        {"nfdEXP", nfdEXP},
        {"cfdEXP", cfdEXP},
        {"gfEXP", gfEXP},
        {"fbEXP", fbEXP},
        {"moodLevel++", moodLevelPlus},
        {"exp++", expPlus},
        {"currentTool", currentTool},
        {"enablePet", enablePet},
        {"currentScene", currentScene},
        {"touchMode", touchMode},
        {"isTalking", isTalking},
        {"onPress", onPress},
        {"offsetX", offsetX},
        {"offsetY", offsetY},
        {"rotation", rotation},
        {"bodyOffsetX", bodyOffsetX},
        {"bodyOffsetY", bodyOffsetY},
        {"clothes", clothes},
    };
}

}  // namespace suzu
