// The rig of the keystroke benchmarks: a pseudo-terminal whose other side
// counts the bytes a terminal would receive, a display that times its
// presents, and keys handed over one at a time, each measured keystroke timed
// from the moment its key word is handed to the editor to the moment the
// editor asks for the next key.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "base/key_names.h"
#include "base/platform.h"
#include "core/editor.h"

namespace tovik::bench {

using SteadyClock = std::chrono::steady_clock;

// A pseudo-terminal: the editor's display writes into the slave side; a
// thread reads the master side and counts the bytes. A NUL byte, which the
// encoder never sends (character 0 goes out as a space), written after a
// keystroke marks where its bytes end.
class CountingTerminal {
public:
    CountingTerminal(int cols, int rows) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave_ < 0) return;
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master_, TIOCSWINSZ, &ws);
        reader_ = std::thread([this] { readLoop(); });
    }
    ~CountingTerminal() {
        if (slave_ >= 0) ::close(slave_);  // the reader sees the end and stops
        if (reader_.joinable()) reader_.join();
        if (master_ >= 0) ::close(master_);
    }
    CountingTerminal(const CountingTerminal&) = delete;
    CountingTerminal& operator=(const CountingTerminal&) = delete;

    bool ok() const { return master_ >= 0 && slave_ >= 0; }
    int slave() const { return slave_; }

    // Bytes the user's terminal sends (typed or pasted), all of them:
    // false when the pseudo-terminal would not take them.
    bool send(const char* bytes, std::size_t n) {
        while (n > 0) {
            const ssize_t put = ::write(master_, bytes, n);
            if (put <= 0) return false;
            bytes += put;
            n -= static_cast<std::size_t>(put);
        }
        return true;
    }

    // Keeps the bytes themselves too, for showing them.
    void keepBytes(bool on) {
        std::lock_guard<std::mutex> lock(mutex_);
        keep_ = on;
        kept_.clear();
    }
    std::string keptBytes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(keptAtMark_, std::string());
    }

    // The bytes the terminal received since the last call.
    long takeBytes() {
        const char mark = '\0';
        if (::write(slave_, &mark, 1) != 1) return -1;
        std::unique_lock<std::mutex> lock(mutex_);
        const long wanted = ++marksSent_;
        seen_.wait(lock, [&] { return marksSeen_ >= wanted || ended_; });
        const long n = bytesAtMark_ - bytesAtLastTake_;
        bytesAtLastTake_ = bytesAtMark_;
        return n;
    }

private:
    void readLoop() {
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            std::lock_guard<std::mutex> lock(mutex_);
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] == '\0') {
                    bytesAtMark_ = bytes_;
                    ++marksSeen_;
                    keptAtMark_ = std::exchange(kept_, std::string());
                } else {
                    ++bytes_;
                    if (keep_) kept_ += buf[i];
                }
            }
            seen_.notify_all();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        seen_.notify_all();
    }

    int master_ = -1, slave_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable seen_;
    long bytes_ = 0, bytesAtMark_ = 0, bytesAtLastTake_ = 0;
    long marksSent_ = 0, marksSeen_ = 0;
    bool ended_ = false;
    bool keep_ = false;
    std::string kept_, keptAtMark_;
};

// Passes everything to the terminal display and times its presents.
class TimedDisplay : public DisplayBackend {
public:
    explicit TimedDisplay(DisplayBackend& inner) : inner_(inner) {}
    void querySize(int& c, int& r) override { inner_.querySize(c, r); }
    void present(const Cell* cells, int c, int r, const CursorState& cursor, const ClusterTable& clusters,
                 const std::uint8_t* touched) override {
        const auto t0 = SteadyClock::now();
        inner_.present(cells, c, r, cursor, clusters, touched);
        presentNs_ += std::chrono::duration<double, std::nano>(SteadyClock::now() - t0).count();
    }
    void requestSize(int c, int r) override { inner_.requestSize(c, r); }
    void bell() override { inner_.bell(); }
    void suspend() override { inner_.suspend(); }
    void resume() override { inner_.resume(); }
    bool takeResize() override { return inner_.takeResize(); }
    // The time spent presenting since the last call.
    double takePresentNs() { return std::exchange(presentNs_, 0.0); }

private:
    DisplayBackend& inner_;
    double presentNs_ = 0;
};

inline std::uint16_t key(const char* name) { return *keyWordByName(name); }

// One measured key and the key that undoes it.
struct Study {
    const char* label;
    std::uint16_t press;
    std::vector<std::uint16_t> undo;
    int column = 10;  // where the cursor is put first
    std::vector<std::uint16_t> before = {};  // keys pressed, unmeasured, before each one measured
};

struct Sample {
    double ns;
    double presentNs;  // of which in the display's present (encoding and writing)
    long bytes;
    CommandCode command;  // what the key did
    std::string text;     // the bytes themselves, when they are shown
};

// Keys from a list, handed over the way a person types them: never more than
// one waiting, so that every keystroke is shown before the next is read.
// Times and counts the terminal's bytes of every keystroke marked for it.
class MeasuringKeys : public KeySource {
public:
    MeasuringKeys(CountingTerminal& term, TimedDisplay& display, bool show)
        : term_(term), display_(display), show_(show) {
        term_.keepBytes(show);
    }
    void watch(const Editor& ed) { ed_ = &ed; }

    void script(const Study& s, int times) {
        words_.clear();
        for (int i = 0; i < times; ++i) {
            for (std::uint16_t b : s.before) words_.push_back({b, false});
            words_.push_back({s.press, true});
            for (std::uint16_t u : s.undo) words_.push_back({u, false});
        }
        next_ = 0;
        samples.clear();
        measuring_ = false;
        term_.takeBytes();  // what came before is no keystroke's
        display_.takePresentNs();
    }

    bool keyAvailable() override { return false; }

    std::uint16_t readKeyWord() override {
        const auto asked = SteadyClock::now();
        const long bytes = term_.takeBytes();
        const double presentNs = display_.takePresentNs();
        if (measuring_) {
            samples.push_back({std::chrono::duration<double, std::nano>(asked - handed_).count(), presentNs, bytes,
                               ed_ ? ed_->loop.current.command : CommandCode{cmd::NoOp},
                               show_ ? term_.keptBytes() : std::string()});
            measuring_ = false;
        }
        if (next_ >= words_.size()) throw KeyScriptEnded();
        const Word w = words_[next_++];
        measuring_ = w.measured;
        handed_ = SteadyClock::now();
        return w.word;
    }

    std::vector<Sample> samples;

private:
    struct Word {
        std::uint16_t word;
        bool measured;
    };
    CountingTerminal& term_;
    TimedDisplay& display_;
    bool show_;
    const Editor* ed_ = nullptr;
    std::vector<Word> words_;
    std::size_t next_ = 0;
    bool measuring_ = false;
    SteadyClock::time_point handed_;
};

template <typename T>
T medianOf(std::vector<T> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace tovik::bench
