// Find, FindReplace and RepeatFind: the prompts for the texts and the
// options, then the search or the replace loop; and the CenterFinds switch.
#include <string>

#include "block/block_state.h"
#include "block/search_commands.h"
#include "block/search_compare.h"
#include "block/search_ops.h"
#include "ui/prompt.h"

namespace tovik {

namespace {

constexpr std::string_view kFindOptions = "Options [BGLIW] (Back Global Local Ignore-case Whole-words):";
constexpr std::string_view kReplaceOptions =
    "Options [BGLIWN] (Back Global Local Ignore-case Whole-words No-prompting):";

// The search text, offered from the last one. False when the command ends
// here: Escape (the old text stays) or an empty answer (no search text then).
bool askSearchText(BlockState& ed) {
    SearchState& st = ed.search;
    std::string answer;
    const Question search{.text = "Search for:", .size = kMaxSearchText + 1, .shared = &st.searchText};
    if (Prompt(ed, search, answer) < 0) return false;
    st.foldedSearch = foldSearchText(st.searchText);
    st.caseForms = caseFormsOf(st.searchText);
    return !st.searchText.empty();
}

// The replacement, offered from the last one; it may be empty.
bool askReplacement(BlockState& ed) {
    std::string answer;
    const Question replace{
        .text = "Replace with:", .size = kMaxSearchText + 1, .shared = &ed.search.replaceText};
    return Prompt(ed, replace, answer) >= 0;
}

// The options, offered from the configured default ones each time.
bool askOptions(BlockState& ed, std::string_view question, Field defaults) {
    std::string answer(ed.cfg.text(defaults));
    if (Prompt(ed, {.text = question, .size = kMaxSearchOptions + 1}, answer) < 0) return false;
    ed.search.options = ParseSearchOptions(answer);
    return true;
}

std::uint16_t find(BlockState& ed) {
    ed.search.lastCommand = SearchCommand::Find;
    if (!askSearchText(ed) || !askOptions(ed, kFindOptions, cfg::DefaultFindOptions)) return 0;
    // One character after the cursor: an occurrence under the cursor is passed over.
    return SearchText(ed, 1, false) ? 1 : 0;
}

}  // namespace

std::uint16_t Find(BlockState& ed) { return find(ed); }

std::uint16_t FindReplace(BlockState& ed) {
    ed.search.lastCommand = SearchCommand::Replace;
    if (!askSearchText(ed) || !askReplacement(ed) || !askOptions(ed, kReplaceOptions, cfg::DefaultReplaceOptions))
        return 0;
    return ReplaceLoop(ed, false);
}

std::uint16_t RepeatFind(BlockState& ed) {
    const SearchState& st = ed.search;
    if (st.searchText.empty()) return find(ed);
    if (st.lastCommand == SearchCommand::Replace) return ReplaceLoop(ed, true);
    return SearchText(ed, 1, true) ? 1 : 0;
}

std::uint16_t ToggleCenterFinds(BlockState& ed) {
    ed.cfg.setFlag(cfg::CenterFinds, !ed.cfg.flag(cfg::CenterFinds));
    return 1;
}

}  // namespace tovik
