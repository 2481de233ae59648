#pragma once

#include <stdexcept>
#include <string_view>

namespace console {

// The terminal could not be taken over; the game has drawn nothing and changed no setting.
class TerminalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `what`, then the system's text for `error`, as one line.
TerminalError terminalError(std::string_view what, int error);

}  // namespace console
