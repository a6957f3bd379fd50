/*
 * Checks how TPowerDataTran turns compressed rights packets into calls on the host's address table
 * and into stored parameters. A test builds a packet from rows, loads it into a new TPowerDataTran
 * and applies it with CheckPlugInChange or SetParamServices. The fixture puts a recording address
 * table and a fixed list of names into the global services, so the outcome is read from what the
 * fakes recorded, not from the rights object. Substitute items lead back to the same table:
 * entering one shows up there as a recorded call.
 */
#include "ZorPlugInterface/login/PowerDataTran.h"

#include "ServiceFakes.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/ClientDataSet.h"
#include "palettehub/ParamServices.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace ZorPlugInterface;
using servicefakes::Assigned;

namespace {

using classlib::FieldType;

// One function right. In these tests type 1 leaves the address alone, type 2 redirects it to
// noPowerTo and type 3 hides it; rows without a target carry -1.
struct FunctionRow {
    int functionId;
    int powerTypeId;
    int noPowerTo;
    const char* noPowerToParam;
};

// One recorded EnterAddress call. The defaulted comparison lets a test match number and parameter
// together, also inside a vector.
struct Entered {
    int addressNo;
    QString param;
    bool operator==(const Entered&) const = default;
};

// Rows are matched to the fields by position, so a row must list its values in the order of the
// field definitions.
QByteArray compressedPacket(const QList<classlib::FieldDef>& fields, const QList<QVariantList>& rows)
{
    classlib::ClientDataSet dataSet;
    dataSet.setFieldDefs(fields);
    for (const QVariantList& row : rows)
        dataSet.appendRecord(row);
    // Serialised first, compressed second: a loader has to undo both layers, and the damaged
    // streams below break one or the other.
    return ZorCompresse100::ZipStrm(dataSet.saveToPacket());
}

QByteArray functionRights(std::initializer_list<FunctionRow> rows)
{
    // PowerFrom gets the same text in every row, so no expectation here depends on it.
    QList<QVariantList> values;
    for (const FunctionRow& row : rows)
        values.append({row.functionId, row.powerTypeId, row.noPowerTo, QString::fromUtf8(row.noPowerToParam),
                       QStringLiteral("Standard")});
    return compressedPacket({{QStringLiteral("FunctionID"), FieldType::Integer},
                             {QStringLiteral("PowerTypeID"), FieldType::Integer},
                             {QStringLiteral("NoPowerTo"), FieldType::Integer},
                             {QStringLiteral("NoPowerToParam"), FieldType::String},
                             {QStringLiteral("PowerFrom"), FieldType::String}},
                            values);
}

// Takes plain variants instead of a struct so that a row can carry a null ParamID.
QByteArray paramRights(const QList<QVariantList>& rows)
{
    return compressedPacket(
        {{QStringLiteral("ParamID"), FieldType::Integer}, {QStringLiteral("ParamValue"), FieldType::String}}, rows);
}

// The host's address table as far as the rights touch it.
class RightsAddresses : public servicefakes::NullAddressServices {
public:
    // Filed under the item's own number; a second item with that number replaces the first.
    void RegisterAddress(const IAddressItemPtr& item) override { registered[item->GetAddressNo()] = item; }
    // Logs the number even if nothing was registered under it, and drops a registered item. An
    // address found in both lists at the end was therefore registered after its last removal,
    // which is the order a substitute needs.
    void UnRegisterAddressNo(int addressNo) override
    {
        unregistered.append(addressNo);
        registered.remove(addressNo);
    }
    void EnterAddress(int addressNo, const QString& param) override { entered.push_back({addressNo, param}); }
    // Empties the reported names but leaves the registered items, so reported holds what was added
    // since the last clear.
    void ClearServerAddresses() override
    {
        cleared = true;
        reported.clear();
    }
    // Keeps the number and the name; the other arguments are not checked by these tests.
    void AddServerAddress(int functionId, const QString& name, const QString&, const QString&, int, int) override
    {
        reported[functionId] = name;
    }
    // Builds the packet from listed at each call. It is not compressed, unlike the streams given
    // to the loaders.
    QByteArray GetAddressListData() override
    {
        classlib::ClientDataSet list;
        list.setFieldDefs(
            {{QStringLiteral("AddressNo"), FieldType::Integer}, {QStringLiteral("AddressName"), FieldType::String}});
        for (const auto& [addressNo, name] : listed.asKeyValueRange())
            list.appendRecord({addressNo, name});
        return list.saveToPacket();
    }
    // An address has the right unless the test names it in withoutRight, so an empty list means
    // full rights.
    int GetAddressRight(int addressNo) override { return withoutRight.contains(addressNo) ? 0 : 1; }

    QMap<int, IAddressItemPtr> registered;
    QList<int> unregistered;
    QMap<int, QString> reported;
    std::vector<Entered> entered;
    QMap<int, QString> listed;
    QList<int> withoutRight;
    // Stays true once set; a test that applies rights several times must reset it itself.
    bool cleared = false;
};

// An id that is not in the map yields an empty string, which is how the tests get a nameless
// function or parameter.
class NamedIds : public IServerAddressListServices {
public:
    explicit NamedIds(QMap<int, QString> names) : names_(std::move(names)) {}
    QString GetNameByID(int id) override { return names_.value(id); }

private:
    QMap<int, QString> names_;
};

class PowerDataTranTest : public ::testing::Test {
protected:
    // Ids 100 to 140 are used as functions, 1 and 2 as parameters. Function 130 and parameter 3
    // have no entry, and of the two parameter names one has a section before a colon and the other
    // has none.
    PowerDataTranTest()
        : addresses_(std::make_shared<RightsAddresses>()),
          assignedAddresses_(AddressServices, addresses_),
          assignedNames_(ServerAddressListServices,
                         std::make_shared<NamedIds>(QMap<int, QString>{{100, QStringLiteral("行情报价")},
                                                                       {110, QStringLiteral("个股资料")},
                                                                       {111, QStringLiteral("个股新闻")},
                                                                       {140, QStringLiteral("深度数据")},
                                                                       {1, QStringLiteral("主系统:产品名称")},
                                                                       {2, QStringLiteral("无分节")}}))
    {
    }

    // Must stay declared before assignedAddresses_: members are initialised in declaration order,
    // and that one is built from this pointer.
    std::shared_ptr<RightsAddresses> addresses_;
    Assigned<IAddressServices> assignedAddresses_;
    Assigned<IServerAddressListServices> assignedNames_;
};

}  // namespace

TEST_F(PowerDataTranTest, FunctionRightsReportRedirectAndHideAddresses)
{
    TPowerDataTran rights;
    // The name decides what happens to a hidden function: 130 and 140 have the same type, but 140
    // has a name and gets a substitute while 130 is just unregistered.
    rights.LoadProductPowerListFromStream(functionRights({
        {100, 1, -1, ""},
        {110, 2, 120, "600000"},
        {111, 2, 120, ""},
        {130, 3, -1, ""},
        {140, 3, -1, ""},
    }));
    EXPECT_TRUE(rights.CheckPlugInChange());
    EXPECT_TRUE(addresses_->cleared);

    struct Case {
        int functionId;
        bool reported;
        bool unregistered;
        bool substitute;
        bool enabled;
        bool visible;
        std::optional<Entered> entersWithParamX;
    };
    // Row 110 carries its own parameter, so entering it with "x" reaches address 120 with
    // "600000". Row 111 has an empty one, so the caller's "x" goes through to 120. Row 140 has a
    // substitute that is neither visible nor enabled and enters nothing.
    const Case cases[] = {
        {100, true, false, false, false, false, std::nullopt},
        {110, true, true, true, true, true, Entered{120, QStringLiteral("600000")}},
        {111, true, true, true, true, true, Entered{120, QStringLiteral("x")}},
        {130, false, true, false, false, false, std::nullopt},
        {140, true, true, true, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.functionId);
        EXPECT_EQ(addresses_->reported.contains(c.functionId), c.reported);
        EXPECT_EQ(addresses_->unregistered.contains(c.functionId), c.unregistered);
        // Gives a null item for a number without a registration, which the table expects for 100
        // and 130.
        const IAddressItemPtr item = addresses_->registered.value(c.functionId);
        ASSERT_EQ(item != nullptr, c.substitute);
        if (!item)
            continue;
        EXPECT_EQ(item->GetAddressName(), addresses_->reported.value(c.functionId));
        EXPECT_EQ(item->GetIsEnabled({}), c.enabled);
        EXPECT_EQ(item->GetIsVisible({}), c.visible);
        EXPECT_FALSE(item->GetPowerEnabled());
        EXPECT_EQ(item->GetAddressType(), AT_NoVisible);
        EXPECT_EQ(item->GetAddrItemType(), AT_AddrNo);
        // Drops the call of the previous substitute, so that the single entry expected below
        // belongs to this item.
        addresses_->entered.clear();
        item->EnterAddress(QStringLiteral("x"));
        if (c.entersWithParamX) {
            // Has to stop the test on failure, because front() on an empty vector is undefined.
            ASSERT_EQ(addresses_->entered.size(), 1u);
            EXPECT_EQ(addresses_->entered.front(), *c.entersWithParamX);
        } else {
            EXPECT_TRUE(addresses_->entered.empty());
        }
    }
}

TEST_F(PowerDataTranTest, RegisteredAddressesWithoutRightBecomeHidden)
{
    // Both addresses are known to the host but absent from the rights packet, so the host's answer
    // about its own rights decides: 200 is left alone, 201 is replaced by a hidden item.
    addresses_->listed = {{200, QStringLiteral("自选股")}, {201, QStringLiteral("资金流向")}};
    addresses_->withoutRight = {201};
    TPowerDataTran rights;
    rights.LoadProductPowerListFromStream(functionRights({{100, 1, -1, ""}}));
    rights.CheckPlugInChange();

    EXPECT_FALSE(addresses_->unregistered.contains(200));
    EXPECT_FALSE(addresses_->registered.contains(200));
    EXPECT_TRUE(addresses_->unregistered.contains(201));
    const IAddressItemPtr hidden = addresses_->registered.value(201);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->GetAddressName(), "资金流向");
    EXPECT_FALSE(hidden->GetIsVisible({}));
    EXPECT_FALSE(hidden->GetIsEnabled({}));
    hidden->EnterAddress(QStringLiteral("x"));
    // Unlike the substitute for function 140 above, this hidden item does pass the entry on, to
    // address 0 with the caller's parameter.
    EXPECT_EQ(addresses_->entered, (std::vector<Entered>{{0, QStringLiteral("x")}}));
}

TEST_F(PowerDataTranTest, ParameterRightsGoToTheirSectionAndName)
{
    QTemporaryDir folder;
    palettehub::TParamServices params(folder.filePath(QStringLiteral("Zor.dat")));
    TPowerDataTran rights;
    // Id 1 is split at the colon into section and name. Id 2 has no colon, so its value goes to
    // the empty section. Id 3 has no name and the last row has a null id; neither is stored, which
    // leaves two records out of four rows.
    rights.LoadParamsPowerListFromStream(paramRights({{1, QStringLiteral("标准版")},
                                                      {2, QStringLiteral("7")},
                                                      {3, QStringLiteral("no name")},
                                                      {QVariant(), QStringLiteral("no id")}}));
    // Applies both kinds of rights: the address table is cleared although CheckPlugInChange is not
    // called here and no function rights were loaded.
    rights.SetParamServices(params);

    EXPECT_EQ(params.GetParamValue(QStringLiteral("主系统"), QStringLiteral("产品名称")), "标准版");
    EXPECT_EQ(params.GetParamValue(QString(), QStringLiteral("无分节")), "7");
    EXPECT_EQ(params.GetData().recordCount(), 2);
    EXPECT_TRUE(addresses_->cleared) << "the function rights are applied first";
}

TEST_F(PowerDataTranTest, DamagedStreamsGiveNoRights)
{
    // Bytes that are not compressed, no bytes, and sound compression around text that is not a
    // packet. None may throw out of the loaders.
    const QByteArray damagedStreams[] = {QByteArray("damaged"), QByteArray(),
                                         ZorCompresse100::ZipStrm("compressed, but no data packet")};
    for (const QByteArray& stream : damagedStreams) {
        // Shown as hex because the compressed bytes are not printable.
        SCOPED_TRACE(stream.toHex().toStdString());
        // The table is shared by the whole loop, so the flag left by the previous stream would
        // hide a missing clear.
        addresses_->cleared = false;
        TPowerDataTran rights;
        rights.LoadProductPowerListFromStream(stream);
        rights.LoadParamsPowerListFromStream(stream);
        QTemporaryDir folder;
        palettehub::TParamServices params(folder.filePath(QStringLiteral("Zor.dat")));
        rights.SetParamServices(params);
        EXPECT_TRUE(addresses_->cleared);
        EXPECT_TRUE(addresses_->reported.isEmpty());
        EXPECT_TRUE(addresses_->registered.isEmpty());
        EXPECT_EQ(params.GetData().recordCount(), 0);
    }
}
