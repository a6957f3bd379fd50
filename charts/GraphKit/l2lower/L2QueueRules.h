#pragma once

#include "GraphKit_export.h"

#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/l2lower/L2LowerTypes.h"

#include <cstdint>
#include <vector>

// The numbers of the level-2 lower grid: hands, lines, averages and the
// filter of appended big orders.
namespace GraphKit::L2Queue {

inline constexpr std::int32_t MaxHands = 9999;
// Volumes a queue line holds, and the cells of a level's first line that its
// label and price take.
inline constexpr int VolumesPerLine = 8;
inline constexpr int LevelHeadCells = 2;

// Shares to hands: rounded to the nearest hand, at most MaxHands.
GRAPHKIT_EXPORT std::int32_t SharesToHands(std::int32_t shares);
// A volume in hands as the grid shows it: rounded, at most MaxHands.
GRAPHKIT_EXPORT std::int32_t CappedHands(double hands);
// The queue with its volumes in hands.
GRAPHKIT_EXPORT TL2OrderQueuItemArr InHands(const TL2OrderQueuItemArr& queue);

// The cells a line of the queue image holds when it is width wide and a
// volume needs volumeWidth: VolumesPerLine while they fit, fewer in a narrow
// image, and always at least one volume after the label and price.
GRAPHKIT_EXPORT int VolumesPerLineIn(int width, int volumeWidth);

// Lines of the queue image: per level its label, price and non-negative
// volumes in lines of perLine cells.
GRAPHKIT_EXPORT int LevelLines(const TL2OrderQueuItem& level, int perLine = VolumesPerLine);
GRAPHKIT_EXPORT int QueueLines(const TL2OrderQueuItemArr& queue, int perLine = VolumesPerLine);

// Where volume index of a level goes: the line below the level's first and the
// cell of that line (cells are a perLine-th of the image wide). The first line
// holds perLine - 2 volumes after the label and price, later lines perLine.
struct TVolumeSlot {
    int line = 0;
    int cell = 0;
    friend bool operator==(const TVolumeSlot&, const TVolumeSlot&) = default;
};
GRAPHKIT_EXPORT TVolumeSlot VolumeSlot(int index, int perLine = VolumesPerLine);

// Hands per order at the first level: total shares / hand size / its order
// count, rounded; 0 for an empty queue or no orders.
GRAPHKIT_EXPORT std::int64_t AverageHandsPerOrder(const TL2OrderQueuItemArr& queue, float totalShares,
                                                  int handSize);
// The hand size of the security the user is looking at.
GRAPHKIT_EXPORT int CurrentHandSize();

// Appends the items of incoming that are not already held: those earlier
// than the last held one are dropped, later ones taken, and one at the same
// time only when no held order of that time has its volume, kind and price.
GRAPHKIT_EXPORT void AppendNewHugeBills(TUIDayDealHugeBillDynArray& held, const TUIDayDealHugeBillDynArray& incoming);

// Big orders the list view shows: kind 1 or 2.
GRAPHKIT_EXPORT bool IsListedHugeBill(const TUIDayDealHugeBill& bill);
// Lines of the big-order view of one side (direction 2 sell, 1 buy).
GRAPHKIT_EXPORT int HugeBillLines(const TUIDayDealHugeBillDynArray& bills, std::int32_t direction);
// Lines of the cancelled-order view of one side.
GRAPHKIT_EXPORT int DrawnBillLines(const TUIBillDrawnDynArray& bills, std::int32_t direction);

// A flat queue: the volumes of every level one after another, each level
// opened by a -1. Nothing in the system draws one today.
inline constexpr std::int32_t FlatLevelMarker = -1;
// The entries that are not level markers, and their mean (rounded; 0 when
// there are none).
GRAPHKIT_EXPORT std::int64_t CountDynArray(const std::vector<std::int32_t>& values);
GRAPHKIT_EXPORT std::int32_t AvgIntDynArray(const std::vector<std::int32_t>& values);

// One text of a flat queue: a row holds nine cells of volumes, or a level's
// label and price in its first two cells and volumes in the next six; a level
// marker inside a row starts a new row.
struct TFlatQueueCell {
    enum TKind { fcLevel, fcVolume };
    TKind kind = fcVolume;
    int row = 0;
    int cell = 0;
    int level = 0;          // which level (0 the first) a fcLevel cell opens
    std::int32_t volume = 0;
    bool firstInRow = false;
    friend bool operator==(const TFlatQueueCell&, const TFlatQueueCell&) = default;
};
// Lays a flat queue out; volumes below 1 other than the markers are shown,
// and stored back, as 1.
GRAPHKIT_EXPORT std::vector<TFlatQueueCell> LayOutFlatQueue(std::vector<std::int32_t>& volumes);

}  // namespace GraphKit::L2Queue
