/*
 * Serves a fixed catalog of eight paperwork templates and their signature slots from constant
 * tables keyed by template id. Each lookup walks kCatalog or kSlots in order and stops at the
 * first exact id match. A catalog entry's body is made by rendering its layout blocks through
 * templateBlocks and blocksPlainText. An empty date is first swapped for a hand-fill line, so the
 * body does not depend on the clock. defaultFill and fillLengthProblem prepare and check the fill
 * that this rendering consumes.
 */
#include "core/documents/template_catalog.hpp"

#include <array>
#include <utility>

#include "core/common/utf8.hpp"
#include "core/documents/document_dates.hpp"
#include "core/documents/template_blocks.hpp"

namespace orvex::core {

namespace {

// documentCategories returns this array as a span, so callers get this order. Every category named
// in kCatalog appears here.
constexpr std::array<std::string_view, 6> kCategories{"Contracts", "Releases",  "Rental Agreements",
                                                      "NDAs",      "Insurance", "Other"};

struct Entry {
    std::string_view id, name, category, description;
};

constexpr Entry kCatalog[] = {
    {"tpl_talent_release", "Talent Release Form", "Releases",
     "Standard appearance / performance release for cast."},
    {"tpl_location_release", "Location Release", "Releases",
     "Permission to film on private property."},
    {"tpl_nda", "Mutual NDA (Production)", "NDAs",
     "Mutual non-disclosure for crew, vendors, and partners."},
    {"tpl_equipment_rental", "Equipment Rental Agreement", "Rental Agreements",
     "Camera / G&E / specialty gear short-form rental."},
    {"tpl_crew_deal_memo", "Crew Deal Memo", "Contracts",
     "One-page deal memo for department heads / key crew."},
    {"tpl_insurance_coi_request", "Certificate of Insurance Request", "Insurance",
     "Checklist to request COIs for locations and vendors."},
    {"tpl_vendor_service", "Vendor / Service Agreement (Short Form)", "Contracts",
     "Generic short-form for vendors and freelancers."},
    {"tpl_volume_stage_rider", "LED Volume Stage Rider (Notes)", "Rental Agreements",
     "Checklist rider notes for LED volume bookings."},
};

// Read by signatureSlotsFor. The first and second strings are slot ids that slot() maps to fill
// field names, and each label is shown beside its slot.
struct SlotRow {
    std::string_view templateId;
    std::string_view first, firstLabel, second, secondLabel;  // empty second: one slot
};

constexpr SlotRow kSlots[] = {
    {"tpl_talent_release", "party", "Talent signature", "producer", "Producer witness (optional)"},
    {"tpl_location_release", "party", "Owner signature", "producer", "Producer signature"},
    {"tpl_nda", "producer", "Party A (Producer)", "party", "Party B"},
    {"tpl_equipment_rental", "party", "Owner signature", "producer", "Renter signature"},
    {"tpl_crew_deal_memo", "party", "Crew signature", "producer", "Producer signature"},
    {"tpl_insurance_coi_request", "producer", "Requested by (Producer)", "", ""},
    {"tpl_vendor_service", "party", "Vendor signature", "producer", "Producer signature"},
    {"tpl_volume_stage_rider", "party", "Stage representative", "producer", "Producer signature"},
};

// A fixed clock for plain-text bodies: the body carries the fill's own date or a hand-fill line.
class NoDateClock final : public Clock {
  public:
    // fromEntry always passes templateBlocks a non-empty date, so the empty-date path that prints
    // today's date is not reached through this clock.
    std::int64_t nowMs() const override { return 0; }
};

// Only the id "party" maps to partyName; every other id, including "producer", maps to
// producerName.
SignatureSlot slot(std::string_view id, std::string_view label) {
    return {std::string(id), std::string(label), id == "party" ? "partyName" : "producerName"};
}

DocumentTemplate fromEntry(const Entry& e, const TemplateFill& fill) {
    TemplateFill forBody = fill;
    // An empty date becomes 28 underscores, the same width as blankOr's default hand-fill line, so
    // the body shows a blank to write on.
    if (forBody.date.empty()) forBody.date = std::string(28, '_');
    return {std::string(e.id),
            std::string(e.name),
            std::string(e.category),
            std::string(e.description),
            "pdf",
            blocksPlainText(templateBlocks(e.id, forBody, NoDateClock{}))};
}

}  // namespace

std::span<const std::string_view> documentCategories() {
    return kCategories;
}

std::vector<DocumentTemplate> templateCatalog() {
    std::vector<DocumentTemplate> out;
    for (const auto& e : kCatalog) out.push_back(fromEntry(e, {}));
    return out;
}

std::optional<DocumentTemplate> findTemplate(std::string_view id, const TemplateFill& fill) {
    for (const auto& e : kCatalog) {
        // Ids are compared exactly. The fill affects only the rendered body, not which entry is
        // found.
        if (e.id == id) return fromEntry(e, fill);
    }
    return std::nullopt;
}

std::vector<SignatureSlot> signatureSlotsFor(std::string_view templateId) {
    for (const auto& row : kSlots) {
        if (row.templateId != templateId) continue;
        // The first row with a matching id wins. A row with an empty second id yields a single
        // slot, as the insurance request does.
        std::vector<SignatureSlot> out{slot(row.first, row.firstLabel)};
        if (!row.second.empty()) out.push_back(slot(row.second, row.secondLabel));
        return out;
    }
    return {slot("party", "Primary signature"), slot("producer", "Counter-signature")};
}

TemplateFill defaultFill(std::string_view projectTitle, const Clock& clock) {
    TemplateFill fill;
    // The emptiness check trims, but the stored title is the untrimmed input. So "  Pilot " keeps
    // its spaces, while "   " becomes "Untitled Project".
    fill.projectTitle =
        trimJs(projectTitle).empty() ? "Untitled Project" : std::string(projectTitle);
    fill.date = longDate(clock);
    return fill;
}

namespace {

struct FieldLimit {
    const char* what;
    std::size_t maxChars;
};

// Length is counted in code points, not bytes, so a 200-character title with accented letters
// passes a limit of 200 even though it takes more bytes.
std::optional<std::string> tooLong(std::string_view value, FieldLimit limit) {
    if (codePointCount(value) <= limit.maxChars) return std::nullopt;
    return std::string(limit.what) + " is too long: at most " + std::to_string(limit.maxChars) +
           " characters.";
}

}  // namespace

std::optional<std::string> fillLengthProblem(const TemplateFill& fill,
                                             const std::vector<CapturedSignature>& signatures) {
    const std::pair<std::string_view, FieldLimit> fields[] = {
        {fill.projectTitle, {"The project title", 200}},
        {fill.date, {"The date", 100}},
        {fill.partyName, {"The primary party", 200}},
        {fill.producerName, {"The producer or production company", 200}},
        {fill.contact, {"The contact", 500}},
        {fill.notes, {"The notes", 5000}},
    };
    // Fields are checked in this order and only the first problem is returned, so an overlong
    // title hides overlong notes; signatures are checked only after every field passes.
    for (const auto& [value, limit] : fields) {
        if (auto problem = tooLong(value, limit)) return problem;
    }
    for (const CapturedSignature& s : signatures) {
        if (auto problem = tooLong(s.signerName, {"A signer's name", 200})) return problem;
        // A signature with no typed text counts as empty and passes.
        if (auto problem = tooLong(s.typedText.value_or(""), {"A typed signature", 200}))
            return problem;
    }
    return std::nullopt;
}

}  // namespace orvex::core
