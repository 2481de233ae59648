/*
 * Builds the exception from an error number and returns it; callers throw it.
 */
#include "console/TerminalError.h"

#include <cstring>
#include <string>

namespace console {

TerminalError terminalError(std::string_view what, int error) {
    return TerminalError(std::string(what) + ": " + std::strerror(error));
}

}  // namespace console
