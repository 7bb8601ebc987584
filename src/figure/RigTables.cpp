// Checks of the figure tables made while compiling: an edit that breaks one of these rules does not
// build. Depends on RigTables.h.
#include "figure/RigTables.h"

#include <algorithm>

namespace suzu::rig {

namespace {

constexpr bool namesAreUnique() {
    for (std::size_t i = 0; i < kNodeCount; ++i)
        for (std::size_t j = i + 1; j < kNodeCount; ++j)
            if (nodeName(NodeId{static_cast<std::uint8_t>(i)}) == nodeName(NodeId{static_cast<std::uint8_t>(j)}))
                return false;
    return true;
}

constexpr bool isGroup(std::string_view name) {
    return std::find(kGroups.begin(), kGroups.end(), name) != kGroups.end();
}

constexpr bool everyParentIsAGroup() {
    return std::all_of(kHeadParts.begin(), kHeadParts.end(), [](const HeadPart& p) { return isGroup(p.parent); });
}

// The head stack names each direct child of headGroup once: the sub-groups placed in it and the
// parts whose parent it is.
constexpr bool headStackIsComplete() {
    std::size_t children = 0;
    for (const HeadPart& p : kHeadParts)
        if (p.parent == "headGroup") ++children;
    for (std::string_view g : {"leftEyeGroup", "rightEyeGroup", "mouthGroup"}) {
        if (std::count(kHeadStack.begin(), kHeadStack.end(), g) != 1) return false;
        ++children;
    }
    if (children != kHeadStack.size()) return false;
    return std::all_of(kHeadStack.begin(), kHeadStack.end(), [](std::string_view name) {
        if (isGroup(name)) return true;
        return std::any_of(kHeadParts.begin(), kHeadParts.end(),
                           [name](const HeadPart& p) { return p.name == name && p.parent == "headGroup"; });
    });
}

// Every body part but the two that are always shown appears in exactly one costume row.
constexpr bool costumeRowsCoverTheBody() {
    std::size_t listed = 0;
    for (std::size_t b = 0; b < kBodyParts.size(); ++b) {
        const NodeId id = bodyPartId(b);
        std::size_t seen = 0;
        for (const CostumeRow& row : kCostumeRows)
            for (std::size_t k = 0; k < row.partCount; ++k)
                if (row.parts[k] == id) ++seen;
        const bool always = kBodyParts[b].name == "torso" || kBodyParts[b].name == "cellarBones";
        if (seen != (always ? 0U : 1U)) return false;
        listed += seen;
    }
    return listed == kBodyParts.size() - 2;
}

}  // namespace

static_assert(kNodeCount <= 255, "node ids are one byte");
static_assert(namesAreUnique(), "two rig nodes share a name");
static_assert(everyParentIsAGroup(), "a head part names a parent that is not a group");
static_assert(headStackIsComplete(), "the head stack must list each child of headGroup once");
static_assert(costumeRowsCoverTheBody(), "each body part but torso and cellarBones needs exactly one costume row");

}  // namespace suzu::rig
