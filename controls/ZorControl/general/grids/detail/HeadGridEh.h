#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/grids/detail/StringGridEh.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"

#include "classlib/gui/ColumnHeader.h"

#include <QPointer>
#include <QStringList>

#include <functional>

namespace ZorControl {

enum THeadGridOption : unsigned { hgPartialPaint = 0x01 };
using THeadGridOptions = unsigned;

// Sender, the button, the keyboard modifiers, the column clicked.
using TCellClickEvent =
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int col)>;

// A title bar over a TStringGridEh: one title per column, as wide as the
// grid's column, following the grid's horizontal scrolling.
class ZORCONTROL_EXPORT THeadGridEh : public classlib::TColumnHeader {
public:
    explicit THeadGridEh(QWidget* parent = nullptr);
    ~THeadGridEh() override;

    TStringGridEh* GetGrid() const { return grid_; }
    void SetGrid(TStringGridEh* grid);

    const QStringList& GetTitle() const { return title_; }
    void SetTitle(const QStringList& value);
    // The title of a column; empty below 0 or beyond the last title.
    QString GetTitleText(int col) const;

    TColor GetColor() const { return color_; }
    void SetColor(TColor value);
    const TFont& GetFont() const { return font_; }
    void SetFont(const TFont& value);
    bool GetDefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool value);
    THeadGridOptions GetOptions() const { return options_; }
    void SetOptions(THeadGridOptions value);

    // Repaints on any change of the grid.
    void DoDataChange(TChangeType changeType);

    TCellClickEvent GetOnCellClick() const { return onCellClick_; }
    void SetOnCellClick(TCellClickEvent handler) { onCellClick_ = std::move(handler); }
    classlib::TDrawCellEvent GetOnDrawCell() const { return onDrawCell_; }
    void SetOnDrawCell(classlib::TDrawCellEvent handler) { onDrawCell_ = std::move(handler); }

protected:
    int HeaderFixedCols() const override;
    int HeaderLeftCol() const override;
    int HeaderColCount() const override;
    int HeaderColWidth(int col) const override;
    void DrawCell(int col, const QRect& rect) override;
    void PaintBackground(QPainter& painter) override;
    virtual void DoTitleChange();
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<TStringGridEh> grid_;
    QMetaObject::Connection gridGone_;
    QStringList title_;
    TColor color_ = clWindow;
    TFont font_;
    bool defaultDrawing_ = true;
    THeadGridOptions options_ = hgPartialPaint;
    TCellClickEvent onCellClick_;
    classlib::TDrawCellEvent onDrawCell_;
};

}  // namespace ZorControl
