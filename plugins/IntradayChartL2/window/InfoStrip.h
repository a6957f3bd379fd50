#pragma once

#include "IntradayChartL2/parts/ChartParts.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace IntradayChartL2 {

class IInfoStripWindow;
struct TThemeFormParts;

// The link labels of the information strip, each opening a web page about
// the current security.
enum class TInfoLink { HQUrl, InfoFina, InfoStockBar, InfoStock, InfoBBS, URL402653 };

// Opens an address with the desktop; false when refused or nothing opened it.
using TUrlOpener = std::function<bool(const QString& address)>;

// The address behind a link for the current security: the settings' address
// of the link's key, for an A or B share with "%S" replaced by its six-digit
// code (percent-encoded).
QString InfoLinkAddress(TInfoLink link, bool abShare, const QString& sixDigitCode,
                                               const std::function<QString(const QString&, const QString&)>& readSetting);

// The desktop's opener: http, https and mailto addresses only ("mailto:" put
// in front of a bare e-mail address); anything else is refused.
bool OpenInfoAddress(const QString& address);

// The information strip below the charts: the link labels, the fold button
// and, in the open strip, the related-news panel with the related-stock grid
// on its right. The news list of the current security arrives as a
// downloaded file; a click on one of its lines opens the item's detail.
class TInfoStrip : public QObject {
public:
    static constexpr int OpenHeight = 178;
    static constexpr int RelationBidWidth = 400;  // the related-stock grid's share of the open strip
    // Pictures of the fold button in the theme's system list.
    static constexpr int FoldOpen = 4;
    static constexpr int FoldClosed = 14;
    static constexpr int FoldOpenHot = 9;
    static constexpr int FoldClosedHot = 15;

    TInfoStrip(TChartParts& parts, const TThemeFormParts& form, IInfoStripWindow& window,
               TUrlOpener opener = OpenInfoAddress);
    ~TInfoStrip() override;

    bool IsOpen() const;
    // The strip cannot be switched: two K-line charts are shown, or the
    // security in front has no information pages.
    bool FoldButtonInactive() const;
    // Non-zero while the strip is open.
    int InfoFormCtrlTag() const { return IsOpen() ? 1 : 0; }

    // --- Links ---
    void lblHQUrlClick() { openLink(TInfoLink::HQUrl); }
    void lblInfoFinaClick() { openLink(TInfoLink::InfoFina); }
    void lblInfoStockBarClick() { openLink(TInfoLink::InfoStockBar); }
    void lblInfoStockClick() { openLink(TInfoLink::InfoStock); }
    void lblInfoBBSClick() { openLink(TInfoLink::InfoBBS); }
    void lblURL402653Click() { openLink(TInfoLink::URL402653); }
    bool ExecuteURL(const QString& url) const { return opener_(url); }
    bool CurrCodeNumIsGG() const;
    // The current code, without the Shenzhen "1" of a seven-character one.
    QString CheckInfoFormCode() const;

    // --- The strip ---
    // Opens a closed strip (and asks for the news list) or closes an open one.
    void lblOpenInfoFormClick();
    // The fold button and the tab strips' second dock buttons.
    void imgInfoFormCtrlClick();
    void imgInfoFormCtrlMouseEnter();
    void imgInfoFormCtrlMouseLeave();
    void CheckRelationBid() { lblOpenInfoFormClick(); }
    void CheckRefreshStockInfo();
    // The news panel's upper caption by the kind of the current security; empty when no panel.
    QString FPanelRelaInfoCaptionUp();

    // --- News ---
    // A downloaded news list (file names it, bytes hold it): shown when the
    // strip is open and the file is the current security's. A file that is
    // no news list shows no lines.
    void RelaInfoRecv(const QString& file, const QByteArray& bytes);
    // Opens the detail of the news list's line (from 0).
    void FRelaInfoRowClick(int row);
    void FOnRelaInfoTabChange() {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TNewsFile {
        QString file;
        QByteArray bytes;
    };

    void openLink(TInfoLink link);
    void openStrip();
    void closeStrip();
    void placeStripParts();
    void watchLinks();
    bool clickLink(QObject* watched);

    TChartParts& parts_;
    const TThemeFormParts& form_;
    IInfoStripWindow& window_;
    TUrlOpener opener_;
    bool panelPrepared_ = false;
    std::optional<TNewsFile> news_;  // the last news list received for the current security
};

}  // namespace IntradayChartL2
