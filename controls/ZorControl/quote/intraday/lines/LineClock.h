#pragma once

// The moments the lines end at, as slots. Kept in a unit of its own: the
// sessions' namespace and the chart state's slot-count constant share a name.
namespace ZorControl {

// The minute slot of an hhmmss moment on the mainland or Hong Kong axis; -1 for no clock time.
int MinuteSlotOfMoment(int moment, bool hongKongAxis);
// How many six-second call-auction steps have passed at an hhmmss moment (up to 100); -1 before.
int CallAuctionStepsAt(int moment);

}  // namespace ZorControl
