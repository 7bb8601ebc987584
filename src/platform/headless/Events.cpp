// Events: building and writing the simulator's JSON Lines.
// Depends on: nlohmann::json.
#include "platform/headless/Events.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

namespace suzu::platform::headless {

namespace {

// Whole numbers the game keeps as doubles print as "10", not "10.0", wherever they sit.
void wholeNumbers(Event& value) {
    if (value.is_number_float()) {
        value = numberJson(value.get<double>());
    } else if (value.is_structured()) {
        for (Event& item : value) {
            wholeNumbers(item);
        }
    }
}

}  // namespace

Event makeEvent(double tMs, const std::string& name, const Event& fields) {
    Event event;
    event["t"] = numberJson(std::round(tMs * 1000) / 1000);
    event["event"] = name;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) {
            Event& field = event[key] = value;
            wholeNumbers(field);
        }
    }
    return event;
}

nlohmann::json numberJson(double value) {
    // 2^53: beyond it a double no longer holds every whole number.
    constexpr double kExactLimit = 9007199254740992.0;
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < kExactLimit) {
        return static_cast<std::int64_t>(value);
    }
    if (!std::isfinite(value)) {
        return nullptr;  // JSON has no infinity
    }
    return value;
}

nlohmann::json valueJson(const Value& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, double>) {
                return numberJson(v);
            } else {
                return v;
            }
        },
        value);
}

void EventWriter::operator()(const Event& event) const {
    // Game texts are UTF-8; a stray byte becomes U+FFFD rather than losing the line.
    *out_ << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_->flush();
}

}  // namespace suzu::platform::headless
