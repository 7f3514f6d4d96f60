#include "host/library/mail_draft.hpp"

#include "host/library/library_error.hpp"
#include "host/platform/desktop_launch.hpp"

namespace orvex::host {

namespace {

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    const auto b = s.find_first_not_of(ws);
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
            continue;
        } else if (b == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
    return out;
}

std::vector<std::string> xdgEmailArguments(const std::string& to, const std::string& subject,
                                           const std::string& body,
                                           const std::vector<std::string>& attachments) {
    std::vector<std::string> argv = {"xdg-email", "--utf8", "--subject", subject, "--body", body};
    for (const std::string& a : attachments) {
        argv.push_back("--attach");
        argv.push_back(a);
    }
    for (const std::string& r : splitRecipients(to)) {
        // A recipient that looks like an option would be read as one (for example a second
        // "--attach" naming a file outside the library); no mail address begins with "-".
        if (r.front() == '-') continue;
        argv.push_back(r);
    }
    return argv;
}

std::string composeMailDraft(const std::string& to, const std::string& subject,
                             const std::string& body, const std::vector<std::string>& attachments) {
    const RunResult run = runAndWait(xdgEmailArguments(to, subject, body, attachments));
    if (!run.started) throw LibraryError("Failed to launch the mail app: " + run.error);
    if (run.exitStatus == 0) return kMailDraftOpened;
    (void)openWithDefaultApp("mailto:" + urlencodingLite(to) + "?subject=" +
                             urlencodingLite(subject) + "&body=" + urlencodingLite(body));
    if (!attachments.empty()) (void)openInFileManager(attachments.front());
    return kMailDraftFallback;
}

}  // namespace orvex::host
