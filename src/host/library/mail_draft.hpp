#pragma once
// Mail drafts with attachments, built by the desktop's xdg-email.

#include <string>
#include <string_view>
#include <vector>

namespace orvex::host {

inline constexpr const char* kMailDraftOpened =
    "Opened your mail app with the draft and attachments.";
inline constexpr const char* kMailDraftFallback =
    "Could not create the mail draft; opened a mailto link and revealed the files for attaching "
    "by hand.";

// The recipient text split at every ";" and ",", each part trimmed, empty parts skipped.
std::vector<std::string> splitRecipients(const std::string& to);

// Percent-encoding byte by byte: letters, digits and "-._~" stay, a line feed is "%0A", a
// carriage return is dropped, a space is "%20", any other byte is "%XX" (upper-case hex).
std::string urlencodingLite(const std::string& text);

// True for a plain address "local@domain": the local part of letters, digits and ". _ + -" (not
// starting with "-"), a domain of two or more dot-separated labels of letters, digits and "-".
bool isPlainMailAddress(std::string_view address);

// The xdg-email argument vector: subject and body (each left out when empty), one --attach per
// file, then the recipients. Throws LibraryError("“{recipient}” is not a plain e-mail address.")
// for any recipient that is not a plain address.
std::vector<std::string> xdgEmailArguments(const std::string& to, const std::string& subject,
                                           const std::string& body,
                                           const std::vector<std::string>& attachments);

// Runs xdg-email and waits for it. On a non-zero exit, hands the mailto address to the default
// application and reveals the first attachment (both failures ignored). Returns the outcome
// text; throws LibraryError("Failed to launch the mail app: {error}") when it cannot start.
std::string composeMailDraft(const std::string& to, const std::string& subject,
                             const std::string& body, const std::vector<std::string>& attachments);

}  // namespace orvex::host
