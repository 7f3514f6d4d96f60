#pragma once
// One line of the producer's project list: what the list shows of a project without opening it.

#include <cstdint>
#include <optional>
#include <string>

#include "core/analysis/records.hpp"
#include "core/economics/budget.hpp"

namespace orvex::core {

struct ProjectSummary {
    std::string id;
    std::string title;
    // Pages of the analysed script; none before the first run.
    std::optional<int> pageCount;
    // Time of the last saved change.
    std::string updatedAt;
    std::optional<std::int64_t> traditionalTotal;
    std::optional<std::int64_t> hybridTotal;
    // Set while the project is in the trash.
    std::optional<std::string> deletedAt;
    bool operator==(const ProjectSummary&) const = default;
};
#define ORVEX_FIELDS_ProjectSummary(F) \
    F(id) F(title) F(pageCount) F(updatedAt) F(traditionalTotal) F(hybridTotal) F(deletedAt)

void to_json(Json& j, const ProjectSummary& v);
void from_json(const Json& j, ProjectSummary& v);

// The summary of a project with its latest results (either may be null).
ProjectSummary summarizeProject(const Project& project, const Breakdown* breakdown,
                                const Budget* budget, const std::string& updatedAt);

}  // namespace orvex::core
