#include "text/prefaulter.h"

#include <signal.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels answer EINVAL
#endif

namespace tovik {

namespace {

// What the thread takes in one request: small enough that it stays just
// ahead of the caller, large enough that a request costs little.
constexpr std::uint64_t kPiece = 128 << 10;
constexpr std::uint64_t kPageMask = 4095;

}  // namespace

Prefaulter::~Prefaulter() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool Prefaulter::ask(std::uint8_t* base, std::uint64_t from, std::uint64_t to) {
    if (failed_.load(std::memory_order_relaxed)) return false;
    if (!thread_.joinable()) {
        // Signals stay with the editor's own thread.
        sigset_t all;
        sigset_t old;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &old);
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            failed_ = true;
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        if (failed_) return false;
    }
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (base_ != base) from_ = to_ = 0;
        base_ = base;
        // Whole pages: the system takes nothing else.
        from_ = std::max(from_, from & ~kPageMask);
        to_ = std::max(to_, (to + kPageMask) & ~kPageMask);
        wake = waiting_;
    }
    // A thread at work takes the new range when its piece is done.
    if (wake) wake_.notify_one();
    return true;
}

void Prefaulter::settle() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(mutex_);
    from_ = to_;
    idle_.wait(lock, [this] { return !busy_; });
}

void Prefaulter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        waiting_ = true;
        wake_.wait(lock, [this] { return quit_ || from_ < to_; });
        waiting_ = false;
        if (quit_) return;
        const std::uint64_t from = from_;
        const std::uint64_t to = std::min(to_, from + kPiece);
        std::uint8_t* const base = base_;
        from_ = to;
        busy_ = true;
        lock.unlock();
        const bool refused = madvise(base + from, to - from, MADV_POPULATE_WRITE) != 0 && errno == EINVAL;
        lock.lock();
        busy_ = false;
        if (refused) {
            failed_ = true;
            from_ = to_;
        }
        idle_.notify_all();
    }
}

}  // namespace tovik
