#include "ConsoleChoice.h"

#include <sys/stat.h>
#include <unistd.h>

namespace console {

OutputKind outputKindOf(int fd) {
    return ::isatty(fd) != 0 ? OutputKind::terminal : OutputKind::other;
}

InputKind inputKindOf(int fd) {
    if (::isatty(fd) != 0) return InputKind::terminal;
    struct stat status {};
    if (::fstat(fd, &status) == 0 &&
        (S_ISFIFO(status.st_mode) || S_ISREG(status.st_mode) || S_ISSOCK(status.st_mode))) {
        return InputKind::pipeOrFile;
    }
    return InputKind::other;
}

Realisation chooseRealisation(OutputKind output, InputKind input, Desktop desktop) {
    if (output == OutputKind::terminal || input == InputKind::pipeOrFile) {
        return Realisation::terminal;
    }
    if (desktop == Desktop::named) return Realisation::window;
    return input == InputKind::terminal ? Realisation::noScreen : Realisation::terminal;
}

}  // namespace console
