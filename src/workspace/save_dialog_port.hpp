#pragma once
// The system's save-file dialog as the export commands see it. The desktop shell implements it
// with the native dialog; without one (serve, the command line) there is no port at all.

#include <optional>
#include <string>
#include <vector>

namespace orvex::workspace {

struct SaveDialogRequest {
    std::string suggestedName;
    std::string filterName;               // the first filter's name
    std::vector<std::string> filterExts;  // its extensions, without dots
};

class SaveDialogPort {
  public:
    virtual ~SaveDialogPort() = default;
    // Shows the dialog modally (with a second filter "All files") and waits: the chosen path,
    // or nothing when the user cancelled.
    virtual std::optional<std::string> chooseSavePath(const SaveDialogRequest& request) = 0;
};

}  // namespace orvex::workspace
