#include "analysis/measured/FileMapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

namespace {

// The guarded mappings, read by the signal handler without a lock: a slot's range is set before
// its mapping is read and cleared before it is unmapped.
struct GuardedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> shrank{false};
};

constexpr std::size_t kGuardedRanges = 64;
GuardedRange guarded[kGuardedRanges];
std::mutex slotsTaken; // between mappings, never in the handler
struct sigaction previousHandler;
std::uintptr_t pageSize = 0; // read once: sysconf is no call for a signal handler

void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardedRange& range : guarded) {
        const std::uintptr_t end = range.end.load();
        if (address >= range.begin.load() && address < end) {
            // The file ends before this page now: the rest of the mapping becomes zeros.
            const std::uintptr_t first = address & ~(pageSize - 1);
            mmap(reinterpret_cast<void*>(first), end - first, PROT_READ,
                 MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            range.shrank.store(true);
            return;
        }
    }
    if ((previousHandler.sa_flags & SA_SIGINFO) != 0) {
        previousHandler.sa_sigaction(signal, info, context);
    } else if (previousHandler.sa_handler != SIG_DFL && previousHandler.sa_handler != SIG_IGN) {
        previousHandler.sa_handler(signal);
    } else {
        // The fault comes again on return and ends the program as it would have.
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigaction(SIGBUS, &standard, nullptr);
    }
}

void InstallGuard() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &previousHandler);
    });
}

} // namespace

FileMapping::FileMapping(int descriptor, std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    InstallGuard();
    const std::size_t mapped = (bytes + pageSize - 1) / pageSize * pageSize;
    const std::lock_guard lock(slotsTaken);
    std::size_t free = 0;
    while (free < kGuardedRanges && guarded[free].end.load() != 0) {
        ++free;
    }
    if (free == kGuardedRanges) {
        return; // read instead
    }
    void* const address = mmap(nullptr, mapped, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (address == MAP_FAILED) {
        return;
    }
    const auto first = reinterpret_cast<std::uintptr_t>(address);
    guarded[free].shrank.store(false);
    guarded[free].begin.store(first);
    guarded[free].end.store(first + mapped);
    begin = static_cast<const char*>(address);
    size = bytes;
    length = mapped;
    slot = free;
}

FileMapping::~FileMapping() {
    if (begin == nullptr) {
        return;
    }
    const std::lock_guard lock(slotsTaken);
    guarded[slot].end.store(0); // first: a range of [begin, 0) holds no address
    guarded[slot].begin.store(0);
    munmap(const_cast<char*>(begin), length);
}

bool FileMapping::Shrank() const {
    return begin != nullptr && guarded[slot].shrank.load();
}
