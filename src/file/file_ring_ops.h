// The record operations of the ring of files and hidden buffers. They work on
// the ring and on the working copy of the current record (ed.ring.cur).
#pragma once

#include <cstdint>
#include <string_view>

#include "file/file_record.h"

namespace tovik {

struct Editor;

// The buffer size below which no record is added.
inline constexpr std::uint32_t kMinFreeForRecord = 2048;
// What a record stands for in the far heap.
inline constexpr std::uint16_t kRecordBytes = 137;

// Stores the line buffer, settles a block still being marked in this record,
// and copies the working copy into the current record.
void StoreCurrent(Editor& ed);
// Copies the current record into the working copy and loads its line; for a
// file, the current window then shows it.
void LoadCurrent(Editor& ed);
// Makes the record with this id current (the id must be in the ring).
void SelectRecord(Editor& ed, std::uint16_t fileId);
// The first record with exactly this name, from the current one forward, made
// current; 0 (the current record unchanged) when there is none.
std::uint16_t FindRecordByName(Editor& ed, std::string_view name);
// A new record after the current one, made current: its id, or 0 and "Out of
// memory" with the ring unchanged.
std::uint16_t CreateRecord(Editor& ed, std::string_view name, RecordKind kind);
// CreateRecord, refused ("Out of memory", 0) under 2,048 bytes free in one
// piece; a file gets its kill buffer ("+" for the first character of the
// name) just before it.
std::uint16_t AddRecord(Editor& ed, std::string_view name, RecordKind kind);
// The record of this name when its kind fits (buffer kinds are
// interchangeable), else a new one; 0 when a file and a buffer would clash
// (the record current before stays current) or memory ran out.
std::uint16_t FindOrAddRecord(Editor& ed, std::string_view name, RecordKind kind);
// Moves to the next (or previous) file, passing hidden buffers: 1 when that
// is another file, 0 when the ring holds only this one.
int StepFile(Editor& ed, bool backwards);
// Whether the current file or any other file is modified (the line buffer is
// stored first).
bool AnyFileModified(Editor& ed);
// Takes a record out of the ring with its lines; windows that show a closed
// file are given another one.
void CloseRecord(Editor& ed, std::uint16_t fileId);
// Closes the current file and its kill buffer without asking (always 1).
std::uint16_t CloseCurrentFile(Editor& ed);
// Makes the current file ready to be shown, reading it when it was never
// read: 0, -2 (it could not be opened and was closed again), -6 (memory ran
// out), or 1 while a global command skips a file never shown.
int ShowCurrentFile(Editor& ed);
int ShowFileByName(Editor& ed, std::string_view name);
// The two system scrap buffers, "++sys1++" and "++sys2++", made at start-up
// before any file: false when memory ran out.
bool CreateSystemBuffers(Editor& ed);
// The tab widths and C mode that the record's name gives it.
void ApplyExtensionValues(const Editor& ed, FileRecord& record);

}  // namespace tovik
