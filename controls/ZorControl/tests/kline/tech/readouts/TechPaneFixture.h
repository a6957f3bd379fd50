#pragma once

#include "ZorControl/kline/tech/model/TechPaneData.h"
#include "ZorControl/kline/tech/readouts/detail/TextRuns.h"

#include "../TechShareCodes.h"
#include "ServiceFakes.h"

#include <memory>

namespace ZorControl::TechTest {

// Texts 7 pixels a character: layouts can be checked without fonts.
inline int FixedWidth(const QString& text)
{
    return 7 * int(text.size());
}
inline const TechReadouts::TMeasure FixedMeasure = FixedWidth;

// A pane 600 x 200 at the origin, axis at 60, bars every 8 pixels, the
// view on bars 0 to 59 of 60; an A share with level-2 data on day bars.
struct TTestPane : TTechPaneData {
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices,
                                                                        std::make_shared<TShareKinds>()};

    TTestPane()
    {
        SetCodeNum(AShareCode);
        PaneRect = {0, 0, 600, 200};
        BarSpacing8 = 64;
        CandleHalf = 3;
        HisData.assign(60, THisDataItem{});
        for (int i = 0; i < 60; ++i)
            HisData[std::size_t(i)].Date = std::uint32_t(20240101 + i);
        KLineLen = 60;
        ViewStartPos = 0;
        ViewEndPos = 59;
        IsNOWL2 = true;
        Period = hpDay;
    }

    // Line k holds base + k + bar / 100 at every bar.
    static TTechValue Lines(int count, int length, float base = 1)
    {
        TTechValue lines(std::size_t(count), TTechLine(std::size_t(length), 0.0F));
        for (int k = 0; k < count; ++k)
            for (int i = 0; i < length; ++i)
                lines[std::size_t(k)][std::size_t(i)] = base + float(k) + float(i) / 100;
        return lines;
    }
    void Entry(const QString& name, std::vector<double> values, std::vector<QString> labels)
    {
        TechParamSet[0] = {name, name, std::move(values), std::move(labels), {}};
        SetTechName(name);
    }
};

}  // namespace ZorControl::TechTest
