// The numbers the page and the web module exchange (platform/web/Protocol.h): every row named
// once, the codes of one kind told apart, the layers single bits, and a touch phase read from its number only when the page
// can send that number. The page's copy (protocol.js) is checked against the module in the browser
// tests (tests/web/page.test.mjs). Depends on Protocol.h and Node.h (TouchPhase) only.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/web/Protocol.h"

namespace suzu::platform::web {
namespace {

TEST(WebProtocol, EveryRowIsNamedOnceAndTheCodesOfOneKindDiffer) {
    std::set<std::string> names;
    std::map<std::string, std::set<int>> kinds;  // "TOUCH" -> its codes
    for (const ProtocolRow& row : kProtocol) {
        const std::string name(row.name);
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        const std::string kind = name.substr(0, name.find('_'));
        if (name == "DRAW_STRIDE") continue;  // a size, not a code of its kind
        EXPECT_TRUE(kinds[kind].insert(row.value).second) << name << " repeats a code of " << kind;
    }
    for (const char* kind : {"DRAW", "LAYER", "TOUCH", "PLATFORM", "LIFECYCLE"}) EXPECT_FALSE(kinds[kind].empty()) << kind;
    // The layers are bits of one mask: each a single bit.
    for (const int layer : {protocol("LAYER_LOWER"), protocol("LAYER_MOVING"), protocol("LAYER_UPPER")}) {
        EXPECT_TRUE(layer > 0 && (layer & (layer - 1)) == 0) << layer;
    }
    // A command's kind, handle, six affine terms, alpha and five parameters.
    EXPECT_EQ(kDrawStride, 14U);
}

TEST(WebProtocol, ATouchPhaseIsReadOnlyFromANumberThePageSends) {
    struct Case {
        int code;
        std::optional<TouchPhase> phase;
    };
    const Case cases[] = {
        {protocol("TOUCH_PRESS"), TouchPhase::Press},
        {protocol("TOUCH_MOVE"), TouchPhase::Move},
        {protocol("TOUCH_RELEASE"), TouchPhase::Release},
        // The panel taking the touch ends the game's hearing of it; it is no phase of the touch.
        {kTouchTaken, std::nullopt},
        // TouchPhase::Cancel's own number and numbers out of every range: refused, never cast.
        {static_cast<int>(TouchPhase::Cancel), std::nullopt},
        {-1, std::nullopt},
        {4, std::nullopt},
        {INT_MIN, std::nullopt},
        {INT_MAX, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(touchPhaseOf(c.code), c.phase) << "code " << c.code;
}

}  // namespace
}  // namespace suzu::platform::web
