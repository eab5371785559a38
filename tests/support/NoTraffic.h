#pragma once
#include "app/NoTraffic.h"

namespace testing_support {

// For runs about something other than the traffic (the road, the rails, the mix):
// the same hold on the traffic chance as the program's --no-traffic.
using app::keepTrafficOff;

}  // namespace testing_support
