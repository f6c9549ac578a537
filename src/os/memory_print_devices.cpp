/*
 * A print job here appends to a string owned by the devices object, chosen by open from the
 * destination's name, stops at that object's byte limit and keeps its first failure for finish and
 * failure to report.
 */
#include "os/memory_print_devices.h"

#include "os/print_destination.h"

namespace tovik {

namespace {

class MemoryJob : public PrintJob {
public:
    MemoryJob(MemoryPrintDevices& devices, std::string& sink, std::string name)
        : devices_(devices), sink_(sink), name_(std::move(name)) {}
    // A job dropped without a finish call still counts as finished.
    ~MemoryJob() override { finish(); }

    bool write(const char* bytes, std::size_t n) override {
        if (finished_ || !failure_.empty()) return false;
        const std::size_t room = devices_.writeLimit - written_;
        // With a limit of 10 and 8 bytes written, a 5-byte write stores 2 and fails; later writes
        // are then refused.
        if (n > room) {
            sink_.append(bytes, room);
            written_ += room;
            failure_ = name_ + " took no more";
            return false;
        }
        sink_.append(bytes, n);
        written_ += n;
        return true;
    }
    bool finish() override {
        if (!finished_) {
            finished_ = true;
            ++devices_.jobsFinished;
            if (devices_.finishFails && failure_.empty()) failure_ = name_ + " failed at the end";
        }
        return failure_.empty();
    }
    std::string failure() const override { return failure_; }

private:
    MemoryPrintDevices& devices_;
    std::string& sink_;
    std::string name_;
    std::size_t written_ = 0;
    bool finished_ = false;
    std::string failure_;
};

}  // namespace

PrintOpening MemoryPrintDevices::open(const std::string& name) {
    const PrintDestination d = PrintDestinationOf(name);
    if (unavailable.count(d.name) != 0) return {nullptr, "cannot open " + d.name};
    // References into a std::map survive later insertions, so a job's sink stays valid while other
    // destinations open.
    std::string& sink = printed[d.name];
    if (d.kind == PrintDestination::Kind::File) sink.clear();
    ++jobsOpened;
    return {std::make_unique<MemoryJob>(*this, sink, d.name), ""};
}

}  // namespace tovik
