#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/quote/intraday/model/MinuteTypes.h"

#include <QString>

#include <optional>
#include <vector>

class QFontMetrics;

// What the intraday chart's title shows, before it is drawn.
namespace ZorControl {

class TMinuteData;

struct TTitlePiece {
    QString text;
    int x = 0;
    TColor color = 0;
};

struct TRiseDropPrices {
    float rise = 0;
    float drop = 0;
};

struct TTitleTexts {
    int y = 0;  // the top of the texts
    std::vector<TTitlePiece> pieces;
    // The overlay names' hit boxes when the title replaces MultStockInfoPos.
    std::optional<TMultStockInfoPos> infoPos;
    std::optional<TRiseDropPrices> riseDrop;
};

// The daily price limit of a stock by its name: 5 % for "ST", none for "PT" and new listings ("N").
ZORCONTROL_EXPORT std::optional<float> PriceLimitOf(const QString& codeName);
// The title laid out with the metrics of the title font.
ZORCONTROL_EXPORT TTitleTexts TitleTexts(const TMinuteData& chart, const QFontMetrics& metrics);

}  // namespace ZorControl
