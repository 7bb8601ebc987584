// Events: the JSON Lines the simulator prints, one object a line, "t" (engine milliseconds since
// the script started) and "event" first. Depends on: nlohmann::json, Value.h.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Value.h"

namespace suzu::platform::headless {

using Event = nlohmann::ordered_json;
using EventSink = std::function<void(const Event&)>;

// {"t": tMs, "event": name, ...fields} with the fields in their order; fields must be an object or
// null. "t" keeps microseconds: a frame is 16.667 ms.
Event makeEvent(double tMs, const std::string& name, const Event& fields);

// A whole number stays whole in JSON ("1000", not "1000.0"); any other number keeps its digits.
nlohmann::json numberJson(double value);
nlohmann::json valueJson(const Value& value);

// Writes each event as one line and flushes, so that a reader on a pipe sees it at once.
class EventWriter {
public:
    explicit EventWriter(std::ostream& out) : out_(&out) {}
    void operator()(const Event& event) const;

private:
    std::ostream* out_;
};

}  // namespace suzu::platform::headless
