/*
 * Checks how LoadColorThemes turns stored lists of theme and font files into menu entries. The
 * fixture keeps a parameter store in a temporary folder and puts fake theme and address services
 * into the global service variables before each test. A test writes its file lists into the store,
 * calls LoadColorThemes and then looks at where the entries went. With a menu service set, they
 * arrive as AddMenu calls that a recording fake turns into strings; with none set, they are read
 * back from the menu template blob in the same store.
 */
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/AddressStack.h"
#include "ZorPlugInterface/product/MainParamServices.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include "classlib/ClientDataSet.h"

#include "palettehub/ColorThemeEx.h"
#include "palettehub/ColorThemeInterface.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZorPlugInterface;

namespace {

// The lists and the template are written and read under this one section, so it has to be the
// section that LoadColorThemes reads.
const QString mainSection = QStringLiteral("主系统");

// Only the name matters here: it becomes the menu caption that the tests compare, while the colour
// is a constant.
class NamedColorSet : public palettehub::IColorSet2 {
public:
    explicit NamedColorSet(QString name) : name_(std::move(name)) {}
    QString GetColorSetName() override { return name_; }
    palettehub::TColor GetColor(const QString&) override { return 0; }

private:
    QString name_;
};

class NamedFontSet : public palettehub::IFontSet {
public:
    explicit NamedFontSet(QString name) : name_(std::move(name)) {}
    long double GetAmplification() override { return 1; }
    QString GetFontSetName() override { return name_; }
    std::shared_ptr<palettehub::IZorFont> GetFont(const QString&) override { return nullptr; }
    void ApplyFont(const QString&, QFont&) override {}

private:
    QString name_;
};

// Loads the files named "<theme name>.ini"; refuses the others.
class FakeThemes : public palettehub::IColorThemeServices {
public:
    void Clear() override
    {
        colors.clear();
        fonts.clear();
    }
    std::shared_ptr<palettehub::IColorSet> GetCurColorSet() override { return nullptr; }
    std::shared_ptr<palettehub::IColorSet2> GetCurColorSet2() override { return nullptr; }
    std::shared_ptr<palettehub::IImageSet2> GetCurImageSet() override { return nullptr; }
    std::shared_ptr<palettehub::ISkinSet2> GetCurSkinSet() override { return nullptr; }
    std::shared_ptr<palettehub::IPlugInParamServices> GetCurParamServices() override { return nullptr; }
    std::shared_ptr<palettehub::IPlugInParamServices> GetParamServices(int) override { return nullptr; }
    int GetColorSetCount() override { return int(colors.size()); }
    // An index outside the list makes at() throw, so a wrong index fails the test instead of
    // reading stray memory.
    std::shared_ptr<palettehub::IColorSet2> GetColorSet2(int index) override { return colors.at(index); }
    std::shared_ptr<palettehub::ISkinSet2> GetSkinSet(int) override { return nullptr; }
    int GetFontSetCount() override { return int(fonts.size()); }
    std::shared_ptr<palettehub::IFontSet> GetFontSet(int index) override { return fonts.at(index); }
    int GetCurColorIndex() override { return 0; }
    void SetCurColorIndex(int) override {}
    std::shared_ptr<palettehub::IFontSet> GetCurFontSet() override { return nullptr; }
    int GetCurFontIndex() override { return 0; }
    void SetCurFontIndex(int) override {}
    // Leaves the list untouched on refusal, so the count grows only for a loaded file. The set is
    // named after the file without folder and suffix: "Themes/Light.ini" gives "Light", while
    // "broken.bin" gives false and no set.
    bool AddColorSet(const QString& fileName) override
    {
        if (!fileName.endsWith(u".ini"))
            return false;
        colors.push_back(std::make_shared<NamedColorSet>(QFileInfo(fileName).baseName()));
        return true;
    }
    bool AddFontSet(const QString& fileName) override
    {
        if (!fileName.endsWith(u".ini"))
            return false;
        fonts.push_back(std::make_shared<NamedFontSet>(QFileInfo(fileName).baseName()));
        return true;
    }
    palettehub::TSkinChangedEvent GetOnSkinChanged() override { return {}; }
    void SetOnSkinChanged(palettehub::TSkinChangedEvent) override {}

    std::vector<std::shared_ptr<palettehub::IColorSet2>> colors;
    std::vector<std::shared_ptr<palettehub::IFontSet>> fonts;
};

// Stands in for the real menu and keeps the calls in order as "parent>name:address:param:radio". A
// radio entry ends in 1, as in "配色方案>Dark:71:Dark.ini:1".
class RecordingMenu : public TNilMenuServices {
public:
    int AddMenu(const QString& parent, const QString& name, int addressNo, const QString& param, bool radio) override
    {
        added << QStringLiteral("%1>%2:%3:%4:%5").arg(parent, name).arg(addressNo).arg(param).arg(radio);
        return 0;
    }
    QStringList added;
};

// Gives the skin page 71 and any other name 72, so the number in a recorded entry tells whether
// the colour or the font page was looked up.
class MenuNumbers : public servicefakes::NullAddressServices {
public:
    int GetAddressNoOfMenu(const QString& name) override { return name == u"皮肤设置" ? 71 : 72; }
};

class LoadColorThemesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MenuServices is left unset here on purpose: a test chooses the menu path by setting it,
        // or the template path by leaving it empty.
        palettehub::ColorThemeServices.set(themes);
        AddressServices.set(std::make_shared<MenuNumbers>());
    }
    // The globals outlive the fixture, so they are emptied here. A recording menu left behind
    // would send the template test down the menu path.
    void TearDown() override
    {
        palettehub::ColorThemeServices.reset();
        AddressServices.reset();
        MenuServices.reset();
    }

    // Stores a template with two rows under 配色方案. Row 3 has no parameter and is the plain page
    // entry; row 9 is a theme entry that still points to old.ini, so a load has something outdated
    // to deal with.
    void writeTemplate()
    {
        classlib::ClientDataSet menu;
        menu.setFieldDefs({{QStringLiteral("ID"), classlib::FieldType::Integer},
                           {QStringLiteral("ParentID"), classlib::FieldType::Integer},
                           {QStringLiteral("AddressNo"), classlib::FieldType::Integer},
                           {QStringLiteral("MenuName"), classlib::FieldType::String, 30},
                           {QStringLiteral("ParentMenuName"), classlib::FieldType::String, 20},
                           {QStringLiteral("AddressName"), classlib::FieldType::String, 30},
                           {QStringLiteral("ParamValue"), classlib::FieldType::String, 50},
                           {QStringLiteral("IsRadioMenu"), classlib::FieldType::Integer},
                           {QStringLiteral("AddressIsOk"), classlib::FieldType::Integer}});
        menu.appendRecord({3, 1, 71, QStringLiteral("皮肤"), QStringLiteral("配色方案"), QStringLiteral("皮肤设置"),
                           QString(), 1, 1});
        menu.appendRecord({9, 1, 71, QStringLiteral("Dark"), QStringLiteral("配色方案"), QStringLiteral("皮肤设置"),
                           QStringLiteral("old.ini"), 1, 1});
        QBuffer blob;
        // The data goes in before the buffer is opened, because QBuffer ignores setData while it
        // is open.
        blob.setData(menu.saveToPacket());
        blob.open(QIODevice::ReadOnly);
        params.WriteBlobParamValue(mainSection, QStringLiteral("菜单模板"), blob, false);
    }

    classlib::ClientDataSet readTemplate()
    {
        QBuffer blob;
        blob.open(QIODevice::ReadWrite);
        params.ReadBlobParamValue(mainSection, QStringLiteral("菜单模板"), blob);
        classlib::ClientDataSet menu;
        menu.loadFromPacket(blob.data());
        // Sorting by ID makes first() and next() walk the rows in the order of the expected table,
        // whatever order they were stored in.
        menu.setIndexFieldNames(QStringLiteral("ID"));
        return menu;
    }

    // Declared before params because the store's path is built from it. Destruction runs the other
    // way round, so the store is gone before the folder is deleted.
    QTemporaryDir folder;
    TMainParamServices params{folder.filePath(QStringLiteral("Zor.dat"))};
    std::shared_ptr<FakeThemes> themes = std::make_shared<FakeThemes>();
};

// Covers the split at commas, the refused file and the folder prefix. Of three colour files,
// broken.bin yields no entry and must not shift the names of the others, so Dark still goes with
// Dark.ini. "Themes/Light.ini" is passed on as the parameter "Light.ini", without its folder.
TEST_F(LoadColorThemesTest, LoadedThemesBecomeMenuEntries)
{
    auto menu = std::make_shared<RecordingMenu>();
    MenuServices.set(menu);
    params.WriteMemoParamValue(mainSection, QStringLiteral("配色皮肤文件表"),
                               QStringLiteral("Themes/Light.ini,broken.bin,Dark.ini"));
    params.WriteMemoParamValue(mainSection, QStringLiteral("字体文件表"), QStringLiteral("Big.ini"));

    params.LoadColorThemes();

    EXPECT_EQ(menu->added, (QStringList{QStringLiteral("配色方案>Light:71:Light.ini:1"),
                                        QStringLiteral("配色方案>Dark:71:Dark.ini:1"),
                                        QStringLiteral("字体调节>Big:72:Big.ini:1")}));
}

// A list that is present but empty means no colour themes, unlike a list that was never written,
// which brings in the shipped sets in the next test. The font list is handled on its own and still
// gives its entry.
TEST_F(LoadColorThemesTest, EmptyColourListStillAddsFonts)
{
    auto menu = std::make_shared<RecordingMenu>();
    MenuServices.set(menu);
    params.WriteMemoParamValue(mainSection, QStringLiteral("配色皮肤文件表"), QString());
    params.WriteMemoParamValue(mainSection, QStringLiteral("字体文件表"), QStringLiteral("Big.ini"));
    params.LoadColorThemes();
    EXPECT_EQ(menu->added, QStringList{QStringLiteral("字体调节>Big:72:Big.ini:1")});
}

// A fresh store: the shipped sets, so that the installable skins are themes 0 to 2.
TEST_F(LoadColorThemesTest, AStoreWithoutAColourListLoadsTheShippedSetsInThemeOrder)
{
    // The real theme class replaces the fake from SetUp, since the fake refuses names that end in
    // ".suc".
    auto shipped = std::make_shared<palettehub::TColorTheme>();
    palettehub::ColorThemeServices.set(shipped);
    auto menu = std::make_shared<RecordingMenu>();
    MenuServices.set(menu);

    params.LoadColorThemes();

    EXPECT_EQ(menu->added, (QStringList{QStringLiteral("配色方案>股市经典:71:BlackColorSet.suc:1"),
                                        QStringLiteral("配色方案>夏日激情:71:RedColorSet.suc:1"),
                                        QStringLiteral("配色方案>金秋清凉:71:BlueColorSet.suc:1")}));
    // The entries alone would not show that the sets stayed loaded in the theme service, so its
    // count is checked too.
    EXPECT_EQ(shipped->GetColorSetCount(), 3);
}

// The plain row 3 survives unchanged. Row 9, the old Dark entry, no longer appears; Dark comes
// back with its new parameter. New IDs continue after the highest one in the template: 9 is
// followed by 10 for Light and 11 for Dark, in list order.
TEST_F(LoadColorThemesTest, WithoutMenuServiceTheTemplateGainsOrUpdatesRows)
{
    writeTemplate();
    params.WriteMemoParamValue(mainSection, QStringLiteral("配色皮肤文件表"), QStringLiteral("Light.ini,Dark.ini"));

    params.LoadColorThemes();

    classlib::ClientDataSet menu = readTemplate();
    struct Row {
        int id;
        QString name;
        QString param;
    };
    const Row expected[] = {
        {3, QStringLiteral("皮肤"), QString()},
        {10, QStringLiteral("Light"), QStringLiteral("Light.ini")},
        {11, QStringLiteral("Dark"), QStringLiteral("Dark.ini")},
    };
    // Stops the test on a wrong count, since the loop below steps through the table once per
    // expected row.
    ASSERT_EQ(menu.recordCount(), int(std::size(expected)));
    menu.first();
    for (const Row& row : expected) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(menu.fieldByName(QStringLiteral("ID")).asInteger(), row.id);
        EXPECT_EQ(menu.fieldByName(QStringLiteral("MenuName")).asString(), row.name);
        EXPECT_EQ(menu.fieldByName(QStringLiteral("ParamValue")).asString(), row.param);
        EXPECT_EQ(menu.fieldByName(QStringLiteral("AddressNo")).asInteger(), 71);
        EXPECT_EQ(menu.fieldByName(QStringLiteral("ParentMenuName")).asString(), QStringLiteral("配色方案"));
        menu.next();
    }
}

}  // namespace
