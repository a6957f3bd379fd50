#pragma once

#include "SectorQuotes/infopane/InfoRelaWindow.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;

namespace GraphKit {
class TPanelRelaInfo;
}
namespace ZorControl {
class TKvtTabSet;
}

namespace SectorQuotes {

class TInfoIndustryGrids;
class TInfoPaneCentres;
class TSectorFileRole;

// What the pane asks of the quote form that holds it.
class TInfoPaneHost {
public:
    virtual ~TInfoPaneHost() = default;
    // The table has no codes: the pane asks for nothing.
    virtual bool CodeListIsEmpty() = 0;
    // The table's focused code; empty when no row is focused.
    virtual QString FocusedCode() = 0;
};

// How many items each list fills (the user's settings); 0 fills none.
struct TInfoRowCounts {
    int FHYXW = 0;  // industry news
    int FGGXW = 0;  // the security's news
    int FGG = 0;    // announcements
    int FYB = 0;    // reports
};

// The information pane below the quote table: for the focused security its
// industry's and its own news, its announcements and reports (two lists filled
// from downloaded list files; a click opens an item), or its industry index
// with the industry's member stocks (two grids fed by quote subscriptions).
// A tab bar switches the three, and its fold button folds the pane down to
// the bar. Main thread only.
class TInfoPane : public QWidget {
public:
    enum TInfoTab { News = 0, NoticesReports = 1, RelatedStocks = 2 };
    static constexpr int PaneHeight = 193;
    static constexpr int BarHeight = 20;
    static constexpr int FoldButtonWidth = 18;
    // Pictures of the fold button in the system image list.
    static constexpr int FoldOpen = 1;
    static constexpr int FoldOpenHot = 9;
    static constexpr int FoldClosed = 0;
    static constexpr int FoldClosedHot = 8;

    TInfoPane(TInfoPaneHost& host, std::shared_ptr<TInfoPaneCentres> centres, QWidget* parent = nullptr,
              TInfoRelaShow show = ShowInfoRelaWindow);
    ~TInfoPane() override;

    // --- What the form calls ---
    // Asks for the material of a tab about the focused security, forgetting
    // every earlier request and subscription.
    void ReqInfo(int ANewTab);
    // The selected tab; selecting one asks for its material.
    int TabIndex() const;
    void SelectTab(int tab);
    // The title strip, lists and grids of the tab with this caption.
    void SetPnl_title(const QString& aCaption);
    // Reads the industry list of the work data folder (kept as it was when the file is missing).
    void GetHyList();
    // The related-stocks tab's grids.
    TInfoIndustryGrids& Industry() { return *industry_; }
    void SetRowCounts(const TInfoRowCounts& counts) { counts_ = counts; }
    // The theme: the colours of the lists and grids, the scroll-bar picture,
    // the background colour, and the system image list (the fold button's pictures).
    void UpdatPanelRelaInfoColor(const QImage& scrollBar, ZorControl::TColor lowLightColor);
    void SetSystemImages(const QVector<QImage>& images);
    // Lays the pane out in its width.
    void InitBottonAir();
    bool Folded() const { return Ffold; }
    // The fold button's action: folds the pane down to its bar, or unfolds it.
    void ToggleFold();
    // The lists' upper caption by the kind of the host's current security.
    QString FPanelRelaInfoCaptionUp() const;

    // --- Requests, files and notices ---
    // The server path of a security's news (the host's current one when code
    // is empty): an item with an ID, else the list, whereupon both lists are emptied.
    QString ReqRelaInfo(const QString& AID, const QString& ACodeNum);
    // The industry news list of a code, which becomes the current industry.
    QString GetBlockPth(const QString& aCodeNum);
    // A role's file arrived: it fills its list when it is the last one asked for on its side.
    void QPL_informationReciveAFile(const QString& remoteFile, const QString& localFile);
    void QPL_HQ_GGReciveAFile(const QString& remoteFile, const QString& localFile);
    void QPL_HQIADDscRelaInfoReciveAFile(const QString& remoteFile, const QString& localFile);
    void QPL_HQ_YBReciveAFile(const QString& remoteFile, const QString& localFile);
    void FRelaInfoRowClick(int row);
    void FRelaNewsRowClick(int row);

    // --- State, for the form and the tests ---
    const QString& FLastCommandLeft() const { return lastCommandLeft_; }
    const QString& FLastCommandRight() const { return lastCommandRight_; }
    const QString& FCurBoardName() const { return curBoardName_; }
    int FoldImageIndex() const;

    ZorControl::TKvtTabSet* kvttbst_info;
    QWidget* pnl_title;
    QLabel* lbl1;
    QLabel* lbl3;
    GraphKit::TPanelRelaInfo* FPanelRelaLeft;
    GraphKit::TPanelRelaInfo* FPanelRelaRight;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum TRoleSide { Information, HQ_GG, HQIADDscRelaInfo, HQ_YB, RoleCount };

    void createTabBar();
    void createRoles();
    QString focusedSecurity() const;
    void fileArrived(TRoleSide role, const QString& localFile);
    void openItem(TRoleSide role, int row, const QString& caption,
                  const std::function<QString(const QString& id)>& pathOf);
    void drawTab(QPainter& canvas, const QRect& r, int index, bool selected);
    void paintFoldButton(QPainter& canvas);
    bool overFoldButton(QPoint point) const;

    TInfoPaneHost& host_;
    std::shared_ptr<TInfoPaneCentres> centres_;
    TInfoRelaShow show_;
    TInfoRowCounts counts_;
    std::array<std::unique_ptr<TSectorFileRole>, RoleCount> roles_;
    std::array<QString, RoleCount> localFiles_;  // the last accepted file of each role
    std::unique_ptr<TInfoIndustryGrids> industry_;
    QString lastCommandLeft_;
    QString lastCommandRight_;
    QString curBoardName_;
    QVector<QImage> systemImages_;
    bool Ffold = false;
    bool foldHot_ = false;
};

}  // namespace SectorQuotes
