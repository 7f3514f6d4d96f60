/*
 * Turns a mail request into a run of the desktop's xdg-email command. The recipient text is split
 * at separators, and each address is checked against a narrow plain-address form before any
 * argument is built; only then is the argument vector assembled and run. When xdg-email starts but
 * exits non-zero, a percent-encoded mailto link goes to the default application and the first
 * attachment is revealed for attaching by hand. A failure to start at all is thrown.
 */
#include "host/library/mail_draft.hpp"

#include <algorithm>

#include "host/library/library_error.hpp"
#include "host/platform/desktop_launch.hpp"

namespace orvex::host {

namespace {

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    const auto b = s.find_first_not_of(ws);
    // Once a non-space character exists, find_last_not_of cannot fail, so the length below is at
    // least 1; for " x " it is 1.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

std::vector<std::string> splitRecipients(const std::string& to) {
    std::vector<std::string> out;
    std::string part;
    auto flush = [&] {
        std::string t = trim(part);
        if (!t.empty()) out.push_back(std::move(t));
        part.clear();
    };
    for (char c : to) {
        if (c == ';' || c == ',') {
            flush();
        } else {
            part += c;
        }
    }
    // Flushes the text after the last separator, so input with no separator at all still yields
    // one recipient.
    flush();
    return out;
}

std::string urlencodingLite(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out += ch;
        } else if (b == '\n') {
            out += "%0A";
        } else if (b == '\r') {
            // Carriage returns vanish, so a CRLF line end encodes as a single "%0A".
            continue;
        } else if (b == ' ') {
            out += "%20";
        } else {
            // For example "&" (0x26) becomes "%26": high nibble first, then low nibble.
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
    return out;
}

namespace {

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Dot-separated words, none empty, each made of `allowed` characters.
template <class Allowed>
bool dotSeparatedWords(std::string_view text, Allowed allowed) {
    // Refusing an end dot and any ".." is what guarantees that every word between dots is
    // non-empty.
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    if (text.find("..") != std::string_view::npos) return false;
    for (const char c : text) {
        if (c != '.' && !allowed(c)) return false;
    }
    return true;
}

bool isDomainLabel(std::string_view label) {
    // A label is at most 63 bytes and may not start or end with a hyphen, so "-a.org" is refused.
    return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-';
}

// The recipient as it may be quoted back: control characters shown as U+FFFD, cut to 80 bytes.
std::string shown(const std::string& recipient) {
    std::string out;
    for (const char c : recipient.substr(0, 80)) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            out += "\uFFFD";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool isPlainMailAddress(std::string_view address) {
    if (address.size() > 254) return false;
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    // A conservative subset of the address grammar: nothing a mail link or a command line could
    // read as more than an address ("?", "&", "%", "#", "/", quotes, spaces, a leading "-").
    const bool localOk =
        local.size() <= 64 && local.front() != '-' && dotSeparatedWords(local, [](char c) {
            return isAsciiAlnum(c) || c == '_' || c == '+' || c == '-';
        });
    if (!localOk) return false;
    if (!dotSeparatedWords(domain, [](char c) { return isAsciiAlnum(c) || c == '-'; }))
        return false;
    std::size_t labels = 0;
    // Walks the labels between dots and counts them; the last label ends at the domain's end,
    // after which start passes the size and the loop stops. For "mail.example.org" three labels
    // are checked and counted.
    for (std::size_t start = 0; start <= domain.size(); ++labels) {
        const std::size_t dot = std::min(domain.find('.', start), domain.size());
        if (!isDomainLabel(domain.substr(start, dot - start))) return false;
        start = dot + 1;
    }
    // A lone label such as "localhost" counts 1 and is refused.
    return labels >= 2;
}

std::vector<std::string> xdgEmailArguments(const std::string& to, const std::string& subject,
                                           const std::string& body,
                                           const std::vector<std::string>& attachments) {
    std::vector<std::string> recipients = splitRecipients(to);
    // All recipients are checked before any argument is built, so one bad address refuses the
    // whole draft.
    for (const std::string& r : recipients) {
        if (!isPlainMailAddress(r))
            throw LibraryError("\u201C" + shown(r) + "\u201D is not a plain e-mail address.");
    }
    std::vector<std::string> argv = {"xdg-email", "--utf8"};
    // xdg-email refuses an empty subject or body: leave them out instead.
    if (!subject.empty()) argv.insert(argv.end(), {"--subject", subject});
    if (!body.empty()) argv.insert(argv.end(), {"--body", body});
    for (const std::string& a : attachments) argv.insert(argv.end(), {"--attach", a});
    argv.insert(argv.end(), recipients.begin(), recipients.end());
    return argv;
}

std::string composeMailDraft(const std::string& to, const std::string& subject,
                             const std::string& body, const std::vector<std::string>& attachments) {
    const RunResult run = runAndWait(xdgEmailArguments(to, subject, body, attachments));
    if (!run.started) throw LibraryError("Failed to launch the mail app: " + run.error);
    // A zero exit means xdg-email took the draft; any other status takes the fallback below.
    if (run.exitStatus == 0) return kMailDraftOpened;
    (void)openWithDefaultApp("mailto:" + urlencodingLite(to) + "?subject=" +
                             urlencodingLite(subject) + "&body=" + urlencodingLite(body));
    // Only the first attachment is revealed, and the mailto link carries the whole recipient text
    // as typed rather than the split list.
    if (!attachments.empty()) (void)openInFileManager(attachments.front());
    return kMailDraftFallback;
}

}  // namespace orvex::host
