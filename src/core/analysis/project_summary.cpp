/*
 * Builds the project-list entry from a project and its latest breakdown and budget. A null
 * breakdown or budget leaves the page count or the totals unset, and deletedAt is never set here.
 */
#include "core/analysis/project_summary.hpp"

#include "core/common/json.hpp"
#include "core/common/member_count.hpp"

namespace orvex::core {

ORVEX_CHECK_FIELDS(ProjectSummary, ORVEX_FIELDS_ProjectSummary);
ORVEX_RECORD_JSON(ProjectSummary, ORVEX_FIELDS_ProjectSummary)

ProjectSummary summarizeProject(const Project& project, const Breakdown* breakdown,
                                const Budget* budget, const std::string& updatedAt) {
    ProjectSummary summary;
    summary.id = project.id;
    summary.title = project.title;
    if (breakdown) summary.pageCount = breakdown->pageCount;
    summary.updatedAt = updatedAt;
    if (budget) {
        summary.traditionalTotal = budget->totals.traditional;
        summary.hybridTotal = budget->totals.hybrid;
    }
    return summary;
}

}  // namespace orvex::core
