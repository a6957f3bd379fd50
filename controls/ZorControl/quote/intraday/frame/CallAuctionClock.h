#pragma once

// Whether the call auction runs at an hhmmss moment. Kept in a unit of its own:
// the minute-slot functions' namespace shares its name with the chart state's
// slot count, so the two headers cannot meet in one source file.
namespace ZorControl {

bool CallAuctionRunningAt(int moment);

}  // namespace ZorControl
