// Making far memory resident ahead of its first use, on a thread of its own.
//
// The kernel's work for a page the arena takes for the first time (finding a
// page, clearing it, mapping it) costs about as much as everything the loader
// does with the lines that fill it. Asked for the pages just ahead of the
// highest block handed out, this thread does that work while the editor goes
// on; a page it has not reached yet simply faults in as it would without it.
// It only ever asks the system to map pages (never reads or writes them) and
// shares nothing with the editor but the range it was asked for, so the
// editor itself stays single-threaded.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace tovik {

class Prefaulter {
public:
    Prefaulter() = default;
    ~Prefaulter();
    Prefaulter(const Prefaulter&) = delete;
    Prefaulter& operator=(const Prefaulter&) = delete;

    // Bytes [from, to) of the mapping at `base` to be made resident: what is
    // still open from an earlier request below `from` is dropped (the caller
    // is past it). False when the system cannot do it this way (no thread, or
    // no populate request): the caller then makes its pages resident itself.
    bool ask(std::uint8_t* base, std::uint64_t from, std::uint64_t to);
    // Drops what is open and returns once nothing is in hand (before the
    // mapping changes under it).
    void settle();
    bool usable() const { return !failed_.load(std::memory_order_relaxed); }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;  // work or the end, for the thread
    std::condition_variable idle_;  // nothing in hand, for settle()
    std::thread thread_;
    std::uint8_t* base_ = nullptr;  // the fields below are the mutex's
    std::uint64_t from_ = 0;
    std::uint64_t to_ = 0;
    bool busy_ = false;
    bool waiting_ = false;
    bool quit_ = false;
    std::atomic<bool> failed_{false};
};

}  // namespace tovik
