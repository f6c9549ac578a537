// The answer of a prompt as it is edited: its bytes, the cursor and the edits,
// apart from the keys and the screen. In the UTF-8 view its characters are
// grapheme clusters of one or more bytes, one or two columns wide (a byte
// that is no part of UTF-8 is a character of its own); otherwise each byte is
// a character of one column.
#pragma once

#include <cstdint>
#include <string>

namespace tovik {

class PromptField {
public:
    // `text` is cut to `limit` bytes (to whole characters in the UTF-8 view);
    // the cursor stands at its end.
    PromptField(std::string text, int limit, bool utf8);

    const std::string& text() const { return text_; }
    int cursor() const { return cursor_; }  // a byte offset, at the start of a character
    int limit() const { return limit_; }
    bool utf8() const { return utf8_; }
    // Bytes of a character still being typed (see type).
    bool gathering() const { return !pending_.empty(); }

    // A typed byte. In the UTF-8 view the bytes of a character are gathered
    // until it is whole; a byte that cannot go on the sequence being gathered
    // puts what was gathered in as bytes of their own, and then starts afresh.
    // The character goes in at the cursor (`insert`) or in place of the one
    // there. False when it was refused: in the UTF-8 view, a character that
    // would pass the limit; with the view off, a full answer instead loses its
    // last byte.
    bool type(std::uint8_t byte, bool insert);
    // The bytes gathered so far go in as they are (before any other edit and
    // before the answer is taken): false when they were refused.
    bool flush(bool insert);

    void left();
    void right();
    void home() { cursor_ = 0; }
    void end() { cursor_ = size(); }
    void backspace();  // the character before the cursor
    void del();        // the character at the cursor
    void deleteToEnd();
    void clear();  // bytes being gathered too

    // The columns the bytes from..to take on the screen.
    int columns(int from, int to) const;
    // What a field of `width` cells shows: its text from byte `first` on, the
    // cursor `cursorColumn` cells into it (0-based). The cursor stays inside
    // the field, at its last cell at most.
    struct Shown {
        int first = 0;
        int cursorColumn = 0;
    };
    Shown shown(int width) const;

private:
    int size() const { return static_cast<int>(text_.size()); }
    // The length of the character that starts at byte `at` (at < size).
    int charLength(int at) const;
    // The start of the character that holds byte `at` (at <= size).
    int startOf(int at) const;
    // The end of the character that holds byte `at` (at itself at a start).
    int endOf(int at) const;
    bool put(const std::string& bytes, bool insert);

    std::string text_;
    int cursor_ = 0;
    int limit_ = 0;
    bool utf8_ = false;
    std::string pending_;  // the bytes of a character not yet whole
    int pendingLength_ = 0;  // the bytes its first byte says it has
};

}  // namespace tovik
