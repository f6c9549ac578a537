// Character edits at the cursor: the text's buffer edits, with the cursor
// moving right over what was put in (the view scrolls to keep it in the
// window) and the cursor line redrawn.
#pragma once

#include <cstdint>
#include <string>

namespace tovik {

struct EditState;

// Blanks up to the column before the cursor.
void padToCursor(EditState& ed);
// False (nothing changed) when the line has no room for the character.
bool insertChar(EditState& ed, std::uint8_t c);
bool overwriteChar(EditState& ed, std::uint8_t c);
// Each character in turn; false at the first that does not fit.
bool insertString(EditState& ed, const std::uint8_t* text, int n);
bool overwriteString(EditState& ed, const std::uint8_t* text, int n);
bool insertRepeat(EditState& ed, std::uint8_t c, int n);
bool overwriteRepeat(EditState& ed, std::uint8_t c, int n);
// Deletes up to n characters at the cursor, appending them to `collection`
// when it is not null: false when the cursor lies past the end or n <= 0.
bool deleteChars(EditState& ed, int n, std::string* collection = nullptr);

}  // namespace tovik
