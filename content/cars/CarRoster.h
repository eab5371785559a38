#pragma once
#include "content/cars/CarDescription.h"

namespace content {

// The eighteen player cars, by car number.
constexpr int kRosterCarCount = 18;
// The description of car `carNumber`; a number outside the roster
// throws std::out_of_range.
const CarDescription& carDescription(int carNumber);
// The measures of car `carNumber`, for placing the physics car's wheels.
const CarDimensions& carDimensions(int carNumber);

}  // namespace content
