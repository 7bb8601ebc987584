// The scene services on the debug console (the simulator's `call`): one table of names and adapters,
// the adapters turning the console's numbers and texts into the service's parameters and its result
// into a Value. An argument the service cannot take is refused with std::invalid_argument, which the
// console reports.
// Depends on Services, SavedText (number texts), SavedValues (key check) and the dialogue box.
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "scene/SavedValues.h"
#include "scene/Services.h"
#include "speech/dialogues.h"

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

// A service's adapter. It looks the member up at each call: menu panels replace some services
// while the app runs. An unbound service answers null.
template <auto Member>
Value adapt(Services& s, const Values& args) {
    const auto& f = s.*Member;
    if (!f) return {};
    return invokeWith(f, args);
}

// The same for a service whose first argument is a saved key.
template <auto Member>
Value adaptKeyed(Services& s, const Values& args) {
    checkKey(args, "saved key");
    return adapt<Member>(s, args);
}

// The same for a service whose first argument names an image: a place's backdrop or thumbnail.
template <auto Member>
Value adaptImageKeyed(Services& s, const Values& args) {
    checkKey(args, "image key");
    return adapt<Member>(s, args);
}

// The dialogue box's own methods, once the start sequence has made it.
Value talk(Services& s, const Values& args) {
    if (s.dialogueBox != nullptr) s.dialogueBox->talk(convert<int>(args, 0));
    return {};
}

Value init(Services& s, const Values& args) {
    if (s.dialogueBox != nullptr) s.dialogueBox->init(convert<std::string>(args, 0));
    return {};
}

// In the order of the services record; the dialogue box's methods with their part.
constexpr ConsoleService kConsoleServices[] = {
    {"playClick", adapt<&Services::playClick>},
    {"setTextLanguage", adapt<&Services::setTextLanguage>},
    {"changeLanguage", adapt<&Services::changeLanguage>},
    {"getLanguage", adapt<&Services::getLanguage>},
    {"isIOS", adapt<&Services::isIOS>},
    {"isAndroid", adapt<&Services::isAndroid>},
    {"isSimulator", adapt<&Services::isSimulator>},

    {"saveValue", adaptKeyed<&Services::saveValue>},
    {"loadValue", adaptKeyed<&Services::loadValue>},
    {"saveQuantity", adaptKeyed<&Services::saveQuantity>},
    {"loadQuantity", adaptKeyed<&Services::loadQuantity>},
    {"saveCanGoPlaces", adaptKeyed<&Services::saveCanGoPlaces>},
    {"loadCanGoPlaces", adaptKeyed<&Services::loadCanGoPlaces>},
    {"saveCakeInMade", adapt<&Services::saveCakeInMade>},
    {"loadCakeInMade", adapt<&Services::loadCakeInMade>},
    {"saveRemainTime", adapt<&Services::saveRemainTime>},
    {"loadRemainTime", adapt<&Services::loadRemainTime>},
    {"saveCakeReady", adapt<&Services::saveCakeReady>},
    {"loadCakeReady", adapt<&Services::loadCakeReady>},

    {"getRelationship", adapt<&Services::getRelationship>},
    {"eyeBrowRotate", adapt<&Services::eyeBrowRotate>},
    {"popupPlus", adapt<&Services::popupPlus>},
    {"popupMinus", adapt<&Services::popupMinus>},
    {"energyPopupPlus", adapt<&Services::energyPopupPlus>},
    {"popupEnergy", adapt<&Services::popupEnergy>},
    {"popupDate", adapt<&Services::popupDate>},
    {"popupUnlock", adaptImageKeyed<&Services::popupUnlock>},
    {"saveMoney", adapt<&Services::saveMoney>},
    {"loadMoney", adapt<&Services::loadMoney>},
    {"saveBigMoney", adapt<&Services::saveBigMoney>},
    {"loadBigMoney", adapt<&Services::loadBigMoney>},
    {"saveEnergy", adapt<&Services::saveEnergy>},
    {"loadEnergy", adapt<&Services::loadEnergy>},

    {"changeToUniform", adapt<&Services::changeToUniform>},
    {"changeToBra", adapt<&Services::changeToBra>},
    {"changeToBikini", adapt<&Services::changeToBikini>},
    {"changeToDress", adapt<&Services::changeToDress>},
    {"changeToTowel", adapt<&Services::changeToTowel>},
    {"changeToTank", adapt<&Services::changeToTank>},
    {"changeScene", adaptImageKeyed<&Services::changeScene>},
    {"getCurrentScene", adapt<&Services::getCurrentScene>},

    {"speak", adapt<&Services::speak>},

    {"trackAbsDifference", adapt<&Services::trackAbsDifference>},
    {"resetSuspendTime", adapt<&Services::resetSuspendTime>},
    {"getRemainTime", adapt<&Services::getRemainTime>},
    {"updateTime", adapt<&Services::updateTime>},
    {"formatTime", adapt<&Services::formatTime>},

    {"changeMode", adapt<&Services::changeMode>},
    {"getCurrentMode", adapt<&Services::getCurrentMode>},
    {"setTouchMode", adapt<&Services::setTouchMode>},
    {"setEnablePet", adapt<&Services::setEnablePet>},
    {"reorderLayers", adapt<&Services::reorderLayers>},

    {"setTalking", adapt<&Services::setTalking>},
    {"disappear", adapt<&Services::disappear>},
    {"playSound", adapt<&Services::playSound>},
    {"init", init},
    {"talk", talk},
    {"askQuestion", adapt<&Services::askQuestion>},

    {"backBtnOnPress", adapt<&Services::backBtnOnPress>},
    {"changeButtonsAlpha", adapt<&Services::changeButtonsAlpha>},
};

}  // namespace

std::span<const ConsoleService> consoleServices() { return kConsoleServices; }

void publishToConsole(Services& s) {
    for (const ConsoleService& service : kConsoleServices)
        s.engine.defineService(service.name, [&s, call = service.call](const Values& args) { return call(s, args); });
}

}  // namespace suzu
