#pragma once
// The failure of a library operation, carrying the text shown to the user.

#include <stdexcept>

namespace orvex::host {

class LibraryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvex::host
