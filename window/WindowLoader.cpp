// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "window/WindowModule.h"
#include "window/WindowTexts.h"

namespace window {

namespace {

// Where the dynamic linker looks for the program's own libraries, in its order: LD_LIBRARY_PATH,
// the program's run path (the build's folder or the installed one, which CMake sets), the
// system's. The module is then opened by its whole path: dlopen looks a bare name up in the run
// path of its caller, and a sanitizer's runtime calls it in the program's place.
std::vector<std::string> libraryFolders() {
    void* program = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size{};
    if (program == nullptr || ::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) return {};
    std::vector<std::max_align_t> storage(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(storage.data());
    *info = size;
    if (::dlinfo(program, RTLD_DI_SERINFO, info) != 0) return {};
    std::vector<std::string> folders;
    for (unsigned int i = 0; i < info->dls_cnt; ++i) {
        const Dl_serpath& path = info->dls_serpath[i];  // NOLINT: a flexible array member
        folders.emplace_back(path.dls_name);
    }
    return folders;
}

}  // namespace

std::unique_ptr<WindowConsole> openWindow(const DisplayNames& displays,
                                          const console::Clock& clock) {
    const std::string notOpened = std::string(texts::notOpened) + displays.described() + ": ";
    for (const std::string& folder : libraryFolders()) {
        const std::string path = folder + "/" + moduleFile;
        if (::access(path.c_str(), F_OK) != 0) continue;
        // Never closed: the window's threads run its code until the process ends.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto open =
            module != nullptr ? reinterpret_cast<OpenEntry>(::dlsym(module, openEntry)) : nullptr;
        if (open == nullptr) {
            const char* why = ::dlerror();
            throw NotOpened(notOpened + (why != nullptr ? why : path));
        }
        return std::unique_ptr<WindowConsole>(open(displays, clock));
    }
    throw NotOpened(notOpened + moduleFile + " is not where the program looks for it");
}

}  // namespace window
