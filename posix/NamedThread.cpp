// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "posix/NamedThread.h"

#include <pthread.h>

#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "posix/PosixTexts.h"
#include "posix/SystemError.h"

namespace posix {

std::thread startThread(std::string_view what, const char* name, std::function<void()> body) {
    try {
        // Only the pointer `name` is captured, so its text must last until the new thread has read
        // it; a string literal does.
        return std::thread([name, body = std::move(body)] {
            ::pthread_setname_np(::pthread_self(), name);
            body();
        });
    } catch (const std::system_error& error) {
        // Reached only when the thread cannot start: what `body` throws is thrown on the new
        // thread, not here.
        throw systemError(std::string(texts::threadNotStarted) + std::string(what),
                          error.code().value());
    }
}

}  // namespace posix
