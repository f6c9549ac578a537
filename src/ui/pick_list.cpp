/*
 * Runs a framed list from opening to choice. PickList turns the descriptor's bytes into items,
 * opens the box and then loops: a Chooser applies the pending move and draws, and the next command
 * becomes a new relative move or ends the loop. The Chooser keeps the highlighted item together
 * with its row in the box, and from these two follows which part of a long list is visible. It
 * must be built after the box is open, as it measures the output window then in force. The final
 * position and closing command go back into the descriptor.
 */
#include "ui/pick_list.h"

#include <algorithm>
#include <cstddef>

#include "base/scope_exit.h"
#include "ui/ui_state.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "screen/video_ops.h"
#include "ui/key_reader.h"

namespace tovik {

namespace {

constexpr std::uint8_t kRuleLeft = 0xC3;   // vertical line with a rule to the right
constexpr std::uint8_t kRule = 0xC4;       // horizontal line
constexpr std::uint8_t kRuleRight = 0xB4;  // vertical line with a rule to the left

// Points into the descriptor's bytes without copying them, so those bytes must outlive the list on
// the screen.
struct ItemText {
    const std::uint8_t* text = nullptr;
    int length = 0;
    bool separator = false;
};

// The items of the descriptor that actually lie within its item bytes.
std::vector<ItemText> collectItems(const PickDescriptor& list) {
    std::vector<ItemText> out;
    // A negative count must not reach the conversion to an unsigned size below.
    if (list.count <= 0) return out;
    out.reserve(static_cast<std::size_t>(list.count));
    const std::span<const std::uint8_t> bytes = list.items;
    if (list.itemSize > 0) {
        const std::size_t size = static_cast<std::size_t>(list.itemSize);
        // Stops at the count or at the last complete record, whichever comes first: 30 bytes in
        // records of 13 give two items even if the count says 5.
        for (std::size_t off = 0; out.size() < static_cast<std::size_t>(list.count) &&
                                  off + size <= bytes.size();
             off += size) {
            const std::uint8_t* rec = bytes.data() + off;
            int len = 0;
            while (len < list.itemSize && rec[len] != 0) ++len;
            // An empty record is an ordinary blank item; only the length-prefixed form has
            // separators.
            out.push_back({rec, len, false});
        }
    } else {
        std::size_t off = 0;
        while (out.size() < static_cast<std::size_t>(list.count) && off < bytes.size()) {
            const int len = bytes[off];
            // A text whose length byte reaches beyond the data ends the list. The bytes 2, O, k,
            // 0, 5, A give "Ok" and a separator, then stop.
            if (off + 1 + static_cast<std::size_t>(len) > bytes.size()) break;
            out.push_back({bytes.data() + off + 1, len, len == 0});
            off += 1 + static_cast<std::size_t>(len);
        }
    }
    return out;
}

std::uint8_t upper(std::uint8_t c) {
    return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

class Chooser {
public:
    Chooser(UiState& ed, const PickDescriptor& list, std::vector<ItemText> items, int innerRows)
        : ed_(ed), list_(list), items_(std::move(items)),
          count_(static_cast<int>(items_.size())), innerRows_(innerRows),
          innerWidth_(ed.video.outRight - ed.video.outLeft + 1),
          menuAttr_(ed.cfg.byte(cfg::MenuColor)),
          selectAttr_(ed.cfg.byte(cfg::MenuSelectColor)),
          boxAttr_(ed.cfg.byte(cfg::BoxColor)), item_(list.current), row_(list.current) {}

    int item() const { return item_; }
    int count() const { return count_; }
    int innerRows() const { return innerRows_; }

    // Moves the highlight by `move` items, skipping separators in the same
    // direction; a move that finds nothing but separators is not made. Only
    // a step of one item wraps round (in a list that wraps): a page stops at
    // the first or last item.
    void applyMove(int move) {
        const bool wraps = list_.wrap && (move == 1 || move == -1);
        // Kept so that a move which ends on a separator can be undone completely, including any
        // redraw it asked for.
        const int startItem = item_, startRow = row_;
        const bool startFull = fullRedraw_;
        for (int attempt = 0;; ++attempt) {
            const int old = item_;
            item_ += move;
            row_ += move;
            if (move == 0) {
                // The first call comes with a move of 0 and brings the caller's position into
                // range. A current item of 12 in a box of 5 rows stays 12, and its row is cut from
                // 12 to 5.
                item_ = std::clamp(item_, 1, count_);
            } else if (item_ > count_) {
                item_ = count_;
                if (wraps) item_ = row_ = 1;
            } else if (item_ < 1) {
                item_ = 1;
                if (wraps) {
                    item_ = count_;
                    row_ = innerRows_;
                }
            }
            // The distance really moved, which is shorter than asked when the list's end stopped
            // it.
            const int made = item_ - old;
            // Leaving the box by its top or bottom scrolls: the row stays at the edge while the
            // item goes on. With 5 rows, a step down from item 7 in row 5 gives item 8, still in
            // row 5, so each row now holds another item.
            if (row_ > innerRows_ || row_ < 1) {
                row_ = std::clamp(row_, 1, innerRows_);
                if (made != 0) fullRedraw_ = true;
            }
            if (move == 0 || !isSeparator(item_)) return;
            // Ends the search when the list's end blocks it, or when a wrapping list has been gone
            // round without finding anything but separators.
            if (made == 0 || attempt >= count_) {
                item_ = startItem;
                row_ = startRow;
                fullRedraw_ = startFull;
                return;
            }
        }
    }

    void draw() {
        if (fullRedraw_) {
            // Item 12 in row 5 puts item 8 in the first row.
            const int first = item_ - row_ + 1;
            for (int r = 1; r <= innerRows_ && first + r - 1 <= count_; ++r)
                drawItem(first + r - 1, r);
            GotoXYCursor(ed_, 1, row_);
            fullRedraw_ = false;
        } else if (item_ != shownItem_) {
            // When the list opened on a separator, its whole rule is drawn again, as the rule has
            // the box colour and reaches into the frame. Other items only need their colour
            // changed.
            if (isSeparator(shownItem_)) {
                drawItem(shownItem_, shownRow_);
            } else {
                GotoXY(ed_, 1, shownRow_);
                SetAttrRun(ed_, menuAttr_, innerWidth_);
            }
            GotoXY(ed_, 1, row_);
            SetAttrRun(ed_, selectAttr_, innerWidth_);
            GotoXYCursor(ed_, 1, row_);
        }
        shownItem_ = item_;
        shownRow_ = row_;
    }

    // The move that a typed character asks for, or the item it chooses at once.
    int typed(std::uint8_t ch, int& chosen) const {
        ch = upper(ch);
        // Must come before the hotkey search, where a blank stands for a separator and would
        // otherwise be chosen.
        if (ch == ' ') return 1;
        if (!list_.hotkeys.empty()) {
            const std::size_t n =
                std::min(list_.hotkeys.size(), static_cast<std::size_t>(count_));
            for (std::size_t p = 0; p < n && list_.hotkeys[p] != '\0'; ++p) {
                if (static_cast<std::uint8_t>(list_.hotkeys[p]) == ch) {
                    chosen = static_cast<int>(p) + 1;
                    return 0;
                }
            }
            // With hotkeys, a letter that is not among them does nothing; first letters are not
            // tried.
            return 0;
        }
        // Without hotkeys the items are found by their first letter, whatever
        // their layout (the file lists hold length-prefixed names).
        if (startsWith(item_, ch)) return item_ < count_ && startsWith(item_ + 1, ch) ? 1 : 0;
        // Reached only when the highlighted item does not start with the letter. The result is
        // relative: from item 5 to a first match at item 2 it is -3.
        for (int i = 1; i <= count_; ++i)
            if (startsWith(i, ch)) return i - item_;
        return 0;
    }

    // Leaves the row as it was, so it is only fit for a choice that closes the list without
    // another draw.
    void choose(int i) { item_ = i; }

private:
    const ItemText& at(int i) const { return items_[static_cast<std::size_t>(i - 1)]; }
    bool isSeparator(int i) const { return i >= 1 && i <= count_ && at(i).separator; }
    bool startsWith(int i, std::uint8_t ch) const {
        return at(i).length > 0 && upper(at(i).text[0]) == ch;
    }

    void drawItem(int i, int r) {
        const ItemText& it = at(i);
        if (it.separator) {
            // A rule across the box, joined to both sides of the frame.
            Video& v = ed_.video;
            const int l = v.outLeft, t = v.outTop, rt = v.outRight, b = v.outBottom;
            // The output window grows by a column on each side so that the rule's ends can
            // overwrite the frame. It is set back afterwards because the other drawing counts
            // columns from inside the frame.
            SetOutputWindow(ed_, l - 1, t, rt + 1, b);
            GotoXY(ed_, 1, r);
            v.currentAttr = boxAttr_;
            WriteChar(ed_, kRuleLeft);
            FillChar(ed_, kRule, innerWidth_);
            WriteChar(ed_, kRuleRight);
            SetOutputWindow(ed_, l, t, rt, b);
            return;
        }
        GotoXY(ed_, 1, r);
        ed_.video.currentAttr = i == item_ ? selectAttr_ : menuAttr_;
        WriteChar(ed_, ' ');
        WriteField(ed_, it.text, it.length, innerWidth_ - 1);
    }

    UiState& ed_;
    const PickDescriptor& list_;
    std::vector<ItemText> items_;
    // Must stay declared after items_, from whose size it is initialized.
    int count_;
    int innerRows_;
    int innerWidth_;
    std::uint8_t menuAttr_, selectAttr_, boxAttr_;
    int item_;
    int row_;
    int shownItem_ = 0;
    int shownRow_ = 1;
    bool fullRedraw_ = true;
};

}  // namespace

std::vector<std::uint8_t> PackItems(std::initializer_list<std::string_view> texts) {
    std::vector<std::uint8_t> out;
    for (std::string_view t : texts) {
        // The length has to fit one byte.
        const std::size_t n = std::min<std::size_t>(t.size(), 255);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return out;
}

int PickList(UiState& ed, PickDescriptor& list) {
    SayUnsaid(ed);  // what the command left to say comes before the list
    std::vector<ItemText> items = collectItems(list);
    const int count = static_cast<int>(items.size());
    // An empty list returns before any box opens and leaves the descriptor as it was.
    if (count == 0) return 0;

    const bool titled = !list.title.empty();
    const int titleLength = titled ? static_cast<int>(list.title.size()) : 0;
    const int screenRows = ed.video.screenRows;
    const int screenCols = ed.video.screenCols;

    int top = std::clamp(list.top, 1, screenRows);
    const int bottom = std::min(top + count + 1, screenRows);
    // With 25 rows and a top of 24, the bottom is 25 and nothing fits between, so the top moves up
    // to 23.
    if (bottom - top < 2) top = std::max(bottom - 2, 1);  // keep at least one row inside
    const int width = std::max(list.itemWidth, titleLength);
    int left = std::max(list.left, 1);
    int right = left + width + 4;
    // A box that is too wide for its place moves left: left 70 and width 20 would end at 94, so on
    // 80 columns it runs from 56 to 80.
    if (right > screenCols) {
        left = std::max(left - (right - screenCols), 1);
        right = screenCols;
    }

    const ScopedValue keepAttr(ed.video.currentAttr);
    // A screen too small for a frame and one row is reported like a failed popup. Nothing is
    // written back then, so lastCommand still holds its earlier value.
    if (bottom - top < 2 ||
        OpenPopup(ed, left, top, right, bottom, titled ? kFrameDoubleHorizontal : kFrameHanging,
                  list.title) == 0) {
        OutOfMemory(ed);
        return 0;
    }
    if (titled) SetCursorShape(ed, kCursorHidden);

    Chooser chooser(ed, list, std::move(items), bottom - top - 1);
    int result = 0;
    int move = 0;
    CommandCode command = cmd::NoOp;
    for (bool done = false; !done;) {
        chooser.applyMove(move);
        chooser.draw();
        move = 0;
        const KeyRecord key = GetCommand(ed, kDialogMode);
        command = key.command;
        switch (command) {
        case cmd::CursorUp: move = -1; break;
        case cmd::CursorDown: move = 1; break;
        // A page is one less than the rows inside, so one item stays in view: 10 rows move by 9.
        case cmd::PageUp: move = 1 - chooser.innerRows(); break;
        case cmd::PageDown: move = chooser.innerRows() - 1; break;
        case cmd::BegFile:
        case cmd::BegLine:
        case cmd::BegScreen: move = 1 - chooser.item(); break;
        case cmd::EndFile:
        case cmd::EndLine:
        case cmd::EndScreen: move = chooser.count() - chooser.item(); break;
        case cmd::Return:
            result = chooser.item();
            done = true;
            break;
        case cmd::Escape: done = true; break;
        case cmd::CursorLeft:
        case cmd::CursorRight:
            // Without a title the list is a menu: these step to the neighbouring one.
            if (!titled) done = true;
            break;
        case cmd::TypeChar: {
            int chosen = 0;
            move = chooser.typed(key.ch, chosen);
            if (chosen != 0) {
                chooser.choose(chosen);
                result = chosen;
                done = true;
            }
            break;
        }
        default: break;
        }
    }

    // Written after Escape too, so the caller's next call opens where the highlight was left.
    list.current = chooser.item();
    list.lastCommand = command;
    ClosePopup(ed);
    if (titled) SetCursorShape(ed, kCursorEditing);
    return result;
}

}  // namespace tovik
