#pragma once

#include "GraphKit_export.h"

#include "GraphKit/types/ChartEvents.h"

#include "ZorControl/general/charts/ChartTypes.h"
#include "ZorControl/quote/intraday/model/MinuteTypes.h"
#include "ZorShare100/ZorChart.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/Application.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace GraphKit {

class TMinuteGraphDM;

// The chart types both chart families share live with ZorControl's charts.
using ZorControl::TDockBtnKind;
using ZorControl::TDockBtnType;
using ZorControl::dbtL1;
using ZorControl::dbtL2;
using ZorControl::dbtL2Bot;
using ZorControl::TMine;
using ZorControl::TMineBox;
using ZorControl::TMinuteTab;
using ZorControl::TMultStockInfoPos;
using ZorShare100::TColor;

enum TThemeColorType : std::uint8_t { tctRed, tctBlack, tctBlue };

// The theme colours every graph keeps; the intraday graph loads them from the
// colour set under the keys of ThemeColorKeys.
struct TGraphThemeColors {
    TColor PriceLine = 0;
    TColor KeyGDebtC = 0;
    TColor Normal = 0;
    TColor Highlight = 0;
    TColor Cursor = 0;
    TColor Grid = 0;
    TColor GridX = 0;
    TColor Border = 0;
    TColor CodeNum = 0;
    TColor FlyDataShadow = 0;
    TColor FlyDataBorder = 0;
    TColor NormalTitle = 0;
    TColor Volume = 0;
    TColor SelBuyAvg = 0;
};

struct TThemeColorKey {
    const char* key;
    TColor TGraphThemeColors::*color;
};
GRAPHKIT_EXPORT extern const std::array<TThemeColorKey, 14> ThemeColorKeys;

// The "CodeNum" colour of the blue theme.
inline constexpr TColor BlueThemeCodeNumColor = 0xC86E00;

// The root of the chart base's graphs. A graph is no widget: its host gives it
// a canvas (a painter on the host's back buffer) and a bounds rectangle, and
// forwards paint, key and mouse events to it. It reads its data from the
// chart data module by slot (DataIndex), holding the module while it lives.
// It is the sender of its events. Main thread only.
class GRAPHKIT_EXPORT TGraphBase : public QObject {
public:
    TGraphBase(QPainter* canvas, std::int32_t codeNum);
    ~TGraphBase() override;

    virtual void SetData() = 0;
    virtual void SetTech() = 0;
    // Recomputes the inner areas after a bounds change.
    virtual void ChangeLayout() = 0;
    virtual void SetTechName(const QString& name) { TechName = name; }
    virtual bool GetDragFlyData() = 0;
    virtual void SetDrawingForm(QWidget* form) { DrawingForm = form; }
    // A major graph reads data slot 0, a minor one slot 1.
    virtual void SetIsMajor(bool value);
    virtual void Draw() = 0;
    virtual void MoveLeft(Qt::KeyboardModifiers shift, int step);
    virtual void MoveRight(Qt::KeyboardModifiers shift, int step);
    virtual void MoveUp(Qt::KeyboardModifiers shift, int step) = 0;
    virtual void MoveDown(Qt::KeyboardModifiers shift, int step) = 0;
    virtual void EndKey() = 0;
    virtual void HomeKey() = 0;
    virtual void ReturnDownKey() = 0;
    virtual void MouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) = 0;
    virtual void MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y) = 0;
    virtual void MouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) = 0;
    virtual void DblClick(QObject* sender, int x, int y) = 0;
    virtual void DragFlyDataCancel() = 0;

    // Code changes: the graph's own numbers, then slot 0 of the data module
    // (made on the first change) unless the chart window holds its lock.
    void SetCodeNum(std::int32_t codeNum);
    void SetEqCodeNum(std::int32_t codeNum);
    std::int32_t GetCodeNum() const { return CodeNum; }
    std::int32_t GetPrevCodeNum() const { return PrevCodeNum; }

    // Indexes 0 to 3: left, top, right, bottom; another index throws std::out_of_range.
    int GetMargin(int index) const;
    void SetMargin(int index, int value);
    // At most the bounds' height inside the top and bottom margins.
    void SetHeightMajor(int height);
    int GetHeightMajor() const { return HeightMajor; }

    void SetBoundsRect(const QRect& rect);

    // A step run guarded: an error is reported and ends the step. When a
    // handler freed the graph, a nested step unwinds on to the outermost one,
    // which returns to its caller; after it the caller must not touch the
    // graph unless it checked that the graph is alive. False when the step
    // did not finish.
    template <typename Body>
    bool RunGuardedStep(const QString& unit, const QString& routine, Body&& body) const
    {
        const QPointer<const TGraphBase> alive(this);
        ++guardedDepth_;
        const bool finished = ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), unit, routine, std::forward<Body>(body));
        --guardedDepth_;
        if (!alive && guardedDepth_ > 0)
            throw classlib::EAbort();
        return finished;
    }

    // Runs an owner's handler when one is set (a copy, so that it may replace
    // itself), inside a guarded step. The handler may free the graph: the
    // steps are then unwound with a silent abort (classlib::EAbort).
    template <typename Handler, typename... Args>
    void Fire(const Handler& handler, Args&&... args) const
    {
        const Handler copy = handler;
        if (!copy)
            return;
        const QPointer<const TGraphBase> alive(this);
        copy(std::forward<Args>(args)...);
        // Outside any step (an edit's own event) there is nothing to unwind.
        if (!alive && guardedDepth_ > 0)
            throw classlib::EAbort();
    }
    const QRect& GetBoundsRect() const { return BoundsRect; }
    void SetDockBtnRect(const QRect& rect) { DockBtnRect = rect; }
    void SetDockBotRect(const QRect& rect) { DockBotRect = rect; }
    void SetDockBtnType(TDockBtnType type);
    // The icons are the host's; the graph never frees them.
    void SetDockIconList(const std::vector<QImage>* icons) { DockIconList = icons; }
    void SetVisible(bool value);
    void SetActive(bool value);
    void SetIsIndex(bool value) { IsIndex = value; }
    void SetIsL2(bool value) { IsL2 = value; }
    void SetIsSHCode(bool value) { IsSHCode = value; }
    void SetTransparent(bool value) { Transparent = value; }
    void SetFillBkgnd(bool value) { FillBkgnd = value; }
    void SetDrawMine(bool value) { DrawMine = value; }
    void SetMineAhBmp(const QImage* picture) { MineAhBmp = picture; }
    void SetMineRed(const QImage& picture) { MineRed = picture; }
    void SetMineGreen(const QImage& picture) { MineGreen = picture; }
    // 0 becomes 1.
    void SetMinuteGraphDays(int days);
    int GetMinuteGraphDays() const { return MinuteGraphDays; }

    bool PtInRect(int x, int y) const { return BoundsRect.contains(x, y); }
    // Whether the drawing form is the chart window, a "TfmGraph" in any namespace.
    bool DrawsOnChartWindow() const;
    // Asks the drawing form, when there is one, to repaint the bounds.
    void Invalidate() const;

    static int GetMaxMultStock() { return 5; }
    // Indexes outside 0..5 are ignored on writes and read as empty.
    void SetMultStock(int index, const QString& code);
    QString GetMultStock(int index) const;
    void ResetMultstockInfoPos() { MultStockInfo.clear(); }

    void DrawDockBtn(int mouseX, int mouseY);
    bool HotDockBtnZoom(int x, int y) const;
    bool HotDockBtnL1L2(int x, int y) const;
    bool HotDockBot(int, int) const { return false; }

    // Draws the mine picture at (x - 3, 32) and records its hit box; true.
    bool DrawMineFlag(int x, bool isPriceMine, int, int, int kind, int mineId);
    // Shows hint as the drawing form's tip while the point lies on a mine; true then.
    bool CheckMineHint(int x, int y, const QString& hint);
    void CheckMine() {}

    TThemeColorType NowtThemeColorType() const;

    bool ShowMultStockHint(int, int, const QString&) { return true; }

    // Fields, named as the graphs and their hosts know them.
    std::array<int, 4> Margin{60, 20, 60, 22};
    QString TechName;
    bool FillBkgnd = true;
    std::int32_t CodeNum = 0;
    bool Visible = true;
    bool Active = false;
    QRect BoundsRect;
    int HeightMajor = 0;
    bool IsIndex = false;
    TDockBtnType DockBtnType;
    QRect DockBtnRect;
    QRect DockBotRect;
    const std::vector<QImage>* DockIconList = nullptr;
    bool IsL2 = false;
    bool IsSHCode = false;
    QImage MineRed;
    QImage MineGreen;
    bool DrawMine = false;
    bool Transparent = false;
    bool IsMajor = true;
    const QImage* MineAhBmp = nullptr;
    int DataIndex = 0;
    TAfterCodeNumChanged OnAfterCodeNumChanged;
    TGraphThemeColors ThemeColors;
    int CursorPos = 0;
    bool IsHistoryGraph = false;
    bool KeyMoved = false;
    std::int32_t PrevCodeNum = 0;
    QPainter* Canvas = nullptr;
    QPointer<QWidget> DrawingForm;
    int MinuteGraphDays = 1;
    bool ShowCursor = false;
    bool MultStockMode = false;
    std::array<QString, 6> MultStock;
    TMultStockInfoPos MultStockInfo;
    std::vector<int> MineX;
    TMine Mines;
    bool ShowTimeTags = false;

protected:
    // The chart data module, taken on first use and held while the graph lives.
    TMinuteGraphDM& DataModule();

private:
    // Guarded steps under way on the main thread, of any graph: not a member,
    // so that it outlives a graph freed inside one. Freeing another graph
    // inside a step also ends that step, which the grid relies on.
    static int guardedDepth_;

    QSize DockIconSize() const;
    void DrawDockIcon(int index, int x, int y) const;

    std::shared_ptr<TMinuteGraphDM> dataModule_;
};

// Draws from penPos to (x, y) in the canvas's pen as an anti-aliased line
// blended towards the theme's background, then moves penPos there.
GRAPHKIT_EXPORT void AntialiasedLineTo(QPainter& canvas, QPoint& penPos, int x, int y);

}  // namespace GraphKit
