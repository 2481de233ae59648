// A library for LD_PRELOAD that makes one system call of the game fail on purpose, so that the
// tests can show what the game does when the call fails for real. What fails is read once from
// the environment at load time:
//   FAULT_CALL    poll, tcsetattr, sigaction, pthread_sigmask, signalfd or pthread_create
//   FAULT_ERRNO   the error, by name (ENOMEM) or number
//   FAULT_FROM    the first failing call, counting from 1 (default 1)
//   FAULT_TIMES   how many calls in a row fail, or "always" (default 1)
//   FAULT_THREAD  only calls from the thread of this name count (default: every thread)
// Without FAULT_CALL every call goes through untouched.
#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <termios.h>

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
    return f;
}

const Fault fault = readFault();
std::atomic<long> calls{0};

// Whether this call of `call` is to fail; counts the calls that could.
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
    return n >= fault.from && (fault.times == always || n - fault.from < fault.times);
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

int signalfd(int fd, const sigset_t* mask, int flags) noexcept {
    if (failsNow("signalfd")) {
        errno = fault.error;
        return -1;
    }
    static auto* const real = next<int(int, const sigset_t*, int)>("signalfd");
    return real(fd, mask, flags);
}

}  // extern "C"
