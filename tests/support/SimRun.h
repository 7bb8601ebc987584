// suzu-sim run end to end: a script into the program on a documents folder, its JSON Lines events
// and exit status back. Depends on the suzu-sim program (SUZU_SIM) and nlohmann::json.
#pragma once

#ifdef SUZU_SIM
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace suzu::test {

struct SimRun {
    std::vector<nlohmann::json> events;
    int status = -1;
    std::vector<nlohmann::json> of(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e.value("event", "") == event) out.push_back(e);
        return out;
    }
};

// Runs a shell command that starts suzu-sim and reads its events, one JSON object a line.
inline SimRun runSimCommand(const std::string& command) {
    SimRun run;
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return run;
    std::string line;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        run.events.push_back(nlohmann::json::parse(line, nullptr, false));
        line.clear();
    }
    const int status = ::pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline SimRun runSim(const std::filesystem::path& documents, const std::string& script) {
    const std::filesystem::path file = documents.parent_path() / (documents.filename().string() + ".script");
    std::ofstream(file) << script;
    SimRun run = runSimCommand(std::string(SUZU_SIM) + " --documents " + documents.string() + " " + file.string() +
                               " 2>/dev/null");
    std::filesystem::remove(file);
    return run;
}

// The same on a documents folder that holds these saved values (name -> content) before the run.
inline SimRun runSim(const std::filesystem::path& documents, const std::map<std::string, std::string>& saved,
                     const std::string& script) {
    std::filesystem::create_directories(documents);
    for (const auto& [name, content] : saved) std::ofstream(documents / name) << content;
    return runSim(documents, script);
}

inline bool visible(const nlohmann::json& state, const std::string& name) {
    for (const auto& n : state.at("visible"))
        if (n == name) return true;
    return false;
}

}  // namespace suzu::test
#endif
