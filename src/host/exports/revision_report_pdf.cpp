/*
 * Lays out the revision report JSON as a paged PDF through ReportWriter. The writer keeps a
 * running baseline, starts a new page when a line would pass the bottom margin, and stamps each
 * page's footer as that page is left. renderRevisionReportPdf writes the figures table and the
 * changed departments first. Then comes one section per kind of scene change, followed by cast and
 * methodology. finish must come last so the final page gets its footer.
 */
#include "host/exports/revision_report_pdf.hpp"

#include <string>

#include "host/pdf/pdf_canvas.hpp"

namespace orvex::host {

namespace {

constexpr double kMargin = 18;
constexpr double kLine = 5.2;
constexpr Rgb kInk{30, 30, 30};
constexpr Rgb kMuted{110, 110, 110};

class ReportWriter {
  public:
    // The first page is added at construction, so every writing call has a page to draw on.
    explicit ReportWriter(std::string_view footer) : footer_(footer) { newPage(); }

    void heading(const std::string& text) {
        // Asks for three lines of room, so at least one line fits under the heading on the same
        // page.
        room(3 * kLine);
        y_ += kLine * 0.6;
        pdf_.setFont(Face::HelveticaBold, 12);
        pdf_.setTextColor(kInk);
        pdf_.text(pdf_.fit(text, width()), kMargin, y_);
        y_ += kLine * 1.4;
    }

    // One wrapped paragraph in the given face and colour.
    void paragraph(const std::string& text, Face face = Face::Helvetica, Rgb colour = kInk,
                   double indent = 0) {
        pdf_.setFont(face, 9.5);
        pdf_.setTextColor(colour);
        for (const std::string& line : pdf_.wrap(text, width() - indent)) {
            room(kLine);
            pdf_.text(line, kMargin + indent, y_);
            y_ += kLine;
        }
    }

    // A row of four cells: a label and three right-aligned figures.
    void row(const std::string& label, const std::string& a, const std::string& b,
             const std::string& c, Face face = Face::Helvetica) {
        room(kLine);
        pdf_.setFont(face, 9.5);
        pdf_.setTextColor(kInk);
        const double right = kMargin + width();
        pdf_.text(pdf_.fit(label, width() - 95), kMargin, y_);
        pdf_.text(a, right - 62, y_, Align::Right);
        pdf_.text(b, right - 30, y_, Align::Right);
        pdf_.text(c, right, y_, Align::Right);
        y_ += kLine;
    }

    std::vector<std::uint8_t> finish() {
        footer();
        return pdf_.finish();
    }

  private:
    double width() { return pdf_.pageWidth() - 2 * kMargin; }
    void room(double needed) {
        // Usable height ends kMargin + 6 above the page foot, which leaves room for the footer
        // drawn at pageHeight - kMargin + 4.
        if (y_ + needed > pdf_.pageHeight() - kMargin - 6) newPage();
    }
    void newPage() {
        // The footer belongs to the page just finished, so it is written when a page is left. The
        // count check skips this before the first page.
        if (pdf_.pageCount() > 0) footer();
        pdf_.addPage();
        // y_ is a baseline, and text starts 4 below the top margin.
        y_ = kMargin + 4;
    }
    void footer() {
        pdf_.setFont(Face::Helvetica, 8);
        pdf_.setTextColor(kMuted);
        // The page number is the page count at the time, which is the current page because pages
        // are only appended.
        pdf_.footerLine(footer_, kMargin, "Page " + std::to_string(pdf_.pageCount()),
                        pdf_.pageWidth() - kMargin, pdf_.pageHeight() - kMargin + 4);
    }

    PdfCanvas pdf_;
    std::string footer_;
    double y_ = 0;
};

std::string number(const core::Json& v) {
    // A null figure shows as an em dash. Anything else is printed as its JSON text.
    return v.is_null() ? std::string("—") : v.dump();
}

std::string signedDifference(const core::Json& f) {
    // Both values are read as integers. Old 10 and new 7 give "−3" with a typographic minus; old 7
    // and new 10 give "+3".
    const std::int64_t d = f.at("new").get<std::int64_t>() - f.at("old").get<std::int64_t>();
    if (d == 0) return "±0";
    return (d > 0 ? "+" : "−") + std::to_string(d > 0 ? d : -d);
}

}  // namespace

std::vector<std::uint8_t> renderRevisionReportPdf(const core::Json& report,
                                                  std::string_view projectTitle) {
    const std::string from = report.value("from", "");
    const std::string to = report.value("to", "");
    // The footer repeats the project title and the two revision names on every page.
    ReportWriter w(std::string(projectTitle) + " · Revision report " + from + " → " + to);
    w.heading("Revision report: " + from + " → " + to);
    w.paragraph(std::string(projectTitle), Face::Helvetica, kMuted);
    // A bold header line for the three figure columns, with the label cell left blank.
    w.row("", "Old", "New", "Difference", Face::HelveticaBold);
    const auto count = [&](const char* label, const core::Json& f) {
        w.row(label, number(f.at("old")), number(f.at("new")), signedDifference(f));
    };
    const auto money = [&](const std::string& label, const core::Json& f) {
        w.row(label, f.at("oldText").get<std::string>(), f.at("newText").get<std::string>(),
              f.at("differenceText").get<std::string>());
    };
    count("Pages", report.at("pages"));
    count("Shoot days (traditional)", report.at("shootDays"));
    count("Shoot days (hybrid)", report.at("hybridShootDays"));
    money("Traditional budget", report.at("budget").at("traditional"));
    money("Hybrid budget", report.at("budget").at("hybrid"));
    // A department is listed only when its traditional or hybrid figures changed, and then both of
    // its lines are shown.
    for (const core::Json& d : report.at("departments")) {
        const auto same = [&](const char* key) {
            return d.at(key).at("old") == d.at(key).at("new");
        };
        if (same("traditional") && same("hybrid")) continue;
        const std::string label = d.at("label").get<std::string>();
        money(label + " (traditional)", d.at("traditional"));
        money(label + " (hybrid)", d.at("hybrid"));
    }
    for (const auto& [key, title] :
         {std::pair{"added", "Scenes added"}, std::pair{"omitted", "Scenes omitted"},
          std::pair{"changed", "Scenes changed"}, std::pair{"moved", "Scenes moved"},
          std::pair{"split", "Scenes split"}, std::pair{"merged", "Scenes merged"}}) {
        const core::Json& scenes = report.at(key);
        // A kind of change with no scenes gets no heading.
        if (scenes.empty()) continue;
        w.heading(std::string(title) + " (" + std::to_string(scenes.size()) + ")");
        for (const core::Json& s : scenes) {
            std::string line = number(s.at("oldIndex")) + " → " + number(s.at("newIndex")) + "  ";
            if (s.contains("number")) line += s.at("number").get<std::string>() + " ";
            line += s.at("heading").get<std::string>();
            w.paragraph(line, Face::HelveticaBold);
            std::string removed, added;
            // Pieces marked "same" are skipped. "added" text gathers in added and any other change
            // in removed, each joined with " … ". A scene without "diff" gets no word lines.
            for (const core::Json& piece : s.value("diff", core::Json::array())) {
                const std::string change = piece.at("change").get<std::string>();
                std::string& into = change == "added" ? added : removed;
                if (change == "same") continue;
                if (!into.empty()) into += " … ";
                into += piece.at("text").get<std::string>();
            }
            if (!removed.empty()) w.paragraph("Removed: " + removed, Face::Helvetica, kMuted, 6);
            if (!added.empty()) w.paragraph("Added: " + added, Face::Helvetica, kInk, 6);
        }
    }
    const auto names = [](const core::Json& list) {
        std::string text;
        // Joins the names with commas, and an empty list reads "None".
        for (const core::Json& n : list) text += (text.empty() ? "" : ", ") + n.get<std::string>();
        return text.empty() ? std::string("None") : text;
    };
    w.heading("Cast");
    w.paragraph("Added: " + names(report.at("castAdded")));
    w.paragraph("Dropped: " + names(report.at("castDropped")));
    // The methodology heading appears only when there are changes, while Cast is always printed.
    if (!report.at("methodology").empty()) {
        w.heading("Methodology changes");
        for (const core::Json& m : report.at("methodology"))
            w.paragraph(std::to_string(m.at("newIndex").get<int>()) + ". " +
                        m.at("heading").get<std::string>() + ": " +
                        m.at("oldLabel").get<std::string>() + " → " +
                        m.at("newLabel").get<std::string>());
    }
    return w.finish();
}

}  // namespace orvex::host
