#pragma once

#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/newsgrids/RelaInfoFiles.h"
#include "QuoteStore/snapshots/GridRows.h"

#include "classlib/ClientDataSet.h"

#include <QString>

#include <array>
#include <optional>

class QObject;

namespace GraphKit {
class TMinuteGraphDM;
}

namespace IntradayChartL2 {

struct TChartParts;
class IRelatedSecuritiesWindow;
class TRelatedTypeLists;

// A quote store display row as a related-quote grid line: code, name, market
// type, latest price, change percent and previous close from columns 0, 1, 2,
// 5, 7 and 3. Column 7 holds the percentage plus 99999; a difference below
// -90000 means the column holds the plain value. Texts that are no number read 0.
GraphKit::TRltBidInfo RltBidInfoOfLine(const QuoteStore::TGridLine& line);
GraphKit::TRltBidInfos RltBidInfosOf(const QuoteStore::TRawGridData& rows);

// The related-information file's path is the chart base's.
using GraphKit::RelaInfoServerPath;
using GraphKit::TRelaInfoRequest;

// The securities related to the current one: the group menu and the quotes
// of the related-quote grid, the related-codes popup of the price panels
// (A, B, convertible bond, warrant, rights and H codes of one company), the
// former names on the panels and the related-information file's path. Main
// thread only.
class TRelatedSecurities {
public:
    TRelatedSecurities(TChartParts& parts, GraphKit::TMinuteGraphDM& dm, IRelatedSecuritiesWindow& window,
                       TRelatedTypeLists& typeLists);

    // Rebuilds the group menu of the related-quote grid for the current code
    // and chooses its first group.
    void NavigateCurStock();
    // A group chosen from the menu; its key is its comma list of code numbers.
    void FOnBidMenuItemClick(const QString& codes);
    // The grid's "more" link: the sender is the checked menu item.
    static void FOnBidMoreClick(QObject* sender);
    void RefreshIndustRelatData();
    void RefreshIndustDetRelaUpRate();

    void RefreshPreName();
    void ResetRelaRect();
    // The server path of the current security's information file, "" when none.
    QString ReqRelaInfo(const QString& key);

    // The request form of the grid's codes (FRelationCodes); empty sends nothing.
    const QString& FRelationCodes() const { return relationCodes_; }
    // The code whose information file was last asked for; empty when none.
    const QString& FRelaInfoCode() const { return relaInfoCode_; }

private:
    void navigateIndex(const QString& code);
    void navigateFund(const QString& code);
    void navigateWarrant(const QString& code);
    void navigateBond(const QString& code);
    void navigateExchanges(const QStringList& lines, bool shenzhenFirst, const std::array<QString, 2>& captions);
    bool navigateOther(const QString& code);
    void choose(const QString& caption, const QString& codes);
    void add(const QString& caption, const QString& codes);
    void useCodes(const QString& codes);
    void clearGroups();

    QStringList relatedCodesOf(int codeNum);
    classlib::ClientDataSet& codeList();

    TChartParts& parts_;
    GraphKit::TMinuteGraphDM& dm_;
    IRelatedSecuritiesWindow& window_;
    TRelatedTypeLists& typeLists_;
    QString relationCodes_;
    QString relaInfoCode_;
    std::optional<classlib::ClientDataSet> codeList_;  // ds_CodeList: the code relation rows
};

}  // namespace IntradayChartL2
