/*
 * Checks how the parameter store gets its menu template and theme lists at a start, and how the
 * template's entries get their address numbers. InstallProductMenu adds to the store what it
 * lacks, saves it and answers the names it added. NumberMenuTemplate then works on the installed
 * template, but its numbers stay in memory. To tell the two apart, tests open a second store on
 * the same file and read what was really saved.
 */
#include "host/ProductMenu.h"

#include "ServiceFakes.h"
#include "TestFiles.h"

#include "classlib/ClientDataSet.h"
#include "classlib/StringList.h"

#include "palettehub/ColorThemeEx.h"
#include "palettehub/ParamServices.h"

#include <QBuffer>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using host::InstallProductMenu;
using host::NumberMenuTemplate;

namespace {

// The three values below are all kept under this name in the store.
const QString Main = QStringLiteral("主系统");
const QString Template = QStringLiteral("菜单模板");
const QString ColourList = QStringLiteral("配色皮肤文件表");
const QString FontList = QStringLiteral("字体文件表");

// A menu packet: a group and its entries, each naming its address (number 0).
QByteArray menuPacket(const QStringList& addressNames)
{
    classlib::ClientDataSet menu;
    menu.setFieldDefs({{QStringLiteral("ID"), classlib::FieldType::Integer},
                       {QStringLiteral("ParentID"), classlib::FieldType::Integer},
                       {QStringLiteral("MenuName"), classlib::FieldType::String, 30},
                       {QStringLiteral("ParentMenuName"), classlib::FieldType::String, 20},
                       {QStringLiteral("AddressNo"), classlib::FieldType::Integer},
                       {QStringLiteral("AddressName"), classlib::FieldType::String, 30}});
    // The group: its address number is -1 and its address name empty, by which it can be told from
    // the entries.
    menu.appendRecord({0, -1, QStringLiteral("系统"), QString(), -1, QString()});
    // The group has taken ID 0, so entries count from 1 and the list index is one less. Their
    // number 0 is yet to be replaced.
    for (int id = 1; id <= addressNames.size(); ++id)
        menu.appendRecord({id, 0, addressNames[id - 1], QStringLiteral("系统"), 0, addressNames[id - 1]});
    return menu.saveToPacket();
}

QByteArray blobOf(palettehub::TParamServices& params)
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    params.ReadBlobParamValue(Main, Template, stream);
    // data() gives the whole buffer wherever the writing has left its position.
    return stream.data();
}

// The address numbers of the template's entries, by address name.
QHash<QString, int> numbersOf(const QByteArray& packet)
{
    // The group is found under the empty name.
    classlib::ClientDataSet menu;
    menu.loadFromPacket(packet);
    QHash<QString, int> numbers;
    for (menu.first(); !menu.eof(); menu.next())
        numbers.insert(menu.fieldByName(QStringLiteral("AddressName")).asString(),
                       menu.fieldByName(QStringLiteral("AddressNo")).asInteger());
    return numbers;
}

class ProductMenuTest : public testing::Test {
protected:
    QString file(const char* name) const { return folder_.filePath(QLatin1String(name)); }
    // Each call writes the same MenuTemplate.dat, so a reader finds the bytes of the last call.
    QString templateFile(const QByteArray& bytes) const
    {
        testsupport::writeFile(file("MenuTemplate.dat"), bytes);
        return file("MenuTemplate.dat");
    }
    // The store as the next start reads it.
    palettehub::TParamServices reopened() const { return palettehub::TParamServices(file("Zor.Suc4")); }

    // Declared before the store, whose file path comes from this folder; the folder is also
    // removed only after the store is gone.
    QTemporaryDir folder_;
    palettehub::TParamServices params_{file("Zor.Suc4")};
};

// A fresh store gets the template and the shipped sets' lists, saved.
TEST_F(ProductMenuTest, AFreshStoreGetsTheTemplateAndTheThemeLists)
{
    const QByteArray menu = menuPacket({QStringLiteral("分时走势")});
    EXPECT_EQ(InstallProductMenu(params_, templateFile(menu)), QStringList({Template, ColourList, FontList}));

    // Read through a second store while the first is still open, so the values must already be in
    // the file.
    palettehub::TParamServices next = reopened();
    EXPECT_EQ(blobOf(next), menu);
    EXPECT_EQ(classlib::fromCommaText(next.ReadMemoParamValue(Main, ColourList)), palettehub::ShippedColorSets());
    EXPECT_EQ(classlib::fromCommaText(next.ReadMemoParamValue(Main, FontList)), palettehub::ShippedFontSets());
}

// What the store holds stays, even an empty value; what it lacks is added.
TEST_F(ProductMenuTest, AStoredValueIsNeverReplaced)
{
    // Differs from the template offered below, so a replacement would be noticed.
    const QByteArray users = menuPacket({QStringLiteral("K线走势")});
    QBuffer stream;
    stream.setData(users);
    stream.open(QIODevice::ReadOnly);
    params_.WriteBlobParamValue(Main, Template, stream, false);
    // An empty list is still a stored value: whether the name exists decides, not whether it holds
    // anything.
    params_.WriteMemoParamValue(Main, ColourList, QString());

    EXPECT_EQ(InstallProductMenu(params_, templateFile(menuPacket({QStringLiteral("分时走势")}))),
              QStringList{FontList});
    EXPECT_EQ(blobOf(params_), users);
    EXPECT_EQ(params_.ReadMemoParamValue(Main, ColourList), QString());
    // The template file is the one written by the call above; by now the store has all three
    // values.
    EXPECT_EQ(InstallProductMenu(params_, file("MenuTemplate.dat")), QStringList()) << "a second start adds nothing";
}

TEST_F(ProductMenuTest, ATemplateFileThatIsNoMenuPacketInstallsNoTemplate)
{
    QByteArray large = menuPacket({QStringLiteral("分时走势")});
    // The packet itself is good, but the blanks added take the file past the limit by the packet's
    // own length.
    large.append(QByteArray(host::MostTemplateBytes, ' '));
    const struct {
        const char* why;
        QString file;
    } cases[] = {
        {"missing", file("nowhere.dat")},
        {"not a packet", templateFile("not a data packet")},
        {"too large", templateFile(large)},
        {"a folder", folder_.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A store for each case; in a shared one the lists would already exist after the first and
        // not be named again.
        palettehub::TParamServices params(folder_.filePath(QLatin1String(c.why) + QStringLiteral(".Suc4")));
        // A refused template does not keep the theme lists from being installed.
        EXPECT_EQ(InstallProductMenu(params, c.file), QStringList({ColourList, FontList}));
        EXPECT_FALSE(params.IsExists(Main, Template));
    }
}

// Entries named by address get the numbers the names have in this run; the
// groups keep theirs.
TEST_F(ProductMenuTest, TheTemplatesEntriesTakeTheNumbersOfTheirAddresses)
{
    class NamedNumbers : public servicefakes::NullAddressServices {
    public:
        // Answers 10020 for any other name, even an empty one, so a group that was looked up by
        // mistake would lose its -1.
        int GetAddressNoOfMenu(const QString& name) override { return name == u"分时走势" ? 10007 : 10020; }
    } addresses;
    // The template must be in the store before it can be numbered.
    InstallProductMenu(params_, templateFile(menuPacket({QStringLiteral("分时走势"), QStringLiteral("皮肤设置")})));
    NumberMenuTemplate(params_, addresses);
    const QHash<QString, int> numbers = numbersOf(blobOf(params_));
    EXPECT_EQ(numbers.value(QStringLiteral("分时走势")), 10007);
    EXPECT_EQ(numbers.value(QStringLiteral("皮肤设置")), 10020);
    EXPECT_EQ(numbers.value(QString()), -1) << "the group";
    // The file still has the 0 of the template: a number holds for one run only and must not be
    // saved.
    palettehub::TParamServices next = reopened();
    EXPECT_EQ(numbersOf(blobOf(next)).value(QStringLiteral("分时走势")), 0) << "the numbers are the run's";

    palettehub::TParamServices withoutTemplate(file("Other.Suc4"));
    // With no template in the store, numbering must not create one.
    NumberMenuTemplate(withoutTemplate, addresses);
    EXPECT_FALSE(withoutTemplate.IsExists(Main, Template));
    QBuffer garbage;
    garbage.setData("no packet");
    garbage.open(QIODevice::ReadOnly);
    withoutTemplate.WriteBlobParamValue(Main, Template, garbage, false);
    NumberMenuTemplate(withoutTemplate, addresses);
    // A stored value that cannot be read as a packet is left byte for byte as it was.
    EXPECT_EQ(blobOf(withoutTemplate), "no packet");
}

}  // namespace
