// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

// A library for LD_PRELOAD that makes one system call of the game fail on purpose, so that the
// tests can show what the game does when the call fails for real, or that sends the game a
// signal at exactly that call, so that they can show what a signal does at that moment. What
// happens is read once from the environment at load time:
//   FAULT_CALL    poll, tcsetattr, sigaction, pthread_sigmask, signalfd, pthread_create or
//                 pthread_join
//   FAULT_ERRNO   the error, by name (ENOMEM) or number
//   FAULT_SIGNAL  instead of failing, the call sends the process this signal (by name, TERM or
//                 SIGTERM, or number) and then goes through
//   FAULT_STDERR  instead of failing, the call writes this text and a line feed to standard
//                 error, as a library of the game's may, and then goes through
//   FAULT_FROM    the first failing call, counting from 1 (default 1)
//   FAULT_TIMES   how many calls in a row fail, or "always" (default 1)
//   FAULT_THREAD  only calls from the thread of this name count (default: every thread)
//   FAULT_JOINED  for pthread_join: only joins of the thread of this name count
// Without FAULT_CALL every call goes through untouched.
#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

constexpr long always = std::numeric_limits<long>::max();

struct Fault {
    std::string_view call;
    int error = 0;
    long from = 1;
    long times = 1;
    const char* thread = nullptr;
    int signal = 0;
    const char* joined = nullptr;
    const char* said = nullptr;
};

struct NamedError {
    std::string_view name;
    int error;
};

constexpr std::array namedErrors = {
    NamedError{"EAGAIN", EAGAIN}, NamedError{"EBADF", EBADF},   NamedError{"EFAULT", EFAULT},
    NamedError{"EINTR", EINTR},   NamedError{"EINVAL", EINVAL}, NamedError{"EIO", EIO},
    NamedError{"ENOMEM", ENOMEM}, NamedError{"ENOTTY", ENOTTY}, NamedError{"EMFILE", EMFILE},
};

int signalNamed(const char* text) {
    std::string_view name = text;
    if (name.starts_with("SIG")) name.remove_prefix(3);
    for (int s = 1; s < NSIG; ++s) {
        const char* abbreviation = ::sigabbrev_np(s);
        if (abbreviation != nullptr && name == abbreviation) return s;
    }
    return std::atoi(text);
}

int errorNamed(const char* text) {
    for (const NamedError& e : namedErrors) {
        if (e.name == text) return e.error;
    }
    return std::atoi(text);
}

long countFrom(const char* text, long otherwise) {
    if (text == nullptr) return otherwise;
    if (std::string_view(text) == "always") return always;
    return std::atol(text);
}

Fault readFault() {
    Fault f;
    if (const char* call = std::getenv("FAULT_CALL")) f.call = call;
    if (const char* error = std::getenv("FAULT_ERRNO")) f.error = errorNamed(error);
    f.from = countFrom(std::getenv("FAULT_FROM"), 1);
    f.times = countFrom(std::getenv("FAULT_TIMES"), 1);
    f.thread = std::getenv("FAULT_THREAD");
    if (const char* signal = std::getenv("FAULT_SIGNAL")) f.signal = signalNamed(signal);
    f.joined = std::getenv("FAULT_JOINED");
    f.said = std::getenv("FAULT_STDERR");
    return f;
}

const Fault fault = readFault();
std::atomic<long> calls{0};

// The names the game's threads gave themselves, for FAULT_JOINED: a thread joined has often
// ended already, and the system no longer knows its name.
struct ThreadName {
    pthread_t thread{};
    std::array<char, 16> name{};
};
pthread_mutex_t namesMutex = PTHREAD_MUTEX_INITIALIZER;
std::array<ThreadName, 64> names{};
std::size_t namesUsed = 0;

void remember(pthread_t thread, const char* name) {
    ::pthread_mutex_lock(&namesMutex);
    std::size_t i = 0;
    while (i < namesUsed && ::pthread_equal(names[i].thread, thread) == 0) ++i;
    if (i < names.size()) {
        names[i].thread = thread;
        std::strncpy(names[i].name.data(), name, names[i].name.size() - 1);
        if (i == namesUsed) ++namesUsed;
    }
    ::pthread_mutex_unlock(&namesMutex);
}

bool named(pthread_t thread, const char* name) {
    ::pthread_mutex_lock(&namesMutex);
    bool found = false;
    for (std::size_t i = 0; i < namesUsed && !found; ++i) {
        found = ::pthread_equal(names[i].thread, thread) != 0 &&
                std::strcmp(names[i].name.data(), name) == 0;
    }
    ::pthread_mutex_unlock(&namesMutex);
    return found;
}

// Whether this call of `call` is to fail; counts the calls that could. A call chosen to send a
// signal sends it here and goes through.
bool failsNow(std::string_view call) {
    if (call != fault.call) return false;
    if (fault.thread != nullptr) {
        std::array<char, 16> name{};
        if (::pthread_getname_np(::pthread_self(), name.data(), name.size()) != 0 ||
            std::strcmp(name.data(), fault.thread) != 0) {
            return false;
        }
    }
    const long n = ++calls;
    const bool chosen = n >= fault.from && (fault.times == always || n - fault.from < fault.times);
    if (chosen && fault.signal != 0) {
        ::kill(::getpid(), fault.signal);
        return false;
    }
    if (chosen && fault.said != nullptr) {
        const std::string_view said = fault.said;
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, said.data(), said.size());
        [[maybe_unused]] const ssize_t ended = ::write(STDERR_FILENO, "\n", 1);
        return false;
    }
    return chosen;
}

template <typename Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int poll(pollfd* fds, nfds_t count, int timeout) {
    if (failsNow("poll")) {
        errno = fault.error;
        return -1;
    }
    static auto* const real = next<int(pollfd*, nfds_t, int)>("poll");
    return real(fds, count, timeout);
}

int tcsetattr(int fd, int when, const termios* modes) noexcept {
    if (failsNow("tcsetattr")) {
        errno = fault.error;
        return -1;
    }
    static auto* const real = next<int(int, int, const termios*)>("tcsetattr");
    return real(fd, when, modes);
}

int sigaction(int signal, const struct sigaction* action, struct sigaction* previous) noexcept {
    if (failsNow("sigaction")) {
        errno = fault.error;
        return -1;
    }
    static auto* const real =
        next<int(int, const struct sigaction*, struct sigaction*)>("sigaction");
    return real(signal, action, previous);
}

// Returns its error rather than setting errno.
int pthread_sigmask(int how, const sigset_t* set, sigset_t* previous) noexcept {
    if (failsNow("pthread_sigmask")) return fault.error;
    static auto* const real = next<int(int, const sigset_t*, sigset_t*)>("pthread_sigmask");
    return real(how, set, previous);
}

// Returns its error rather than setting errno.
int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                   void* argument) noexcept {
    if (failsNow("pthread_create")) return fault.error;
    static auto* const real =
        next<int(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    return real(thread, attributes, start, argument);
}

int pthread_setname_np(pthread_t thread, const char* name) noexcept {
    remember(thread, name);
    static auto* const real = next<int(pthread_t, const char*)>("pthread_setname_np");
    return real(thread, name);
}

// Returns its error rather than setting errno.
int pthread_join(pthread_t thread, void** result) {
    if ((fault.joined == nullptr || named(thread, fault.joined)) && failsNow("pthread_join")) {
        return fault.error;
    }
    static auto* const real = next<int(pthread_t, void**)>("pthread_join");
    return real(thread, result);
}

int signalfd(int fd, const sigset_t* mask, int flags) noexcept {
    if (failsNow("signalfd")) {
        errno = fault.error;
        return -1;
    }
    static auto* const real = next<int(int, const sigset_t*, int)>("signalfd");
    return real(fd, mask, flags);
}

}  // extern "C"
