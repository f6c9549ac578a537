/*
 * Gathers bytes in pending_ and hands them to the print job in blocks. A successful open has to
 * come first, since put and flush refuse to work without a job. The first error sets failed_,
 * which stops further writes until open clears it.
 */
#include "print/printer_output.h"

#include "print/print_settings.h"
#include "print/print_state.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {
// Bytes gathered before they are sent on.
constexpr std::size_t kFlushSize = 4096;
}  // namespace

bool PrinterOutput::open() {
    failed_ = false;
    pending_.clear();
    const std::string name = PrintDeviceNameOf(ed_.cfg);
    PrintDevices* devices = ed_.platform.printers;
    if (devices != nullptr && !name.empty()) job_ = devices->open(name).job;
    if (job_ == nullptr) {
        failed_ = true;
        KeepUnsaid(ed_, "Print device error.");
        return false;
    }
    return true;
}

bool PrinterOutput::put(std::uint8_t c) {
    if (failed_ || job_ == nullptr) return false;
    pending_ += static_cast<char>(c);
    // The byte that brings the buffer to 4096 triggers the write, so its result tells how the
    // block went; earlier ones only report being gathered.
    return pending_.size() < kFlushSize || flush();
}

void PrinterOutput::spaces(int n) {
    for (int i = 0; i < n && put(' '); ++i) {
    }
}

void PrinterOutput::newLines(int n) {
    for (int i = 0; i < n && put('\r') && put('\n'); ++i) {
    }
}

bool PrinterOutput::flush() {
    if (failed_ || job_ == nullptr) return false;
    if (!pending_.empty() && !job_->write(pending_.data(), pending_.size())) fail();
    pending_.clear();
    return !failed_;
}

bool PrinterOutput::close() {
    if (job_ == nullptr) return false;
    flush();
    const bool finished = job_->finish();
    job_.reset();
    // When flush has already reported an error, a bad finish adds no second message.
    if (!finished && !failed_) fail();
    return !failed_;
}

void PrinterOutput::fail() {
    failed_ = true;
    KeepUnsaid(ed_, "Printer error.");
}

}  // namespace tovik
