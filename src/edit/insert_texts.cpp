// InsertFilename, InsertDate and InsertTime: texts typed at the cursor.
#include <algorithm>
#include <string>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"
#include "ui/key_reader.h"

namespace tovik {

namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Two digits, zero-padded.
std::string twoDigits(int v) {
    // Adding 100 lifts a negative remainder into 0..99: 2024 gives 24, and -1 gives 99.
    v = ((v % 100) + 100) % 100;
    return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

// Characters go in one at a time, so on a nearly full line those that fit stay, and the commands
// return 1 either way.
void insertText(EditState& ed, const std::string& s) {
    insertString(ed, reinterpret_cast<const std::uint8_t*>(s.data()), static_cast<int>(s.size()));
}

}  // namespace

std::uint16_t InsertFilename(EditState& ed) {
    if (ed.ring.currentRecord == nullptr) return 1;
    const std::string& name = ed.ring.cur().name;
    // The name is handed over as keys, at most 80 bytes of it, while the date and time are written
    // straight into the text.
    StuffKeys(ed, reinterpret_cast<const std::uint8_t*>(name.data()), std::min<int>(static_cast<int>(name.size()), 80));
    return 1;
}

std::uint16_t InsertDate(EditState& ed) {
    const DateTime now = ed.platform.clock.now();
    // The weekday counts from 0 for Sunday and is checked before it indexes the table.
    std::string s = now.weekday >= 0 && now.weekday <= 6 ? kWeekdays[now.weekday] : "";
    s += "  ";
    const std::string sep(1, static_cast<char>(ed.cfg.byte(cfg::DateSeparator)));
    const std::string day = twoDigits(now.day), month = twoDigits(now.month), year = twoDigits(now.year);
    // Day 5 of month 3 in year 24 with '-' gives 03-05-24, 05-03-24 or 24-03-05; with another
    // format value only the weekday part is inserted.
    switch (ed.cfg.byte(cfg::DateFormat)) {
    case 1: s += month + sep + day + sep + year; break;
    case 2: s += day + sep + month + sep + year; break;
    case 3: s += year + sep + month + sep + day; break;
    default: break;
    }
    insertText(ed, s);
    return 1;
}

std::uint16_t InsertTime(EditState& ed) {
    // The clock is read once, so hour, minute and second belong to the same moment.
    const DateTime now = ed.platform.clock.now();
    const std::string sep(1, static_cast<char>(ed.cfg.byte(cfg::TimeSeparator)));
    std::string s;
    switch (ed.cfg.byte(cfg::TimeFormat)) {
    case 1: s = twoDigits(now.hour) + sep + twoDigits(now.minute) + sep + twoDigits(now.second); break;
    case 2: {
        // Hours 0 and 12 both show as 12, told apart by am and pm; hour 13 becomes 01 pm.
        const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
        s = twoDigits(hour12) + sep + twoDigits(now.minute) + (now.hour >= 12 ? " pm" : " am");
        break;
    }
    default: break;
    }
    insertText(ed, s);
    return 1;
}

}  // namespace tovik
