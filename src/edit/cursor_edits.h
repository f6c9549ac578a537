// Character edits at the cursor: the text's buffer edits, with the cursor
// moving right over what was put in (the view scrolls to keep it in the
// window) and the cursor line redrawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovik {

struct EditState;

// Blanks up to the column before the cursor.
void padToCursor(EditState& ed);
// False (nothing changed) when the line has no room for the character.
bool insertChar(EditState& ed, std::uint8_t c);
bool overwriteChar(EditState& ed, std::uint8_t c);
// One character of `n` bytes (in the UTF-8 view one of several bytes) the same way.
bool insertChars(EditState& ed, const std::uint8_t* text, int n);
bool overwriteChars(EditState& ed, const std::uint8_t* text, int n);
// Each character in turn (a byte, or in the UTF-8 view a character of
// several bytes); false at the first that does not fit.
bool insertString(EditState& ed, const std::uint8_t* text, int n);
bool overwriteString(EditState& ed, const std::uint8_t* text, int n);
bool insertRepeat(EditState& ed, std::uint8_t c, int n);
bool overwriteRepeat(EditState& ed, std::uint8_t c, int n);
// Typed text (one character) put in at the cursor, or over the character
// there: where the line has no room, it goes on in the next piece of the
// line and nothing is lost; the cursor follows the text, onto the next
// piece when that is where it ends. False when memory ran out.
bool typeFlowing(EditState& ed, const std::uint8_t* text, int n, bool overwrite);
// Text of many lines (LF, CR or CR LF between them) put in at the cursor
// as one edit, lines too long going on in pieces: the cursor goes to the
// end of the text, the window is redrawn. False when nothing went in (the
// line is shown cut short, or memory ran out).
bool insertLines(EditState& ed, const std::uint8_t* text, std::size_t n);
// Deletes up to n characters at the cursor, appending them to `collection`
// when it is not null: false when the cursor lies past the end or n <= 0.
bool deleteChars(EditState& ed, int n, std::string* collection = nullptr);

// The bytes of the character that starts `text` (n > 0 bytes) as the
// current file reads it: 1, or in the UTF-8 view those of a whole character.
int charLength(const EditState& ed, const std::uint8_t* text, int n);

}  // namespace tovik
