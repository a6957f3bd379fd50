/*
 * Drives the skin and font addresses through a real address service and checks what one switch
 * brings about: the theme's index, the stored index, the pages told and the menu reload. A test
 * enters an address with a parameter, the parameter is matched against the sets of a fake theme,
 * and the fakes record the effects. The services are reached through globals, which the fixture
 * fills before it registers the addresses. A refused, unknown or already current set has to leave
 * store, pages and menu untouched.
 */
#include "host/ThemeAddresses.h"

#include "host/AddressServicesImpl.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include "ServiceFakes.h"
#include "ThemeFakes.h"

#include "palettehub/ParamServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZorPlugInterface;
using host::AddressServicesImpl;
using servicefakes::Assigned;

namespace {

const QString Skin = QStringLiteral("皮肤设置");
const QString Font = QStringLiteral("字体设置");

// Colour and font sets known by their files; the colour side can refuse a
// change, as the theme does when the menu's before-change check says no.
class ListTheme : public themefakes::FakeTheme {
public:
    int GetColorSetCount() override { return int(colourFiles.size()); }
    int GetCurColorIndex() override { return colour; }
    // A refusal is silent, so a caller learns of it only by reading GetCurColorIndex back.
    void SetCurColorIndex(int index) override
    {
        if (!refuseColour)
            colour = index;
    }
    QString GetColorSetFileName(int index) override { return colourFiles.value(index); }
    int GetFontSetCount() override { return int(fontFiles.size()); }
    int GetCurFontIndex() override { return font; }
    void SetCurFontIndex(int index) override { font = index; }
    QString GetFontSetFileName(int index) override { return fontFiles.value(index); }

    QStringList colourFiles{"BlackColorSet.suc", "RedColorSet.suc", "BlueColorSet.suc"};
    QStringList fontFiles{"DefaultFontSet.ini", "ZorFont.ini"};
    int colour = 0;
    int font = 0;
    bool refuseColour = false;
};

class RecordingMenu : public TNilMenuServices {
public:
    void ReloadColorTheme() override { ++reloads; }
    int reloads = 0;
};

// A page that notes the theme changes it is told of.
class ThemeWatcher : public TAddressItem {
public:
    ThemeWatcher() : TAddressItem(QStringLiteral("页面"), NoHotKey, QString(), false, false) {}
    void EnterAddress(const QString&) override {}
    void ChangeTheme(TChangeTypes types) override
    {
        // Notes colour before font, one word for each kind present, so a change reported with both
        // kinds would give two words and not match the single one a switch expects.
        for (const auto& [type, name] : {std::pair(ctColor, "colour"), std::pair(ctFont, "font")})
            if (types.contains(type))
                told << QString::fromLatin1(name);
    }
    QStringList told;
};

class ThemeAddressesTest : public testing::Test {
protected:
    // The members are built before this body runs, so the other services are already assigned when
    // the addresses are registered.
    ThemeAddressesTest()
    {
        palettehub::ColorThemeServices.set(theme_);
        host::RegisterThemeAddresses(*addresses_);
        addresses_->RegisterAddress(watcher_);
    }
    // This body runs before the members are destroyed, so the addresses are dropped while the
    // assigned services still stand. The theme global was set by hand rather than through
    // Assigned, and so is emptied by hand.
    ~ThemeAddressesTest() override
    {
        addresses_->Clear();
        palettehub::ColorThemeServices.reset();
    }

    void enter(const QString& address, const QString& param) { addresses_->EnterAddressByName(address, param); }
    QString stored(const char* section) const
    {
        return userParams_->GetParamValue(QLatin1String(section), QStringLiteral("ItemIndex"));
    }

    std::shared_ptr<AddressServicesImpl> addresses_ = std::make_shared<AddressServicesImpl>();
    Assigned<IAddressServices> assignedAddresses_{AddressServices, addresses_};
    // Declared ahead of the parameter store, which takes its file path from here; the fixture
    // therefore lets go of the store before the folder is removed.
    QTemporaryDir folder_;
    std::shared_ptr<palettehub::TParamServices> userParams_ =
        std::make_shared<palettehub::TParamServices>(folder_.filePath(QStringLiteral("UserParam.Suc4")));
    Assigned<IPlugInParamServices> assignedParams_{UserParamServices, userParams_};
    std::shared_ptr<RecordingMenu> menu_ = std::make_shared<RecordingMenu>();
    Assigned<IManuServices> assignedMenu_{MenuServices, menu_};
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    Assigned<IDebugServers> assignedDebug_{DebugServers, debug_};
    std::shared_ptr<ListTheme> theme_ = std::make_shared<ListTheme>();
    std::shared_ptr<ThemeWatcher> watcher_ = std::make_shared<ThemeWatcher>();
};

TEST_F(ThemeAddressesTest, AParameterNamesASetByIndexOrByFile)
{
    // An index is digits alone and below the number of sets: with three colour sets 2 is valid and
    // 3 is not, and signs, spaces and numbers too large for an int are refused. Other text must
    // equal a whole file name, in upper or lower case, so bluecolorset.SUC gives 2, but a path or
    // a name without its suffix gives none.
    const struct {
        const char* param;
        std::optional<int> index;
    } cases[] = {
        {"1", 1},
        {"0", 0},
        {"2", 2},
        {"RedColorSet.suc", 1},
        {"bluecolorset.SUC", 2},
        {"3", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"99999999999", std::nullopt},
        {"", std::nullopt},
        {"Nowhere.suc", std::nullopt},
        {"../themes/RedColorSet.suc", std::nullopt},
        {"RedColorSet", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        EXPECT_EQ(host::ThemeIndexOf(QString::fromUtf8(c.param), *theme_, host::ColorThemeList()), c.index);
    }
    EXPECT_EQ(host::ThemeIndexOf(QStringLiteral("ZorFont.ini"), *theme_, host::FontThemeList()), 1);
    EXPECT_EQ(host::ThemeIndexOf(QStringLiteral("RedColorSet.suc"), *theme_, host::FontThemeList()), std::nullopt);
}

// Both addresses switch their list alike: the set, the stored index, the
// pages told of the kind of change, the menu's rows.
TEST_F(ThemeAddressesTest, SwitchingASetStoresItTellsThePagesAndReloadsTheMenu)
{
    // The rows share one fixture and start from what earlier rows left: colour goes 0, 2, 1 and
    // font 0, 1, 0. A row that named the set already current would fail, as entering that set
    // changes nothing.
    const struct {
        QString address;
        QString param;
        const char* section;
        const char* told;
        int ListTheme::*current;
    } switches[] = {
        {Skin, QStringLiteral("2"), "ColorTheme", "colour", &ListTheme::colour},
        {Skin, QStringLiteral("RedColorSet.suc"), "ColorTheme", "colour", &ListTheme::colour},
        {Font, QStringLiteral("1"), "FontTheme", "font", &ListTheme::font},
        {Font, QStringLiteral("defaultfontset.ini"), "FontTheme", "font", &ListTheme::font},
    };
    int reloads = 0;
    for (const auto& s : switches) {
        SCOPED_TRACE(s.param.toStdString());
        watcher_->told.clear();
        enter(s.address, s.param);
        // No match becomes -1, which is no set's index, so the checks below fail instead of
        // reading an empty optional.
        const int index = host::ThemeIndexOf(s.param, *theme_, s.address == Skin ? host::ColorThemeList()
                                                                                  : host::FontThemeList())
                              .value_or(-1);
        EXPECT_EQ((*theme_).*s.current, index);
        EXPECT_EQ(stored(s.section), QString::number(index));
        EXPECT_EQ(watcher_->told, QStringList{s.told});
        EXPECT_EQ(menu_->reloads, ++reloads);
    }
    // Fixed numbers, since the loop takes its expected index from ThemeIndexOf itself.
    EXPECT_EQ(theme_->colour, 1);
    EXPECT_EQ(theme_->font, 0);
}

TEST_F(ThemeAddressesTest, ABadParameterOrTheCurrentSetChangesNothing)
{
    // Set on the fake directly, so nothing is stored, and both 1 and RedColorSet.suc name the
    // current set.
    theme_->colour = 1;
    for (const char* param : {"", "7", "x", "1", "RedColorSet.suc", "-2"})
        enter(Skin, QString::fromUtf8(param));
    // The font is still 0, so 0 and DefaultFontSet.ini are current, while 2 is one past the last
    // of the two sets.
    for (const char* param : {"", "2", "0", "DefaultFontSet.ini", "RedColorSet.suc"})
        enter(Font, QString::fromUtf8(param));
    EXPECT_EQ(theme_->colour, 1);
    EXPECT_EQ(theme_->font, 0);
    EXPECT_EQ(stored("ColorTheme"), QString());
    EXPECT_EQ(stored("FontTheme"), QString());
    EXPECT_TRUE(watcher_->told.isEmpty());
    EXPECT_EQ(menu_->reloads, 0);
    EXPECT_EQ(debug_->lines().filter(QStringLiteral("皮肤设置 \"x\": names no colour set")).size(), 1);
    // The quotes around the parameter keep a line about RedColorSet.suc, which is current as well,
    // out of the count.
    EXPECT_EQ(debug_->lines().filter(QStringLiteral("皮肤设置 \"1\": is the current colour set")).size(), 1);
}

// The menu's before-change check keeps the current scheme (a skin that is
// still being installed): nothing is stored or told.
TEST_F(ThemeAddressesTest, ASetTheThemeRefusesIsNotStored)
{
    theme_->refuseColour = true;
    enter(Skin, QStringLiteral("2"));
    EXPECT_EQ(theme_->colour, 0);
    EXPECT_EQ(stored("ColorTheme"), QString());
    EXPECT_TRUE(watcher_->told.isEmpty());
    EXPECT_EQ(menu_->reloads, 0);
    EXPECT_EQ(debug_->lines().filter(QStringLiteral("the theme kept its colour set")).size(), 1);
}

// The menu checks the radio entry whose parameter the address calls its working one.
TEST_F(ThemeAddressesTest, TheWorkingPositionIsTheCurrentSetsFile)
{
    const IAddressItemPtr skin = addresses_->GetAddressItemByName(Skin, 1);
    const IAddressItemPtr font = addresses_->GetAddressItemByName(Font, 1);
    ASSERT_TRUE(skin && font);
    EXPECT_EQ(skin->GetAddressType(), AT_NoVisible);
    EXPECT_EQ(skin->GetIsWorkAddressPos(), QStringLiteral("BlackColorSet.suc"));
    EXPECT_EQ(font->GetIsWorkAddressPos(), QStringLiteral("DefaultFontSet.ini"));
    enter(Skin, QStringLiteral("2"));
    enter(Font, QStringLiteral("1"));
    // The items fetched before the switch must answer with the new files, so the position cannot
    // be one kept from registration.
    EXPECT_EQ(skin->GetIsWorkAddressPos(), QStringLiteral("BlueColorSet.suc"));
    EXPECT_EQ(font->GetIsWorkAddressPos(), QStringLiteral("ZorFont.ini"));
    // Empties the global while the items live on; without a theme their position must be an empty
    // string.
    palettehub::ColorThemeServices.reset();
    EXPECT_EQ(skin->GetIsWorkAddressPos(), QString());
    enter(Skin, QStringLiteral("1"));  // without a theme: nothing
}

}  // namespace
