/*
 * Draws one row of column titles for a bound data-model control and turns a click on a title into
 * a sort of its dataset. What differs between the kinds of control goes through GetColWidth,
 * GetField and GetParam; the base class paints and sorts with their answers and keeps no copy of
 * them. A call back from the control asks for a repaint, which reads the values anew. Pictures and
 * text colour sit in one skin shared by all headers.
 */
#include "ZorControl/general/dmgrid/DMGridHeader.h"

#include "ZorControl/general/dmgrid/DMDrawGrid.h"
#include "ZorControl/general/dmgrid/detail/DMTreeList.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"

#include "palettehub/ColorThemeInterface.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <stdexcept>

namespace ZorControl {

namespace {

// One skin for the whole process, made on first use. MakeSkin, Init and UnInit write to it without
// touching a widget, so a header already on screen shows the change at its next paint.
TCustomGridHeader::TSkin& sharedHeaderSkin()
{
    static TCustomGridHeader::TSkin skin;
    return skin;
}

// A theme picture; none when the theme has none or it does not decode.
QImage themePicture(palettehub::IImageSet2& images, const char* name)
{
    // The label is never shown: LoadImage fills it and its pixmap is read back. Without a pixmap
    // the result is a null image.
    QLabel image;
    try {
        images.LoadImage(QString::fromLatin1(name), image);
    } catch (const std::runtime_error& error) {
        DMCommon::WriteError("%s", {QString::fromUtf8(error.what())});
        return {};
    }
    return image.pixmap().toImage();
}

// What a header answers without a bound control: 0, no data source, no path.
TGridHeaderParam unboundParam(TGridHeaderParamType paramType)
{
    switch (paramType) {
    // The cast makes the variant hold its pointer type, which DoBeforeSort looks for with get_if.
    case gptDMDataSource: return static_cast<TDMDataSource*>(nullptr);
    case gptFieldPath: return QString();
    default: return 0;
    }
}

// Serves titles as well as field names, since either list may be shorter than the control's column
// count: with 2 entries, column 2 gives an empty string.
QString fieldOf(const QStringList& fields, int col)
{
    return col >= 0 && col < fields.size() ? fields[col] : QString();
}

}  // namespace

TCustomGridHeader::TCustomGridHeader(QWidget* parent)
    : classlib::TColumnHeader(parent), callBackClient_(new TCallBackClient(this))
{
    font_.font = font();
    callBackClient_->OnCallBack = [this](int callBackType) { DoCallBack(callBackType); };
}

TCustomGridHeader::~TCustomGridHeader()
{
    // Leaves the control's server while this class is still whole, so that no call back reaches
    // the captured this during the rest of the destruction.
    callBackClient_->SetServer(nullptr);
}

void TCustomGridHeader::SetColor(TColor value)
{
    color_ = value;
    update();
}

void TCustomGridHeader::SetDefaultDrawing(bool value)
{
    defaultDrawing_ = value;
    update();
}

void TCustomGridHeader::SetFont(const TFont& value)
{
    font_ = value;
    update();
}

void TCustomGridHeader::SetOptions(TGridHeaderOptions value)
{
    options_ = value;
    update();
}

void TCustomGridHeader::SetTitle(const QStringList& value)
{
    title_ = value;
    DoTitleChange();
}

QString TCustomGridHeader::GetTitleText(int col) const
{
    return fieldOf(title_, col);
}

void TCustomGridHeader::DoCallBack(int)
{
    update();
}

void TCustomGridHeader::DoTitleChange()
{
    update();
}

void TCustomGridHeader::FollowControl(TCallBackServer* server)
{
    callBackClient_->SetServer(server);
    update();
}

int TCustomGridHeader::intParam(TGridHeaderParamType paramType, int col) const
{
    // A parameter held as another type reads as 0 here, without an error.
    const TGridHeaderParam param = GetParam(paramType, col);
    const int* value = std::get_if<int>(&param);
    return value ? *value : 0;
}

int TCustomGridHeader::HeaderFixedCols() const
{
    return intParam(gptFixCols);
}

int TCustomGridHeader::HeaderLeftCol() const
{
    return intParam(gptLeftCol);
}

int TCustomGridHeader::HeaderColCount() const
{
    return intParam(gptColCount);
}

TSortType TCustomGridHeader::SortTypeOf(TDMDataSource* source, const QString& fieldPath, const QString& field)
{
    const TDMDataSet* dataSet = source ? source->GetDMDataSet() : nullptr;
    // The dataset holds one sort at a time, for one list and one field, so both must match before
    // a column may show a mark.
    if (!dataSet || dataSet->GetSortPath() != fieldPath || dataSet->GetSortField() != field)
        return stNone;
    return dataSet->GetSortType();
}

void TCustomGridHeader::PaintBackground(QPainter& painter)
{
    const QImage& background = Skin().TitleBackground;
    if (hasPicture(background))
        painter.drawImage(rect(), background);
    else
        painter.fillRect(rect(), colorOf(color_));
}

void TCustomGridHeader::DrawCell(int col, const QRect& rect)
{
    QPainter& canvas = Canvas();
    canvas.setBrush(Qt::NoBrush);
    canvas.setFont(font_.font);
    canvas.setPen(colorOf(Skin().TitleTextColor));
    // Without ghoPartialPaint, a title whose cell does not fit the width is left out together with
    // its mark, but OnDrawCell below still fires.
    if (defaultDrawing_ && ((options_ & ghoPartialPaint) || FitsWidth(rect))) {
        const QString text = GetTitleText(col);
        const QFontMetrics metrics(font_.font);
        const int textWidth = ZorControl::textWidth(font_.font, text);
        // The text alone is centred and the mark follows it: in a cell at 100 that is 80 wide, a
        // text of 30 starts at 100 + 25 = 125 and the mark at 155.
        const int x = rect.left() + (rect.width() - textWidth) / 2;
        textOut(canvas, x, rect.top() + (rect.height() - metrics.height()) / 2, text);
        const int sortType = intParam(gptSortType, col);
        if (sortType == stUp || sortType == stDown) {
            const QImage& mark = Skin().SortImages[std::size_t(sortType)];
            if (hasPicture(mark))
                drawPicture(canvas,
                            QRect(QPoint(x + textWidth, rect.top() + (rect.height() - mark.height()) / 2), mark.size()),
                            mark, pixelColor(mark, 0, mark.height() - 1));
        }
    }
    const classlib::TGridDrawState state = col < HeaderFixedCols() ? classlib::gdFixed : classlib::TGridDrawState();
    // Fires after the default drawing, and also when that is switched off, so a handler can draw
    // over the title or in its place.
    fireEvent(onDrawCell_, this, col, 0, rect, state);
}

void TCustomGridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    classlib::TColumnHeader::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // Qt also delivers a release outside the widget that took the press, and that must not sort.
    // The tests are strict: with a width of 200, x from 1 to 199 counts.
    if (at.x() <= 0 || at.x() >= width() || at.y() <= 0 || at.y() >= height() || !(options_ & ghoAutoSort))
        return;
    const int col = ColumnAt(at.x());
    if (col >= 0)
        DoBeforeSort(col);
}

void TCustomGridHeader::DoBeforeSort(int col)
{
    bool cancel = false;
    fireEvent(onBeforeSort_, this, col, cancel);
    if (cancel)
        return;
    const TGridHeaderParam sourceParam = GetParam(gptDMDataSource, col);
    TDMDataSource* const* source = std::get_if<TDMDataSource*>(&sourceParam);
    TDMDataSet* dataSet = source && *source ? (*source)->GetDMDataSet() : nullptr;
    if (!dataSet)
        return;
    {
        // The path and the sort change under one lock, so a reader holding the read lock sees both
        // or neither. The block ends the lock before the repaint is asked for.
        const TDMWriteLock write(*dataSet);
        const TGridHeaderParam path = GetParam(gptFieldPath, col);
        dataSet->SetSortPath(std::holds_alternative<QString>(path) ? std::get<QString>(path) : QString());
        const QString field = GetField(col);
        // With the dataset on "Name" and stDown, a click on "Name" gives stUp and the next one
        // stDown again; a click on "Price" gives stDown whatever the order was.
        const bool descending = field != dataSet->GetSortField() || dataSet->GetSortType() != stDown;
        dataSet->Sort(field, descending ? stDown : stUp);
    }
    update();
}

// ---- skin ----

const TCustomGridHeader::TSkin& TCustomGridHeader::Skin()
{
    return sharedHeaderSkin();
}

void TCustomGridHeader::Init()
{
    sharedHeaderSkin() = TSkin{};
}

void TCustomGridHeader::UnInit()
{
    sharedHeaderSkin() = TSkin{};
}

void TCustomGridHeader::MakeSkin()
{
    const auto themes = palettehub::ColorThemeServices.get();
    if (!themes)
        return;
    TSkin& skin = sharedHeaderSkin();
    // Pictures and colour come from separate sets, and a missing set leaves its part of the skin
    // as it was. When the image set is there, a picture that fails to load replaces the old one
    // with none.
    if (const auto images = themes->GetCurImageSet()) {
        skin.SortImages[stUp] = themePicture(*images, "JR_XHM_SortUp");
        skin.SortImages[stDown] = themePicture(*images, "JR_XHM_SortDown");
        skin.TitleBackground = themePicture(*images, "Grid_TitleUpBg");
    }
    if (const auto colors = themes->GetCurColorSet2())
        skin.TitleTextColor = TColor(colors->GetColor(QStringLiteral("Grid_TitleUnSelTxtColor")));
}

// ---- bound headers ----

TDMDrawGrid* TDMGridHeader::GetDMDrawGrid() const
{
    return grid_;
}

void TDMGridHeader::SetDMDrawGrid(TDMDrawGrid* grid)
{
    grid_ = grid;
    // grid_ is set before this call, so the repaint it asks for already reads the new grid.
    FollowControl(grid ? &grid->GetCallBackServer() : nullptr);
}

int TDMGridHeader::GetColWidth(int col) const
{
    return grid_ ? grid_->GetColWidths(col) : 0;
}

QString TDMGridHeader::GetField(int col) const
{
    return grid_ ? fieldOf(grid_->GetFields(), col) : QString();
}

TGridHeaderParam TDMGridHeader::GetParam(TGridHeaderParamType paramType, int col) const
{
    if (!grid_)
        return unboundParam(paramType);
    switch (paramType) {
    case gptFixCols: return grid_->GetFixedCols();
    case gptColCount: return grid_->GetColCount();
    case gptLeftCol: return grid_->GetLeftCol();
    case gptSortType: return int(SortTypeOf(grid_->GetDMDataSource(), grid_->GetFieldPath(), GetField(col)));
    case gptDMDataSource: return grid_->GetDMDataSource();
    case gptFieldPath: return grid_->GetFieldPath();
    }
    return 0;
}

TDMTreeList* TDMTreeHeader::GetDMTreeList() const
{
    return treeList_;
}

void TDMTreeHeader::SetDMTreeList(TDMTreeList* treeList)
{
    treeList_ = treeList;
    FollowControl(treeList ? &treeList->GetCallBackServer() : nullptr);
}

int TDMTreeHeader::GetColWidth(int col) const
{
    // Takes the displayed width, not the one set, so that titles stay in line with the columns
    // when aoAutoWidth spreads them.
    return treeList_ ? treeList_->GetDisplayColumnWidth(col) : 0;
}

QString TDMTreeHeader::GetField(int col) const
{
    return treeList_ ? fieldOf(treeList_->GetFields(), col) : QString();
}

TGridHeaderParam TDMTreeHeader::GetParam(TGridHeaderParamType paramType, int col) const
{
    if (!treeList_)
        return unboundParam(paramType);
    switch (paramType) {
    case gptFixCols: return 0;
    case gptColCount: return treeList_->GetColumnCount();
    case gptLeftCol: return 0;
    case gptSortType:
        return int(SortTypeOf(treeList_->GetDMDataSource(), treeList_->GetFieldPath(), GetField(col)));
    case gptDMDataSource: return treeList_->GetDMDataSource();
    case gptFieldPath: return treeList_->GetFieldPath();
    }
    return 0;
}

}  // namespace ZorControl
