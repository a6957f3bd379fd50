#pragma once

#include "ZorControl/kline/tech/draw/TechDraw.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include "../TechShareCodes.h"
#include "ServiceFakes.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace ZorControl {

using TechTest::AShareCode;
using TechTest::BShareCode;
using TechTest::OtherCode;

// A pane of 400 x 200 (L0 = 60, T = 12, D = 16) over 80 day bars, one every
// 4 pixels (x(i) = 62 + 4i), with distinct colours; the widget's hooks write
// down what they were asked to paint.
class TechPaneFixture : public ::testing::Test {
protected:
    static constexpr int Width = 400;
    static constexpr int Height = 200;
    static constexpr int BarCount = 80;

    TechPaneFixture() : codes_(ZorPlugInterface::CodeNumServices, std::make_shared<TechTest::TShareKinds>())
    {
        pane.Period = hpDay;
        pane.BarSpacing8 = 32;
        pane.CandleHalf = 1;
        pane.CandleWidth = 3;
        pane.SetShowRectDate(true);
        pane.Color_ZeroLineColor = 0x404040;
        pane.Color_TechPercentGrid = 0x606060;
        pane.Color_TechLabel = 0xA0A0A0;
        pane.Color_MA0 = 0x102030;
        pane.Color_MA1 = 0x302010;
        const TColor lineColors[] = {0xFFFF00, 0xFF00FF, 0x00FFFF, 0x808000, 0x008080};
        for (int line = 0; line < 5; ++line)
            pane.SetTechColor(line, lineColors[line]);
        std::vector<THisDataItem> bars(BarCount);
        for (int i = 0; i < BarCount; ++i)
            bars[std::size_t(i)] = {std::uint32_t(20200101 + i), 10, 12, 9, i % 3 ? 11.0F : 9.5F, 1000, 100};
        pane.HisData = bars;
        pane.ViewStartPos = 0;
        pane.ViewEndPos = BarCount - 1;
        pane.Hooks.DrawDate = [this](QPainter&) { calls << QStringLiteral("date"); };
        pane.Hooks.DrawTitle = [this](QPainter&) { calls << QStringLiteral("title"); };
        pane.Hooks.DrawL2TitleRow = [this](QPainter&, const QString& name) { calls << QStringLiteral("row ") + name; };
        pane.Hooks.DrawLinkageNames = [this](QPainter&) { calls << QStringLiteral("linkage"); };
        pane.Hooks.FinishRedraw = [this] { calls << QStringLiteral("finish"); };
    }

    // The indicator `name` of the parameter set with these values and lines.
    void use(const QString& name, std::vector<double> params, TTechValue values, const QString& attr = {})
    {
        pane.TechParamSet = {TTechParamData{name, name, std::move(params), {}, attr}};
        pane.SetTechName(name);
        pane.TechValue = std::move(values);
    }

    // A line over every bar: a wave between about -amplitude and +amplitude around offset.
    static TTechLine wave(float amplitude, float offset = 0, int phase = 0)
    {
        TTechLine line(BarCount);
        for (int i = 0; i < BarCount; ++i)
            line[std::size_t(i)] = offset + amplitude * float((i + phase) % 9 - 4) / 4.0F;
        return line;
    }
    static TTechLine constant(float value, int length = BarCount) { return TTechLine(std::size_t(length), value); }
    // Finite values at the ends of the Single range, alternating in sign.
    static TTechLine extremes()
    {
        TTechLine line(BarCount);
        for (int i = 0; i < BarCount; ++i)
            line[std::size_t(i)] = i % 2 ? 3.0e38F : -3.0e38F;
        return line;
    }

    // A new code zeroes the bars: they are pushed again.
    void setCode(int code)
    {
        const auto bars = pane.HisData;
        pane.SetCodeNum(code);
        pane.HisData = bars;
    }
    // The level-2 condition: an A share in the day period with level-2 data.
    void levelTwo()
    {
        pane.IsNOWL2 = true;
        setCode(AShareCode);
    }

    bool redraw() { return TechDraw::DrawInterface(pane, QRect(0, 0, Width, Height)); }

    QRgb at(int x, int y) const { return pane.Bitmap.pixel(x, y); }
    static QRgb rgb(TColor color) { return colorOf(color).rgb(); }
    // Whether a pixel of the colour lies in the rectangle.
    bool anyIn(const QRect& area, TColor color) const
    {
        const QRgb wanted = rgb(color);
        const QRect inside = area.intersected(pane.Bitmap.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (pane.Bitmap.pixel(x, y) == wanted)
                    return true;
        return false;
    }
    // Whether every pixel of the rectangle is the background.
    bool blank(const QRect& area) const
    {
        const QRgb background = rgb(pane.Color);
        const QRect inside = area.intersected(pane.Bitmap.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (pane.Bitmap.pixel(x, y) != background)
                    return false;
        return true;
    }

    TTechPaneData pane;
    QStringList calls;

private:
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes_;
};

}  // namespace ZorControl
