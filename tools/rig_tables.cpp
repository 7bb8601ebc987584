// rig-tables: prints the figure's tables (groups and their places, head and body parts, head stack,
// costume rows, backdrop, pose rows) as one JSON document for the art tools. Depends on figure/RigTables.h,
// figure/FollowTables.h, scene/config.h (the screen's centre, where the backdrop stands) and nlohmann_json.
#include <iostream>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "figure/FollowTables.h"
#include "figure/RigTables.h"
#include "scene/config.h"

namespace {

using nlohmann::json;
using namespace suzu;

// The strings are part of the printed format, so renaming one changes what the art tools read. The
// return after the switch covers a value outside the four cases, which prints as "shown".
const char* atStartName(rig::AtStart a) {
    switch (a) {
        case rig::AtStart::Shown:
            return "shown";
        case rig::AtStart::Hidden:
            return "hidden";
        case rig::AtStart::IfMoodAtLeast60:
            return "ifMoodAtLeast60";
        case rig::AtStart::IfMoodBelow60:
            return "ifMoodBelow60";
    }
    return "shown";
}

// Tests run one by one and the last name is the fallback: whatever is not x, y or xScale prints as
// "yScale". A further property needs its own test here to print under its own name.
const char* propertyName(follow::Property p) {
    if (p == follow::x) return "x";
    if (p == follow::y) return "y";
    if (p == follow::xScale) return "xScale";
    return "yScale";
}

// Keeps the table's order, one object per row. Starting from an explicit array makes an empty
// table print as [] instead of null.
json rows(std::span<const follow::Row> table) {
    json out = json::array();
    for (const follow::Row& r : table) {
        json row = {
            {"node", rig::nodeName(r.node)}, {"prop", propertyName(r.prop)}, {"base", r.base}, {"coef", r.coef}};
        // The bits are tested independently, so a row with kDressK and kDragOnly set gives
        // ["dressK", "dragOnly"] and a row with none gives []. A bit without a test here does not
        // reach the output.
        json flags = json::array();
        if ((r.flags & follow::kDressK) != 0) flags.push_back("dressK");
        if ((r.flags & follow::kDragOnly) != 0) flags.push_back("dragOnly");
        if ((r.flags & follow::kAbsInput) != 0) flags.push_back("absInput");
        if ((r.flags & follow::kNotInDress) != 0) flags.push_back("notInDress");
        if ((r.flags & follow::kFigureBase) != 0) flags.push_back("figureBase");
        row["flags"] = flags;
        out.push_back(row);
    }
    return out;
}

// A kept side is null: the property stays as it last was.
json side(const follow::Side& s) { return s.apply ? json{{"base", s.base}, {"coef", s.coef}} : json(nullptr); }

json figure() {
    json doc;
    doc["groups"] = rig::kGroups;
    // Keyed by group name, so the library sorts the entries and the table's order is lost; if a
    // name came twice, the later place would win. Each value is a two-number array, [x, y].
    json places = json::object();
    for (const rig::GroupPlace& g : rig::kGroupPlaces) places[std::string(g.name)] = {g.x, g.y};
    doc["groupPlaces"] = places;
    // The first push_back turns the missing entry into an array. A table without rows would
    // therefore leave its key out of the document, unlike the tables printed through rows().
    for (const rig::HeadPart& p : rig::kHeadParts)
        doc["headParts"].push_back({{"name", p.name},
                                    {"image", p.image},
                                    {"width", p.width},
                                    {"height", p.height},
                                    {"xScale", p.xScale},
                                    {"yScale", p.yScale},
                                    {"x", p.x},
                                    {"y", p.y},
                                    {"parent", p.parent},
                                    {"atStart", atStartName(p.atStart)},
                                    {"alpha", p.alpha}});
    doc["headStack"] = rig::kHeadStack;
    doc["bodyScale"] = rig::kBodyScale;
    for (const rig::BodyPart& p : rig::kBodyParts)
        doc["bodyParts"].push_back({{"name", p.name},
                                    {"width", p.width},
                                    {"height", p.height},
                                    {"x", p.x},
                                    {"y", p.y},
                                    {"anchor", p.anchor == rig::Anchor::Top ? "top" : "centre"}});
    // Columns by name: "start", then each costume key.
    json columns = json::array({"start"});
    // "start" already holds index 0, so the costume at index i of kCostumes becomes column i + 1.
    for (std::string_view c : rig::kCostumes) columns.push_back(c);
    doc["costumeColumns"] = columns;
    for (const rig::CostumeRow& row : rig::kCostumeRows) {
        json parts = json::array();
        // Only the first partCount entries of parts are read; the count, not the array's size,
        // ends the list.
        for (std::size_t k = 0; k < row.partCount; ++k) parts.push_back(rig::nodeName(row.parts[k]));
        json shownIn = json::array();
        // The index goes straight to shownIn(), so the order of columns has to match the numbering
        // that function uses. A row shown in columns 0 and 2 prints "start" and the second
        // costume's key.
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (row.shownIn(c)) shownIn.push_back(columns[c]);
        doc["costumeRows"].push_back({{"parts", parts}, {"shownIn", shownIn}});
    }
    doc["backdrop"] = {{"width", rig::kBackdropWidth},
                       {"height", rig::kBackdropHeight},
                       {"x", config::centreX},
                       {"y", config::centreY}};
    return doc;
}

json pose() {
    json doc;
    doc["horizontal"] = rows(follow::kHorizontal);
    // Both sides are printed for each row, and a null one tells the reader to leave the property
    // alone, which differs from a base and coef of 0.
    for (const follow::SignedRow& r : follow::kSigned)
        doc["signed"].push_back({{"node", rig::nodeName(r.node)},
                                 {"prop", propertyName(r.prop)},
                                 {"whenNonNegative", side(r.whenNonNegative)},
                                 {"whenNegative", side(r.whenNegative)}});
    doc["vertical"] = rows(follow::kVertical);
    doc["headBelow"] = rows(follow::kHeadBelow);
    doc["headAbove"] = rows(follow::kHeadAbove);
    doc["lean"] = rows(follow::kLean);
    doc["dragDressK"] = follow::kDragDressK;
    doc["idleDressK"] = follow::kIdleDressK;
    doc["figureNormalY"] = config::figureNormalY;
    doc["figureDateY"] = config::figureDateY;
    doc["towelFlap"] = {follow::kTowelFlapMin, follow::kTowelFlapMax};
    for (const follow::MouthRow& m : follow::kMouthFrames)
        doc["mouthFrames"].push_back({{"smiling", rig::nodeName(m.smiling)}, {"sad", rig::nodeName(m.sad)}});
    return doc;
}

}  // namespace

int main() {
    // The figure's tables form the top level and the pose tables nest under "pose". The text is
    // written only after both are built, indented by one space a level.
    json doc = figure();
    doc["pose"] = pose();
    std::cout << doc.dump(1) << '\n';
    return 0;
}
