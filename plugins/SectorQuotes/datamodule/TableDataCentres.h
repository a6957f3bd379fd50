#pragma once

// What the data module asks of the data centres (the level-1 and level-2
// quote stores and the user's stock groups). Each send names the page's
// address number first; the data centre puts "0|" in front of the text and
// sends it on its own role.

#include <QString>
#include <QStringList>

#include <vector>

namespace SectorQuotes {

class TTableDataCentres {
public:
    virtual ~TTableDataCentres() = default;

    // The board selection and its code list, in board order.
    virtual void SetCurBoardID(const QString& pidText, const QString& boardIdText, const QString& customName) = 0;
    virtual std::vector<int> BoardCodeNums() = 0;
    // The codes of a user group, and its lines as the group file holds them.
    virtual std::vector<int> GroupCodeNums(const QString& group) = 0;
    virtual QStringList GroupLines(const QString& group) = 0;

    // Level 1: grid list ("L1_DIST"), sorted page ("TYPESORT_DIST"), A+H list
    // ("AH_SZ_DIST" when shenzhen, else "AH_SH_DIST").
    virtual void SendGridDataList(int addressNo, const QString& codes) = 0;
    virtual void SendHQ_TypeSort(int addressNo, const QString& page) = 0;
    virtual void SendHQ_AhType(int addressNo, const QString& codes, bool shenzhen) = 0;
    virtual void CloseAHData(int addressNo) = 0;
    virtual void UnsubGridDatalist() = 0;
    virtual void UnsubHQ_TYPESORT() = 0;
    virtual void UnsubHQ_AHType() = 0;
    // The codes of the last sorted-page reply, in server order.
    virtual std::vector<int> GetGridTypeSortCodeNumList() = 0;

    // Level 2: big-order list and page ("BOA_DIST"), DDE list and page
    // ("DDESORT_DIST"), previous names of Shenzhen codes ("L2_SZ_DIST").
    virtual void SendBigGridDataList(int addressNo, const QString& codes) = 0;
    virtual void SendHQ_BigTYPESORT(int addressNo, const QString& page) = 0;
    virtual void SendHQ_L2DDEDataTypeData(int addressNo, const QString& codes) = 0;
    virtual void SendHQ_L2DDEData(int addressNo, const QString& page) = 0;
    virtual void SendSZ_STOCKPRENAMELIST(int addressNo, const QString& codes) = 0;
    virtual void UnsubSZ_STOCKPRENAMELIST() = 0;
    virtual void UnsubHQ_L2DDEDATATYPE() = 0;
    virtual void UnsubHQ_BigSort() = 0;
    virtual void UnsubHQ_BigNow() = 0;
    virtual std::vector<int> GetL2BigGridTypeSortCodeNumList() = 0;
    virtual std::vector<int> GetL2DDEGridTypeSortCodeNumList() = 0;
};

}  // namespace SectorQuotes
