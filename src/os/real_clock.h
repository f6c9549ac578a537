// The clock of the machine, in local time.
#pragma once

#include "core/platform.h"

namespace tovik {

class RealClock : public Clock {
public:
    DateTime now() override;
};

}  // namespace tovik
