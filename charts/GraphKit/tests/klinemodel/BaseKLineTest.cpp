/*
 * Checks the K-line model from raw bars to folded periods, ex-rights prices, averages, indicator
 * ranges and volume chips. Load stores the bars and hands them to the model, which calculates at
 * once, so lists, events and flags that shape the result are set before it. A parameter source and
 * an engine with predictable values stand behind the model. Some results and inputs live in
 * globals, such as GViewMomentList and GICITechValues, which tests share.
 */
#include "GraphKit/klinemodel/BaseKLine.h"

#include "GraphKit/techengine/Level2Globals.h"

#include <gtest/gtest.h>

#include <map>

namespace GraphKit {
namespace {

class ParamSource : public ITechParamSource {
public:
    TTechParamData GetParamData(const QString& name) const override
    {
        // An unknown name gives an empty entry; tests use this for KDJ, which has no parameters
        // here.
        const auto found = entries.find(name);
        return found == entries.end() ? TTechParamData{} : found->second;
    }
    std::map<QString, TTechParamData> entries{
        {QStringLiteral("MA1"), ValueEntry(QStringLiteral("MA1"), {2, 3, 0, 1})},
        {QStringLiteral("VOLMA"), ValueEntry(QStringLiteral("VOLMA"), {2})},
        {QStringLiteral("MACD"), ValueEntry(QStringLiteral("MACD"), {2, 3, 1})},
        {QStringLiteral("BOLL"), ValueEntry(QStringLiteral("BOLL"), {2})},
    };
};

// One line whose value at bar i is 100 + slope * i, and the bars it was given.
class LineEngine : public ITechCalcEngine {
public:
    // The value tells which bar it came from: with slope 1, a minimum of 104 means that the range
    // started at bar 4.
    void Calc(const QString&, TTechValue& values) override
    {
        values.assign(1, {});
        for (std::size_t i = 0; i < bars.size(); ++i)
            values[0].push_back(100.0f + slope * float(i));
    }
    void CalcMarkers(const QString&, const TTechValue&, TTechMarkerData&) override {}
    void SetData(const THisData& given, std::int32_t) override { bars = given; }
    // Hands out a copy, so a holder of the pointer does not see bars set later.
    std::shared_ptr<const THisData> GetHisData() const override { return std::make_shared<THisData>(bars); }
    void SetHisData(std::shared_ptr<const THisData> given, std::int32_t) override { bars = *given; }
    void SetTechParam(const ITechParamSource*) override {}
    THistoryPeriod GetPeriod() const override { return period; }
    void SetPeriod(THistoryPeriod value) override { period = value; }

    THisData bars;
    THistoryPeriod period = THistoryPeriod::Day;
    float slope = 1;
};

THisDataItem Bar(std::uint32_t date, float open, float high, float low, float close, float volume = 100,
                 float amount = 1000)
{
    // The item stores amount before volume, the reverse of this helper's parameters; swapping them
    // would still compile.
    return {date, open, high, low, close, amount, volume};
}

THisDataItem Flat(std::uint32_t date, float price) { return Bar(date, price, price, price, price); }

std::vector<std::uint32_t> DatesOf(const TBaseKLine& model)
{
    std::vector<std::uint32_t> dates;
    for (const THisDataItem& bar : model.GetBars())
        dates.push_back(bar.Date);
    return dates;
}

std::vector<float> SeriesOf(const TBaseMA& average)
{
    std::vector<float> values;
    for (int i = 0; i < average.GetLength(); ++i)
        values.push_back(average.GetData(i));
    return values;
}

// Seven bars whose first two have no low.
const THisData barsWithoutLowsFirst{
    Bar(20240102, 0, 30, 0, 0, 900), Bar(20240103, 0, 12, 0, 0, 800), Bar(20240104, 10, 13, 9, 11, 300),
    Bar(20240105, 10, 14, 8, 11, 200), Bar(20240106, 10, 12, 9.5f, 11, 100), Bar(20240107, 10, 11, 9, 10, 50),
    Bar(20240108, 10, 11, 9, 10, 40)};

// The indicator ranges start from the program's first line selection (GDDEXYZStep 0),
// whatever a drawing left it at; it is restored after each case.
class KLineModel : public ::testing::Test {
protected:
    KLineModel() { GDDEXYZStep = 0; }
    ~KLineModel() override { GDDEXYZStep = savedStep_; }
    // Dates left in this global list would become the leading dates of the next overlay test.
    void TearDown() override { GViewMomentList.Clear(); }

    void Load(const THisData& bars, THistoryPeriod period = THistoryPeriod::Day)
    {
        QuoteStore::THisData2 series;
        // Relies on the minute periods being neighbours in the enumeration.
        const bool minutes = period >= THistoryPeriod::Min5 && period <= THistoryPeriod::Min60;
        // The series holds only five-minute or day bars; the model folds them into the longer
        // period it was given.
        series.SetPeriod(minutes ? THistoryPeriod::Min5 : THistoryPeriod::Day);
        if (minutes)
            series.SetMinHisData(bars);
        else
            series.SetDayHisData(bars);
        // The period comes before the data because SetData folds the bars by it.
        model.SetPeriod(period);
        model.SetData(series);
    }

    // Member initialisers run before the constructor's body, so this saves the old step before it
    // is set to 0.
    const std::int32_t savedStep_ = GDDEXYZStep;
    ParamSource params;
    std::shared_ptr<LineEngine> engine = std::make_shared<LineEngine>();
    // Declared after params and engine, which its constructor uses, and therefore destroyed before
    // them.
    TBaseKLine model{params, engine, TBaseKLine::TAverageSlots::WhenEntryExists};
};

TEST_F(KLineModel, ThirtyMinutesGroupSixFiveMinuteBarsByPosition)
{
    THisData bars;
    // The dates are plain counters, not real times, so only the position can form the groups. Bars
    // 6 to 11 make the second one: open 10 + 6 = 16, high 20 + 11 = 31, low 5 + 6 = 11, close 11 +
    // 11 = 22.
    for (int i = 0; i < 12; ++i)
        bars.push_back(Bar(1000 + i, 10 + i, 20 + i, 5 + i, 11 + i));
    Load(bars, THistoryPeriod::Min30);
    ASSERT_EQ(DatesOf(model), (std::vector<std::uint32_t>{1005, 1011}));
    EXPECT_EQ(model.GetData(0).Open, 10);
    EXPECT_EQ(model.GetData(1).Open, 16);
    EXPECT_EQ(model.GetData(1).High, 31);
    EXPECT_EQ(model.GetData(1).Low, 11);
    EXPECT_EQ(model.GetData(1).Close, 22);
    EXPECT_EQ(model.GetData(1).Volume, 600);
    EXPECT_EQ(engine->period, THistoryPeriod::Min30);
}

struct TFoldCase {
    const char* name;
    THistoryPeriod period;
    std::vector<std::uint32_t> days;
    std::vector<std::uint32_t> folded;
};

class KLineFolds : public KLineModel, public ::testing::WithParamInterface<TFoldCase> {};

TEST_P(KLineFolds, GroupDays)
{
    THisData bars;
    for (const std::uint32_t day : GetParam().days)
        bars.push_back(Flat(day, 10));
    Load(bars, GetParam().period);
    EXPECT_EQ(DatesOf(model), GetParam().folded);
}

// Each case's name becomes part of the test's name, so names must be unique and hold only letters,
// digits or underscores. In the second case Saturday is still in Monday's calendar week, yet five
// days on starts a new bar.
INSTANTIATE_TEST_SUITE_P(
    KLineModel, KLineFolds,
    ::testing::Values(
        // Weeks carry their first day's date.
        TFoldCase{"WednesdayToNextMonday", THistoryPeriod::Week, {20240103, 20240104, 20240105, 20240108},
                  {20240103, 20240108}},
        TFoldCase{"MondayThenSaturdayFiveDaysOn", THistoryPeriod::Week, {20240101, 20240106}, {20240101, 20240106}},
        TFoldCase{"MondayToFriday", THistoryPeriod::Week, {20240101, 20240102, 20240105}, {20240101}},
        TFoldCase{"WeekAcrossTheYearEnd", THistoryPeriod::Week, {20241230, 20241231, 20250102, 20250106},
                  {20241230, 20250106}},
        // Months carry their last day's date; a year apart never merges.
        TFoldCase{"JanuariesOfConsecutiveYears", THistoryPeriod::Month, {20230131, 20240102}, {20230131, 20240102}},
        TFoldCase{"MonthAcrossTheYearEnd", THistoryPeriod::Month, {20241202, 20241231, 20250102, 20250131},
                  {20241231, 20250131}},
        TFoldCase{"DayBarsStay", THistoryPeriod::Day, {20240101, 20240102}, {20240101, 20240102}}),
    [](const ::testing::TestParamInfo<TFoldCase>& info) { return info.param.name; });

TEST_F(KLineModel, MonthBarsTakeTheirICIValuesByMonth)
{
    // Set before loading, as the values are worked out then. January takes the first match, 1.5,
    // scaled by 100 to 150; February's text is no number and March has no entry.
    model.ICIList = {{QStringLiteral("1.5"), 202401}, {QStringLiteral("x"), 202402}, {QStringLiteral("9"), 202401}};
    Load({Flat(20240102, 10), Flat(20240131, 10), Flat(20240201, 10), Flat(20240301, 10)}, THistoryPeriod::Month);
    ASSERT_EQ(GICITechValues.size(), 1u);
    EXPECT_EQ(GICITechValues[0], (std::vector<float>{150, 0, 0})) << "first match, unreadable and absent give 0";
}

// Bonus and rights count shares per ten held, while cash is per share: 10 bonus shares double the
// holding, and cash of 0.5 takes 0.5 off the price.
TQuanDataItem Event(std::uint32_t date, float bonus, float cash, float rights = 0, float rightsPrice = 0)
{
    TQuanDataItem event;
    event.QuanDate = date;
    event.QuanBonus = bonus;
    event.QuanCash = cash;
    event.QuanRights = rights;
    event.QuanRightsPrice = rightsPrice;
    return event;
}

class KLineExRights : public KLineModel {
protected:
    THisData AdjustedBy(const TQuanData& events, TUseQuanMethod method, std::int32_t baseDate)
    {
        // Events, method and base date must be in place before Load, which applies them to the
        // bars.
        model.SetQuan(events);
        model.UseQuanMethod = method;
        model.UseQuanDate = baseDate;
        Load(days);
        return model.GetBars();
    }
    THisData days{Bar(20240102, 10, 11, 9, 10.5f, 100), Bar(20240103, 10, 12, 9, 11, 200),
                  Bar(20240104, 11, 12, 10, 11, 300)};
};

TEST_F(KLineExRights, ForwardCashLowersEveryPriceBeforeTheExDate)
{
    // The event is not after the base date, so it counts; only bar 0 lies before the ex-date and
    // moves, its open from 10 to 9.5.
    const THisData bars = AdjustedBy({Event(20240103, 0, 0.5f)}, TUseQuanMethod::Forward, 20240104);
    EXPECT_FLOAT_EQ(bars[0].Open, 9.5f);
    EXPECT_FLOAT_EQ(bars[0].High, 10.5f);
    EXPECT_FLOAT_EQ(bars[0].Low, 8.5f);
    EXPECT_FLOAT_EQ(bars[0].Close, 10.0f);
    EXPECT_EQ(bars[0].Volume, 100) << "cash leaves volumes";
    EXPECT_EQ(bars[0].Amount, days[0].Amount);
    EXPECT_EQ(bars[1].Open, days[1].Open) << "the ex-date bar is unchanged";
    EXPECT_EQ(bars[2].Close, days[2].Close);
}

TEST_F(KLineExRights, BackwardSharesRaiseTheBarsFromTheExDate)
{
    // Backward adjustment leaves the past alone and lifts the later bars: with twice the shares,
    // 11 becomes 22 and volume 200 becomes 100.
    const THisData bars = AdjustedBy({Event(20240103, 10, 0)}, TUseQuanMethod::Backward, 20240101);
    EXPECT_EQ(bars[0].Close, 10.5f);
    EXPECT_FLOAT_EQ(bars[1].Close, 22.0f) << "ten bonus shares per ten double the price";
    EXPECT_FLOAT_EQ(bars[1].Volume, 100.0f);
    EXPECT_FLOAT_EQ(bars[2].High, 24.0f);
}

TEST_F(KLineExRights, ForwardRightsIssueThenShares)
{
    // Two rights shares per ten at 5: (p + 1) / 1.2, then one bonus per ten: / 1.1.
    const THisData bars = AdjustedBy({Event(20240104, 1, 0, 2, 5)}, TUseQuanMethod::Forward, 20240104);
    // Rights add 0.2 x 5 = 1 to the price before the division by 1.2. The event is on the last
    // bar, so both earlier bars change.
    EXPECT_FLOAT_EQ(bars[0].Open, (10.0f + 1.0f) / 1.2f / 1.1f);
    EXPECT_FLOAT_EQ(bars[1].Volume, 200.0f * 1.2f * 1.1f);
    EXPECT_EQ(bars[2].Open, 11);
}

TEST_F(KLineExRights, ABarAdjustedToAZeroOpenIsWrittenBack)
{
    // The open becomes 10 - 10 = 0, a valid result here that must not be taken for a missing
    // price.
    const THisData bars = AdjustedBy({Event(20240103, 0, 10)}, TUseQuanMethod::Forward, 20240104);
    EXPECT_EQ(bars[0].Open, 0);
    EXPECT_FLOAT_EQ(bars[0].Close, 0.5f);
}

TEST_F(KLineExRights, CasesThatChangeNothing)
{
    // Each event would shift some open by 0.5 if it were applied. The event after the last bar has
    // a matching base date, so only its position past the bars rules it out.
    const struct {
        const char* why;
        TQuanDataItem event;
        TUseQuanMethod method;
        std::int32_t baseDate;
    } cases[] = {
        {"event on the first bar", Event(20240102, 0, 0.5f), TUseQuanMethod::Forward, 20240104},
        {"event before the first bar", Event(20231229, 0, 0.5f), TUseQuanMethod::Forward, 20240104},
        {"event after the last bar", Event(20240105, 0, 0.5f), TUseQuanMethod::Forward, 20240105},
        {"forward event after the base date", Event(20240103, 0, 0.5f), TUseQuanMethod::Forward, 20240102},
        {"backward event before the base date", Event(20240103, 0, 0.5f), TUseQuanMethod::Backward, 20240104},
        {"base date 0", Event(20240103, 0, 0.5f), TUseQuanMethod::Forward, 0},
        {"fixed-date method", Event(20240103, 0, 0.5f), TUseQuanMethod::FixedForward, 20240104},
    };
    for (const auto& c : cases) {
        const THisData bars = AdjustedBy({c.event}, c.method, c.baseDate);
        for (std::size_t i = 0; i < days.size(); ++i)
            EXPECT_EQ(bars[i].Open, days[i].Open) << c.why << ", bar " << i;
    }
}

TEST_F(KLineModel, ChipBinsStopAtThirtyThousandSteps)
{
    // Steps are hundredths of a yuan, both ends included: 30099 - 100 + 1 = 30000, the largest
    // count accepted. Each step gets the bar's volume divided by 100, not a share of it.
    Load({Bar(20240102, 1, 300.99f, 1, 2, 500)});
    const TVolumeChip chip = model.GetChip(0, 0);
    EXPECT_EQ(chip.Count, 30000) << "299.99 yuan wide";
    EXPECT_EQ(chip.LowPrice, 100);
    EXPECT_EQ(chip.HighPrice, 30099);
    EXPECT_FLOAT_EQ(chip.Volumes.back(), 5.0f);
    EXPECT_FLOAT_EQ(chip.MaxVolume, 5.0f);

    // One hundredth more passes the limit. The returned chip is blank, while the model's own chip
    // keeps the prices of the call before.
    Load({Bar(20240102, 1, 301, 1, 2, 500)});
    const TVolumeChip wide = model.GetChip(0, 0);
    EXPECT_EQ(wide.Count, 0) << "300.00 yuan wide is 30,001 steps";
    EXPECT_EQ(wide.HighPrice, 0);
    EXPECT_TRUE(wide.Volumes.empty());
    EXPECT_EQ(model.VolumeChip.Count, 0) << "the model's chip stays cleared";
    EXPECT_EQ(model.VolumeChip.HighPrice, 30099) << "and keeps its last prices";
}

TEST_F(KLineModel, ChipSumsEveryBarOverItsPriceRange)
{
    // The first bar puts 500 / 100 = 5 on the steps 1000 to 1005; the second adds 3 on 1001 and
    // 1002 only.
    Load({Bar(20240102, 10, 10.05f, 10, 10, 500), Bar(20240103, 10, 10.02f, 10.01f, 10, 300)});
    const TVolumeChip chip = model.GetChip(0, 1);
    EXPECT_EQ(chip.Volumes, (std::vector<float>{5, 8, 8, 5, 5, 5}));
    EXPECT_EQ(chip.BasePrice, 1000);
    EXPECT_FLOAT_EQ(chip.MaxVolume, 8.0f);

    // Depends on the call above, whose base price is still in the chip.
    const TVolumeChip reversed = model.GetChip(1, 0);
    EXPECT_EQ(reversed.Count, 0);
    EXPECT_EQ(reversed.BasePrice, 1000) << "a reversed range answers the cleared chip";
}

TEST_F(KLineModel, FlatBarTakesTheDirectionOfTheLastMovingBar)
{
    Load({Flat(20240102, 10), Bar(20240103, 11, 11, 9, 9), Flat(20240104, 9), Flat(20240105, 9)});
    EXPECT_TRUE(model.GetIsUpAtPos(0)) << "flat first bar";
    EXPECT_TRUE(model.GetIsUpAtPos(1)) << "only flat bars before";
    // Bars 3 and 2 are flat, so the search goes back to bar 1, which fell from 11 to 9.
    EXPECT_FALSE(model.GetIsUpAtPos(3)) << "after a falling bar";
    EXPECT_TRUE(model.GetIsUpAtPos(4)) << "past the bars";
}

TEST_F(KLineModel, ExtremesStartAtTheFirstBarWithALow)
{
    Load(barsWithoutLowsFirst);
    model.GetMaxMinValue(0, 6);
    // Bar 0's high counts although it has no low, but its zero low and its volume of 900 do not.
    EXPECT_EQ(model.MaxPrice, 30);
    EXPECT_EQ(model.MaxPricePos, 0);
    EXPECT_EQ(model.MinPrice, 8);
    EXPECT_EQ(model.MinPricePos, 3);
    EXPECT_EQ(model.MaxVolume, 300) << "volumes from the first bar with a low";
    // MACD's warm-up is max(2, 3) + 1 = 4 bars, past the first bar with a low.
    EXPECT_EQ(model.TechMin, 104);
    EXPECT_EQ(model.TechMax, 106);

    model.SetTechName(QStringLiteral("KDJ"));
    // The bars are already loaded, so the new indicator needs its own calculation before the range
    // is read.
    model.Calc();
    model.GetMaxMinValue(0, 6);
    EXPECT_EQ(model.TechMin, 102) << "without a warm-up the range starts at the first bar with a low";
}

TEST_F(KLineModel, IndicatorsOverThePricesTakeInTheirRange)
{
    // With falling values the first counted bar holds the maximum: the warm-up of 2 x 2 = 4 bars
    // gives 100 - 4 = 96. The indicator's own minimum would be 94, so 8 can only come from the
    // prices.
    engine->slope = -1;
    model.SetTechName(QStringLiteral("BOLL"));
    Load(barsWithoutLowsFirst);
    model.GetMaxMinValue(0, 6);
    EXPECT_EQ(model.TechMax, 96) << "BOLL's warm-up is twice its period";
    EXPECT_EQ(model.TechMin, 8) << "the lowest low";
}

TEST_F(KLineModel, ExtremesOfBarsWithoutLows)
{
    Load({Bar(20240102, 0, 3, 0, 0, 900), Bar(20240103, 0, 5, 0, 0, 800)});
    // With no low anywhere the start falls on the last bar, hence position 1 and volume 800, not
    // 900.
    model.GetMaxMinValue(0, 1);
    EXPECT_EQ(model.MaxPrice, 5);
    EXPECT_EQ(model.MinPrice, 0);
    EXPECT_EQ(model.MinPricePos, 1);
    EXPECT_EQ(model.MaxVolume, 800);
}

TEST_F(KLineModel, LeadingSeriesAveragesItsOwnClosesAndVolumes)
{
    Load({Flat(20240102, 10), Flat(20240103, 20), Flat(20240104, 30)});
    ASSERT_NE(model.GetMA(0), nullptr);
    // Period 2: the first value stands alone, then (10 + 20) / 2 = 15 and (20 + 30) / 2 = 25.
    EXPECT_EQ(SeriesOf(*model.GetMA(0)), (std::vector<float>{10, 15, 25}));
    EXPECT_EQ(SeriesOf(*model.GetMA(1)), (std::vector<float>{10, 20, 30})) << "one period keeps its input";
    EXPECT_EQ(model.GetMA(4)->N, 0) << "slots past the entry's items are off";
    EXPECT_EQ(model.GetMA(4)->GetLength(), 0);
    EXPECT_EQ(SeriesOf(*model.GetVMA(0)), (std::vector<float>{100, 100, 100}));
    // Of the periods 2, 3, 0 and 1 just one is over 2; the volume entry's single 2 does not count.
    EXPECT_EQ(model.GetValidPMANum(), 1) << "periods over 2 only";
    EXPECT_EQ(model.GetValidVMANum(), 0);
    EXPECT_EQ(model.GetMA(7), nullptr);
    EXPECT_EQ(model.GetVMA(-1), nullptr);
}

TEST_F(KLineModel, AverageSlotsOfAnAbsentEntry)
{
    // Slots are made in the constructor, so the entries are cleared before the two new models are
    // built.
    params.entries.clear();
    const TBaseKLine chart(params, engine, TBaseKLine::TAverageSlots::WhenEntryExists);
    EXPECT_EQ(chart.GetMA(0), nullptr);
    EXPECT_EQ(chart.GetVMA(0), nullptr);
    const TBaseKLine package(params, engine, TBaseKLine::TAverageSlots::Always);
    ASSERT_NE(package.GetMA(6), nullptr);
    EXPECT_EQ(package.GetMA(6)->N, 0);
    EXPECT_EQ(package.GetVMA(2)->N, 0);
}

TEST_F(KLineModel, OverlaySeriesAlignsToTheLeadingDates)
{
    // These are the leading series' dates; the overlay lacks the first and the fourth of them.
    for (const std::int32_t date : {20240102, 20240103, 20240104, 20240105, 20240108})
        GViewMomentList.Add(date);
    model.SetIsMajor(false);
    Load({Flat(20240103, 20), Flat(20240104, 40), Flat(20240108, 60)});

    // Aligned closes: 0, 20, 40, 20 (a gap takes the first close), 60.
    EXPECT_EQ(SeriesOf(*model.GetMA(0)), (std::vector<float>{0, 10, 30, 30, 40}));
    const THisData aligned = *model.SourceData->GetHisData();
    ASSERT_EQ(aligned.size(), 5u);
    EXPECT_EQ(aligned[0].Date, 20240103u) << "a position without a bar keeps the source bar there";
    EXPECT_EQ(aligned[1].Date, 20240103u);
    EXPECT_EQ(aligned[2].Date, 20240104u);
    // The source has three bars, so there is none at index 3 to keep and the date stays 0.
    EXPECT_EQ(aligned[3].Date, 0u);
    EXPECT_EQ(aligned[4].Date, 20240108u);

    model.Calc();
    EXPECT_EQ(DatesOf(model).size(), 5u) << "the next calculation works on the aligned series";
}

TEST_F(KLineModel, EmptyInputsEmptyTheModel)
{
    // Filled first, so that the empty results below prove that old bars, averages and values are
    // cleared.
    Load({Flat(20240102, 10), Flat(20240103, 20)});
    model.SetIsMajor(false);
    Load({Flat(20240102, 10)});
    EXPECT_EQ(model.GetLength(), 0) << "an overlay without leading dates";
    EXPECT_EQ(model.GetMA(0)->GetLength(), 0);
    EXPECT_TRUE(model.GetTechValue().empty());

    const THisDataItem outside = model.GetData(5);
    EXPECT_EQ(outside.Date, 0u);
    EXPECT_EQ(outside.Close, 0);
    EXPECT_EQ(model.GetViewStartDate(), 0);
}

TEST_F(KLineModel, LinkageValuesFollowTheBarsMonths)
{
    model.LinkList1 = {{QStringLiteral("2.5"), 202401}};
    model.LinkList2 = {{QStringLiteral("7"), 202402}};
    Load({Flat(20240102, 10), Flat(20240201, 10)});
    // Run after loading, because each bar's month is looked up in both lists. Unlike the ICI
    // values these are not scaled, and a month without an entry gives 0.
    model.RefreshWWLDData();
    ASSERT_EQ(GWWLDTechValues.size(), 2u);
    EXPECT_EQ(GWWLDTechValues[0], (std::vector<float>{2.5f, 0}));
    EXPECT_EQ(GWWLDTechValues[1], (std::vector<float>{0, 7}));
}

}  // namespace
}  // namespace GraphKit
