/*
 * Small adapters let the chart window serve many collaborators without inheriting their
 * interfaces. A call arrives through an abstract interface, lands in the face that implements it
 * and goes on through the face's window reference. The faces hold no data of their own, so what
 * they share is the window's state. Some questions, such as IsMultKLine and Panel1Resize, occur in
 * several interfaces, and each of those faces carries its own override. TWindowFaces makes one of
 * each from the same window, which has to outlive them because the references cannot be checked or
 * reset.
 */
#pragma once

#include "IntradayChartL2/kshape/KShapeWindow.h"
#include "IntradayChartL2/layout/ChartLayout.h"
#include "IntradayChartL2/parts/InfoStripWindow.h"
#include "IntradayChartL2/parts/IntradayOverlaysWindow.h"
#include "IntradayChartL2/parts/Level2PanesWindow.h"
#include "IntradayChartL2/parts/RelatedSecuritiesWindow.h"
#include "IntradayChartL2/states/StateWindow.h"
#include "IntradayChartL2/theme/ThemeWindow.h"

namespace IntradayChartL2 {

// A forward declaration is enough because the faces store a reference alone. It also means the
// overrides can only be declared here: their bodies need the full window type.
class TIntradayChartL2WL;

// The narrow faces the window hands the collaborators whose questions it
// answers with routines it has anyway: each forwards to the window, so the
// window need not be each collaborator's interface itself.

class TLayoutFace final : public ILayoutWindow {
public:
    // Keeps the reference and calls nothing, so a face can be made while the window is still being
    // constructed.
    explicit TLayoutFace(TIntradayChartL2WL& window) : window_(window) {}
    // The const here covers the face, not the window: window_ is a plain reference, so a const
    // override may still call non-const window routines.
    TCodeMarket CurrentCodeMarket() const override;
    bool CurrentCodeIsIndex() const override;
    bool IsMultKLine() const override;
    GraphKit::TGraphDisplayType GetDisplayType() const override;
    void ChangKLineType() override;
    void DoVisibleChanged() override;

private:
    TIntradayChartL2WL& window_;
};

// Besides reading from the window, the theme pushes a finished look back through it: the draw-line
// tool gets its images, background and border in one call.
class TThemeFace final : public IThemeWindow {
public:
    explicit TThemeFace(TIntradayChartL2WL& window) : window_(window) {}
    void CheckRefreshStockInfo() override;
    int GetInfoFormCtrlTag() const override;
    void SetDrawLineToolTheme(const QList<QPixmap>& images, const QImage& background,
                              ZorControl::TColor border) override;

private:
    TIntradayChartL2WL& window_;
};

class TLevel2PanesFace final : public ILevel2PanesWindow {
public:
    explicit TLevel2PanesFace(TIntradayChartL2WL& window) : window_(window) {}
    // May be null, as the window's CurrentL2Stock gives null for a code without level-2 data; the
    // panes must test it before use.
    std::shared_ptr<L2QuoteStore::TL2StockData> CurrentL2Stock() override;
    L2QuoteStore::TL2LeaveOrderItemsArray LeaveOrderList() override;
    TCodeMarket CurrentCodeMarket() const override;
    // Hands out the interface by reference, so the panes neither own the state nor may keep it
    // beyond the window's control centre.
    INoticeRightState& GetRightControlState() override;
    void UnsubscribeCommand(const QString& stream) override;
    void RequestL2NowDataEx() override;

private:
    TIntradayChartL2WL& window_;
};

class TIntradayOverlaysFace final : public IIntradayOverlaysWindow {
public:
    explicit TIntradayOverlaysFace(TIntradayChartL2WL& window) : window_(window) {}
    // An int here, while TLayoutFace answers the same question with GraphKit::TGraphDisplayType;
    // keeping the faces apart lets each interface have its own type.
    int GetDisplayType() override;
    void UpdateData() override;
    void ReqMultStock() override;
    void MinuteMultStock() override;
    void ChangeToMinuteDisplay(int codeNum) override;
    void SetDelMultStockEnabled(bool value) override;
    // The int is the message box's result, which the window returns unchanged from Zor_MessageBox.
    int Zor_MessageBox(const QString& text, const QString& caption, int buttons, int icon) override;

private:
    TIntradayChartL2WL& window_;
};

// Serves both the related-securities and the industry panes.
class TRelatedSecuritiesFace final : public IRelatedSecuritiesWindow {
public:
    explicit TRelatedSecuritiesFace(TIntradayChartL2WL& window) : window_(window) {}
    // The timer calls take a name instead of a QTimer, so the panes do not depend on the window's
    // timer objects. A name without a QTimer is ignored by start and stop but can still be run.
    void StartTimer(TWindowTimer timer) override;
    void StopTimer(TWindowTimer timer) override;
    void RunTimer(TWindowTimer timer) override;
    bool TimerActive(TWindowTimer timer) override;
    bool IsMultKLine() const override;
    void Panel1Resize() override;
    // A reference leaves no way to say that there is no panel, so one must be in use whenever this
    // is called.
    ZorControl::TL1Vcl& GetCurPricePanel() override;
    void SetDelMultStockEnabled(bool value) override;
    void N43Click() override;
    void SetIndustDblClicked(bool value) override;

private:
    TIntradayChartL2WL& window_;
};

// What the control centre's states ask of the window: flags and tab positions to read, and a few
// actions to set off.
class TStateFace final : public IStateWindow {
public:
    explicit TStateFace(TIntradayChartL2WL& window) : window_(window) {}
    bool L2RefreshFlag() const override;
    int FPriorRightTab() const override;
    int FPriorBotTab() const override;
    void tmrCKOREDERSTATL2Timer() override;
    void SendShortLineCommand(bool subscribe) override;
    // Returned by reference to spare a copy; the states must not hold it longer than the window
    // lives.
    const TChartPictures& Pictures() const override;
    void SetAccuracyThree() override;
    void StopTmrIndustIdx() override;
    int LastChangedCode() const override;

private:
    TIntradayChartL2WL& window_;
};

class TInfoStripFace final : public IInfoStripWindow {
public:
    explicit TInfoStripFace(TIntradayChartL2WL& window) : window_(window) {}
    TInfoCodeFacts CurrentCodeFacts() const override;
    bool IsKLineDisplay() const override;
    bool IsMultKLine() const override;
    QString ReadMemIniStr(const QString& key, const QString& def) const override;
    // serverPath is a non-const reference, so the callee can write the path into it;
    // StartRelaInfoDownload then takes such a path as read-only input.
    void ReqRelaInfo(const QString& id, QString& serverPath) override;
    QString GetRelaInfoCode() const override;
    void StartRelaInfoDownload(const QString& serverPath) override;
    void NavigateCurStock() override;
    void Panel1Resize() override;
    void StopIndustRelationTimer() override;
    void UpdateImgInfoFormCtrl(int index) override;
    void ShowInfoRelaDetail(const TInfoRelaDetail& detail) override;

private:
    TIntradayChartL2WL& window_;
};

// The shape operations reach the charts, the stores and the page switch through this face. Its
// StockQuan and ShapeOf have to allow for absent data: the first by nullopt, the second by a
// default TStockShape.
class TKShapeFace final : public IKShapeWindow {
public:
    explicit TKShapeFace(TIntradayChartL2WL& window) : window_(window) {}
    ZorControl::TKLineVcl& KLineOne() override;
    ZorControl::TTechVcl& TechVcl1() override;
    void UpdateIndicatorData() override;
    void SetNoQuanChecked(bool checked) override;
    void SelectMacdTab() override;
    void HideFlyWin() override;
    std::optional<TQuanData> StockQuan(int codeNum) override;
    void MakeCodeCurrent(int codeNum) override;
    void EnterKLinePage() override;
    TStockShape ShapeOf(int codeNum) override;

private:
    TIntradayChartL2WL& window_;
};

// The faces, made with the window and living as long as it does.
struct TWindowFaces {
    // Every face gets the same window. Their constructors just store it, so the order among them
    // does not matter, but a face should not be called before the window parts it forwards to
    // exist.
    explicit TWindowFaces(TIntradayChartL2WL& window)
        : Layout(window),
          Theme(window),
          Level2Panes(window),
          IntradayOverlays(window),
          RelatedSecurities(window),
          States(window),
          InfoStrip(window),
          KShape(window)
    {
    }

    // The faces are held by value, so a pointer or reference to one stays good exactly as long as
    // this struct does.
    TLayoutFace Layout;
    TThemeFace Theme;
    TLevel2PanesFace Level2Panes;
    TIntradayOverlaysFace IntradayOverlays;
    TRelatedSecuritiesFace RelatedSecurities;
    TStateFace States;
    TInfoStripFace InfoStrip;
    TKShapeFace KShape;
};

}  // namespace IntradayChartL2
