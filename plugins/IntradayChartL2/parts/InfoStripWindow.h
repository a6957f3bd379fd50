#pragma once

#include <QString>

namespace IntradayChartL2 {

// What the information strip asks about the current security.
struct TInfoCodeFacts {
    QString Code{};  // code number as text: six digits, Shenzhen with a leading "1"
    QString Name{};
    bool Index = false;
    bool Bond = false;
    bool Warrant = false;
    bool Fund = false;
    bool ABShare = false;  // an A or a B share
    bool Shanghai = false;
    bool Shenzhen = false;
};

// One news item as the news detail dialog gets it.
struct TInfoRelaDetail {
    QString Caption;
    QString Title;
    QString Source;
    QString Date;
    QString ServerFile;  // the item's server path; empty when the list named none
};

// What the information strip needs of the chart window and its other
// collaborators. The window serves it; the names are the window's routines.
class IInfoStripWindow {
public:
    virtual ~IInfoStripWindow() = default;

    virtual TInfoCodeFacts CurrentCodeFacts() const = 0;
    // The control centre: the K-line display (else the intraday one) and the K-line combination.
    virtual bool IsKLineDisplay() const = 0;
    virtual bool IsMultKLine() const = 0;

    // The address behind a link key, def when the settings give none.
    virtual QString ReadMemIniStr(const QString& key, const QString& def) const = 0;
    // The server path of the current security's news list (empty id) or of
    // one item; empty for a security without news. Sets GetRelaInfoCode.
    virtual void ReqRelaInfo(const QString& id, QString& serverPath) = 0;
    // The code of the last news request; empty when none.
    virtual QString GetRelaInfoCode() const = 0;
    virtual void StartRelaInfoDownload(const QString& serverPath) = 0;
    // Rebuilds the related-stock grid's group menu for the current code.
    virtual void NavigateCurStock() = 0;
    virtual void Panel1Resize() = 0;
    virtual void StopIndustRelationTimer() = 0;
    // The fold button's picture: an image index of the theme's system list.
    virtual void UpdateImgInfoFormCtrl(int index) = 0;
    // Shows the news detail dialog modally.
    virtual void ShowInfoRelaDetail(const TInfoRelaDetail& detail) = 0;
};

}  // namespace IntradayChartL2
