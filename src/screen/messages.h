// Passing messages on the status line, and the beep.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tovik {

struct ScreenState;
struct Video;

// Writes over the current window's status line and does not wait.
void ShowMessage(ScreenState& ed, std::string_view text);
// The bell, when the sound is on.
void Beep(ScreenState& ed);
// A message the next screen update leaves standing (it waits for no key).
void ShowPassingMessage(ScreenState& ed, std::string_view text);
// An edit refused because its line would pass the last column: the beep and
// "Line would pass column 1000.".
void SayLineWouldPass(ScreenState& ed);
std::string JoinTexts(std::initializer_list<std::string_view> texts);
// A message and the system's reason for it: ". " between them, or " " after
// a message that ends in "." ("Write error. File too large"); the message
// alone when there is no reason.
std::string WithReason(std::string_view message, std::string_view reason);

// Positions at the first column of the current window's status line, inside
// the editing area. While a box has moved the output window elsewhere, the
// window in force is put back afterwards.
class StatusRowWriter {
public:
    explicit StatusRowWriter(ScreenState& ed);
    ~StatusRowWriter();
    StatusRowWriter(const StatusRowWriter&) = delete;
    StatusRowWriter& operator=(const StatusRowWriter&) = delete;
    int width() const { return width_; }

private:
    ScreenState& ed_;
    Video& v_;
    bool moved_ = false;
    int left_, top_, right_, bottom_, col_, row_;
    int width_ = 0;
};

}  // namespace tovik
