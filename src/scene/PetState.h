// The companion state record: language, stats, labels, thresholds, tool, place, costume, touch mode,
// talking and press flags, idle targets. Owned by the scene for the whole run.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "scene/Languages.h"

namespace suzu {

struct PetState {
    std::string language{notChosenLanguage};  // a key of gameLanguages, or not chosen yet
    std::string relationship = "stranger";    // a rung of relationshipLadder (scene/Ladder.h)
    double exp = 10;                          // floor 10 under the loss rules, no upper bound
    double moodLevel = 5;                     // ceiling 100 under the gain rules, floor 5 under the loss rules
    std::string mood = "bad";                 // "bad", "normal" or "good"
    double energy = 100;                      // ceiling 100
    double money = 100;                       // coins at construction; only the wallet's first text uses it
    double bigMoney = 3;                      // premium coins at construction
    double suspendStartTime = 0;              // wall-clock seconds up to which the stats have been decayed
    double absoluteSuspendStartTime = 0;      // wall-clock seconds of the cake clock's checkpoint
    // Experience needed for the rungs of relationshipLadder, "new friend" to "lover".
    double nfdEXP = 500;
    double cfdEXP = 2000;
    double gfEXP = 5000;
    double fbEXP = 9500;
    double moodLevelPlus = 5;  // the field "moodLevel++": mood per chatter line
    double expPlus = 2;        // the field "exp++": experience per chatter line
    std::string currentTool = "hand";
    bool enablePet = true;
    std::string currentScene = "classroom";
    std::string touchMode = "normal";  // "normal" or "date"
    bool isTalking = false;
    bool onPress = false;
    double offsetX = 0;  // idle-sway target point, screen coordinates
    double offsetY = 0;
    double rotation = 0;  // idle head turn, random walk in [-180, 180]
    double bodyOffsetX = 0;
    double bodyOffsetY = 0;             // remaining eye-tool lean
    std::string clothes = "classroom";  // costume key; "classroom" until a costume service runs

    // Every field by its name, for the simulator's state report.
    nlohmann::json toJson() const;
};

}  // namespace suzu
