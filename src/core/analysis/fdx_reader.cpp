// The Final Draft (FDX) reader. A hand-written scanner that gives what the paragraph and text-run
// patterns
//   <Paragraph[^>]*Type="([^"]+)"[^>]*>([\s\S]*?)<\/Paragraph>   and <Text[^>]*>([\s\S]*?)<\/Text>
// give under global matching, in time linear in the file's size.

#include <cstdint>
#include <optional>
#include <utility>

#include "core/analysis/script_readers.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

constexpr std::string_view kWarnFdxUntyped =
    "FDX contained no typed paragraphs \u2014 file may be corrupt; falling back to plaintext heuristics.";

constexpr std::size_t npos = std::string_view::npos;

// Searches forward for a needle, remembering the last answer: a search that starts inside the
// stretch already scanned (between the last start and the occurrence found) costs nothing.
class ForwardFinder {
  public:
    ForwardFinder(std::string_view hay, std::string_view needle) : hay_(hay), needle_(needle) {}
    std::size_t from(std::size_t start) {
        if (known_ && start >= lastStart_ && (lastFound_ == npos || start <= lastFound_))
            return lastFound_;
        known_ = true;
        lastStart_ = start;
        lastFound_ = start > hay_.size() ? npos : hay_.find(needle_, start);
        return lastFound_;
    }

  private:
    std::string_view hay_, needle_;
    bool known_ = false;
    std::size_t lastStart_ = 0, lastFound_ = npos;
};

struct FdxParagraph {
    std::string_view type;
    std::string_view body;
};

std::vector<FdxParagraph> scanFdxParagraphs(std::string_view text) {
    static constexpr std::string_view kOpen = "<Paragraph";
    static constexpr std::string_view kClose = "</Paragraph>";
    static constexpr std::string_view kType = "Type=\"";
    std::vector<FdxParagraph> paragraphs;
    ForwardFinder nextGt(text, ">");
    ForwardFinder nextClose(text, kClose);
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = text.find(kOpen, pos);
        if (open == npos) break;
        const std::size_t attrsBegin = open + kOpen.size();
        // The opening tag's attributes reach to the first '>'.
        const std::size_t gt = nextGt.from(attrsBegin);
        if (gt == npos) break;
        // The greedy [^>]* prefers the last Type=" in the tag that leads to a whole match.
        std::optional<FdxParagraph> found;
        std::size_t endOfMatch = 0;
        std::size_t q =
            gt - attrsBegin >= kType.size() ? text.rfind(kType, gt - kType.size()) : npos;
        while (q != npos && q >= attrsBegin) {
            const std::size_t valueBegin = q + kType.size();
            const std::size_t quote = text.find('"', valueBegin);
            if (quote != npos && quote > valueBegin) {
                const std::size_t tagEnd = quote < gt ? gt : nextGt.from(quote + 1);
                const std::size_t close = tagEnd == npos ? npos : nextClose.from(tagEnd + 1);
                if (close != npos) {
                    found = FdxParagraph{text.substr(valueBegin, quote - valueBegin),
                                         text.substr(tagEnd + 1, close - tagEnd - 1)};
                    endOfMatch = close + kClose.size();
                    break;
                }
            }
            if (q == 0) break;
            q = text.rfind(kType, q - 1);
        }
        if (found) {
            paragraphs.push_back(*found);
            pos = endOfMatch;
        } else {
            // Every "<Paragraph" that starts before this '>' shares the tag and fails alike.
            pos = gt + 1;
        }
    }
    return paragraphs;
}

// Decodes &amp; &lt; &gt; &quot; and decimal references, each once; everything else stays.
void appendDecodedEntities(std::string& out, std::string_view s) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t amp = s.find('&', i);
        if (amp == npos) {
            out.append(s.substr(i));
            return;
        }
        out.append(s.substr(i, amp - i));
        i = amp;
        bool decoded = false;
        for (const auto& [entity, ch] : kNamed) {
            if (s.substr(i).starts_with(entity)) {
                out += ch;
                i += entity.size();
                decoded = true;
                break;
            }
        }
        if (decoded) continue;
        if (i + 1 < s.size() && s[i + 1] == '#') {
            std::size_t j = i + 2;
            std::uint32_t value = 0;
            bool tooLarge = false;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
                value = value * 10 + static_cast<std::uint32_t>(s[j] - '0');
                if (value > 0x10FFFF) {
                    tooLarge = true;
                    value = 0x110000;  // saturate; the digits may go on for a long time
                }
                ++j;
            }
            if (j > i + 2 && j < s.size() && s[j] == ';') {
                // Out-of-range values and surrogates have no character: U+FFFD stands in.
                appendUtf8(out, tooLarge ? kReplacementChar : static_cast<char32_t>(value));
                i = j + 1;
                continue;
            }
        }
        out += '&';
        ++i;
    }
}

std::string joinTextRuns(std::string_view body) {
    static constexpr std::string_view kRunOpen = "<Text";
    static constexpr std::string_view kRunClose = "</Text>";
    std::string joined;
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = body.find(kRunOpen, pos);
        if (open == npos) break;
        const std::size_t gt = body.find('>', open + kRunOpen.size());
        if (gt == npos) break;
        const std::size_t close = body.find(kRunClose, gt + 1);
        if (close == npos) break;
        appendDecodedEntities(joined, body.substr(gt + 1, close - gt - 1));
        pos = close + kRunClose.size();
    }
    return joined;
}

ElementType fdxElementType(std::string_view paragraphType) {
    if (paragraphType == "Scene Heading") return ElementType::SceneHeading;
    if (paragraphType == "Character") return ElementType::Character;
    if (paragraphType == "Dialogue") return ElementType::Dialogue;
    if (paragraphType == "Parenthetical") return ElementType::Parenthetical;
    if (paragraphType == "Transition") return ElementType::Transition;
    return ElementType::Action;
}

// Every tag (<[^>]+>) becomes a line break.
std::string replaceTagsWithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        if (lt == npos) break;
        const std::size_t gt = text.find('>', lt + 1);
        if (gt == npos) break;  // no later '<' has a closing '>' either
        if (gt == lt + 1) {     // "<>" is not a tag
            out.append(text.substr(i, gt - i));
            i = gt;
            continue;
        }
        out.append(text.substr(i, lt - i));
        out += '\n';
        i = gt + 1;
    }
    out.append(text.substr(i < text.size() ? i : text.size()));
    return out;
}

}  // namespace

void readFdx(std::string_view text, ElementSink& sink, std::vector<std::string>& warnings) {
    bool anyTyped = false;
    std::uint32_t ordinal = 0;
    for (const FdxParagraph& p : scanFdxParagraphs(text)) {
        const std::string joined = joinTextRuns(p.body);
        const std::string_view content = trimJs(joined);
        if (content.empty()) continue;
        anyTyped = true;
        const ElementType type = fdxElementType(p.type);
        // A cue ending in a caret speaks beside the speech before it (dual dialogue).
        const bool dual = type == ElementType::Character && content.ends_with('^');
        const ElementTraits traits{
            .style = dual ? ElementStyle::DualCue : ElementStyle::Plain,
            .sourceLine = ordinal++,
            .voiceOver = type == ElementType::Character && isVoiceOverCue(content)};
        if (type == ElementType::Character) {
            sink.add(type, cleanCueName(content), traits);
        } else {
            sink.add(type, content, traits);
        }
    }
    if (anyTyped) return;
    warnings.emplace_back(kWarnFdxUntyped);
    readPlainText(replaceTagsWithLineBreaks(text), sink, warnings);
}

}  // namespace orvex::core
