// The clock of the machine, in local time.
#pragma once

#include "base/platform.h"

namespace tovik {

class RealClock : public Clock {
public:
    DateTime now() override;
};

}  // namespace tovik
