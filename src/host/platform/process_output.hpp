#pragma once
// Runs a system tool (found on PATH, no shell in between) and collects its standard output.

#include <optional>
#include <string>
#include <vector>

namespace orvex::host {

// The tool's standard output when it ran and exited with status 0; nullopt otherwise.
std::optional<std::string> runToolOutput(const std::vector<std::string>& argv);

}  // namespace orvex::host
