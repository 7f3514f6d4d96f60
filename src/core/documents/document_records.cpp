/*
 * Defines the JSON conversions for the document records and the wire names of their two enums.
 * Each record's field-list macro is passed both to ORVEX_CHECK_FIELDS and to ORVEX_RECORD_JSON, so
 * one list drives both. The name arrays follow the enumerator order of their enums.
 */
#include "core/documents/document_records.hpp"

#include <array>

#include "core/common/member_count.hpp"

namespace orvex::core {

namespace {
// Listed in the same order as the SignatureMode enumerators: Draw, then Type.
constexpr std::array<std::string_view, 2> kSignatureModeNames{"draw", "type"};
// Twelve names, one per BlockType enumerator in declaration order, written in lower camel case as
// in "fieldRow".
constexpr std::array<std::string_view, 12> kBlockTypeNames{
    "title", "subtitle", "meta",     "heading",   "para", "bullet",
    "field", "fieldRow", "checkbox", "signature", "note", "spacer"};
}  // namespace

ORVEX_WIRE_ENUM_FUNCTIONS(SignatureMode, kSignatureModeNames, "signature mode")
ORVEX_WIRE_ENUM_FUNCTIONS(BlockType, kBlockTypeNames, "block type")

ORVEX_CHECK_FIELDS(DocumentTemplate, ORVEX_FIELDS_DocumentTemplate);
ORVEX_RECORD_JSON(DocumentTemplate, ORVEX_FIELDS_DocumentTemplate)
ORVEX_CHECK_FIELDS(TemplateFill, ORVEX_FIELDS_TemplateFill);
ORVEX_RECORD_JSON(TemplateFill, ORVEX_FIELDS_TemplateFill)
ORVEX_CHECK_FIELDS(SignatureSlot, ORVEX_FIELDS_SignatureSlot);
ORVEX_RECORD_JSON(SignatureSlot, ORVEX_FIELDS_SignatureSlot)
ORVEX_CHECK_FIELDS(CapturedSignature, ORVEX_FIELDS_CapturedSignature);
ORVEX_RECORD_JSON(CapturedSignature, ORVEX_FIELDS_CapturedSignature)
ORVEX_CHECK_FIELDS(LabelValue, ORVEX_FIELDS_LabelValue);
ORVEX_RECORD_JSON(LabelValue, ORVEX_FIELDS_LabelValue)
ORVEX_CHECK_FIELDS(BlockSlot, ORVEX_FIELDS_BlockSlot);
ORVEX_RECORD_JSON(BlockSlot, ORVEX_FIELDS_BlockSlot)
ORVEX_CHECK_FIELDS(LayoutBlock, ORVEX_FIELDS_LayoutBlock);
ORVEX_RECORD_JSON(LayoutBlock, ORVEX_FIELDS_LayoutBlock)

}  // namespace orvex::core
