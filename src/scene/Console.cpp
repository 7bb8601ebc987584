// The scene services on the debug console (the simulator's `call`): each under its own name, with
// the console's numbers and texts turned into the service's parameters and its result into a Value.
// Depends on Services, SavedText (number texts), SavedValues (key check) and the dialogue box.
// An argument the service cannot take is refused with std::invalid_argument, which the console reports.
#include <array>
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
        return asText(v);
    } else if constexpr (std::is_same_v<T, SavedText>) {
        // A number is saved in its number form, a text as it is.
        if (const auto* d = std::get_if<double>(&v)) return SavedText(*d);
        return SavedText(asText(v));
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

// Services whose first argument names a saved file (or the start of its name): a console key that
// would reach outside the documents folder is refused rather than quietly ignored.
constexpr std::array<std::string_view, 6> kKeyServices = {"saveValue",    "loadValue",       "saveQuantity",
                                                          "loadQuantity", "saveCanGoPlaces", "loadCanGoPlaces"};

void checkKey(std::string_view service, const Values& args) {
    for (std::string_view k : kKeyServices) {
        if (k != service) continue;
        const std::string key = asText(argument(args, 0));
        if (!isSavedKey(key))
            throw std::invalid_argument("\"" + key + "\" is no saved key: a file name inside the documents folder, "
                                        "not empty, without \"/\" or \"..\", not starting with \".\"");
    }
}

// Looks the member up at each call: menu panels replace some services while the app runs.
template <class R, class... Args>
void define(Services& s, const char* name, std::function<R(Args...)> Services::*member) {
    s.engine.defineService(name, [&s, member, name](const Values& args) -> Value {
        checkKey(name, args);
        const auto& f = s.*member;
        if (!f) return {};
        return invoke(f, args, std::index_sequence_for<Args...>{});
    });
}

}  // namespace

void publishToConsole(Services& s) {
    define(s, "playClick", &Services::playClick);
    define(s, "setTextLanguage", &Services::setTextLanguage);
    define(s, "changeLanguage", &Services::changeLanguage);
    define(s, "getLanguage", &Services::getLanguage);
    define(s, "isIOS", &Services::isIOS);
    define(s, "isAndroid", &Services::isAndroid);
    define(s, "isSimulator", &Services::isSimulator);

    define(s, "saveValue", &Services::saveValue);
    define(s, "loadValue", &Services::loadValue);
    define(s, "saveQuantity", &Services::saveQuantity);
    define(s, "loadQuantity", &Services::loadQuantity);
    define(s, "saveCanGoPlaces", &Services::saveCanGoPlaces);
    define(s, "loadCanGoPlaces", &Services::loadCanGoPlaces);
    define(s, "saveCakeInMade", &Services::saveCakeInMade);
    define(s, "loadCakeInMade", &Services::loadCakeInMade);
    define(s, "saveRemainTime", &Services::saveRemainTime);
    define(s, "loadRemainTime", &Services::loadRemainTime);
    define(s, "saveCakeReady", &Services::saveCakeReady);
    define(s, "loadCakeReady", &Services::loadCakeReady);

    define(s, "getRelationship", &Services::getRelationship);
    define(s, "eyeBrowRotate", &Services::eyeBrowRotate);
    define(s, "popupPlus", &Services::popupPlus);
    define(s, "popupMinus", &Services::popupMinus);
    define(s, "energyPopupPlus", &Services::energyPopupPlus);
    define(s, "popupEnergy", &Services::popupEnergy);
    define(s, "popupDate", &Services::popupDate);
    define(s, "popupUnlock", &Services::popupUnlock);
    define(s, "saveMoney", &Services::saveMoney);
    define(s, "loadMoney", &Services::loadMoney);
    define(s, "saveBigMoney", &Services::saveBigMoney);
    define(s, "loadBigMoney", &Services::loadBigMoney);
    define(s, "saveEnergy", &Services::saveEnergy);
    define(s, "loadEnergy", &Services::loadEnergy);

    define(s, "changeToUniform", &Services::changeToUniform);
    define(s, "changeToBra", &Services::changeToBra);
    define(s, "changeToBikini", &Services::changeToBikini);
    define(s, "changeToDress", &Services::changeToDress);
    define(s, "changeToTowel", &Services::changeToTowel);
    define(s, "changeToTank", &Services::changeToTank);
    define(s, "changeScene", &Services::changeScene);
    define(s, "getCurrentScene", &Services::getCurrentScene);

    define(s, "speak", &Services::speak);

    define(s, "trackAbsDifference", &Services::trackAbsDifference);
    define(s, "resetSuspendTime", &Services::resetSuspendTime);
    define(s, "getRemainTime", &Services::getRemainTime);
    define(s, "updateTime", &Services::updateTime);
    define(s, "formatTime", &Services::formatTime);

    define(s, "changeMode", &Services::changeMode);
    define(s, "getCurrentMode", &Services::getCurrentMode);
    define(s, "setTouchMode", &Services::setTouchMode);
    define(s, "setEnablePet", &Services::setEnablePet);
    define(s, "reorderLayers", &Services::reorderLayers);

    define(s, "setTalking", &Services::setTalking);
    define(s, "disappear", &Services::disappear);
    define(s, "playSound", &Services::playSound);
    define(s, "askQuestion", &Services::askQuestion);

    define(s, "backBtnOnPress", &Services::backBtnOnPress);
    define(s, "changeButtonsAlpha", &Services::changeButtonsAlpha);

    // The dialogue box's own methods, once the start sequence has made it.
    s.engine.defineService("talk", [&s](const Values& args) -> Value {
        if (s.dialogueBox == nullptr) return {};
        s.dialogueBox->talk(convert<int>(args, 0));
        return {};
    });
    s.engine.defineService("init", [&s](const Values& args) -> Value {
        if (s.dialogueBox == nullptr) return {};
        s.dialogueBox->init(convert<std::string>(args, 0));
        return {};
    });
}

}  // namespace suzu
