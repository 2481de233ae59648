#include <dlfcn.h>

#include <string>

#include "window/WindowModule.h"
#include "window/WindowTexts.h"

namespace window {

std::unique_ptr<WindowConsole> openWindow(const DisplayNames& displays,
                                          const console::Clock& clock) {
    // Never closed: the window's threads run its code until the process ends.
    void* module = ::dlopen(moduleFile, RTLD_NOW | RTLD_LOCAL);
    const auto open =
        module != nullptr ? reinterpret_cast<OpenEntry>(::dlsym(module, openEntry)) : nullptr;
    if (open == nullptr) {
        const char* why = ::dlerror();
        throw NotOpened(std::string(texts::notOpened) + displays.described() + ": " +
                        (why != nullptr ? why : moduleFile));
    }
    return std::unique_ptr<WindowConsole>(open(displays, clock));
}

}  // namespace window
