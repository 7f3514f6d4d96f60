#pragma once
// The document library's records: one stored document and the manifest that lists them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/json.hpp"

namespace orvex::core {

inline constexpr std::string_view kManifestVersion = "docs-1.0.0";

// The six category folders, in folder order. Names are case-sensitive.
inline constexpr std::array<std::string_view, 6> kDocumentCategories = {
    "Contracts", "Releases", "Rental Agreements", "NDAs", "Insurance", "Other"};

bool isDocumentCategory(std::string_view name);

struct StudioDocument {
    std::string id;
    std::string name;
    std::string fileName;
    std::string category;
    std::string path;
    std::string mimeType;
    std::uint64_t sizeBytes = 0;
    std::string source;  // "upload" or "template"
    std::optional<std::string> templateId;
    std::optional<std::string> projectId;
    std::optional<std::string> notes;
    std::string createdAt;
    std::string updatedAt;
};
// clang-format off
#define ORVEX_FIELDS_StudioDocument(F)                                                       \
    F(id)                                                                                    \
    F(name) F(fileName) F(category) F(path) F(mimeType) F(sizeBytes) F(source) F(templateId) \
        F(projectId) F(notes) F(createdAt) F(updatedAt)
// clang-format on

struct DocumentsManifest {
    std::string version;
    std::string rootPath;
    std::vector<StudioDocument> documents;
    std::string updatedAt;
};
#define ORVEX_FIELDS_DocumentsManifest(F) F(version) F(rootPath) F(documents) F(updatedAt)

// Every key is written; absent optional values are written as null. Reading requires every key
// except the three optional ones (missing or null).
void to_json(Json& j, const StudioDocument& v);
void from_json(const Json& j, StudioDocument& v);
void to_json(Json& j, const DocumentsManifest& v);
void from_json(const Json& j, DocumentsManifest& v);

}  // namespace orvex::core
