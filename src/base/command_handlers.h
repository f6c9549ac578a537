// The handlers' declarations, made from the command list: the header of each
// group (edit/edit_commands.h for the group edit, and so on) declares the
// handlers of its group with the type their argument gives them:
//
//   #undef TOVIK_HANDLERS_edit
//   #define TOVIK_HANDLERS_edit(handler, argument) TOVIK_DECLARE_HANDLER(EditState, handler, argument)
//   TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)
//
// The entries of a group whose header was not included expand to nothing;
// those of one included before are declared again, as a handler of several
// codes (CursorKey, ResizeWindow, DoNothing) is once for each: the same
// declaration twice is no fault.
#pragma once

#include <cstdint>
#include <type_traits>

#include "base/command_list.h"
#include "base/key_record.h"

namespace tovik {

// The argument column's two markers; any other argument is a value of the
// handler's own parameter type.
struct NoArgument {};  // the handler takes its state alone
struct TheKey {};      // the handler takes the key the command came with
inline constexpr NoArgument noArg{};
inline constexpr TheKey theKey{};

template <class State, class Argument>
struct HandlerTypeOf {
    using type = std::uint16_t(State&, Argument);
};
template <class State>
struct HandlerTypeOf<State, NoArgument> {
    using type = std::uint16_t(State&);
};
template <class State>
struct HandlerTypeOf<State, TheKey> {
    using type = std::uint16_t(State&, const KeyRecord&);
};
// The function type of a handler that takes `State` and is listed with an
// argument of type `Argument`.
template <class State, class Argument>
using HandlerType = typename HandlerTypeOf<State, std::remove_cvref_t<Argument>>::type;

}  // namespace tovik

#define TOVIK_DECLARE_HANDLER(State, handler, argument) HandlerType<State, decltype(argument)> handler;
#define TOVIK_GROUP_ENTRY(code, name, handler, group, argument) TOVIK_HANDLERS_##group(handler, argument)
#define TOVIK_NO_SPARE(code)

#define TOVIK_HANDLERS_edit(handler, argument)
#define TOVIK_HANDLERS_block(handler, argument)
#define TOVIK_HANDLERS_search(handler, argument)
#define TOVIK_HANDLERS_file(handler, argument)
#define TOVIK_HANDLERS_print(handler, argument)
#define TOVIK_HANDLERS_screen(handler, argument)
#define TOVIK_HANDLERS_macro(handler, argument)
#define TOVIK_HANDLERS_menu(handler, argument)
#define TOVIK_HANDLERS_shell(handler, argument)
#define TOVIK_HANDLERS_ui(handler, argument)
#define TOVIK_HANDLERS_core(handler, argument)
