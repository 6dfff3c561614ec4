#include "text/removal_on_interrupt.hpp"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace vantiro::text {
namespace {

// The one piece of process-wide state: a signal handler can reach nothing else. Each slot holds
// a path owned by a RemovalOnInterrupt, or null.
std::array<std::atomic<const char*>, RemovalOnInterrupt::kCapacity> watched_paths{};

// Runs with the signal's disposition already reset to the default (SA_RESETHAND), so raising
// the signal again, once the handler returns, ends the process as the signal would have.
// Only async-signal-safe calls.
// Files go first, then the folders they emptied.
void remove_watched_paths(int signal) {
    for (const std::atomic<const char*>& slot : watched_paths) {
        if (const char* path = slot.load(); path != nullptr) ::unlink(path);
    }
    for (const std::atomic<const char*>& slot : watched_paths) {
        if (const char* path = slot.load(); path != nullptr) ::rmdir(path);
    }
    ::raise(signal);
}

void install_handler(int signal) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction removal {};
    removal.sa_handler = &remove_watched_paths;
    removal.sa_flags = SA_RESETHAND;
    sigemptyset(&removal.sa_mask);
    ::sigaction(signal, &removal, nullptr);
}

void install_handlers_once() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) install_handler(signal);
    });
}

}  // namespace

RemovalOnInterrupt::RemovalOnInterrupt(const std::filesystem::path& path)
    : path_(std::make_unique<char[]>(path.native().size() + 1)), slot_(kCapacity) {
    std::memcpy(path_.get(), path.c_str(), path.native().size() + 1);
    install_handlers_once();
    for (std::size_t index = 0; index < kCapacity; ++index) {
        const char* empty = nullptr;
        if (watched_paths[index].compare_exchange_strong(empty, path_.get())) {
            slot_ = index;
            return;
        }
    }
}

RemovalOnInterrupt::~RemovalOnInterrupt() { release(); }

void RemovalOnInterrupt::release() noexcept {
    if (slot_ < kCapacity) watched_paths[slot_].store(nullptr);
    slot_ = kCapacity;
}

}  // namespace vantiro::text
