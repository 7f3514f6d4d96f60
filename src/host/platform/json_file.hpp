#pragma once
// JSON files of the account store and the library: pretty-printed with two-space indentation.
//
// A write never leaves a half-written file behind: the text goes to a temporary file in the same
// folder, is flushed to the disk, and then replaces the old file in one rename. A crash or a full
// disk during the write leaves the previous file intact.

#include <filesystem>

#include "core/common/json.hpp"

namespace orvex::host {

using Json = core::Json;

// Creates the parent folder, then writes `value` (throws workspace::AccountError with
// "Create parent failed: ...", "Serialize failed: ..." or "Write failed: ...").
void writeJsonFile(const std::filesystem::path& path, const Json& value);

// Replaces `path` with `text` through a flushed temporary file; returns the error text on failure
// (empty on success). The parent folder must exist.
std::string replaceFileContents(const std::filesystem::path& path, const std::string& text);

}  // namespace orvex::host
