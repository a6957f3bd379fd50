#pragma once

#include "QuoteStore/rankings/IndustryIndex.h"
#include "sharedtypes/Structure.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// What the information pane asks of the quote store and the local security
// database for its industry grids.
namespace SectorQuotes {

class TInfoPaneCentres {
public:
    virtual ~TInfoPaneCentres() = default;

    // The industry board name of a security (its news folder).
    virtual QString IndustryBoardName(int codeNum) = 0;

    // The industry sort page ("FieldID|PID|CID|FromPos|Count|UpDown"), its
    // stop and its latest rows.
    virtual void SendIndustrySort(const QString& params) = 0;
    virtual void UnsubIndustrySort() = 0;
    virtual QuoteStore::TIndustryIndexes IndustrySortItems() = 0;

    // The quotes of a code list ("type+code,..."), their stop and latest rows.
    virtual void SendDataList(const QString& codes) = 0;
    virtual void UnsubBlockType() = 0;
    virtual TStockGridData BlockTypeGridData() = 0;
    // The turnover rate of the security's latest quote.
    virtual double TurnoverRate(int codeNum) = 0;

    // The industry boards: an industry index's code to its board's block code.
    virtual QHash<QString, QString> IndustryBlockCodes() = 0;
    // The data packet of an industry board's members.
    virtual QByteArray IndustryBoardMembers(const QString& blockCode) = 0;
};

// The centres of the running terminal: QuoteStore5, the code service and the
// user database.
class TStoreInfoPaneCentres : public TInfoPaneCentres {
public:
    QString IndustryBoardName(int codeNum) override;
    void SendIndustrySort(const QString& params) override;
    void UnsubIndustrySort() override;
    QuoteStore::TIndustryIndexes IndustrySortItems() override;
    void SendDataList(const QString& codes) override;
    void UnsubBlockType() override;
    TStockGridData BlockTypeGridData() override;
    double TurnoverRate(int codeNum) override;
    QHash<QString, QString> IndustryBlockCodes() override;
    QByteArray IndustryBoardMembers(const QString& blockCode) override;
};

}  // namespace SectorQuotes
