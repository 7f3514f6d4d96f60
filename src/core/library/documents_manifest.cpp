/*
 * Checks category names against the fixed folder list and converts the library records to and from
 * JSON. A StudioDocument is written by hand so every key appears, with absent optional values as
 * null.
 */
#include "core/library/documents_manifest.hpp"

#include <algorithm>

#include "core/common/member_count.hpp"

namespace orvex::core {

bool isDocumentCategory(std::string_view name) {
    return std::find(kDocumentCategories.begin(), kDocumentCategories.end(), name) !=
           kDocumentCategories.end();
}

namespace {

template <class T>
void putNullable(Json& j, const char* key, const T& value) {
    j[key] = value;
}
template <class T>
void putNullable(Json& j, const char* key, const std::optional<T>& value) {
    if (value) {
        j[key] = *value;
    } else {
        j[key] = nullptr;
    }
}

}  // namespace

// Expands once per listed field into a putNullable call keyed by the field's own name; for
// std::optional members the optional overload is the more specialised match, so it is the one
// chosen.
#define ORVEX_JSON_PUT_NULLABLE(name) putNullable(j, #name, v.name);

void to_json(Json& j, const StudioDocument& v) {
    j = Json::object();
    ORVEX_FIELDS_StudioDocument(ORVEX_JSON_PUT_NULLABLE)
}

void from_json(const Json& j, StudioDocument& v){ORVEX_FIELDS_StudioDocument(ORVEX_JSON_GET_FIELD)}

ORVEX_CHECK_FIELDS(DocumentsManifest, ORVEX_FIELDS_DocumentsManifest);
ORVEX_RECORD_JSON(DocumentsManifest, ORVEX_FIELDS_DocumentsManifest)

#undef ORVEX_JSON_PUT_NULLABLE

}  // namespace orvex::core
