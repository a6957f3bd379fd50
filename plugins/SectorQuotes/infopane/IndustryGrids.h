#pragma once

#include "SectorQuotes/infopane/InfoLists.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace ZorControl {
class TAsynDownDataNoticeRole;
}

namespace SectorQuotes {

class TInfoPaneCentres;
class TInfoPaneHost;
class TSGridBlockStockCP;
class TSGridIndustIdxCP;
class TSectorFileRole;

// The information pane's related-stocks tab: the index of the focused
// security's industry, and the member stocks of the industry chosen in it,
// each grid fed by its quote subscription. A double click in either grid opens
// the security's intraday page. Main thread only.
class TInfoIndustryGrids {
public:
    // The grids are made children of parent, hidden.
    TInfoIndustryGrids(TInfoPaneHost& host, std::shared_ptr<TInfoPaneCentres> centres, QWidget& parent);
    ~TInfoIndustryGrids();
    TInfoIndustryGrids(const TInfoIndustryGrids&) = delete;
    TInfoIndustryGrids& operator=(const TInfoIndustryGrids&) = delete;

    // Reads the industry list of the work data folder (kept as it was when the
    // file is missing) and asks the server for its newest copy, which is read
    // again when it arrives.
    void GetHyList();
    // The industry list's download arrived at localFile.
    void DownFileRoleReciveAFile(const QString& localFile);
    // Subscribes the industry sort for the industry of a security.
    void Start(const QString& code);
    // Ends both subscriptions and empties both grids.
    void Stop();

    // The industry sort arrived: the industry's row, which then selects it.
    void Notice_IndustrySortDataChange();
    // The members of an industry (its index's code) become the member list;
    // an industry that is not on the boards, or has no members, leaves it.
    void GetInductIndexRela(const QString& aHYCodeNum);
    // An industry chosen: its members' quotes are subscribed.
    void FOnIndustIndexDblClick(const QString& code);
    // The members' quotes arrived (value 2): their rows, while the grids show.
    void Notice_BlockCodeDataChange(int value);
    static void FOnBlockDblClick(const QString& code);

    const QString& Fsecucode() const { return secuCode_; }
    const QString& FRelaBidCodeIndu() const { return relaBidCodeIndu_; }
    const std::vector<THyInfo>& FHyList() const { return hyList_; }
    bool IndustrySortNoticeActive() const;
    bool BlockCodeNoticeActive() const;

    TSGridIndustIdxCP* FSGridIndustIdx;
    TSGridBlockStockCP* FSGridBlockStock;

private:
    TInfoPaneHost& host_;
    std::shared_ptr<TInfoPaneCentres> centres_;
    QWidget& parent_;
    std::unique_ptr<ZorControl::TAsynDownDataNoticeRole> Notice_IndustrySort;
    std::unique_ptr<ZorControl::TAsynDownDataNoticeRole> Notice_BlockCode;
    QString secuCode_;
    QString relaBidCodeIndu_;
    std::vector<THyInfo> hyList_;
    std::optional<QHash<QString, QString>> industIdxList_;  // FIndustIdxList, read on first use
    std::unique_ptr<TSectorFileRole> DownFileRole;  // last: its events end before the rest goes
};

}  // namespace SectorQuotes
