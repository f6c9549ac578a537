// The directory list behind wild-card names: the matching files and the
// subdirectories, sorted with the directories (the parent first) on top; a
// directory chosen is listed in turn and becomes the current directory.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ui/ui_state.h"
#include "ui/file_lists.h"
#include "os/name_parts.h"
#include "os/system_services.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "screen/video_ops.h"
#include "ui/pick_list.h"

namespace tovik {
namespace {

constexpr int kMinItemWidth = 13;
// An item's length is stored in a single byte, so 255 is the longest text it can describe.
constexpr std::size_t kMaxItemText = 255;
// Keeps the area's size within the 16 bits that allocate and release are given.
constexpr std::uint32_t kMaxListBytes = 65520;
constexpr int kSavedScreenCols = 82;

struct Entry {
    std::string name;
    bool directory;
    // Directories (the parent first) before files, each group in byte order.
    bool operator<(const Entry& o) const {
        if (directory != o.directory) return directory;
        // Reached only when both are directories or both are files. If just one of two directories
        // is "..", it goes first; two equal entries compare false both ways, as std::sort
        // requires.
        if (directory && (name == "..") != (o.name == "..")) return name == "..";
        return name < o.name;
    }
};

// What a list shows of an entry: a directory with "/" after it; a name too
// long for an item loses its start.
std::string shown(const Entry& e) {
    std::string s = e.directory ? e.name + "/" : e.name;
    // Cutting from the front keeps the end of the name and a directory's "/". The cut is for
    // display only: the path is later built from the full name.
    if (s.size() > kMaxItemText) s.erase(0, s.size() - kMaxItemText);
    return s;
}

// The parent of a directory form ("/a/b/" gives "/a/"; "/" stays).
std::string parentDirectory(const std::string& dir) {
    if (dir.size() <= 1) return "/";
    return DirectoryPart(dir.substr(0, dir.size() - 1));
}

}  // namespace

std::uint32_t ItemAreaSize(UiState& ed) {
    const std::uint32_t cells = static_cast<std::uint32_t>(kSavedScreenCols * ed.video.screenRows);
    // Holds back two bytes for each of 82 cells in every screen row, rounded up to whole heap
    // units: 25 rows make 4100 bytes. A list gets only what the largest free block has beyond
    // that.
    const std::uint32_t reserve = (cells * 2 + FarHeap::kUnit - 1) / FarHeap::kUnit;
    const std::uint32_t largest = ed.heap.largestFree() / FarHeap::kUnit;
    if (largest <= reserve) return 0;
    return std::min<std::uint32_t>((largest - reserve) * FarHeap::kUnit, kMaxListBytes);
}

int FilePicker(UiState& ed, const std::string& pattern, std::string& chosen) {
    const std::uint32_t size = ItemAreaSize(ed);
    if (size == 0) return 0;
    const HeapAddr area = ed.heap.allocate(static_cast<std::uint16_t>(size));
    if (area == kNullAddr) return 0;
    FileRing& ring = ed.ring;
    std::string current = pattern;
    int result = 0;
    // Each pass lists one directory. Choosing a directory starts another pass, and every other
    // outcome breaks out to the release below, so the one area serves all passes.
    for (;;) {
        SetCursorShape(ed, kCursorHidden);
        std::vector<Entry> entries;
        std::size_t bytes = 0;
        if (FindFirst(ed, current, kFindWithDirectories)) {
            do {
                const std::string& n = FoundName(ed);
                // In a do-while, continue still evaluates the condition, so FindNext moves on past
                // ".".
                if (n == ".") continue;
                Entry e{n, (FoundAttributes(ed) & kAttrDirectory) != 0};
                // One byte more than the text, for the length in front of it. The filling loop
                // below uses the same shown text, so what was counted here is sure to fit.
                const std::size_t need = shown(e).size() + 1;
                if (bytes + need > size) break;
                bytes += need;
                entries.push_back(std::move(e));
            } while (FindNext(ed));
        }
        std::sort(entries.begin(), entries.end());
        if (entries.empty()) {
            SetCursorShape(ed, kCursorEditing);
            ErrorBox(ed, "File not found.");
            break;
        }

        std::uint8_t* items = ed.heap.at(area);
        std::size_t at = 0;
        int width = std::max<int>(kMinItemWidth, static_cast<int>(std::min(current.size(), kMaxItemText)));
        for (const Entry& e : entries) {
            const std::string s = shown(e);
            // Items lie end to end, each a length byte and its characters: "ab" is 2, 'a', 'b'.
            items[at++] = static_cast<std::uint8_t>(s.size());
            std::memcpy(items + at, s.data(), s.size());
            at += s.size();
            width = std::max<int>(width, static_cast<int>(s.size()));
        }
        PickDescriptor list;
        list.title = current;
        list.left = 10;
        list.top = 1;
        list.itemWidth = width;
        list.items = std::span<const std::uint8_t>(items, at);
        list.count = static_cast<int>(entries.size());
        list.current = 1;
        if (current == ring.lastListPattern)
            list.current = std::min(ring.fileListCurrent + 1, list.count);
        ring.lastListPattern = current;
        const int picked = PickList(ed, list);
        // Kept even when the list is left without a choice, so the position is remembered either
        // way.
        ring.fileListCurrent = list.current;
        SetCursorShape(ed, kCursorEditing);
        if (picked == 0) break;

        // PickList counts from 1, with 0 for no choice.
        const Entry& e = entries[static_cast<std::size_t>(picked - 1)];
        const std::string directory = DirectoryPart(current);
        if (e.directory) {
            const std::string next = e.name == ".." ? parentDirectory(directory) : directory + e.name + "/";
            ChangeDir(ed, next);
            // The typed pattern is not carried along: the next directory is listed with "*.*".
            current = next + "*.*";
            continue;
        }
        chosen = directory + e.name;
        result = 1;
        break;
    }
    ed.heap.release(area, static_cast<std::uint16_t>(size));
    return result;
}

}  // namespace tovik
