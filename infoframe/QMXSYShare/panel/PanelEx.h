#pragma once

#include "QMXSYShare_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/panel/PanelPaint.h"
#include "ZorControl/general/panel/PanelRows.h"
#include "classlib/NotifyEvent.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// The information pages' extended panel: a titled box of equal rows that
// hands its canvas to the page at the end of every paint, so that the page
// draws its figures (the canvas charts among them) over it.
namespace QMXSYShare {

using ZorControl::TBorderLine;
using ZorControl::TColor;

enum class TPanelBevel { bvNone, bvLowered, bvRaised };

class QMXSYSHARE_EXPORT TPanel : public QWidget {
public:
    explicit TPanel(QWidget* parent = nullptr);
    ~TPanel() override;

    // ---- the plain panel under the title and rows

    // The panel's colour, which its background is filled with.
    TColor GetColor() const { return FColor; }
    void SetColor(TColor value);
    TPanelBevel GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel value);
    // Centred on the panel in its font, under what the title and rows paint.
    const QString& GetCaption() const { return FCaption; }
    void SetCaption(const QString& value);
    // Its colour is also the title caption's.
    const ZorControl::TFont& GetFont() const { return FFont; }
    void SetFont(const ZorControl::TFont& value);

    // ---- the title and rows

    // The rows' background picture: only referenced, kept alive by its owner.
    const QImage* GetBitmap() const { return FRows.GetBitmap(); }
    void SetBitmap(const QImage* value) { FRows.SetBitmap(value); }
    // The rows' background colour; black counts as none.
    TColor GetBKColor() const { return FRows.GetBKColor(); }
    void SetBKColor(TColor value) { FRows.SetBKColor(value); }
    // The title picture: only referenced, kept alive by its owner (or cleared first).
    const QImage* GetTitle() const { return FTitle; }
    void SetTitle(const QImage* value) { FTitle = value; }
    const QString& GetTitleCaption() const { return FTitleCaption; }
    void SetTitleCaption(const QString& value);
    const QImage& GetTitleIcon() const { return FTitleIcon; }
    void SetTitleIcon(const QImage& value) { FTitleIcon = value; }
    int GetRowCount() const { return FRows.GetRowCount(); }
    // A different count or height builds the rows again at the next paint.
    void SetRowCount(int value) { FRows.SetRowCount(value); }
    int GetRowHeight() const { return FRows.GetRowHeight(); }
    void SetRowHeight(int value) { FRows.SetRowHeight(value); }
    bool GetTitleOnly() const { return FRows.GetTitleOnly(); }
    void SetTitleOnly(bool value) { FRows.SetTitleOnly(value); }
    // The area below the rows takes their background, and the panel keeps its height.
    bool GetMarginBottom() const { return FRows.GetMarginBottom(); }
    void SetMarginBottom(bool value) { FRows.SetMarginBottom(value); }
    const QImage& GetRowIcon() const { return FRows.GetRowIcon(); }
    void SetRowIcon(const QImage& value);
    // Kept for the pages; the painting does not read it.
    bool GetBottomLineVisible() const { return FBottomLineVisible; }
    void SetBottomLineVisible(bool value) { FBottomLineVisible = value; }
    bool GetTitleBotLine() const { return FTitleBotLine; }
    void SetTitleBotLine(bool value) { FTitleBotLine = value; }
    TColor GetHighLightBKColor1() const { return FHighLightBKColor1; }
    void SetHighLightBKColor1(TColor value) { FHighLightBKColor1 = value; }
    TColor GetHighLightBKColor2() const { return FHighLightBKColor2; }
    void SetHighLightBKColor2(TColor value) { FHighLightBKColor2 = value; }
    // The frame's sides, drawn only under a title picture.
    TBorderLine GetBorderLines() const { return FBorderLines; }
    void SetBorderLines(TBorderLine value) { FBorderLines = value; }
    TColor GetBorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value) { FBorderColor = value; }
    // The painter of the paint in progress; nullptr outside a paint.
    QPainter* GetCanvas() const { return FCanvas; }
    // Runs at the end of every paint; the handler draws on GetCanvas().
    classlib::TNotifyEvent GetOnDraw() const { return FOnDraw; }
    void SetOnDraw(classlib::TNotifyEvent value) { FOnDraw = std::move(value); }

    // With a title picture: the title's height plus RowCount x RowHeight.
    void AdjustHeight();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int titleHeight() const;
    void paintBase(QPainter& painter) const;
    void paintTitle(QPainter& painter) const;

    TColor FColor = ZorControl::clBtnFace;
    TPanelBevel FBevelOuter = TPanelBevel::bvRaised;
    QString FCaption;
    ZorControl::TFont FFont;
    const QImage* FTitle = nullptr;
    QString FTitleCaption;
    QImage FTitleIcon;
    ZorControl::TPanelRows FRows;
    bool FBottomLineVisible = true;
    bool FTitleBotLine = true;
    TColor FHighLightBKColor1;
    TColor FHighLightBKColor2;
    TBorderLine FBorderLines = ZorControl::blAll;
    TColor FBorderColor = ZorControl::clBlack;
    classlib::TNotifyEvent FOnDraw;
    QPainter* FCanvas = nullptr;
};

}  // namespace QMXSYShare
