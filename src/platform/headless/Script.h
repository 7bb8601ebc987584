// Script: the command language of suzu-sim, one command a line, run against a Simulator.
// Depends on: Simulator.h.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/Simulator.h"

namespace suzu::platform::headless {

// Words split at white space; "double quotes" keep a word with spaces together (no escapes).
// Throws SimError for a quote that is not closed.
std::vector<std::string> splitWords(std::string_view line);

// Carries out one command (its words); throws SimError when it cannot.
void runCommand(Simulator& sim, const std::vector<std::string>& words);

// Starts the first run, then runs every line; blank lines and lines starting with '#' are skipped,
// and a UTF-8 byte-order mark before the first line. Returns the exit status: 0 at the end of the
// script, 2 after the first command that failed (its `error` event names the line; line 0 is the
// first run's start), after a line holding a NUL byte, after a read error of the script, and, when
// `events` is the stream the events go to, as soon as it has failed (said on standard error).
int runScript(Simulator& sim, std::istream& in, const std::ostream* events = nullptr);

}  // namespace suzu::platform::headless
