/*
 * Builds the layout blocks of each catalog form from a producer's fill. templateBlocks finds the
 * template id in kLayouts, constructs a Form from the fill and clock, and lets the matching
 * builder append blocks through Form's chaining helpers before taking the list. An unknown id
 * falls back to the catalog entry's name and body. blocksPlainText flattens any block list back to
 * text, and templatePdfFileName derives a file name from the template name and the party name.
 */
#include "core/documents/template_blocks.hpp"

#include <initializer_list>
#include <utility>

#include "core/common/utf8.hpp"
#include "core/documents/document_dates.hpp"
#include "core/documents/template_catalog.hpp"

namespace orvex::core {

namespace {

// A blank of n underscores for a hand-written entry; n is its width in characters.
std::string line(std::size_t n) {
    return std::string(n, '_');
}

// A dollar amount to be written by hand.
std::string dollars(std::size_t n) {
    // dollars(12) gives "$" followed by twelve underscores.
    return "$" + line(n);
}

// Each builder below sets the block type and only the optional fields that type uses; every other
// optional stays unset.
LayoutBlock textBlock(BlockType type, std::string text) {
    LayoutBlock b;
    b.type = type;
    b.text = std::move(text);
    return b;
}

LayoutBlock meta(std::vector<LabelValue> rows) {
    LayoutBlock b;
    b.type = BlockType::Meta;
    b.rows = std::move(rows);
    return b;
}

LayoutBlock wideField(std::string label, std::string value) {
    LayoutBlock b;
    b.type = BlockType::Field;
    b.label = std::move(label);
    b.value = std::move(value);
    // wide is always set true here; none of these builders creates a narrow field.
    b.wide = true;
    return b;
}

LayoutBlock fieldRow(std::vector<LabelValue> fields) {
    LayoutBlock b;
    b.type = BlockType::FieldRow;
    b.fields = std::move(fields);
    return b;
}

LayoutBlock list(BlockType type, std::vector<std::string> items) {
    LayoutBlock b;
    b.type = type;
    b.items = std::move(items);
    return b;
}

LayoutBlock signature(std::vector<BlockSlot> slots) {
    LayoutBlock b;
    b.type = BlockType::Signature;
    b.slots = std::move(slots);
    return b;
}

// Everything a form is built from: the substituted values and the block list.
class Form {
  public:
    // T falls back to "Untitled Project" only when the title is empty or all white space; a title
    // with content keeps its untrimmed text. D uses today's short date only when the entered date
    // is exactly empty, so a white-space date is kept as it is.
    Form(const TemplateFill& fill, const Clock& clock) : fill_(fill) {
        const auto title = trimJs(fill.projectTitle);
        T = title.empty() ? "Untitled Project" : fill.projectTitle;
        D = fill.date.empty() ? shortDate(clock) : fill.date;
    }
    // Computed once in the constructor and read directly by every form builder.
    std::string T, D;
    // Party, producer and contact, each trimmed, or a blank of n underscores when nothing is left
    // after trimming.
    std::string P(std::size_t n) const { return blankOr(fill_.partyName, n); }
    std::string R(std::size_t n) const { return blankOr(fill_.producerName, n); }
    std::string C(std::size_t n) const { return blankOr(fill_.contact, n); }

    // Adds a Title block followed by a Subtitle block.
    Form& title(std::string t, std::string sub) {
        add(textBlock(BlockType::Title, std::move(t)));
        return add(textBlock(BlockType::Subtitle, std::move(sub)));
    }
    // add and every helper return *this so calls can chain, as in f.heading(h).para(p).
    Form& add(LayoutBlock b) {
        blocks_.push_back(std::move(b));
        return *this;
    }
    Form& heading(std::string t) { return add(textBlock(BlockType::Heading, std::move(t))); }
    Form& para(std::string t) { return add(textBlock(BlockType::Para, std::move(t))); }
    // Each pair becomes its own wide Field block, in list order.
    Form& wide(std::initializer_list<std::pair<const char*, std::string>> fields) {
        for (const auto& [label, value] : fields) add(wideField(label, value));
        return *this;
    }
    // White-space-only notes add nothing; otherwise a heading is added, then the trimmed notes as
    // one paragraph.
    Form& notes() {
        const auto n = trimJs(fill_.notes);
        if (n.empty()) return *this;
        heading("Additional notes");
        return para(std::string(n));
    }
    Form& signatures(std::string heading_, std::vector<BlockSlot> slots) {
        heading(std::move(heading_));
        return add(signature(std::move(slots)));
    }
    // Moves the blocks out and leaves the Form's list valid but unspecified, so it is called once,
    // after the builder has run.
    std::vector<LayoutBlock> take() { return std::move(blocks_); }

  private:
    // A reference: the Form must not outlive the TemplateFill; templateBlocks keeps both inside
    // one call.
    const TemplateFill& fill_;
    std::vector<LayoutBlock> blocks_;
};

// The slot ids "party" and "producer" name the two signers; the party slot comes first.
std::vector<BlockSlot> partyThenProducer(const char* party, const char* producer) {
    return {{"party", party}, {"producer", producer}};
}

// Each builder appends one form's blocks in page order. The numbers passed to P, R, C, line and
// dollars are blank widths in underscores.
void talentRelease(Form& f) {
    f.title("Talent Release Form", "Appearance & performance release");
    f.add(meta({{"Project", f.T}, {"Date", f.D}, {"Producer / Production company", f.R(36)}}));
    f.para("I, " + f.P(32) + " (\"Talent\"), grant to the Producer of \"" + f.T +
           "\" and its licensees, successors, and assigns the irrevocable right to photograph, "
           "record, and use my name, likeness, voice, and performance in connection with the "
           "motion picture currently titled \"" +
           f.T + "\" (the \"Picture\"), in any and all media, worldwide, in perpetuity.");
    f.para(
        "I waive any right to inspect or approve the finished Picture or related materials. "
        "I release Producer from any claims arising from such use, including claims related "
        "to defamation, privacy, or publicity, to the fullest extent permitted by law.");
    // The ballot boxes are literal U+2610 characters inside the value text, not Checkbox blocks.
    f.add(fieldRow({{"Compensation (if any)", dollars(12)}, {"Deferred", "☐ Yes   ☐ No"}}));
    f.heading("Talent information");
    f.wide({{"Talent legal name", f.P(40)}, {"Phone / Email", f.C(40)}, {"Address", line(42)}});
    // notes() comes just before the signatures, so any extra notes sit above the signing area.
    f.notes();
    f.signatures("Signatures", partyThenProducer("Talent signature / Date",
                                                 "Producer witness (optional) / Date"));
}

void locationRelease(Form& f) {
    f.title("Location Release Agreement", "Permission to film on private property");
    f.add(meta({{"Project", f.T}, {"Date", f.D}, {"Producer", f.R(36)}}));
    f.wide(
        {{"Property Owner / Authorized Agent", f.P(40)}, {"Property Address / Contact", f.C(40)}});
    f.para("The undersigned grants Producer of \"" + f.T +
           "\" permission to enter and use the above premises for filming, prep, and wrap on "
           "the following dates:");
    f.add(fieldRow({{"Prep", line(12)}, {"Shoot", line(12)}, {"Wrap", line(12)}}));
    // Renders as two eight-character blanks joined by " to ".
    f.wide({{"Access hours", line(8) + " to " + line(8)}});
    f.heading("Producer agrees to");
    f.add(list(BlockType::Bullet, {"Leave the premises in substantially the same condition",
                                   "Carry production liability insurance as required",
                                   "Coordinate parking and noise with Owner"}));
    f.add(fieldRow({{"Fee (if any)", dollars(12)}, {"Deposit", dollars(12)}}));
    f.notes();
    f.signatures("Signatures",
                 partyThenProducer("Owner signature / Date", "Producer signature / Date"));
}

void nda(Form& f) {
    f.title("Mutual Non-Disclosure Agreement", "Production confidentiality");
    f.add(meta({{"Related to", f.T}, {"Effective date", f.D}}));
    f.para(
        "This Mutual Non-Disclosure Agreement (\"Agreement\") is entered into by and between "
        "the parties named below for the purpose of exploring or performing work related to "
        "the production currently titled \"" +
        f.T + "\" (the \"Purpose\").");
    f.wide({{"Party A (Producer)", f.R(40)}, {"Party B", f.P(40)}, {"Contact", f.C(40)}});
    const std::pair<const char*, const char*> clauses[] = {
        {"1. Purpose", "The parties wish to explore or perform work related to the Purpose."},
        {"2. Confidential Information",
         "Non-public information disclosed in any form relating to the Purpose, including "
         "scripts, budgets, schedules, cast, financing, technical methods, and business terms."},
        {"3. Obligations",
         "Recipient shall (a) use Confidential Information only for the Purpose, (b) not "
         "disclose it to third parties without prior written consent, and (c) protect it with "
         "reasonable care."},
        {"4. Exclusions",
         "Information that is public, independently developed, or rightfully received from a "
         "third party without duty of confidentiality."},
        {"5. Term", "Survives for three (3) years from disclosure, or longer for trade secrets."},
        {"6. Return", "Upon request, Recipient will return or destroy Confidential Information."},
    };
    // heading returns the Form, so each clause becomes a heading directly followed by its
    // paragraph.
    for (const auto& [h, p] : clauses) f.heading(h).para(p);
    f.notes();
    // The producer slot comes first here, unlike the party-then-producer order of the other forms.
    f.signatures("Signatures",
                 {{"producer", "Party A (Producer) / Date"}, {"party", "Party B / Date"}});
}

void equipmentRental(Form& f) {
    f.title("Equipment Rental Agreement", "Camera / G&E / specialty gear");
    f.add(meta({{"Production", f.T}, {"Date", f.D}}));
    f.wide({{"Rental House / Owner", f.P(40)},
            {"Renter (Production)", f.R(40)},
            {"Contact", f.C(40)}});
    f.add(fieldRow({{"Rental from", line(12)}, {"To", line(12)}}));
    f.wide({{"Pickup location", line(37)}, {"Return location", line(37)}});
    f.heading("Equipment list");
    // The embedded newlines put two 64-character blank lines under the instruction for a
    // hand-written list.
    f.para("Attach full pull sheet as Exhibit A.\n" + line(64) + "\n" + line(64));
    f.add(fieldRow({{"Day rate", dollars(12)}, {"Week rate", dollars(12)}}));
    f.add(fieldRow({{"Estimated total", dollars(12)}, {"Deposit", dollars(12)}}));
    f.heading("Insurance");
    f.para(
        "Renter shall maintain equipment insurance covering replacement value and name Owner "
        "as loss payee. Certificate due before pickup.");
    f.heading("Damage / loss");
    f.para(
        "Renter is responsible for loss, theft, or damage beyond normal wear and tear from "
        "the time of pickup until accepted return.");
    f.wide({{"Late fees", dollars(12) + " per day after return deadline"}});
    f.notes();
    f.signatures("Signatures",
                 partyThenProducer("Owner signature / Date", "Renter signature / Date"));
}

void crewDealMemo(Form& f) {
    f.title("Crew Deal Memo", "Key crew engagement summary");
    f.add(meta({{"Production", f.T}, {"Date", f.D}, {"Producer contact", f.R(32)}}));
    f.add(fieldRow({{"Name", f.P(24)}, {"Position", line(16)}}));
    f.wide({{"Loan-out / company (if any)", line(36)}, {"Address / Email / Phone", f.C(40)}});
    f.add(fieldRow({{"Start date", line(8)}, {"Guaranteed period", line(8)}, {"End", line(8)}}));
    f.add(fieldRow({{"Rate", dollars(8)}, {"Per", "☐ Day  ☐ Week  ☐ Flat"}}));
    f.wide({{"Overtime", "☐ Per local custom   ☐ Included   ☐ Other: " + line(8)}});
    f.add(fieldRow({{"Box / kit rental", dollars(8) + " / day"}, {"Car allowance", dollars(8)}}));
    f.wide({{"Credit", line(56)},
            {"Travel / hotel", "☐ Provided   ☐ Per diem $" + line(8) + "   ☐ N/A"}});
    // Here notes come before the closing paragraph rather than right before the signatures.
    f.notes();
    f.para(
        "This memo summarizes principal terms; a long-form agreement may follow. Nothing "
        "herein is a guarantee of employment beyond the stated guarantee. Kit ownership "
        "remains with Crew unless purchased in writing.");
    f.signatures("Signatures",
                 partyThenProducer("Crew signature / Date", "Producer signature / Date"));
}

void insuranceCoiRequest(Form& f) {
    f.title("Certificate of Insurance Request", "COI checklist for locations & vendors");
    f.add(meta({{"Production", f.T}, {"Date", f.D}}));
    f.wide({{"Insurance broker", f.P(40)},
            {"Policy number(s)", line(32)},
            {"Requested by (Producer)", f.R(40)},
            {"Phone / Email", f.C(40)}});
    f.heading("Additional insured / certificate holder");
    f.wide({{"Name", line(42)}, {"Address", line(40)}});
    f.heading("Coverage requested");
    f.add(list(BlockType::Checkbox,
               {"General Liability  $" + line(8) + " per occurrence", "Production Package / Cast",
                "Equipment / Rented gear", "Auto (hired & non-owned)", "Workers' Compensation",
                "Umbrella / Excess"}));
    f.wide({{"Location / vendor requiring COI", line(64)}, {"Shoot dates", line(50)}});
    f.notes();
    // Added after notes(), so this row sits below any notes and above the authorization.
    f.add(fieldRow({{"Requested by", line(20)}, {"Phone", line(20)}}));
    // Only the producer signs this form; it has no party slot.
    f.signatures("Authorization", {{"producer", "Producer authorization / Date"}});
}

void vendorService(Form& f) {
    f.title("Vendor / Service Agreement", "Short form");
    f.add(meta({{"Production", f.T}, {"Date", f.D}}));
    // The party's blank is narrower here because it shares a row with the tax ID.
    f.add(fieldRow({{"Vendor", f.P(22)}, {"EIN / Tax ID", line(8)}}));
    f.wide({{"Contact", f.C(40)},
            {"Producer", f.R(40)},
            {"Services", line(54)},
            {"Deliverables / schedule", line(39)}});
    f.add(fieldRow({{"Fee", dollars(12)}, {"Payment terms", "☐ Net 30  ☐ On delivery  ☐ Other"}}));
    f.wide({{"Expenses", "☐ Included   ☐ Pre-approved only   ☐ Reimbursable with receipts"}});
    f.heading("Intellectual property");
    f.para(
        "Work product created for the Picture is work-made-for-hire for Producer; to the "
        "extent not, Vendor hereby assigns all rights to Producer.");
    f.heading("Confidentiality");
    f.para("Vendor will not disclose non-public production information.");
    f.wide({{"Cancellation", line(51)}});
    f.notes();
    f.signatures("Signatures",
                 partyThenProducer("Vendor signature / Date", "Producer signature / Date"));
}

void volumeStageRider(Form& f) {
    f.title("LED Volume Stage Rider", "Booking & tech checklist notes");
    // Five meta rows; on this form the party is the stage or facility.
    f.add(meta({{"Production", f.T},
                {"Date", f.D},
                {"Stage / facility", f.P(32)},
                {"Producer", f.R(32)},
                {"Contact", f.C(32)}}));
    f.heading("Stage");
    f.add(fieldRow({{"Shoot days", line(8)}, {"Prep / tech days", line(8)}}));
    f.add(fieldRow({{"Day rate", dollars(8)}, {"Prep rate / OT", dollars(8)}}));
    f.wide({{"Includes brain bar", "☐ Yes   ☐ No"},
            {"Tracking system", line(20)},
            {"Media server", line(20)},
            {"In-house UE support level", line(20)}});
    f.heading("Production responsibilities");
    f.add(list(BlockType::Checkbox,
               {"UE environments delivery schedule", "Color / moiré test day booked",
                "Frustum & performance-space notes from methodology plan attached",
                "Insurance certificate delivered", "Content review window agreed"}));
    f.heading("Cancellation / force majeure");
    f.para("Fill with stage house terms.\n" + line(64) + "\n" + line(64));
    f.notes();
    f.signatures("Signatures",
                 partyThenProducer("Stage representative / Date", "Producer signature / Date"));
}

using FormBuilder = void (*)(Form&);
// Pairs a catalog id with the function that builds its form.
struct Layout {
    std::string_view id;
    FormBuilder build;
};
// templateBlocks searches this table in order; ids not listed get fallbackBlocks.
constexpr Layout kLayouts[] = {
    {"tpl_talent_release", talentRelease},
    {"tpl_location_release", locationRelease},
    {"tpl_nda", nda},
    {"tpl_equipment_rental", equipmentRental},
    {"tpl_crew_deal_memo", crewDealMemo},
    {"tpl_insurance_coi_request", insuranceCoiRequest},
    {"tpl_vendor_service", vendorService},
    {"tpl_volume_stage_rider", volumeStageRider},
};

std::vector<LayoutBlock> fallbackBlocks(std::string_view templateId, const TemplateFill& fill) {
    // With no template found, both the title and the paragraph read "Document". A found template
    // with an empty body keeps its name as the title but gets "Document" as the paragraph.
    const auto tpl = findTemplate(templateId, fill);
    std::string body = tpl && !tpl->body.empty() ? tpl->body : "Document";
    return {textBlock(BlockType::Title, tpl ? tpl->name : "Document"),
            textBlock(BlockType::Para, std::move(body))};
}

void appendLabelled(std::string& out, const LabelValue& lv) {
    // A missing value prints as nothing after the colon, giving "Label: " and a newline.
    out += lv.label + ": " + lv.value.value_or("") + "\n";
}

}  // namespace

std::string blankOr(std::string_view value, std::size_t n) {
    // Trims JavaScript white space first, so "  Ann " gives "Ann" and "   " gives n underscores.
    const auto t = trimJs(value);
    return t.empty() ? line(n) : std::string(t);
}

std::vector<LayoutBlock> templateBlocks(std::string_view templateId, const TemplateFill& fill,
                                        const Clock& clock) {
    // A fresh Form is built for each call, so no blocks carry over between calls.
    for (const auto& layout : kLayouts) {
        if (layout.id != templateId) continue;
        Form form(fill, clock);
        layout.build(form);
        return form.take();
    }
    return fallbackBlocks(templateId, fill);
}

std::string blocksPlainText(const std::vector<LayoutBlock>& blocks) {
    std::string out;
    for (const auto& b : blocks) {
        // Parts print in a fixed order whatever the block type: text, meta rows, field-row fields,
        // a single field, list items, then signature slots.
        if (b.text) out += *b.text + "\n";
        // rows and fields share the "label: value" format, so the loop walks both optionals
        // through pointers.
        for (const auto* group : {&b.rows, &b.fields}) {
            if (*group) {
                for (const auto& lv : **group) appendLabelled(out, lv);
            }
        }
        // A single field is wrapped in a temporary LabelValue so it prints the same way as rows.
        if (b.label) appendLabelled(out, {*b.label, b.value});
        if (b.items) {
            // Checkbox items get a ballot box; every other list gets a bullet.
            const char* mark = b.type == BlockType::Checkbox ? "☐ " : "• ";
            for (const auto& item : *b.items) out += mark + item + "\n";
        }
        if (b.slots) {
            // Each slot prints its label and a blank of kDefaultHandFillWidth underscores.
            for (const auto& s : *b.slots)
                out += s.label + ": " + line(kDefaultHandFillWidth) + "\n";
        }
        // A blank line follows each block; the trailing newlines are stripped after the loop so
        // the text ends with the last content.
        out += "\n";
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

std::string templatePdfFileName(const DocumentTemplate& tpl, const TemplateFill& fill) {
    // Collapses each run of JavaScript white space to one underscore and copies the bytes of every
    // other character unchanged. A broken sequence decodes as U+FFFD, which is not white space, so
    // its raw bytes are copied.
    auto underscoreSpaces = [](std::string_view text) {
        std::string out;
        bool inSpace = false;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t start = pos;
            const char32_t cp = decodeUtf8(text, pos);
            if (isJsWhitespace(cp)) {
                if (!inSpace) out += '_';
                inSpace = true;
            } else {
                out.append(text.substr(start, pos - start));
                inSpace = false;
            }
        }
        return out;
    };
    std::string name;
    // From the name, only ASCII letters, digits and _ - ( ) are kept, and non-ASCII bytes are
    // dropped one by one. A name "Vendor / Service Agreement" becomes "Vendor__Service_Agreement".
    for (const char ch : underscoreSpaces(tpl.name)) {
        const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                          (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '(' ||
                          ch == ')';
        if (keep) name += ch;
    }
    const auto party = trimJs(fill.partyName);
    if (!party.empty()) {
        name += "_";
        // The party part is not filtered: it keeps every character except white space and is
        // capped at 32 code points after the underscore step, so the cut never splits a character.
        // It is trimmed first, so it never adds leading or trailing underscores.
        name += firstCodePoints(underscoreSpaces(party), 32);
    }
    // With "Talent Release Form" and party "Ann Lee", the result is
    // "Talent_Release_Form_Ann_Lee.pdf".
    return name + ".pdf";
}

}  // namespace orvex::core
