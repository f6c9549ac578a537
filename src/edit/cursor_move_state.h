// State of the cursor movement commands that outlives one command: the word
// set in force and the replies the two goto prompts offer again.
#pragma once

#include <string>

namespace tovik {

struct CursorMoveState {
    bool fileNameWordSet = false;   // FileNameChars in force instead of IdentifierChars
    std::string gotoLineReply;      // last answer to "Goto line:"
    std::string gotoColumnReply;    // last answer to "Goto column:"
};

}  // namespace tovik
