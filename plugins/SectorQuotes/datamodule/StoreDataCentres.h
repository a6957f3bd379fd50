#pragma once

// The data centres of a running terminal: the level-1 module, the level-2
// module while its package is loaded, and the user's groups. An operation
// whose module is not there does nothing and a look-up gives nothing.

#include "SectorQuotes/datamodule/TableDataCentres.h"

namespace SectorQuotes {

class TStoreDataCentres final : public TTableDataCentres {
public:
    void SetCurBoardID(const QString& pidText, const QString& boardIdText, const QString& customName) override;
    std::vector<int> BoardCodeNums() override;
    std::vector<int> GroupCodeNums(const QString& group) override;
    QStringList GroupLines(const QString& group) override;

    void SendGridDataList(int addressNo, const QString& codes) override;
    void SendHQ_TypeSort(int addressNo, const QString& page) override;
    void SendHQ_AhType(int addressNo, const QString& codes, bool shenzhen) override;
    void CloseAHData(int addressNo) override;
    void UnsubGridDatalist() override;
    void UnsubHQ_TYPESORT() override;
    void UnsubHQ_AHType() override;
    std::vector<int> GetGridTypeSortCodeNumList() override;

    void SendBigGridDataList(int addressNo, const QString& codes) override;
    void SendHQ_BigTYPESORT(int addressNo, const QString& page) override;
    void SendHQ_L2DDEDataTypeData(int addressNo, const QString& codes) override;
    void SendHQ_L2DDEData(int addressNo, const QString& page) override;
    void SendSZ_STOCKPRENAMELIST(int addressNo, const QString& codes) override;
    void UnsubSZ_STOCKPRENAMELIST() override;
    void UnsubHQ_L2DDEDATATYPE() override;
    void UnsubHQ_BigSort() override;
    void UnsubHQ_BigNow() override;
    std::vector<int> GetL2BigGridTypeSortCodeNumList() override;
    std::vector<int> GetL2DDEGridTypeSortCodeNumList() override;
};

}  // namespace SectorQuotes
