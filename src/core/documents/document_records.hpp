#pragma once
// Records of the document templates: the catalog entry, the producer's fill-in details, the
// signature slots and captured signatures, and the layout blocks a form is drawn from.

#include <optional>
#include <string>
#include <vector>

#include "core/common/enum_json.hpp"
#include "core/common/json.hpp"

namespace orvex::core {

// One catalog entry.
struct DocumentTemplate {
    std::string id;
    std::string name;
    std::string category;
    std::string description;
    std::string extension;
    std::string body;  // plain-text rendition of the form for a fill (fallback layout only)
};
#define ORVEX_FIELDS_DocumentTemplate(F) \
    F(id) F(name) F(category) F(description) F(extension) F(body)

// The details a producer enters before a form is drawn.
struct TemplateFill {
    std::string projectTitle;
    std::string date;
    std::string partyName;
    std::string producerName;
    std::string contact;
    std::string notes;
};
#define ORVEX_FIELDS_TemplateFill(F) \
    F(projectTitle) F(date) F(partyName) F(producerName) F(contact) F(notes)

// A place on a form where a signature can be captured.
struct SignatureSlot {
    std::string id;               // "party" or "producer"
    std::string label;            // role shown when capturing
    std::string defaultNameFrom;  // "partyName" or "producerName"
};
#define ORVEX_FIELDS_SignatureSlot(F) F(id) F(label) F(defaultNameFrom)

enum class SignatureMode { Draw, Type };
ORVEX_DECLARE_WIRE_ENUM(SignatureMode)

// One signature applied to a slot.
struct CapturedSignature {
    std::string slotId;
    std::string roleLabel;
    SignatureMode mode = SignatureMode::Type;
    std::string signerName;
    std::optional<std::string> typedText;     // type mode
    std::optional<std::string> imageDataUrl;  // draw mode: PNG or JPEG data URL
    std::string signedAt;                     // ISO-8601 UTC
    std::string documentType;
};
#define ORVEX_FIELDS_CapturedSignature(F) \
    F(slotId)                             \
    F(roleLabel) F(mode) F(signerName) F(typedText) F(imageDataUrl) F(signedAt) F(documentType)

enum class BlockType {
    Title,
    Subtitle,
    Meta,
    Heading,
    Para,
    Bullet,
    Field,
    FieldRow,
    Checkbox,
    Signature,
    Note,
    Spacer
};
ORVEX_DECLARE_WIRE_ENUM(BlockType)

// A label and its value: a meta row or one field of a field row.
struct LabelValue {
    std::string label;
    std::optional<std::string> value;
};
#define ORVEX_FIELDS_LabelValue(F) F(label) F(value)

// One slot of a signature block.
struct BlockSlot {
    std::string id;
    std::string label;
};
#define ORVEX_FIELDS_BlockSlot(F) F(id) F(label)

// One layout block; which optional fields are present depends on the type.
struct LayoutBlock {
    BlockType type = BlockType::Para;
    std::optional<std::string> text;                // title, subtitle, heading, para, note
    std::optional<std::vector<LabelValue>> rows;    // meta
    std::optional<std::vector<std::string>> items;  // bullet, checkbox
    std::optional<std::string> label;               // field
    std::optional<std::string> value;               // field (may be missing)
    std::optional<bool> wide;                       // field
    std::optional<std::vector<LabelValue>> fields;  // fieldRow
    std::optional<std::vector<BlockSlot>> slots;    // signature
    std::optional<double> h;                        // spacer height in millimetres
};
#define ORVEX_FIELDS_LayoutBlock(F) \
    F(type) F(text) F(rows) F(items) F(label) F(value) F(wide) F(fields) F(slots) F(h)

void to_json(Json& j, const DocumentTemplate& v);
void from_json(const Json& j, DocumentTemplate& v);
void to_json(Json& j, const TemplateFill& v);
void from_json(const Json& j, TemplateFill& v);
void to_json(Json& j, const SignatureSlot& v);
void from_json(const Json& j, SignatureSlot& v);
void to_json(Json& j, const CapturedSignature& v);
void from_json(const Json& j, CapturedSignature& v);
void to_json(Json& j, const LabelValue& v);
void from_json(const Json& j, LabelValue& v);
void to_json(Json& j, const BlockSlot& v);
void from_json(const Json& j, BlockSlot& v);
void to_json(Json& j, const LayoutBlock& v);
void from_json(const Json& j, LayoutBlock& v);

}  // namespace orvex::core
