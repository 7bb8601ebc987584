// The scene services on the debug console (the simulator's `call`): the names and adapters of the
// services table (ServiceTable.h), the adapters turning the console's numbers and texts into the
// service's parameters and its result into a Value. An argument the service cannot take is refused
// with std::invalid_argument, which the console reports.
// Depends on Services, SavedText (number texts) and SavedValues (key check).
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Files.h"
#include "scene/SavedValues.h"
#include "scene/Services.h"

namespace suzu {

namespace {

using platform::Value;
using platform::Values;

// The most of a text argument that reaches a service: the 320 x 480 screen shows no more than about
// a thousand characters even of the smallest text, and laying out a longer one only costs time and
// memory. A saved value's text is bounded by the documents instead (maxDocumentBytes).
constexpr size_t kMaxShownText = 1024;

// `text` cut to at most `bound` bytes, not inside a UTF-8 sequence.
std::string cutText(std::string text, size_t bound) {
    if (text.size() <= bound) return text;
    size_t end = bound;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) --end;
    text.resize(end);
    return text;
}

const Value& argument(const Values& args, size_t i) {
    static const Value kNone;  // a missing argument reads as null
    return i < args.size() ? args[i] : kNone;
}

double asNumber(const Value& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const auto* t = std::get_if<std::string>(&v)) return textToNumber(*t, 0);
    return 0;
}

std::string asText(const Value& v) {
    if (const auto* t = std::get_if<std::string>(&v)) return *t;
    if (const auto* d = std::get_if<double>(&v)) return numberText(*d);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return "";
}

bool asFlag(const Value& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    if (const auto* d = std::get_if<double>(&v)) return *d != 0;
    if (const auto* t = std::get_if<std::string>(&v)) return *t == "true" || *t == "1";
    return false;
}

// One parameter of a service, from the console's argument at its position.
template <class T>
T convert(const Values& args, size_t i) {
    const Value& v = argument(args, i);
    if constexpr (std::is_same_v<T, bool>) {
        return asFlag(v);
    } else if constexpr (std::is_integral_v<T>) {
        const double d = asNumber(v);
        // Fractions are cut toward zero as any conversion does; a number past the type is refused.
        if (!(d > static_cast<double>(std::numeric_limits<T>::min()) - 1 &&
              d < static_cast<double>(std::numeric_limits<T>::max()) + 1))
            throw std::invalid_argument("argument " + std::to_string(i + 1) + " (" + asText(v) +
                                        ") is out of range for a whole number");
        return static_cast<T>(d);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<T>(asNumber(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return cutText(asText(v), kMaxShownText);
    } else if constexpr (std::is_same_v<T, SavedText>) {
        // A number is saved in its number form, a text as it is; one longer than a saved value can be
        // is refused, not cut: a cut value would be saved as if whole.
        if (const auto* d = std::get_if<double>(&v)) return SavedText(*d);
        std::string text = asText(v);
        if (text.size() > platform::maxDocumentBytes)
            throw std::invalid_argument("argument " + std::to_string(i + 1) + " is longer than a saved value (" +
                                        std::to_string(platform::maxDocumentBytes) + " bytes)");
        return SavedText(std::move(text));
    } else {
        static_assert(std::is_same_v<T, platform::Touch>, "no console conversion for this parameter");
        // A release at the given point, as a button's handler sees it.
        return platform::Touch{platform::TouchPhase::Release, asNumber(argument(args, i)),
                               asNumber(argument(args, i + 1))};
    }
}

template <class R>
Value result(R&& r) {
    using T = std::decay_t<R>;
    if constexpr (std::is_same_v<T, bool>) {
        return r;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<double>(r);
    } else {
        return std::string(std::forward<R>(r));
    }
}

template <class R, class... Args, size_t... I>
Value invoke(const std::function<R(Args...)>& f, const Values& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        f(convert<std::decay_t<Args>>(args, I)...);
        return {};
    } else {
        return result(f(convert<std::decay_t<Args>>(args, I)...));
    }
}

template <class R, class... Args>
Value invokeWith(const std::function<R(Args...)>& f, const Values& args) {
    return invoke(f, args, std::index_sequence_for<Args...>{});
}

// A first argument that names a saved file (or the start of its name), or an image ("images/" + key +
// ".png"): a console key that would reach outside its folder is refused rather than quietly ignored.
// Both follow the documents' one name rule.
void checkKey(const Values& args, const char* what) {
    const std::string key = cutText(asText(argument(args, 0)), kMaxShownText);
    if (!isSavedKey(key))
        throw std::invalid_argument("\"" + key + "\" is no " + what + ": a file name inside its folder, 1 to " +
                                    std::to_string(platform::kMaxDocumentName) +
                                    " bytes, without \"/\", \"\\\" or \"..\", not starting with \".\"");
}

// The console column of the services table. plain: a service's adapter; it looks the member up at
// each call, since menu panels replace some services while the app runs. An unbound service answers
// null.
template <auto Member>
Value plain(Services& s, const Values& args) {
    const auto& f = s.*Member;
    if (!f) return {};
    return invokeWith(f, args);
}

// keyed: the same for a service whose first argument is a saved key.
template <auto Member>
Value keyed(Services& s, const Values& args) {
    checkKey(args, "saved key");
    return plain<Member>(s, args);
}

// imageKeyed: the same for a service whose first argument names an image: a place's backdrop or
// thumbnail.
template <auto Member>
Value imageKeyed(Services& s, const Values& args) {
    checkKey(args, "image key");
    return plain<Member>(s, args);
}

// One row per row of the services table, in its order.
constexpr ConsoleService kConsoleServices[] = {
// NOLINTBEGIN(bugprone-macro-parentheses): the console column names an adapter template, not a value
#define SUZU_SERVICE(name, signature, console, ...) {#name, console<&Services::name>},
#define SUZU_PANEL_SERVICE(name, signature, console) {#name, console<&Services::name>},
// NOLINTEND(bugprone-macro-parentheses)
#include "scene/ServiceTable.h"
};

}  // namespace

std::span<const ConsoleService> consoleServices() { return kConsoleServices; }

void publishToConsole(Services& s) {
    for (const ConsoleService& service : kConsoleServices)
        s.engine.defineService(service.name, [&s, call = service.call](const Values& args) { return call(s, args); });
}

}  // namespace suzu
