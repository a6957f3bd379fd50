#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/AddressItem.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include "classlib/ClientDataSet.h"
#include "palettehub/ParamServicesInterface.h"

#include <QByteArrayView>
#include <QString>

namespace ZorPlugInterface {

// Stands in for an address the account may not use as it is: power type 1 is
// granted, 2 is shown but redirected to NoPowerTo, 3 is hidden and disabled.
class ZORPLUGINTERFACE_EXPORT TPowerAgentAddressItem : public TAddressItem {
public:
    TPowerAgentAddressItem(int addressNo, const QString& name, std::int32_t powerTypeId, std::int32_t noPowerTo,
                           const QString& noPowerToParam);

    bool GetIsEnabled(const QString& param) override;
    bool GetIsVisible(const QString& param) override;
    // Enters NoPowerTo with NoPowerToParam, or with param when that is empty;
    // nothing when NoPowerTo is -1.
    void EnterAddress(const QString& param) override;
    bool GetPowerEnabled() override;

private:
    std::int32_t FPowerTypeID;
    std::int32_t FNoPowerTo;
    QString FNoPowerToParam;
};

// Applies the rights of a login answer: function rights to the address
// service, parameter rights to a parameter store. Both streams are data
// packets in the length-prefixed compressed form.
class ZORPLUGINTERFACE_EXPORT TPowerDataTran {
public:
    // A damaged or empty stream gives an empty list.
    void LoadProductPowerListFromStream(QByteArrayView stream);
    void LoadParamsPowerListFromStream(QByteArrayView stream);
    // Reports the function rights to AddressServices and registers substitutes
    // for the addresses the account may not use as they are.
    bool CheckPlugInChange();
    // CheckPlugInChange, then writes the parameter rights into services
    // ("section:name" keys from ServerAddressListServices).
    void SetParamServices(IPlugInParamServices& services);

private:
    void ReportFunctionRights(IAddressServices& addresses, IServerAddressListServices* names);
    void HideAddressesWithoutRight(IAddressServices& addresses);

    classlib::ClientDataSet FProductPowerList;
    classlib::ClientDataSet FParamsPowerList;
};

}  // namespace ZorPlugInterface
