// The line list of the current file and the primitives over the line buffer.
// Every operation works on the current file's working record (ed.ring.cur) and
// on ed.line; other windows and the block marks are kept in step.
#pragma once

#include <cstdint>
#include <string>

#include "text/far_heap.h"

namespace tovik {

struct Editor;
struct FileRecord;

// LineNode layout in the arena: next (4 bytes), prev (4), length word (2), text.
inline constexpr int kNodeHeader = 10;
inline constexpr std::uint16_t kPartialLineMark = 0x8000;
inline constexpr std::uint16_t kLengthBits = 0x7FFF;

HeapAddr nodeNext(const Editor& ed, HeapAddr node);
HeapAddr nodePrev(const Editor& ed, HeapAddr node);
std::uint16_t nodeLengthWord(const Editor& ed, HeapAddr node);
int nodeLength(const Editor& ed, HeapAddr node);  // bits 0-14
const std::uint8_t* nodeText(const Editor& ed, HeapAddr node);

// Raw field writers, for code that relinks nodes itself (the text is
// nodeLength bytes long; the length word must not outgrow the allocation).
void setNodeNext(Editor& ed, HeapAddr node, HeapAddr next);
void setNodePrev(Editor& ed, HeapAddr node, HeapAddr prev);
void setNodeLengthWord(Editor& ed, HeapAddr node, std::uint16_t lengthWord);
std::uint8_t* nodeTextMut(Editor& ed, HeapAddr node);

HeapAddr allocNode(Editor& ed, std::uint16_t lengthWord);  // "Out of memory" on failure
void freeNode(Editor& ed, HeapAddr node);
void unlinkNode(Editor& ed, HeapAddr node);
HeapAddr newHeadNode(Editor& ed);  // a head node linked to itself, or null
void clearLines(Editor& ed);

bool nextLine(Editor& ed);
bool prevLine(Editor& ed);
bool gotoLine(Editor& ed, std::int32_t n);

// The same moves without storing or loading the buffer; true if the line changed.
bool rawNextLine(Editor& ed);
bool rawPrevLine(Editor& ed);
bool rawGotoLine(Editor& ed, std::int32_t n);

void loadLine(Editor& ed);
bool storeLine(Editor& ed);
bool ensureLine(Editor& ed);
void padToCursor(Editor& ed);
void overwriteChar(Editor& ed, std::uint8_t c);
void insertChar(Editor& ed, std::uint8_t c);
void overwriteString(Editor& ed, const std::uint8_t* text, int n);
void insertString(Editor& ed, const std::uint8_t* text, int n);
void overwriteRepeat(Editor& ed, std::uint8_t c, int n);
void insertRepeat(Editor& ed, std::uint8_t c, int n);
bool deleteChars(Editor& ed, int n);
// The same, first appending the removed characters to `collection` (when not
// null): the deleted text that DelToEol and DelRtWord gather.
bool deleteChars(Editor& ed, int n, std::string* collection);

bool insertLineAfter(Editor& ed, const std::uint8_t* text, std::uint16_t lengthWord);
bool insertLineBefore(Editor& ed, const std::uint8_t* text, std::uint16_t lengthWord);
bool deleteLine(Editor& ed);
bool appendLine(Editor& ed, FileRecord& record, const std::uint8_t* text, std::uint16_t lengthWord);

enum class SyncKind { LinesInserted, LineDeleted, NodeReplaced };
void syncWindows(Editor& ed, SyncKind kind, std::int32_t line, HeapAddr node);

}  // namespace tovik
