// Stats rules (stand-in).
#include "scene/Stats.h"

namespace suzu {
Stats::Stats(Services& services, StatusBar& statusBar) : services_(services), statusBar_(statusBar) {}
void Stats::moodGain(double) {}
void Stats::expGain(double) {}
void Stats::moodLoss(double) {}
void Stats::expLoss(double) {}
void Stats::applyMoodLossLabels() {}
void Stats::settleRung() {}
void Stats::publish() {}
}  // namespace suzu
