/*
 * Turns the rights of a login answer into address registrations and parameter values. Each list is
 * unpacked into a data set by its load method. CheckPlugInChange then walks the function list,
 * reports the named entries to the address service, and puts a TPowerAgentAddressItem in the place
 * of an address that is not fully granted. SetParamServices runs that same pass before it writes
 * the parameter list. The walks use whatever the lists hold at that moment, so the streams have to
 * be loaded first.
 */
#include "ZorPlugInterface/login/PowerDataTran.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/DataPacket.h"

namespace ZorPlugInterface {
namespace {

constexpr std::int32_t GrantedPower = 1;
constexpr std::int32_t RedirectedPower = 2;
constexpr std::int32_t HiddenPower = 3;
constexpr std::int32_t NoAddress = -1;

void loadCompressedPacket(QByteArrayView stream, classlib::ClientDataSet& dataSet)
{
    // Emptied before unpacking, so a stream that yields nothing cannot leave the rights of an
    // earlier load in the list.
    dataSet = classlib::ClientDataSet();
    const QByteArray packet = ZorCompresse100::UnzipStrm(stream);
    if (packet.isEmpty())
        return;
    try {
        dataSet.loadFromPacket(packet);
    } catch (const classlib::PacketError&) {
        // Leaves the list empty.
    }
}

QString nameOf(IServerAddressListServices* names, int id)
{
    return names ? names->GetNameByID(id) : QString();
}

// "section:name"; a key without ":" is a name in the empty section.
std::pair<QString, QString> splitParamKey(const QString& key)
{
    // The first colon splits: "a:b:c" gives section "a" and name "b:c", and ":b" gives the empty
    // section and name "b".
    const qsizetype colon = key.indexOf(u':');
    if (colon < 0)
        return {QString(), key};
    return {key.left(colon), key.mid(colon + 1)};
}

}  // namespace

TPowerAgentAddressItem::TPowerAgentAddressItem(int addressNo, const QString& name, std::int32_t powerTypeId,
                                               std::int32_t noPowerTo, const QString& noPowerToParam)
    : TAddressItem(addressNo, name, NoHotKey, QString(), false, true),
      FPowerTypeID(powerTypeId),
      FNoPowerTo(noPowerTo),
      FNoPowerToParam(noPowerToParam)
{
    FAddressType = AT_NoVisible;
    FAddrItemType = AT_AddrNo;
}

bool TPowerAgentAddressItem::GetIsEnabled(const QString&)
{
    // Type 2 stays enabled because entering it is what triggers the redirection. A type outside 1
    // to 3 is visible but disabled.
    return FPowerTypeID == GrantedPower || FPowerTypeID == RedirectedPower;
}

bool TPowerAgentAddressItem::GetIsVisible(const QString&)
{
    return FPowerTypeID != HiddenPower;
}

void TPowerAgentAddressItem::EnterAddress(const QString& param)
{
    if (FNoPowerTo == NoAddress)
        return;
    if (const auto addresses = AddressServices.get())
        addresses->EnterAddress(FNoPowerTo, FNoPowerToParam.isEmpty() ? param : FNoPowerToParam);
}

bool TPowerAgentAddressItem::GetPowerEnabled()
{
    // Stricter than GetIsEnabled: a redirected address can be entered, yet reports no power of its
    // own.
    return FPowerTypeID == GrantedPower;
}

void TPowerDataTran::LoadProductPowerListFromStream(QByteArrayView stream)
{
    loadCompressedPacket(stream, FProductPowerList);
}

void TPowerDataTran::LoadParamsPowerListFromStream(QByteArrayView stream)
{
    loadCompressedPacket(stream, FParamsPowerList);
}

bool TPowerDataTran::CheckPlugInChange()
{
    const auto addresses = AddressServices.get();
    if (!addresses)
        return true;
    const auto names = ServerAddressListServices.get();
    // Clearing comes before ReportFunctionRights, which adds the entries anew. The hiding pass
    // comes last, so it works on the address list as it stands with the substitutes registered.
    addresses->ClearServerAddresses();
    ReportFunctionRights(*addresses, names.get());
    HideAddressesWithoutRight(*addresses);
    return true;
}

void TPowerDataTran::ReportFunctionRights(IAddressServices& addresses, IServerAddressListServices* names)
{
    for (FProductPowerList.first(); !FProductPowerList.eof(); FProductPowerList.next()) {
        const int functionId = FProductPowerList.fieldByName(QStringLiteral("FunctionID")).asInteger();
        const int powerTypeId = FProductPowerList.fieldByName(QStringLiteral("PowerTypeID")).asInteger();
        const int noPowerTo = FProductPowerList.fieldByName(QStringLiteral("NoPowerTo")).asInteger();
        const QString noPowerToParam = FProductPowerList.fieldByName(QStringLiteral("NoPowerToParam")).asString();
        const QString powerFrom = FProductPowerList.fieldByName(QStringLiteral("PowerFrom")).asString();
        // Done before the name is looked up, so an address that is not granted is taken out even
        // when it has no name. In that case it gets no substitute.
        if (powerTypeId != GrantedPower)
            addresses.UnRegisterAddressNo(functionId);
        const QString name = nameOf(names, functionId);
        if (name.isEmpty())
            continue;
        addresses.AddServerAddress(functionId, name, powerFrom, noPowerToParam, noPowerTo, powerTypeId);
        // The substitute takes over the number released above. With FunctionID 120, type 2 and
        // NoPowerTo 300, address 120 is registered again as an item whose EnterAddress goes to
        // 300.
        if (powerTypeId != GrantedPower)
            addresses.RegisterAddress(
                std::make_shared<TPowerAgentAddressItem>(functionId, name, powerTypeId, noPowerTo, noPowerToParam));
    }
}

void TPowerDataTran::HideAddressesWithoutRight(IAddressServices& addresses)
{
    const QByteArray packet = addresses.GetAddressListData();
    if (packet.isEmpty())
        return;
    classlib::ClientDataSet list;
    list.loadFromPacket(packet);
    // Walks a local data set filled from the packet, so changing registrations inside the loop
    // does not disturb the iteration.
    for (list.first(); !list.eof(); list.next()) {
        const int addressNo = list.fieldByName(QStringLiteral("AddressNo")).asInteger();
        if (addresses.GetAddressRight(addressNo) != 0)
            continue;
        const QString name = list.fieldByName(QStringLiteral("AddressName")).asString();
        addresses.UnRegisterAddressNo(addressNo);
        // The substitute keeps the number and name but has type 3, which makes it both invisible
        // and disabled.
        addresses.RegisterAddress(std::make_shared<TPowerAgentAddressItem>(addressNo, name, HiddenPower, 0, QString()));
    }
}

void TPowerDataTran::SetParamServices(IPlugInParamServices& services)
{
    // Runs even when there are no parameter rights, so one call applies both lists.
    CheckPlugInChange();
    const auto names = ServerAddressListServices.get();
    for (FParamsPowerList.first(); !FParamsPowerList.eof(); FParamsPowerList.next()) {
        const classlib::Field paramId = FParamsPowerList.fieldByName(QStringLiteral("ParamID"));
        if (paramId.isNull())
            continue;
        const QString key = nameOf(names.get(), paramId.asInteger());
        if (key.isEmpty())
            continue;
        const auto [section, name] = splitParamKey(key);
        // The final false is the save flag of SetParamValue.
        services.SetParamValue(section, name, FParamsPowerList.fieldByName(QStringLiteral("ParamValue")).asString(),
                               false);
    }
}

}  // namespace ZorPlugInterface
