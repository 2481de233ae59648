// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "window/WindowLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "window/WindowModule.h"
#include "window/WindowTexts.h"

namespace window {

namespace {

// Where the module is: first the program's own folders, beside the program in the build or
// installed, so that a module of another build on LD_LIBRARY_PATH does not stand in for the
// program's own; then where the dynamic linker looks for the program's libraries, in its order:
// LD_LIBRARY_PATH, the program's run path, the system's. The module is then opened by its
// whole path: dlopen looks a bare name up in the run path of its caller, and a sanitizer's
// runtime calls it in the program's place.
std::vector<std::string> moduleFolders() {
    std::vector<std::string> folders;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const char* own :
             {KORVALANTIS_MODULE_FROM_BUILT_PROGRAM, KORVALANTIS_MODULE_FROM_PROGRAM}) {
            folders.push_back((self.parent_path() / own).string());
        }
    }
    void* program = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size{};
    if (program == nullptr || ::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) return folders;
    std::vector<std::max_align_t> storage(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(storage.data());
    *info = size;
    if (::dlinfo(program, RTLD_DI_SERINFO, info) != 0) return folders;
    for (unsigned int i = 0; i < info->dls_cnt; ++i) {
        const Dl_serpath& path = info->dls_serpath[i];  // NOLINT: a flexible array member
        folders.emplace_back(path.dls_name);
    }
    return folders;
}

}  // namespace

OpenEntry openModule(const std::string& path, std::string_view version, std::string_view where) {
    // Never closed: the window's threads run its code until the process ends.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = ::dlerror();
        throw NotOpened(where, why != nullptr ? why : path);
    }
    const auto* built = static_cast<const char*>(::dlsym(module, versionEntry));
    if (built == nullptr || std::string_view(built) != version) {
        throw NotOpened(where, path + std::string(texts::moduleVersion) +
                                   (built != nullptr ? built : std::string(texts::noVersion)) +
                                   std::string(texts::notProgramsVersion) + std::string(version));
    }
    const auto open = reinterpret_cast<OpenEntry>(::dlsym(module, openEntry));
    if (open == nullptr) {
        const char* why = ::dlerror();
        throw NotOpened(where, why != nullptr ? why : path);
    }
    return open;
}

std::unique_ptr<WindowConsole> openWindow(const DisplayNames& displays, const console::Clock& clock,
                                          std::string_view tooSmallNotice) {
    if (displays.videoDrivers().empty()) {
        throw NotOpened(displays.described(), texts::noRuntimeFolder);
    }
    for (const std::string& folder : moduleFolders()) {
        const std::string path = folder + "/" + moduleFile;
        if (::access(path.c_str(), F_OK) != 0) continue;
        const OpenEntry open = openModule(path, KORVALANTIS_VERSION, displays.described());
        return std::unique_ptr<WindowConsole>(open(displays, clock, tooSmallNotice));
    }
    throw NotOpened(displays.described(),
                    std::string(moduleFile) + std::string(texts::moduleMissing));
}

}  // namespace window
