// The indicator parameter dialog's editing of the shared store: live edits,
// "放弃" back to the state at opening, "确定" to the database, "缺省".
#include "TechParamStore.h"

#include "IntradayChartL2/dialogs/TechParamCharts.h"
#include "IntradayChartL2/dialogs/TechParamEditor.h"

namespace {

using IntradayChartL2::TTechParamEditor;

// Counts the notifications, so a test can tell one repaint from several. It starts on MACD, which
// makes a switch to KDJ visible.
class FakeCharts : public IntradayChartL2::ITechParamCharts {
public:
    QString ShownTechName() const override { return shown; }
    void SetTechName(const QString& name) override { shown = name; }
    void RepaintTech() override { ++repaints; }
    void ChangeVMAGroup() override { ++volumeAverageChanges; }

    QString shown = QStringLiteral("MACD");
    int repaints = 0;
    int volumeAverageChanges = 0;
};

class TechParamEditorTest : public testsupport::TechParamStoreTest {
protected:
    FakeCharts charts;
};

TEST_F(TechParamEditorTest, IndicatorModeListsTheIndicatorsAndSwitchesThePane)
{
    TTechParamEditor editor(*store, &charts);
    editor.SetTechName(QStringLiteral("KDJ"));
    EXPECT_EQ(editor.Caption(), QStringLiteral("技术指标参数设定"));
    // The store also holds the average groups, VOLMA and 当日增量, and none of them may be offered in
    // this mode.
    EXPECT_EQ(editor.TechNames(), (QStringList{"MACD", "KDJ", "大单买入"}));
    EXPECT_EQ(charts.shown, QStringLiteral("KDJ"));
    EXPECT_EQ(editor.ParamTitles(), (QStringList{"N1", "N2", "N3"}));
    EXPECT_EQ(editor.ParamValue(0), 9);
}

TEST_F(TechParamEditorTest, VolumeModeListsOnlyTheVolumeAveragesAndRecomputesThem)
{
    TTechParamEditor editor(*store, &charts);
    editor.SetTechName(QStringLiteral("VOLMA"));
    EXPECT_EQ(editor.Caption(), QStringLiteral("成交量均线参数设定"));
    EXPECT_EQ(editor.TechNames(), QStringList{"VOLMA"});
    // The volume averages are not an indicator of the pane, so opening them must leave MACD on
    // display.
    EXPECT_EQ(charts.shown, QStringLiteral("MACD"));
    // Index 1 is the second average, so 5, 10 becomes 5, 20, and the chart is told to recompute
    // once.
    editor.SetParamValue(1, 20);
    EXPECT_EQ(Values(store->GetParamData("VOLMA")), (std::vector<int>{5, 20}));
    EXPECT_EQ(charts.volumeAverageChanges, 1);
}

TEST_F(TechParamEditorTest, ABigOrderIndicatorOffersNoParameters)
{
    TTechParamEditor editor(*store, &charts);
    editor.SetTechName(QStringLiteral("大单买入"));
    EXPECT_TRUE(editor.ParamTitles().isEmpty());
    // The entry does have one stored value, 5, but as no parameter is offered the edit must be
    // ignored.
    editor.SetParamValue(0, 8);
    EXPECT_EQ(Values(store->GetParamData("大单买入")), std::vector<int>{5});
}

TEST_F(TechParamEditorTest, OnlyPositiveValuesWithinTheEntryAreTakenAndOnlyInMemory)
{
    TTechParamEditor editor(*store, &charts);
    editor.SetTechName(QStringLiteral("MACD"));
    // The four rejected cases are zero, a negative value, index 3 just past the three values, and
    // index -1.
    for (const auto& [index, value] : std::vector<std::pair<int, int>>{{0, 0}, {0, -3}, {3, 7}, {-1, 7}})
        editor.SetParamValue(index, value);
    EXPECT_EQ(Values(store->GetParamData("MACD")), (std::vector<int>{12, 26, 9}));
    editor.SetParamValue(2, 999);
    EXPECT_EQ(Values(store->GetParamData("MACD")), (std::vector<int>{12, 26, 999}));
    // A fresh read of the database still gives 9 for the third value, since edits stay in the
    // shared store until Save.
    EXPECT_EQ(SavedValues("MACD"), (std::vector<int>{12, 26, 9}));
}

TEST_F(TechParamEditorTest, CommentRecommendsTheSystemValueAndZeroBeyondIt)
{
    TTechParamEditor editor(*store, &charts);
    editor.SetTechName(QStringLiteral("MACD"));
    EXPECT_EQ(editor.Comment(1), QStringLiteral("最大:999, 推荐:26"));
    // The system's MACD has two values and the user's has three, so the third has no system value
    // to recommend and 0 is shown.
    EXPECT_EQ(editor.Comment(2), QStringLiteral("最大:999, 推荐:0"));
}

TEST_F(TechParamEditorTest, AbandonRestoresEveryIndicatorAndTheShownOne)
{
    TTechParamEditor editor(*store, &charts);
    editor.SetTechName(QStringLiteral("MACD"));
    editor.SetParamValue(0, 40);
    editor.ChooseTech(QStringLiteral("KDJ"));
    editor.SetParamValue(1, 7);
    // RestoreDefaults acts on KDJ, the indicator chosen last. Abandon therefore has to undo a
    // default as well as two edits in two different entries.
    editor.RestoreDefaults();
    editor.Abandon();
    // Three values come back although the system entry has two, which shows that the state at
    // opening is restored and not the defaults.
    EXPECT_EQ(Values(store->GetParamData("MACD")), (std::vector<int>{12, 26, 9}));
    EXPECT_EQ(Values(store->GetParamData("KDJ")), (std::vector<int>{9, 3, 3}));
    EXPECT_EQ(charts.shown, QStringLiteral("MACD"));
}

TEST_F(TechParamEditorTest, SaveWritesTheUserSetAndKeepsTheChosenIndicator)
{
    TTechParamEditor editor(*store, &charts);
    editor.SetTechName(QStringLiteral("MACD"));
    // Save must write the edit of an indicator chosen after opening and, unlike Abandon, must not
    // return the pane to MACD.
    editor.ChooseTech(QStringLiteral("KDJ"));
    editor.SetParamValue(0, 14);
    editor.Save();
    EXPECT_EQ(SavedValues("KDJ"), (std::vector<int>{14, 3, 3}));
    EXPECT_EQ(charts.shown, QStringLiteral("KDJ"));
}

TEST_F(TechParamEditorTest, DefaultsReplaceTheUserEntryAndRepaint)
{
    TTechParamEditor editor(*store, &charts);
    editor.SetTechName(QStringLiteral("MACD"));
    editor.RestoreDefaults();
    // The whole entry is replaced, not just its numbers: the user's third value disappears, and
    // the list of titles shrinks with it.
    EXPECT_EQ(Values(store->GetParamData("MACD")), (std::vector<int>{12, 26}));
    EXPECT_EQ(editor.ParamTitles(), (QStringList{"N1", "N2"}));
    EXPECT_EQ(charts.repaints, 1);
}

}  // namespace
