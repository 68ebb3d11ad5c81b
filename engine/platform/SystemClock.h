#pragma once
#include "engine/platform/Clock.h"

namespace eng {

// The real clock of the machine.
class SystemClock : public Clock {
public:
    std::int64_t now() const override;
};

}  // namespace eng
