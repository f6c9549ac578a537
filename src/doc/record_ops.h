// The record operations of the ring of files and hidden buffers that need
// nothing of the screen: making a record current, finding and adding
// records, walking the files. They show no message: running out of memory
// fails them and leaves ring.outOfMemory set for whoever can say so.
#pragma once

#include <cstdint>
#include <string_view>

#include "doc/file_record.h"

namespace tovik {

struct DocState;

// The buffer size below which no record is added.
inline constexpr std::uint32_t kMinFreeForRecord = 2048;
// What a record stands for in the far heap.
inline constexpr std::uint16_t kRecordBytes = 137;

// Stores the line buffer and settles a block still being marked in the
// current record, before another record becomes current.
void StoreCurrent(DocState& ed);
// Loads the line of the record that became current; a file becomes the one
// the current window shows.
void LoadCurrent(DocState& ed);
// Makes `record` current (StoreCurrent, then LoadCurrent).
void MakeCurrent(DocState& ed, FileRecord* record);
// Makes the record with this id current (the id must be in the ring).
void SelectRecord(DocState& ed, std::uint16_t fileId);
// The first record with exactly this name, from the current one forward, made
// current; 0 (the current record unchanged) when there is none.
std::uint16_t FindRecordByName(DocState& ed, std::string_view name);
// A new record after the current one, made current: its id, or 0 with the
// ring unchanged when memory ran out.
std::uint16_t CreateRecord(DocState& ed, std::string_view name, RecordKind kind);
// CreateRecord, refused (0) under 2,048 bytes free in one piece; a file gets
// its kill buffer ("+" for the first character of the name) just before it.
std::uint16_t AddRecord(DocState& ed, std::string_view name, RecordKind kind);
// The record of this name when its kind fits (buffer kinds are
// interchangeable), else a new one; 0 when a file and a buffer would clash
// (the record current before stays current) or memory ran out.
std::uint16_t FindOrAddRecord(DocState& ed, std::string_view name, RecordKind kind);
// Moves to the next (or previous) file, passing hidden buffers: 1 when that
// is another file, 0 when the ring holds only this one.
int StepFile(DocState& ed, bool backwards);
// Whether the current file or any other file is modified (the line buffer is
// stored first).
bool AnyFileModified(DocState& ed);
// The two system scrap buffers, "++sys1++" and "++sys2++", made at start-up
// before any file: false when memory ran out.
bool CreateSystemBuffers(DocState& ed);
// The tab widths and C mode that the record's name gives it.
void ApplyExtensionValues(const DocState& ed, FileRecord& record);
// Takes the record out of the ring and frees its lines (no window may show it
// any more). When it was current, no record is current until the caller
// makes one so.
void RemoveRecord(DocState& ed, FileRecord* record);

}  // namespace tovik
