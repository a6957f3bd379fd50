/*
 * Checks how crossings of two indicator lines become buy (kind 1) and sell (kind 2) markers.
 * Helpers build bars and lines from short lists, GetGeneralMarker fills the markers, and
 * BarsAndKinds turns them back into bar indexes for comparison. The engine tests then go through
 * CalcMarkers, which picks the two lines by indicator name, replaces old markers, and reports a
 * failed search to the debug service. A line pair that the values do not contain is passed on to
 * the caller as an exception instead.
 */
#include "GraphKit/techengine/StaticTechCalcEngine.h"
#include "GraphKit/techengine/TechMarkers.h"

#include "ServiceFakes.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace GraphKit {
namespace {

constexpr std::uint32_t FirstDate = 20240301;

THisData BarsWithCloses(const std::vector<float>& closes)
{
    // Dates count up by one from FirstDate, so a marker's date minus FirstDate is its bar index.
    // With more than 31 bars they would stop being calendar dates, though the subtraction would
    // still work.
    THisData bars;
    for (std::size_t i = 0; i < closes.size(); ++i)
        bars.push_back({FirstDate + static_cast<std::uint32_t>(i), 0, 0, 0, closes[i], 0, 0});
    return bars;
}

// Line A as the given differences in hundredths over a zero line B.
TTechValue LinesWithDifferences(const std::vector<int>& hundredths)
{
    // Whole hundredths keep the sign of each difference clear of rounding: -1 becomes -0.01
    // against 0.
    TTechValue lines(2, std::vector<float>(hundredths.size(), 0.0f));
    for (std::size_t i = 0; i < hundredths.size(); ++i)
        lines[0][i] = static_cast<float>(hundredths[i]) / 100.0f;
    return lines;
}

std::vector<std::pair<int, int>> BarsAndKinds(const TTechMarkerData& markers)
{
    std::vector<std::pair<int, int>> result;
    for (const TTechMarkerItem& item : markers.Items)
        result.emplace_back(item.Date - static_cast<int>(FirstDate), item.Kind);
    return result;
}

TEST(TechMarkers, CrossingsGiveBuyAndSellMarkers)
{
    // In the first case the difference turns positive at bar 2 (buy at 11), negative at bar 4
    // (sell at 13) and positive at bar 5, giving all three markers. With closes 10, 10, 9, 9 the
    // buy at bar 1 and the sell at bar 2 lose, so both vanish once a later buy follows at bar 3.
    // Without that later buy the losing pair is the last one and stays visible. An equal bar
    // neither starts nor ends a side.
    struct Case {
        const char* what;
        // Line A minus line B per bar, in hundredths.
        std::vector<int> differences;
        // One close per bar; they decide whether a buy and sell pair wins.
        std::vector<float> closes;
        std::vector<std::pair<int, int>> markers;  // bar, kind
    } const cases[] = {
        {"winning pair, then an open buy", {-1, -2, 3, 1, -1, 2, 1}, {10, 10, 11, 12, 13, 12, 12},
         {{2, 1}, {4, 2}, {5, 1}}},
        {"losing last pair shown at the end", {-1, 1, -1}, {10, 10, 9}, {{1, 1}, {2, 2}}},
        {"sell at the buy's close is losing", {-1, 1, -1, 1}, {10, 10, 10, 10}, {{3, 1}}},
        {"earlier losing pair hidden", {-1, 1, -1, 1}, {10, 10, 9, 9}, {{3, 1}}},
        {"equal lines", {0, 0, 0, 0}, {10, 11, 12, 13}, {}},
        {"single upward crossing", {-1, -1, 1, 1}, {10, 10, 10, 10}, {{2, 1}}},
        {"equal bars do not end a side", {-1, 0, -1, 2}, {10, 10, 10, 10}, {{3, 1}}},
        {"an equal first bar does not start", {0, 1, -1}, {10, 10, 10}, {{2, 2}}},
        {"sell before any buy stands alone", {1, -1, -1}, {10, 10, 10}, {{1, 2}}},
        {"entry below a cent is never losing", {-1, 1, -1}, {0.001f, 0.001f, 0.0f}, {{1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        TTechMarkerData markers;
        const TTechValue lines = LinesWithDifferences(c.differences);
        GetGeneralMarker(BarsWithCloses(c.closes), lines[0], lines[1], markers);
        EXPECT_EQ(BarsAndKinds(markers), c.markers) << c.what;
    }
}

TEST(TechMarkers, ValuesCompareInRoundedHundredths)
{
    // 12.5 hundredths ties to 12 and 0.4 to 0: both bars equal; 37.5 ties to 38, above 37.
    const THisData bars = BarsWithCloses({10, 10, 10, 10});
    TTechMarkerData markers;
    GetGeneralMarker(bars, std::vector<float>{-0.01f, 0.125f, 0.004f, 0.375f},
                     std::vector<float>{0.0f, 0.12f, 0.0f, 0.37f}, markers);
    // Bar 0 lies below, bars 1 and 2 leave that side standing, and so the only crossing is the buy
    // at bar 3.
    EXPECT_EQ(BarsAndKinds(markers), (std::vector<std::pair<int, int>>{{3, 1}}));
}

TEST(TechMarkers, DateKeepsItsLastEightDigits)
{
    // 3020240315 is too large for a signed 32-bit int; its remainder by 100000000 is 20240315, the
    // same date as the first value.
    for (const std::uint32_t date : {20240315u, 3020240315u}) {
        const THisData bars{{date, 0, 0, 0, 10, 0, 0}, {date, 0, 0, 0, 10, 0, 0}};
        TTechMarkerData markers;
        GetGeneralMarker(bars, std::vector<float>{-1, 1}, std::vector<float>{0, 0}, markers);
        ASSERT_EQ(markers.Items.size(), 1u);
        EXPECT_EQ(markers.Items[0].Date, 20240315) << date;
    }
}

TEST(TechMarkers, LinePairsByExactName)
{
    struct Case {
        const char* name;
        std::optional<std::pair<std::size_t, std::size_t>> pair;
    } const cases[] = {{"MACD", std::pair{0u, 1u}}, {"VMA", std::pair{0u, 1u}}, {"CCI", std::pair{2u, 3u}},
                       {"SAR", std::pair{4u, 0u}},  {"EMV", std::pair{1u, 2u}}, {"macd", std::nullopt},
                       {"BOLL", std::nullopt},      {"", std::nullopt}};
    for (const Case& c : cases) {
        const auto pair = MarkerLinePair(QString::fromLatin1(c.name));
        // Must stop the test on a mismatch, since the expected pair is dereferenced below whenever
        // the actual one exists.
        ASSERT_EQ(pair.has_value(), c.pair.has_value()) << c.name;
        if (pair) {
            EXPECT_EQ(std::pair(pair->LineA, pair->LineB), *c.pair) << c.name;
        }
    }
}

class TechEngineMarkers : public ::testing::Test {
protected:
    TechEngineMarkers() { engine.SetData(BarsWithCloses({10, 10, 11, 12, 13, 12, 12})); }

    TStaticTechCalcEngine engine;
    // Starts with one old marker, so each test also sees whether the engine removes it.
    TTechMarkerData markers{{{1, 1}}};
};

TEST_F(TechEngineMarkers, ChoosesTheNamedPair)
{
    TTechValue values(5, std::vector<float>(7, 0.0f));
    values[2] = LinesWithDifferences({-1, -2, 3, 1, -1, 2, 1})[0];
    engine.CalcMarkers(QStringLiteral("CCI"), values, markers);
    EXPECT_EQ(markers.Items.size(), 3u);
    engine.CalcMarkers(QStringLiteral("MACD"), values, markers);
    EXPECT_TRUE(markers.Items.empty());
    engine.CalcMarkers(QStringLiteral("BOLL"), LinesWithDifferences({-1, 1, 1, 1, 1, 1, 1}), markers);
    EXPECT_TRUE(markers.Items.empty());
}

TEST_F(TechEngineMarkers, FailedSearchIsReportedAndGivesNoMarkers)
{
    TTechValue unroundable = LinesWithDifferences({-1, -2, 3, 1, -1, 2, 1});
    // The NaN stands at the last bar, behind crossings at bars 2, 4 and 5, so this also checks
    // that no partial result is left.
    unroundable[1][6] = std::numeric_limits<float>::quiet_NaN();
    const std::pair<const char*, TTechValue> cases[] = {{"line shorter than the bars", LinesWithDifferences({-1, 1})},
                                                        {"value that cannot be rounded", unroundable}};
    for (const auto& [what, values] : cases) {
        auto debug = std::make_shared<servicefakes::RecordingDebug>();
        ZorPlugInterface::DebugServers.set(debug);
        engine.CalcMarkers(QStringLiteral("MACD"), values, markers);
        // The recorder is global state. It is taken out before the checks, because a failing
        // ASSERT would leave the function with it still installed.
        ZorPlugInterface::DebugServers.reset();
        EXPECT_TRUE(markers.Items.empty()) << what;
        ASSERT_EQ(debug->lines().size(), 1) << what;
        // Only the fixed start is compared, as the text of the error itself follows it.
        EXPECT_TRUE(debug->lines()[0].startsWith(
            QStringLiteral("GraphKit.bpl->unTTechEngine->GetGeneralMarker 发生错误!错误信息:")))
            << what;
    }
}

TEST_F(TechEngineMarkers, MissingLineReachesTheCaller)
{
    EXPECT_THROW(engine.CalcMarkers(QStringLiteral("SAR"), LinesWithDifferences({-1, 1, 1, 1, 1, 1, 1}), markers),
                 ETechCalcError);
    // The old marker is gone although the call threw, so clearing comes before the lines are
    // looked up.
    EXPECT_TRUE(markers.Items.empty());
}

TEST_F(TechEngineMarkers, NoBarsGiveNoMarkers)
{
    TStaticTechCalcEngine empty;
    empty.CalcMarkers(QStringLiteral("MACD"), LinesWithDifferences({-1, 1}), markers);
    EXPECT_TRUE(markers.Items.empty());
}

}  // namespace
}  // namespace GraphKit
