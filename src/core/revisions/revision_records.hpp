#pragma once
// A project's drafts: each script loaded into a project after its first is a new revision of it,
// named in the industry's colour sequence.

#include <string>

#include "core/analysis/records.hpp"
#include "core/common/json.hpp"

namespace orvex::core {

struct ScriptRevision {
    std::string id;
    std::string name;  // "White", "Blue", ... "Second White"
    std::string createdAt;
    std::string fileName;
    ScriptFormat scriptFormat = ScriptFormat::Fountain;
    int sceneCount = 0;
    int pageCount = 0;
    bool operator==(const ScriptRevision&) const = default;
};

// clang-format off
#define ORVEX_FIELDS_ScriptRevision(F) \
    F(id) F(name) F(createdAt) F(fileName) F(scriptFormat) F(sceneCount) F(pageCount)
// clang-format on
ORVEX_DECLARE_JSON(ScriptRevision)

// The name of the revision at `ordinal` (0 is the first draft): White, Blue, Pink, Yellow, Green,
// Goldenrod, Buff, Salmon, Cherry, then Second White, Second Blue ... Third White ...
std::string revisionName(int ordinal);

}  // namespace orvex::core
