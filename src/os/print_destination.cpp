/*
 * Folds the name to capitals and compares it whole; a name that matches nothing is returned as
 * typed.
 */
#include "os/print_destination.h"

#include <cctype>

namespace tovik {

PrintDestination PrintDestinationOf(const std::string& name) {
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "PRN") return {PrintDestination::Kind::Queue, 0, upper};
    // The last digit gives the port: '3' - '1' is 2, while LPT4 and LPT10 become files.
    if (upper.size() == 4 && upper.starts_with("LPT") && upper[3] >= '1' && upper[3] <= '3')
        return {PrintDestination::Kind::Port, upper[3] - '1', upper};
    return {PrintDestination::Kind::File, 0, name};
}

}  // namespace tovik
