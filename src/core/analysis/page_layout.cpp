/*
 * Lays screenplay elements out in Courier cells on pages of fixed height and measures scene
 * lengths in eighths of a page. buildBlocks wraps the elements into blocks (headings, action runs,
 * speeches, dual-dialogue pairs, explicit page breaks) and records each element's first row within
 * its block. Paginator places the blocks in order, tracking page and row. It splits a block that
 * overflows using per-kind rules, adds (MORE) and CONT'D lines around a split speech, and carries
 * a heading stranded at a page's foot over to the next page. typeset keeps only the element rows
 * and page count, while typesetLines also collects every printed line. printedSceneEighths instead
 * measures from the page geometry of an already printed document.
 */
#include "core/analysis/page_layout.hpp"

#include <algorithm>

#include "core/common/json.hpp"
#include "core/common/member_count.hpp"
#include "core/common/rounding.hpp"

namespace orvex::core {

namespace {

namespace sp = screenplay_page;
constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kMore = "(MORE)";
// The leading space separates the speaker's name from the suffix.
constexpr std::string_view kContinued = " (CONT'D)";

// Characters on the page: every code point is one Courier cell.
int cells(std::string_view text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "Café" is 4 cells even
    // though it is 5 bytes.
    int n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Byte offset of the code point `count` cells into the text.
std::size_t offsetOfCell(std::string_view text, int count) {
    // Returns the byte index where the code point numbered count (0-based) starts: for "aéb" and
    // count 2 that is 3. A count at or past the end gives text.size().
    std::size_t i = 0;
    for (int seen = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == count) return i;
    }
    return text.size();
}

// Word-wraps at spaces (a line keeps the spacing between its words); a word longer than the
// width is broken where the width ends. Text without words still takes one line.
template <class OnLine>
void wrap(std::string_view text, int width, OnLine&& onLine) {
    // lineStart == npos means no line is open. lineEnd is the byte end of the open line's last
    // word.
    std::size_t lineStart = npos, lineEnd = 0;
    int lineWidth = 0;
    bool any = false;
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of spaces are skipped, so leading and trailing spaces never reach a line.
        const std::size_t wordStart = text.find_first_not_of(' ', i);
        if (wordStart == npos) break;
        std::size_t wordEnd = text.find(' ', wordStart);
        if (wordEnd == npos) wordEnd = text.size();
        std::string_view word = text.substr(wordStart, wordEnd - wordStart);
        int w = cells(word);
        i = wordEnd;
        if (lineStart != npos) {
            // The gap is measured in bytes, but since spaces are one byte it equals cells. This
            // keeps the original spacing between words, which is what lets text.substr return the
            // line unchanged.
            const int gap = static_cast<int>(wordStart - lineEnd);
            // With width 10, the open line "GO TO" is 5 cells and the next word "BED" has a gap of
            // 1: 5 + 1 + 3 = 9 ≤ 10, so it joins the line.
            if (lineWidth + gap + w <= width) {
                lineEnd = wordEnd;
                lineWidth += gap + w;
                continue;
            }
            onLine(text.substr(lineStart, lineEnd - lineStart));
            any = true;
        }
        // An overlong word is cut into full-width pieces, each emitted as its own line. The
        // leftover piece, at most width cells, becomes the open line so later words can join it.
        while (w > width) {
            const std::size_t cut = offsetOfCell(word, width);
            onLine(word.substr(0, cut));
            any = true;
            word.remove_prefix(cut);
            w -= width;
        }
        // word views into text, so the pointer difference gives the leftover's byte position in
        // text.
        lineStart = static_cast<std::size_t>(word.data() - text.data());
        lineEnd = wordEnd;
        lineWidth = w;
    }
    if (lineStart != npos) {
        onLine(text.substr(lineStart, lineEnd - lineStart));
        any = true;
    }
    // Empty or all-space text still emits one empty line, so every element takes at least one row.
    if (!any) onLine(std::string_view());
}

// A line that ends a sentence: ".", "!" or "?", perhaps inside closing quotes or brackets.
bool endsSentence(std::string_view line) {
    while (!line.empty()) {
        // Both curly quotes are 3 bytes in UTF-8, hence remove_suffix(3). The loop peels closing
        // marks and spaces, so `He left.")` counts as ending a sentence.
        if (line.ends_with("\u201D") || line.ends_with("\u2019")) {
            line.remove_suffix(3);
        } else if (line.back() == '"' || line.back() == '\'' || line.back() == ')' ||
                   line.back() == ' ') {
            line.remove_suffix(1);
        } else {
            break;
        }
    }
    return !line.empty() && (line.back() == '.' || line.back() == '!' || line.back() == '?');
}

enum class BlockKind { Heading, Action, Speech, Dual, Other, PageBreak };

// A line's offset is its row within the block. In a dual block, lines from the two columns share
// offsets.
struct BlockLine {
    int offset = 0;  // row within the block
    LineRole role = LineRole::Action;
    int indent = 0;
    std::string_view text;
};

struct Block {
    BlockKind kind = BlockKind::Other;
    // spaceBefore is the number of blank rows placed before the block unless it starts a page.
    int spaceBefore = sp::kBlankLinesBetween;
    int height = 0;
    std::vector<BlockLine> lines;                       // in row order
    std::vector<std::pair<std::size_t, int>> elements;  // element index, row within the block
    std::string_view speaker;                           // a speech's cue
    bool hasCue = false;
    bool dualWithPrevious = false;
    // The source element indices are kept so a dual merge can lay the speech out again in narrower
    // columns.
    std::vector<std::size_t> speechElements;  // a speech's elements, for dual setting

    void add(LineRole role, int indent, std::string_view text) {
        lines.push_back({height, role, indent, text});
        ++height;
    }
    void addWrapped(std::string_view text, int width, LineRole role, int indent) {
        wrap(text, width, [&](std::string_view line) { add(role, indent, line); });
    }
    // Records the row the element's first line will take, which is the block's height before its
    // lines are added.
    void startElement(std::size_t index) { elements.emplace_back(index, height); }
};

int rightAligned(std::string_view text) {
    // Indents text so it ends at the action width's right edge, or at 0 when the text is wider.
    return std::max(0, sp::kActionWidth - cells(text));
}

int centred(std::string_view text) {
    // Odd leftovers round down: text 5 cells narrower than kActionWidth gets an indent of 2.
    return std::max(0, (sp::kActionWidth - cells(text)) / 2);
}

// One speech's lines in a dual-dialogue column starting `offset` characters in.
void addDualColumn(Block& block, std::span<const ScriptElement> elements,
                   const std::vector<std::size_t>& speech, int offset) {
    // Each column restarts at row 0, so the two speeches sit side by side. The block's height
    // becomes that of the taller column. Cues are placed unwrapped.
    int row = 0;
    for (const std::size_t index : speech) {
        const ScriptElement& e = elements[index];
        block.elements.emplace_back(index, row);
        auto put = [&](LineRole role, int indent, std::string_view line) {
            block.lines.push_back({row++, role, offset + indent, line});
        };
        switch (e.type) {
            case ElementType::Character:
                put(LineRole::Cue, sp::kDualCueIndent, e.text);
                break;
            case ElementType::Parenthetical:
                wrap(e.text, sp::kDualParentheticalWidth, [&](std::string_view l) {
                    put(LineRole::Parenthetical, sp::kDualParentheticalIndent, l);
                });
                break;
            default:
                wrap(e.text, sp::kDualDialogueWidth,
                     [&](std::string_view l) { put(LineRole::Dialogue, 0, l); });
        }
    }
    block.height = std::max(block.height, row);
}

std::vector<Block> buildBlocks(std::span<const ScriptElement> elements) {
    std::vector<Block> blocks;
    // Each element opens at most one block, so this reserve stops emplace_back from reallocating.
    // Without it, `last` and the references that open returns could dangle.
    blocks.reserve(elements.size());
    bool anyDual = false;
    auto current = [&]() -> Block* { return blocks.empty() ? nullptr : &blocks.back(); };
    auto open = [&](BlockKind kind, int spaceBefore) -> Block& {
        blocks.emplace_back();
        blocks.back().kind = kind;
        blocks.back().spaceBefore = spaceBefore;
        return blocks.back();
    };
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ScriptElement& e = elements[i];
        Block* last = current();
        switch (e.type) {
            case ElementType::SceneHeading: {
                Block& b = open(BlockKind::Heading, sp::kBlankLinesBeforeHeading);
                b.startElement(i);
                b.addWrapped(e.text, sp::kActionWidth, LineRole::Heading, 0);
                break;
            }
            case ElementType::Action: {
                if (e.traits.style == ElementStyle::PageBreak) {
                    // A page break is a block with no lines, so its element never receives a row.
                    open(BlockKind::PageBreak, 0).startElement(i);
                    break;
                }
                const bool centredText = e.traits.style == ElementStyle::Centered;
                const BlockKind kind = centredText ? BlockKind::Other : BlockKind::Action;
                // For example, a joined centred element after a transition matches the kind Other,
                // but the last line's role is Transition rather than Centered, so it opens a new
                // block instead of joining the transition.
                const bool continues = e.traits.joined && last && last->kind == kind &&
                                       (last->lines.empty() || (last->lines.back().role ==
                                                                LineRole::Centered) == centredText);
                Block& b = continues ? *last : open(kind, sp::kBlankLinesBetween);
                b.startElement(i);
                if (centredText) {
                    wrap(e.text, sp::kActionWidth,
                         [&](std::string_view l) { b.add(LineRole::Centered, centred(l), l); });
                } else {
                    b.addWrapped(e.text, sp::kActionWidth, LineRole::Action, 0);
                }
                break;
            }
            case ElementType::Transition: {
                Block& b = open(BlockKind::Other, sp::kBlankLinesBetween);
                b.startElement(i);
                wrap(e.text, sp::kActionWidth,
                     [&](std::string_view l) { b.add(LineRole::Transition, rightAligned(l), l); });
                break;
            }
            case ElementType::Character: {
                // Each cue opens a new speech. dualWithPrevious only marks it; the merge happens
                // after all blocks are built.
                Block& b = open(BlockKind::Speech, sp::kBlankLinesBetween);
                b.startElement(i);
                b.hasCue = true;
                b.speaker = e.text;
                b.dualWithPrevious = e.traits.style == ElementStyle::DualCue;
                anyDual = anyDual || b.dualWithPrevious;
                b.speechElements.push_back(i);
                b.addWrapped(e.text, sp::kActionWidth - sp::kCueIndent, LineRole::Cue,
                             sp::kCueIndent);
                break;
            }
            case ElementType::Parenthetical:
            case ElementType::Dialogue: {
                // A parenthetical or dialogue with no open speech starts a speech without a cue,
                // so splitting it later prints (MORE) but no CONT'D line.
                Block& b = last && last->kind == BlockKind::Speech
                               ? *last
                               : open(BlockKind::Speech, sp::kBlankLinesBetween);
                b.startElement(i);
                b.speechElements.push_back(i);
                if (e.type == ElementType::Parenthetical) {
                    b.addWrapped(e.text, sp::kParentheticalWidth, LineRole::Parenthetical,
                                 sp::kParentheticalIndent);
                } else {
                    b.addWrapped(e.text, sp::kDialogueWidth, LineRole::Dialogue,
                                 sp::kDialogueIndent);
                }
                break;
            }
        }
    }
    // Without any dual cue the blocks are returned as built, skipping the merge pass.
    if (!anyDual) return blocks;
    // Merge each dual speech with the speech before it.
    std::vector<Block> merged;
    merged.reserve(blocks.size());
    for (Block& b : blocks) {
        // The merge needs the block before it to be a speech as well. Otherwise the dual cue stays
        // an ordinary speech.
        if (b.kind == BlockKind::Speech && b.dualWithPrevious && !merged.empty() &&
            merged.back().kind == BlockKind::Speech) {
            Block first = std::move(merged.back());
            Block dual;
            dual.kind = BlockKind::Dual;
            dual.spaceBefore = first.spaceBefore;
            addDualColumn(dual, elements, first.speechElements, 0);
            addDualColumn(dual, elements, b.speechElements, sp::kDualColumnOffset);
            // The stable sort orders the lines by row while keeping the left column's line before
            // the right's within each row.
            std::stable_sort(
                dual.lines.begin(), dual.lines.end(),
                [](const BlockLine& x, const BlockLine& y) { return x.offset < y.offset; });
            merged.back() = std::move(dual);
            continue;
        }
        merged.push_back(std::move(b));
    }
    return merged;
}

// Writes element rows into out and, only when printed is non-null, appends every line it sets. The
// blocks it places must outlive it, because last_ points into them.
class Paginator {
  public:
    Paginator(Typesetting& out, std::vector<SetLine>* printed, std::size_t elementCount)
        : out_(out), printed_(printed) {
        // -1 marks elements that never got a row, such as page breaks and elements of empty
        // blocks.
        out_.elementRows.assign(elementCount, -1);
    }

    void place(const Block& b) {
        if (b.kind == BlockKind::PageBreak) {
            // A break at the top of a page adds no empty page. Clearing last_ stops a heading
            // placed before the break from being moved.
            if (row_ > 0) newPage();
            last_ = nullptr;
            return;
        }
        if (b.height == 0) return;
        // Blank space before a block is dropped at the top of a page.
        const int space = row_ == 0 ? 0 : b.spaceBefore;
        if (row_ + space + b.height <= kCap) {
            put(b, 0, b.height, row_ + space);
            return;
        }
        // First try to split the block on this page. Failing that, move to the next page, taking a
        // stranded heading along, and place the block there.
        if (trySplit(b, 0, kCap - row_ - space, row_ + space, false)) return;
        moveToNextPage();
        placeRemainder(b, 0);
    }

    void finish() {
        // The pages the printed lines fill (a page break at the end starts no page).
        out_.pages = std::max(1, (endRow_ + kCap - 1) / kCap);
        out_.endRow = endRow_;
    }

  private:
    static constexpr int kCap = sp::kBodyLines;

    int absolute(int row) const { return page_ * kCap + row; }

    void newPage() {
        ++page_;
        row_ = 0;
    }

    // Lines [from, to) of the block at `atRow` of this page.
    void put(const Block& b, int from, int to, int atRow) {
        // lastStart_ remembers where this part's printed lines begin, so moveToNextPage can drop
        // them if a heading moves.
        lastStart_ = printed_ ? printed_->size() : 0;
        lastRow_ = atRow;
        last_ = &b;
        lastFrom_ = from;
        for (const auto& [element, offset] : b.elements) {
            // Only elements whose first row falls inside [from, to) get a row from this part.
            if (offset >= from && offset < to)
                out_.elementRows[element] = absolute(atRow + offset - from);
        }
        if (printed_) {
            for (const BlockLine& l : b.lines) {
                if (l.offset < from || l.offset >= to) continue;
                printed_->push_back(
                    {page_, atRow + l.offset - from, l.indent, l.role, std::string(l.text)});
            }
        }
        row_ = atRow + (to - from);
        endRow_ = absolute(row_);
    }

    void putLine(LineRole role, int indent, std::string text) {
        // This is for the (MORE) and CONT'D lines, which belong to no element.
        if (printed_) printed_->push_back({page_, row_, indent, role, std::move(text)});
        ++row_;
        endRow_ = absolute(row_);
    }

    // A block that does not fit goes to the next page; a scene heading that would be left
    // at the foot of this page goes with it.
    void moveToNextPage() {
        // The heading moves only if it was placed whole (lastFrom_ == 0) and not at row 0. A
        // heading already at the top would gain nothing from moving.
        const Block* heading =
            last_ && last_->kind == BlockKind::Heading && lastFrom_ == 0 && lastRow_ > 0 ? last_
                                                                                         : nullptr;
        // The heading's printed lines are dropped; the put below rewrites its element rows on the
        // new page.
        if (heading && printed_) printed_->resize(lastStart_);
        newPage();
        if (heading) put(*heading, 0, heading->height, 0);
    }

    // Places the block's lines from `from` on, starting on a fresh page or below a heading
    // just moved there; breaks it over as many pages as it needs.
    void placeRemainder(const Block& b, int from) {
        while (true) {
            const int space = row_ == 0 ? 0 : b.spaceBefore;
            // A continuation (from > 0) starts directly after the CONT'D line with no blank space.
            // Only a block's first lines take spaceBefore.
            const int start = from == 0 ? row_ + space : row_;
            if (start + (b.height - from) <= kCap) {
                put(b, from, b.height, start);
                return;
            }
            // A forced split point is always at least from + 1, so each pass places a line and the
            // loop ends.
            const int next = splitPoint(b, from, kCap - start, true);
            finishPart(b, from, next, start);
            from = next;
        }
    }

    bool trySplit(const Block& b, int from, int avail, int atRow, bool forced) {
        const int k = splitPoint(b, from, avail, forced);
        // k <= from means no allowed break fits on this page.
        if (k <= from) return false;
        finishPart(b, from, k, atRow);
        placeRemainder(b, k);
        return true;
    }

    // Lines [from, k) end this page; a speech gets its (MORE) and the next page its CONT'D cue.
    void finishPart(const Block& b, int from, int k, int atRow) {
        put(b, from, k, atRow);
        const bool speech = b.kind == BlockKind::Speech;
        // Speech split points reserve one row (avail - 1), so the (MORE) line still fits on the
        // page.
        if (speech) putLine(LineRole::More, sp::kCueIndent, std::string(kMore));
        newPage();
        last_ = nullptr;
        // A speech without a cue gets (MORE) but no CONT'D line, having no speaker to repeat.
        if (speech && b.hasCue) {
            putLine(LineRole::ContinuedCue, sp::kCueIndent,
                    std::string(b.speaker) + std::string(kContinued));
        }
    }

    // Where the block may break within `avail` rows: the row after the last line that stays
    // on this page, or `from` when it may not break there. Forced breaks (a block taller than
    // a page) relax the rules but never leave a cue or a parenthetical at a page's foot.
    static int splitPoint(const Block& b, int from, int avail, bool forced) {
        const int remaining = b.height - from;
        switch (b.kind) {
            case BlockKind::Action: {
                // For action, break only after a line that ends a sentence, leaving at least
                // kMinLinesEachSide lines on each side. The scan runs downward from the largest
                // fit so the page fills as far as it can.
                const int most = std::min(avail, remaining - sp::kMinLinesEachSide);
                for (int k = from + most; k >= from + sp::kMinLinesEachSide; --k) {
                    if (endsSentence(b.lines[static_cast<std::size_t>(k - 1)].text)) return k;
                }
                // When the split is forced, fill the available rows but leave at least one line
                // for the next page. At least one line always stays on this page.
                return forced ? from + std::max(1, std::min(avail, remaining - 1)) : from;
            }
            case BlockKind::Speech: {
                // A first part with a cue counts the cue row as well, so the cue is never left
                // with fewer than kMinLinesEachSide lines below it.
                const int cueLines = from == 0 && b.hasCue ? 1 : 0;
                const int most = std::min(avail - 1, remaining - sp::kMinLinesEachSide);
                for (int k = from + most; k >= from + cueLines + sp::kMinLinesEachSide; --k) {
                    // Breaking only after a dialogue line means no part ever ends on a cue or a
                    // parenthetical.
                    if (b.lines[static_cast<std::size_t>(k - 1)].role == LineRole::Dialogue)
                        return k;
                }
                if (!forced) return from;
                // The relaxed pass drops the minimum-lines rule but still breaks only after
                // dialogue.
                for (int k = from + std::min(avail - 1, remaining - 1); k > from + cueLines; --k) {
                    if (b.lines[static_cast<std::size_t>(k - 1)].role == LineRole::Dialogue)
                        return k;
                }
                // If no dialogue line qualifies, the last resort is a plain line count, at least
                // one line.
                return from + std::max(1, std::min(avail - 1, remaining - 1));
            }
            case BlockKind::Heading:
            case BlockKind::Dual:
            case BlockKind::Other:
            case BlockKind::PageBreak:
                // Headings, dual blocks and the other kinds never break unless forced.
                break;
        }
        return forced ? from + std::max(1, std::min(avail, remaining - 1)) : from;
    }

    Typesetting& out_;
    std::vector<SetLine>* printed_;
    int page_ = 0;
    int row_ = 0;
    int endRow_ = 0;
    // The block placed last on this page, for a heading that must not end it.
    const Block* last_ = nullptr;
    int lastFrom_ = 0;
    int lastRow_ = 0;
    // lastStart_ is the size of the printed list when the last part began, which is used only to
    // undo a moved heading.
    std::size_t lastStart_ = 0;
};

Typesetting run(std::span<const ScriptElement> elements, std::vector<SetLine>* printed) {
    Typesetting out;
    Paginator paginator(out, printed, elements.size());
    // The temporary block vector lives until this loop ends, which keeps the Paginator's last_
    // pointer valid from one place call to the next.
    for (const Block& b : buildBlocks(elements)) paginator.place(b);
    paginator.finish();
    return out;
}

}  // namespace

Typesetting typeset(std::span<const ScriptElement> elements) {
    return run(elements, nullptr);
}

std::vector<SetLine> typesetLines(std::span<const ScriptElement> elements) {
    std::vector<SetLine> lines;
    // Only the collected lines are kept; the Typesetting result is discarded.
    run(elements, &lines);
    return lines;
}

ORVEX_CHECK_FIELDS(PrintedLine, ORVEX_FIELDS_PrintedLine);
ORVEX_RECORD_JSON(PrintedLine, ORVEX_FIELDS_PrintedLine)
ORVEX_CHECK_FIELDS(PrintedPage, ORVEX_FIELDS_PrintedPage);
ORVEX_RECORD_JSON(PrintedPage, ORVEX_FIELDS_PrintedPage)
ORVEX_CHECK_FIELDS(PrintedPages, ORVEX_FIELDS_PrintedPages);
ORVEX_RECORD_JSON(PrintedPages, ORVEX_FIELDS_PrintedPages)

std::vector<int> printedSceneEighths(const PrintedPages& pdf,
                                     std::span<const std::uint32_t> headingLines) {
    const auto pageCount = static_cast<int>(pdf.pages.size());
    double top = 0, bottom = 0;
    bool any = false;
    // bodyHeight spans the highest top and the lowest bottom over all usable pages from firstPage
    // on, not any single page. Pages with bottom <= top are skipped.
    for (int p = std::max(0, pdf.firstPage); p < pageCount; ++p) {
        const PrintedPage& page = pdf.pages[static_cast<std::size_t>(p)];
        if (page.bottom <= page.top) continue;
        top = any ? std::min(top, page.top) : page.top;
        bottom = any ? std::max(bottom, page.bottom) : page.bottom;
        any = true;
    }
    const double bodyHeight = bottom - top;
    // With no usable page the result is empty, not one value per heading.
    if (!any || bodyHeight <= 0) return {};

    // A heading's place: its own line's, else that of the first placed line after it.
    auto placeOf = [&](std::size_t index) -> const PrintedLine* {
        // Looks at most 8 lines from the heading for a line whose page is in range; beyond that
        // the heading has no place.
        const std::size_t end = std::min(pdf.lines.size(), index + 8);
        for (std::size_t i = index; i < end; ++i)
            if (pdf.lines[i].page >= 0 && pdf.lines[i].page < pageCount) return &pdf.lines[i];
        return nullptr;
    };
    auto extentOn = [&](int p) {
        const PrintedPage& page = pdf.pages[static_cast<std::size_t>(p)];
        return page.bottom > page.top ? page.bottom - page.top : 0.0;
    };
    // Height from (p0, y0) to (p1, y1), page by page.
    auto heightBetween = [&](int p0, double y0, int p1, double y1) {
        // Across pages, the height is the rest of the first page, plus the full extent of each
        // page between, plus the top part of the last page.
        if (p0 == p1) return std::max(0.0, y1 - y0);
        double h = std::max(0.0, pdf.pages[static_cast<std::size_t>(p0)].bottom - y0);
        for (int p = p0 + 1; p < p1; ++p) h += extentOn(p);
        return h + std::max(0.0, y1 - pdf.pages[static_cast<std::size_t>(p1)].top);
    };
    int lastPage = pageCount - 1;
    while (lastPage > 0 && extentOn(lastPage) <= 0) --lastPage;

    std::vector<int> eighths;
    eighths.reserve(headingLines.size());
    for (std::size_t i = 0; i < headingLines.size(); ++i) {
        const PrintedLine* start = placeOf(headingLines[i]);
        const PrintedLine* next = nullptr;
        // A later heading with no place is skipped, so its height is absorbed by the scene before
        // it.
        for (std::size_t j = i + 1; j < headingLines.size() && !next; ++j)
            next = placeOf(headingLines[j]);
        double height = 0;
        if (start) {
            // The last placed scene runs to the bottom of the last page that has extent. A heading
            // with no place keeps a height of 0.
            height = next ? heightBetween(start->page, start->top, next->page, next->top)
                          : heightBetween(start->page, start->top, lastPage,
                                          pdf.pages[static_cast<std::size_t>(lastPage)].bottom);
        }
        // The count is the scene's share of bodyHeight times kEighthsPerPage, rounded half up,
        // with a minimum of 1. A scene half as tall as bodyHeight gets half of kEighthsPerPage,
        // and a heading with no place gets 1.
        eighths.push_back(
            std::max(1, roundHalfUpInt(height / bodyHeight * screenplay_page::kEighthsPerPage)));
    }
    return eighths;
}

int eighthsOfLines(int lines) {
    // A whole page of kBodyLines lines gives kEighthsPerPage. Zero or negative line counts still
    // give 1.
    return std::max(
        1, roundHalfUpInt(static_cast<double>(lines) / sp::kBodyLines * sp::kEighthsPerPage));
}

}  // namespace orvex::core
