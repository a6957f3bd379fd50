/*
 * Turns level-2 queue and big-order data into the line counts, cell positions and averages by
 * which the lower grid lays out and scrolls its lists. The functions hold no state; InHands works
 * on a copy, while AppendNewHugeBills and LayOutFlatQueue change the vector passed in. For the
 * queue, InHands converts the volumes first, VolumesPerLineIn then picks the cells a line, and
 * LevelLines, QueueLines and VolumeSlot need that same number to agree on where volumes fall.
 */
#include "GraphKit/l2lower/L2QueueRules.h"

#include "ZorControl/quote/panel/VolumeRate.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/DelphiMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GraphKit::L2Queue {

namespace {

constexpr int SharesPerHand = 100;
constexpr float SamePriceTolerance = 0.001F;

// The minimum is taken in 64 bits, so a huge count becomes the largest int instead of wrapping on
// the cast.
int clampedCount(std::int64_t count)
{
    return static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
}

bool sameBill(const TUIDayDealHugeBill& a, const TUIDayDealHugeBill& b)
{
    // Prices are floats, so those less than 0.001 apart count as equal.
    return a.Volume == b.Volume && a.Kind == b.Kind && std::abs(a.Price - b.Price) < SamePriceTolerance;
}

// Whether a held order of the same time as bill has its volume, kind and price;
// held is in time order, so the search stops at the first earlier order.
bool alreadyHeld(const TUIDayDealHugeBillDynArray& held, const TUIDayDealHugeBill& bill)
{
    for (auto it = held.rbegin(); it != held.rend() && it->Time >= bill.Time; ++it) {
        if (it->Time == bill.Time && sameBill(*it, bill))
            return true;
    }
    return false;
}

}  // namespace

std::int32_t SharesToHands(std::int32_t shares)
{
    return CappedHands(static_cast<double>(shares) / SharesPerHand);
}

std::int32_t CappedHands(double hands)
{
    // Rounds into 64 bits before capping, so a value beyond the int32 range still ends at
    // MaxHands: 15000.4 hands gives 9999. There is no lower cap.
    return static_cast<std::int32_t>(std::min<std::int64_t>(classlib::roundToInt<std::int64_t>(hands), MaxHands));
}

TL2OrderQueuItemArr InHands(const TL2OrderQueuItemArr& queue)
{
    TL2OrderQueuItemArr result = queue;
    for (TL2OrderQueuItem& level : result)
        std::transform(level.Volumes.begin(), level.Volumes.end(), level.Volumes.begin(), SharesToHands);
    return result;
}

int VolumesPerLineIn(int width, int volumeWidth)
{
    // At least three cells, so one volume fits beside label and price. With width 300 and volumes
    // 50 wide a line has 6 cells; with width 80 the quotient 1 is raised to 3.
    return std::clamp(width / std::max(volumeWidth, 1), LevelHeadCells + 1, VolumesPerLine);
}

int LevelLines(const TL2OrderQueuItem& level, int perLine)
{
    const auto volumes = std::count_if(level.Volumes.begin(), level.Volumes.end(), [](auto v) { return v >= 0; });
    // Rounds up over head cells plus volumes: 15 volumes at 8 cells a line give (2 + 15 + 7) / 8 =
    // 3 lines. A level without volumes still takes one.
    return clampedCount((LevelHeadCells + volumes + perLine - 1) / perLine);
}

int QueueLines(const TL2OrderQueuItemArr& queue, int perLine)
{
    std::int64_t lines = 0;
    for (const TL2OrderQueuItem& level : queue)
        lines += LevelLines(level, perLine);
    return clampedCount(lines);
}

TVolumeSlot VolumeSlot(int index, int perLine)
{
    const int firstLineVolumes = perLine - LevelHeadCells;
    if (index < firstLineVolumes)
        return {0, LevelHeadCells + index};
    const int later = index - firstLineVolumes;
    return {1 + later / perLine, later % perLine};
}

std::int64_t AverageHandsPerOrder(const TL2OrderQueuItemArr& queue, float totalShares, int handSize)
{
    if (queue.empty() || queue.front().OrderCount == 0 || handSize == 0)
        return 0;
    return classlib::roundToInt<std::int64_t>(static_cast<double>(totalShares) / handSize / queue.front().OrderCount);
}

int CurrentHandSize()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return ZorControl::VolumeRateOfMarketType(codes ? codes->GetMarketType(codes->GetCurCodeNum()) : -1);
}

void AppendNewHugeBills(TUIDayDealHugeBillDynArray& held, const TUIDayDealHugeBillDynArray& incoming)
{
    // Taken before the loop, and duplicates are sought in held alone, so two equal orders within
    // incoming are both kept.
    const std::int32_t lastTime = held.empty() ? 0 : held.back().Time;
    TUIDayDealHugeBillDynArray fresh;
    for (const TUIDayDealHugeBill& bill : incoming) {
        if (bill.Time > lastTime || (bill.Time == lastTime && !alreadyHeld(held, bill)))
            fresh.push_back(bill);
    }
    // New orders keep the sequence of incoming, which must be in time order for held to stay so;
    // alreadyHeld relies on that.
    held.insert(held.end(), fresh.begin(), fresh.end());
}

bool IsListedHugeBill(const TUIDayDealHugeBill& bill) { return bill.Kind == 1 || bill.Kind == 2; }

int HugeBillLines(const TUIDayDealHugeBillDynArray& bills, std::int32_t direction)
{
    return clampedCount(std::count_if(bills.begin(), bills.end(), [direction](const TUIDayDealHugeBill& bill) {
        return IsListedHugeBill(bill) && bill.Direction == direction;
    }));
}

int DrawnBillLines(const TUIBillDrawnDynArray& bills, std::int32_t direction)
{
    return clampedCount(std::count_if(bills.begin(), bills.end(),
                                      [direction](const TUIBillDrawn& bill) { return bill.Direction == direction; }));
}

std::int64_t CountDynArray(const std::vector<std::int32_t>& values)
{
    return std::count_if(values.begin(), values.end(), [](std::int32_t v) { return v != FlatLevelMarker; });
}

std::int32_t AvgIntDynArray(const std::vector<std::int32_t>& values)
{
    const std::int64_t count = CountDynArray(values);
    if (count == 0)
        return 0;
    // Summed in 64 bits so that many large volumes can't overflow. For -1, 10, 20, -1, 31 the mean
    // is 61 / 3, rounded to 20.
    std::int64_t sum = 0;
    for (const std::int32_t v : values)
        if (v != FlatLevelMarker)
            sum += v;
    return classlib::roundToInt<std::int32_t>(double(sum) / double(count));
}

std::vector<TFlatQueueCell> LayOutFlatQueue(std::vector<std::int32_t>& volumes)
{
    constexpr int PlainRowCells = VolumesPerLine + 1;
    constexpr int LevelRowCells = VolumesPerLine;
    std::vector<TFlatQueueCell> cells;
    int row = -1;
    int cell = 0;
    // Zero capacity makes a volume that comes before the first marker open row 0 as a plain row.
    int capacity = 0;
    int level = 0;
    bool rowHasVolume = false;
    for (std::int32_t& volume : volumes) {
        if (volume == FlatLevelMarker) {
            cells.push_back({TFlatQueueCell::fcLevel, ++row, 0, level++, 0, false});
            // The level's text takes cells 0 and 1, so its volumes start at cell 2 and six fit; a
            // seventh wraps to a plain row of nine.
            cell = LevelHeadCells;
            capacity = LevelRowCells;
            rowHasVolume = false;
            continue;
        }
        // Markers have been handled above, so the clamp can't erase one; volume is a reference,
        // which stores the result in the caller's vector.
        volume = std::max(volume, 1);
        if (cell >= capacity) {
            ++row;
            cell = 0;
            capacity = PlainRowCells;
            rowHasVolume = false;
        }
        cells.push_back({TFlatQueueCell::fcVolume, row, cell++, std::max(level - 1, 0), volume, !rowHasVolume});
        rowHasVolume = true;
    }
    return cells;
}

}  // namespace GraphKit::L2Queue
