// Loads a line table straight from a file of the source tree, for the tests that check the shipped
// tables themselves. Depends on speech/LineTables.h.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "speech/LineTables.h"

namespace suzu::test {

inline LineTables tablesInFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.generic_string());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseLineTables(text, file);
}

}  // namespace suzu::test
