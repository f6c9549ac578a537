// The bytes of one print command on their way to the print device: opened at
// the start of the command and closed at its end on every path. The first
// failure is said once ("Printer error."); after it nothing more is sent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/platform.h"

namespace tovik {

struct PrintState;

class PrinterOutput {
public:
    explicit PrinterOutput(PrintState& ed) : ed_(ed) {}
    // Closes the device when `close` was not called (its failure is not said then).
    ~PrinterOutput() = default;
    PrinterOutput(const PrinterOutput&) = delete;
    PrinterOutput& operator=(const PrinterOutput&) = delete;

    // Opens the configured device; "Print device error." and false when it
    // cannot be opened.
    bool open();
    // False once anything failed; the byte is not sent then.
    bool put(std::uint8_t c);
    void spaces(int n);
    // n times carriage return and line feed.
    void newLines(int n);
    // Sends what was gathered: before a wait, so that the printer has it all.
    bool flush();
    // Sends the rest and ends the job (for the printer queue: waits for its
    // program). True when every byte went out and the job ended well.
    bool close();
    bool failed() const { return failed_; }

private:
    void fail();

    PrintState& ed_;
    std::unique_ptr<PrintJob> job_;
    std::string pending_;
    bool failed_ = false;
};

}  // namespace tovik
