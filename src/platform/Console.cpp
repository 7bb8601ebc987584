// The debug console and the observers: the scene services by name, the state reporter, the events a
// player would see or hear, and debug lines to the backend's log. Depends on EngineImpl.h.
#include <nlohmann/json.hpp>

#include "Backend.h"
#include "Engine.h"
#include "EngineImpl.h"

namespace suzu::platform {

void Engine::defineService(const std::string& name, Service service) { impl_->services[name] = std::move(service); }

std::optional<Value> Engine::callService(const std::string& name, const Values& args) {
    const auto it = impl_->services.find(name);
    if (it == impl_->services.end()) return std::nullopt;
    const DispatchScope scope(*impl_);
    return it->second(args);
}

bool Engine::hasService(const std::string& name) const { return impl_->services.count(name) != 0; }

void Engine::setStateReporter(std::function<nlohmann::json()> reporter) { impl_->stateReporter = std::move(reporter); }

nlohmann::json Engine::reportState() const {
    return impl_->stateReporter ? impl_->stateReporter() : nlohmann::json::object();
}

void Engine::setObserver(std::function<void(const std::string&, const nlohmann::json&)> observer) {
    impl_->observer = std::move(observer);
}

void Engine::observe(const std::string& event, const nlohmann::json& fields) {
    if (impl_->observer) impl_->observer(event, fields);
}

void Engine::log(const std::string& line) { backend_.log(line); }

}  // namespace suzu::platform
