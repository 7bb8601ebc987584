// Where every scene service is bound to the part that provides it: the binding column of the services
// table (ServiceTable.h), in its order. Depends on every providing part of the scene, the cake clock,
// the saved values and the dialogue box.
#include "app/util.h"
#include "figure/Animation.h"
#include "figure/Rig.h"
#include "hud/Labels.h"
#include "hud/Toolbar.h"
#include "scene/Languages.h"
#include "scene/SavedValues.h"
#include "scene/Services.h"
#include "speech/dialogues.h"
#include "state/Stats.h"

namespace suzu {

namespace {

// Who provides each service, by the names of the table's provider column; the scene's own records are
// always there.
struct Providers {
    Services* scene;
    Stats* stats;
    Rig* rig;
    Animation* animation;
    Toolbar* toolbar;
};

}  // namespace

void bindServices(Services& s, const ServiceProviders& with) {
    platform::Engine& engine = s.engine;
    const Providers providers{&s, with.stats, with.rig, with.animation, with.toolbar};

    // Each row binds its slot when its provider exists; backBtnOnPress and changeButtonsAlpha are
    // defined by every menu panel's creation.
#define SUZU_SERVICE(name, signature, console, provider, ...) \
    if ([[maybe_unused]] auto* provider = providers.provider) s.name = __VA_ARGS__;
#define SUZU_PANEL_SERVICE(name, signature, console)
#include "scene/ServiceTable.h"
    if (Stats* stats = with.stats) s.showSavedWallets = [stats] { stats->showSavedWallets(); };
}

}  // namespace suzu
