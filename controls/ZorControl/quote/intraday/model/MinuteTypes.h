#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/charts/ChartTypes.h"
#include "ZorControl/general/events/Events.h"
#include "ZorShare100/ChartDay.h"
#include "sharedtypes/Structure.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QObject;

// The enumerations and small records of the intraday chart.
namespace ZorControl {

enum TOutlineOption : std::uint8_t { oloBorder, oloTitle, oloRightCoor, oloBottomCoor, oloShortVolTitle };
// The lower pane.
enum TMinuteTab : std::uint8_t {
    mtVolume, mtBuySaleAvgPrice, mtBuySaleVol, mtVolPercent, mtUpDownCount, mtGatherCompetePrice
};
// The chart time axes: ZorShare100 keeps them for both chart families.
using ZorShare100::TTimeCoorType;
using ZorShare100::tctHK;
using ZorShare100::tctMainland;

inline constexpr int MinuteTabCount = mtGatherCompetePrice + 1;

using TOutlineOptions = TEnumSet<TOutlineOption>;

// The captions of the lower panes; "量比 " carries one trailing blank.
ZORCONTROL_EXPORT extern const std::array<QString, MinuteTabCount> MINUTE_TAB_NAME;
// The first of the first tabCount panes whose caption is text exactly; mtVolume
// when none is. (GraphKit's intraday graph has no call-auction pane: it asks
// for the first five.)
ZORCONTROL_EXPORT TMinuteTab MinuteTabOf(const QString& text, int tabCount = MinuteTabCount);

// The price range of one overlaid security.
struct TMultMaxMinItem {
    std::int32_t CodeNum = 0;
    QString Name;  // at most 10 bytes in its stored form
    float TopPrice = 0;
    float BottomPrice = 99999.0F;
    float PreClose = 0;
    bool IsIndex = false;
};

// The hit box of a drawn information marker and its entry in the marker list.
struct TMineBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Index = 0;
};
using TMine = std::vector<TMineBox>;

// The hit box of an overlay's name in the title.
struct TMultStockInfoPosItem {
    std::int32_t CodeNum = 0;
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Top2 = 0;
};
using TMultStockInfoPos = std::vector<TMultStockInfoPosItem>;

// One information marker as the page supplies it; kinds 2 and 4 have their own icons.
struct TMineEntry {
    QString Id;  // at most 32 bytes in its stored form
    QDateTime DateTime;
    std::int32_t Kind = 0;
    QString Text2;
};

// The values under the cursor, for the page's data box.
struct TMinuteFlyData {
    QString TimeText;
    float Price = 0;
    float AvePrice = 0;
    float PreClose = 0;
    float High = 0;
    float Low = 0;
    float Reserved = 0;
    float Volume = 0;
    float Amount = 0;
    float Change = 0;
    bool ThreeDecimals = false;
};

using TMultCodeClickNotifyEvent = std::function<void(int codeNum)>;
using TTabAreaClickNotifyEvent = std::function<void()>;
using TOnMineHintClickEvent = std::function<void(QObject* sender, const QString& codeNum, const QString& mineId)>;
using TOnAfterPaintMultStockEvent = std::function<void(QObject* sender)>;
using TOnDrawFlyDataEvent = std::function<void(QObject* sender)>;

}  // namespace ZorControl
