// The short-line settings: their start-up and the watched codes.
#include "IntradayChartL2/shortline/ShortLineKinds.h"
#include "IntradayChartL2/shortline/ShortLineSettings.h"

#include "ServiceFakes.h"
#include "palettehub/ParamServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace IntradayChartL2;

// Checks how the stored category switches become a list of watched codes, and which switches
// start-up turns on. The code source is faked with small fixed lists per market type and group, so
// each expected result can be read off its two maps. The fixture installs a store in a temporary
// folder as the user parameter service; ShortLineWatchedCodes reads the switches there and takes
// the codes from the source it is given.
class FakeCodeSource : public IShortLineCodeSource {
public:
    // A type that is not in the map gives an empty list, because operator[] creates one.
    std::vector<int> CodesOfMarketType(int marketType) override { return byType[marketType]; }
    std::vector<int> GroupCodes(const QString& group) override { return groups[group]; }
    // Any module but M1 has no group and gives an empty name, for which the map below holds no
    // codes.
    QString ModuleGroup(const QString& module) override { return module == u"M1" ? QStringLiteral("Def\\B1") : QString(); }

    // Type 10 is listed in descending order on purpose of the ascending check: the result must
    // have been sorted.
    std::map<int, std::vector<int>> byType{{10, {600010, 600000}}, {11, {900901}}, {12, {510050}}, {18, {580001}}};
    std::map<QString, std::vector<int>> groups{{QStringLiteral("OptionalStock"), {1}}, {QStringLiteral("Def\\B1"), {2}}};
};

class ShortLineSettingsTest : public ::testing::Test {
protected:
    // "股票", "基金", "权证", "自选股", "自定义" from the flags.
    void Watch(const char* flags, const QString& module = QStringLiteral("M1"))
    {
        // The order of the names must match the order of the flags, as the loop pairs them by
        // position.
        const QStringList names{QStringLiteral("股票"), QStringLiteral("基金"), QStringLiteral("权证"),
                                QStringLiteral("自选股"), QStringLiteral("自定义")};
        for (int i = 0; i < names.size(); ++i)
            params->SetMemParamValue(ShortLineSection, names[i], QString::fromLatin1(flags + i, 1));
        params->SetMemParamValue(ShortLineSection, QStringLiteral("自定义内容"), module);
    }

    QTemporaryDir folder;
    std::shared_ptr<palettehub::TParamServices> params =
        std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("User.Suc4")));
    servicefakes::Assigned<palettehub::IPlugInParamServices> userParams_{ZorPlugInterface::UserParamServices, params};
    FakeCodeSource source;
};

TEST_F(ShortLineSettingsTest, TheWatchedCategoriesGiveTheirCodesAscending)
{
    // The stock switch gathers types 10 and 11. All five switches on give an empty list, just as
    // none on does, so the two cases cannot be told apart by the list alone.
    const struct {
        const char* flags;
        std::vector<int> codes;
    } cases[] = {{"10000", {600000, 600010, 900901}},
                 {"11111", {}},
                 {"01100", {510050, 580001}},
                 {"00011", {1, 2}},
                 {"00000", {}}};
    for (const auto& c : cases) {
        Watch(c.flags);
        EXPECT_EQ(ShortLineWatchedCodes(source), c.codes) << c.flags;
    }
    // The custom category is on but names no module, so it adds no codes.
    Watch("00001", QString());
    EXPECT_TRUE(ShortLineWatchedCodes(source).empty());
}

TEST_F(ShortLineSettingsTest, StartUpTurnsTractorOrdersAndStocksOn)
{
    // Nothing was stored before this call, so every value checked below comes from it.
    InitShortLineOptions();
    for (const QString& name : {ShortLineKindParam(5), ShortLineKindParam(6), QStringLiteral("股票")})
        EXPECT_EQ(params->GetParamValue(ShortLineSection, name), QStringLiteral("1")) << name.toStdString();
    EXPECT_EQ(EnabledShortLineKinds(), TShortLineKinds().set(5).set(6));
}

}  // namespace
