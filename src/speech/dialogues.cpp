// Dialogue box (stand-in).
#include "speech/dialogues.h"

namespace suzu {
DialogueBox::DialogueBox(Services& services) : services_(services), group_(&services.engine.stage().addGroup()) {}
void DialogueBox::init(const std::string&) {}
void DialogueBox::talk(int) {}
}  // namespace suzu
