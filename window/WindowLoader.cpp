#include <dlfcn.h>

#include "window/WindowModule.h"

namespace window {

std::unique_ptr<WindowConsole> openWindow(const console::Clock& clock) {
    // Never closed: the window's threads run its code until the process ends.
    void* module = ::dlopen(moduleFile, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) return nullptr;
    const auto open = reinterpret_cast<OpenEntry>(::dlsym(module, openEntry));
    if (open == nullptr) return nullptr;
    return std::unique_ptr<WindowConsole>(open(clock));
}

}  // namespace window
