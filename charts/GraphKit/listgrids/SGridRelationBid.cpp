/*
 * Shows a group of securities with price, change and rise speed, and lets the user switch groups
 * by a menu. SetFBidInfos merges records into the matrix by code, SetData merges ready lines by
 * their first cell, and both sort again afterwards. CheckLayout computes nameWidth_ and the row
 * heights that painting and the mouse tests rely on, so it must run before them. A press sorts,
 * selects a line or marks the selector as pressed; the release opens the menu, and the choice goes
 * to the owner's handler. With dataOnly_ set, the selector and summary rows collapse.
 */
#include "GraphKit/listgrids/SGridRelationBid.h"

#include "GraphKit/listgrids/LineKeyIndex.h"
#include "GraphKit/listgrids/QuoteTexts.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/DelphiFormat.h"
#include "classlib/Gbk.h"
#include "classlib/TextCase.h"

#include <QAction>
#include <QMouseEvent>

#include <mutex>

namespace GraphKit {

namespace {

constexpr int RelationBidWidth = 242;
constexpr int RelationBidHeight = 160;
constexpr int TitleRow = 0;
constexpr int LinesRow = 1;
constexpr int SelectorRow = 2;
constexpr int SummaryRow = 3;
constexpr int SelectorHeight = 26;
constexpr int SummaryHeight = 22;
constexpr int MinSecuritiesForBar = 6;
// Six securities give a maximum of 2, ten give 6.
constexpr int BarRangeMargin = 4;      // the bar's range leaves the last lines in view
constexpr int HighlightWidth = 234;
constexpr int TextLeft = 12;
constexpr int CaptionByteLimit = 18;  // longer group captions are cut
constexpr int MoreLinkWidth = 24;

// The order of the tab-separated fields that lineOf writes. The first four values also match the
// indexes of titleZones_, as a click passes its zone on as the sort column.
enum TCol { NameCol = 0, PriceCol = 1, ChangeCol = 2, SpeedCol = 3, CodeCol = 4 };

const QString UnknownGroup = QStringLiteral("<行业未知>");

// The rise speed comes in as text because the record has none: the caller hands over the line's
// old value or "0".
QString lineOf(const TRltBidInfo& info, const QString& riseSpeed)
{
    return QStringList{info.Name, classlib::formatFloat(u"0.000", info.Price),
                       classlib::formatFloat(u"0.00", info.ChangeRate), riseSpeed, info.Code}
        .join(u'\t');
}

}  // namespace

// Gives no value when the store is absent, the code is not a number or no quote is found, so that
// callers can tell this from a speed of 0.
std::optional<std::int32_t> ReadQuoteStoreRiseSpeed(const QString& code, TRiseSpeedKind kind)
{
    const auto store = QuoteStore::QuoteStore5.get();
    bool isNumber = false;
    const int number = code.toInt(&isNumber);
    if (!store || !isNumber)
        return std::nullopt;
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // Without a code service the number is looked up as a stock.
    const std::shared_ptr<QuoteStore::TBaseData> quote =
        codes && codes->IsIndex(number) ? std::shared_ptr<QuoteStore::TBaseData>(store->GetIndexData(number))
                                        : std::shared_ptr<QuoteStore::TBaseData>(store->GetStockData(number));
    if (!quote)
        return std::nullopt;
    // The quote object is shared, so its speed is read under its own lock.
    const std::lock_guard lock(quote->ObjectLock());
    return kind == TRiseSpeedKind::Stock ? quote->UpSpeed : quote->InduUpSpeed;
}

TSGridRelationBid::TSGridRelationBid(QWidget* parent)
    : TSGridListBase(parent, "unTSGridRelationBid"),
      titleZones_{QRect(0, 0, 56, 20), QRect(56, 0, 56, 20), QRect(112, 0, 56, 20), QRect(168, 0, 48, 20)},
      menu_(this)
{
    resize(RelationBidWidth, RelationBidHeight);
    SetDefaultRowHeight(LineHeight);
    SetDefaultColWidth(DefaultColumnWidth);
    SetRowCount(4);
    SetColCount(2);
    for (const int col : {PriceCol, ChangeCol, SpeedCol})
        GetData()->SetDataColProp(col, TColDataProp::cdpNumber);
    // The menu calls back through Guarded, like the mouse handlers.
    menu_.OnClick = [this](QAction* item) {
        Guarded("FOnIndustryMenuItemClick", [this, item] { industryMenuItemClicked(item); });
    };
    SetRowHeights(TitleRow, TitleHeight);
    SetRowHeights(SelectorRow, SelectorHeight);
    SetRowHeights(SummaryRow, SummaryHeight);
    // The second column reserves the bar's width plus 4 pixels, as the bar lies over the grid and
    // would otherwise cover the lines.
    SetColWidths(1, (ScrollBar() ? ScrollBar()->width() : 0) + 4);
}

// ---- lines ----

void TSGridRelationBid::SetFBidInfos(const TRltBidInfos& infos)
{
    // Resets the three counters that countInfo adds to. The lines themselves go only if the
    // current code has changed; otherwise the records update them in place.
    ClearData(false, false);
    bidInfos_ = infos;
    TLineKeyIndex codes(lineCount() + qsizetype(infos.size()));
    for (int line = 0; line < lineCount(); ++line)
        codes.Add(GetData()->GetCells(CodeCol, line), line);
    for (const TRltBidInfo& info : bidInfos_) {
        countInfo(info);
        if (const int line = codes.First(info.Code); line >= 0) {
            // The old speed is carried over, since Put replaces the whole line and the record
            // brings no speed.
            GetData()->Put(line, lineOf(info, GetData()->GetCells(SpeedCol, line)));
        } else {
            // The new line is indexed at once, so a second record with the same code updates it
            // instead of adding another.
            codes.Add(info.Code, GetData()->Add(lineOf(info, QStringLiteral("0"))));
        }
    }
    if (GetData()->SortCol() >= 0)
        GetData()->RefreshSort();
    if (lineCount() > 0)
        showBarForInfos();
    InvalidateGrid();
}

// A price of 0 counts as flat, not as a fall: a previous close of 10 gives down at 9.9 and flat at
// 0.
void TSGridRelationBid::countInfo(const TRltBidInfo& info)
{
    if (info.Price > info.PreClose)
        ++upCount_;
    else if (info.Price < info.PreClose && info.Price != 0)
        ++downCount_;
    else
        ++flatCount_;
}

void TSGridRelationBid::showBarForInfos()
{
    TZorScrollBarX* const bar = ScrollBar();
    if (!bar)
        return;
    const int count = static_cast<int>(bidInfos_.size());
    bar->setVisible(!isHidden() && count >= MinSecuritiesForBar);
    bar->SetMax(count - BarRangeMargin);
    // A position at or past the new maximum returns to the first line. With ten securities the
    // maximum is 6, so position 5 stays and 6 becomes 0.
    if (bar->GetPosition() >= bar->GetMax())
        bar->SetPosition(0);
    if (bar->parentWidget())
        CheckLayout();
}

// Merges tab-separated lines without touching bidInfos_ or the counters. The first CodeLength
// characters of each text are looked up among the whole first cells, both in lower case, so letter
// case does not matter.
void TSGridRelationBid::SetData(const QStringList& lines)
{
    TMatrixList& matrix = *GetData();
    TLineKeyIndex names(matrix.Count() + lines.size());
    for (int line = 0; line < matrix.Count(); ++line)
        names.Add(classlib::asciiLower(matrix.GetCells(NameCol, line)), line);
    for (const QString& text : lines) {
        const QString key = classlib::asciiLower(text.left(CodeLength));
        if (const int line = names.First(key); line >= 0) {
            const QString oldKey = classlib::asciiLower(matrix.GetCells(NameCol, line));
            matrix.Put(line, text);
            // Put may have changed the first cell, so the index moves to the new key; otherwise
            // later texts of this batch would be matched against the old one.
            names.Rekey(line, oldKey, classlib::asciiLower(matrix.GetCells(NameCol, line)));
        } else {
            const int added = matrix.Add(text);
            names.Add(classlib::asciiLower(matrix.GetCells(NameCol, added)), added);
        }
    }
    if (matrix.SortCol() >= 0)
        matrix.RefreshSort();
    KeepBarPosition(false);
    InvalidateGrid();
}

// Clears in three degrees: the counters go on each call, the lines only when the terminal's
// current code has changed or force is set, and the menu with its keys and records only on
// clearMenu.
void TSGridRelationBid::ClearData(bool clearMenu, bool force)
{
    if (clearMenu) {
        menu_.Clear();
        bidInfos_.clear();
        groupKeys_.clear();
    }
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    const QString current = codes ? codes->GetCurCodeNum() : QString();
    if (current != lastCode_ || force) {
        GetData()->Clear();
        lastCode_ = current;
    }
    upCount_ = downCount_ = flatCount_ = 0;
    InvalidateGrid();
}

// Searches linearly and gives null for an unknown code. The pointer leads into bidInfos_ and must
// not be kept beyond a change to that list.
const TRltBidInfo* TSGridRelationBid::infoOf(const QString& code) const
{
    const auto found = std::ranges::find(bidInfos_, code, &TRltBidInfo::Code);
    return found == bidInfos_.end() ? nullptr : &*found;
}

void TSGridRelationBid::updateRiseSpeeds(TRiseSpeedKind kind)
{
    TMatrixList& matrix = *GetData();
    for (std::size_t i = 0; i < bidInfos_.size() && static_cast<int>(i) < matrix.Count(); ++i) {
        if (matrix.Get(static_cast<int>(i)).isEmpty())
            continue;
        const TRltBidInfo& info = bidInfos_[i];
        // The line is found by name, not by i, because sorting can put the matrix in another order
        // than bidInfos_.
        const int line = matrix.FindKey(QuoteTexts::ShortName(info.Code), NameCol);
        if (line < 0)
            continue;
        // Speeds come in hundredths, so 125 is stored as "1.25". A missing reader or an empty
        // result leaves the cell as it was.
        if (const std::optional<std::int32_t> speed = riseSpeeds_ ? riseSpeeds_(info.Code, kind) : std::nullopt)
            matrix.SetCells(SpeedCol, line, QString::number(*speed / 100.0, 'g', 15));
    }
    // Sorting waits until the loop is done, so no line moves between FindKey and SetCells.
    if (matrix.SortCol() >= 0)
        matrix.RefreshSort();
}

// ---- group menu ----

QString TSGridRelationBid::GroupCaptionText(const QString& caption)
{
    // The limit counts GBK bytes, two for a Chinese character: nine such characters fit, while ten
    // make 20 bytes and are cut to nine plus the ellipsis.
    const QByteArray bytes = classlib::toGbk(caption);
    if (bytes.size() <= CaptionByteLimit)
        return caption;
    return classlib::fromGbk(classlib::truncateGbk(bytes, CaptionByteLimit)) + u'…';
}

// The first item starts a new menu, so clearing must come before CreateMI. Keys are appended in
// step with the items, which lets an item's index find its key.
void TSGridRelationBid::AddMenuItem(const QString& caption, const QString& key, bool first)
{
    if (first)
        ClearData(true, false);
    CreateMI(caption);
    if (first)
        menu_.Item(0)->setChecked(true);
    groupKeys_.append(key);
}

QAction* TSGridRelationBid::CreateMI(const QString& caption) { return menu_.Add(caption); }

void TSGridRelationBid::industryMenuItemClicked(QAction* item)
{
    item->setChecked(true);
    if (OnMenuItemClick) {
        // The handler may destroy the grid; on false no member may be touched any more. An index
        // outside the list gives a default key instead of failing.
        if (!Fire(OnMenuItemClick, item, groupKeys_.value(item->data().toInt())))
            return;
        SetTopIndex(0);
    }
    RedrawIndustryArea();
}

// ---- layout ----

void TSGridRelationBid::CheckLayout()
{
    const int barWidth = ScrollBar() ? ScrollBar()->width() : 0;
    if (ScrollBarShown()) {
        const QPoint origin = OriginForBar();
        const int top = dataOnly_ ? GetRowHeights(TitleRow) + 2 : 2;
        PlaceBar(QRect(origin.x() + width() - barWidth, origin.y() + top, barWidth,
                       std::max(height() - top - 2, 0)));
    }
    // The selector and summary heights are set before the lines row, which takes what is left: at
    // height 160 that is 160 - 26 - 20 - 22 = 92, or 140 when both are collapsed.
    SetRowHeight(SelectorRow, dataOnly_ ? 0 : SelectorHeight);
    SetRowHeight(SummaryRow, dataOnly_ ? 0 : SummaryHeight);
    // The name gets what the bar, three number columns and 4 pixels leave. With width 242, a bar
    // of 12 and columns of 56 that is 58.
    nameWidth_ = width() - barWidth - 3 * GetDefaultColWidth() - 4;
    SetRowHeight(LinesRow,
                 height() - GetRowHeights(SelectorRow) - GetRowHeights(TitleRow) - GetRowHeights(SummaryRow));
    SetColWidth(0, width() - GetColWidths(1));
    dockRect_ = ZorControl::EdgeRect(width() - 16, 3, width() - 1, 20);
}

// A size change waits for the next paint's layout.
void TSGridRelationBid::resizeEvent(QResizeEvent*) {}

void TSGridRelationBid::CheckScrollBarVisible()
{
    show();
    if (TZorScrollBarX* const bar = ScrollBar()) {
        bar->show();
        bar->SetMax(3);
    }
}

bool TSGridRelationBid::inCell(int x, int y, int col, int row) const
{
    return CellRect(col, row).contains(x, y);
}

bool TSGridRelationBid::InTitleArea(int x, int y) const { return inCell(x, y, 0, TitleRow); }

// moreLeft_ is set while the summary is painted, so the link responds where it was last drawn.
bool TSGridRelationBid::InMoreArea(int x, int y) const
{
    return !dataOnly_ && inCell(x, y, 0, lastRow()) && x > moreLeft_ && x < moreLeft_ + MoreLinkWidth;
}

bool TSGridRelationBid::InIndustrySelectArea(int x, int y) const
{
    return !dataOnly_ && inCell(x, y, 0, SelectorRow) && x > nameWidth_;
}

// ---- painting ----

void TSGridRelationBid::PaintCell(int col, int row, const QRect& rect)
{
    // With dataOnly_ set, each row below the title goes to drawLines. The second column passes an
    // empty rectangle, which drawLines turns away by its zero height.
    if (row == TitleRow)
        drawTitle(col, rect);
    else if (row == LinesRow || dataOnly_)
        drawLines(col == 0 ? rect : QRect());
    else if (row == SelectorRow && col == 0)
        drawSelector(rect);
    else if (row == SummaryRow && col == 0)
        drawSummary(rect);
}

void TSGridRelationBid::drawSummary(const QRect& cell)
{
    const TSubGridThemeColor& theme = GetThemeColor();
    const int y = cell.top() + 4;
    const int col = GetDefaultColWidth();
    SetTextColor(theme.PriceUp);
    TextAt(cell.left() + 12, y, QStringLiteral("涨："));
    TextAt(cell.left() + 34, y, QString::number(upCount_));
    SetTextColor(theme.Caption);
    TextAt(nameWidth_ + 10, y, QStringLiteral("平："));
    TextAt(nameWidth_ + 34, y, QString::number(flatCount_));
    SetTextColor(theme.PriceDown);
    TextAt(nameWidth_ + 10 + col, y, QStringLiteral("跌："));
    TextAt(nameWidth_ + 10 + col + 24, y, QString::number(downCount_));
    SetTextColor(theme.Caption);
    // Kept for InMoreArea, which tests clicks against the place of the link.
    moreLeft_ = nameWidth_ + 10 + 2 * col + 13;
    QFont font = Canvas().font();
    font.setUnderline(true);
    Canvas().setFont(font);
    TextAt(moreLeft_, y, QStringLiteral("详细"));
    // Sets the caption font again, so that the underline does not carry over to later text.
    SetMiniCaptionFont(theme.Caption);
}

void TSGridRelationBid::drawTitle(int col, const QRect& cell)
{
    const TSubGridThemeColor& theme = GetThemeColor();
    ZorControl::Canvas::FillRect(Canvas(), cell, theme.TitleBk);
    if (dataOnly_) {
        ZorControl::Canvas::HorzLine(Canvas(), cell.left(), theme.FrameColor, cell.left() + cell.width(), cell.top());
        if (col == 0)
            ZorControl::Canvas::VertLine(Canvas(), cell.left() + 1, theme.FrameColor, cell.top(),
                                         cell.top() + cell.height());
    }
    // The second column gets only the background and frame; the captions are placed from the first
    // cell across the row.
    if (col != 0)
        return;
    const int y = cell.top() + 5;
    const int colWidth = GetDefaultColWidth();
    SetTextColor(theme.Title);
    TextAt(cell.left() + 18, y, QStringLiteral(" 名称"));
    TextAt(nameWidth_ + 16, y, QStringLiteral("现价"));
    TextAt(nameWidth_ + colWidth + 8, y, QStringLiteral("涨跌幅"));
    TextAt(nameWidth_ + 2 * colWidth + 4, y, QStringLiteral("  涨速"));
    // No arrow is drawn when nothing is sorted (below 0) or when the sort column has no title
    // zone, as with CodeCol.
    const int sorted = GetData()->SortCol();
    if (sorted >= 0 && sorted < int(titleZones_.size()))
        SortArrows().Draw(Canvas(), ZorControl::RightEdge(titleZones_[std::size_t(sorted)]) - 5, 7,
                          GetData()->SortUp());
}

// The first line from top whose code is the selected one, else the terminal's current one.
int TSGridRelationBid::highlightedLine(int top) const
{
    QString code = selectedCode_;
    if (code.isEmpty()) {
        const auto codes = ZorPlugInterface::CodeNumServices.get();
        code = codes ? codes->GetCurCodeNum() : QString();
    }
    // Starts at the first shown line, so a match scrolled out above is passed over. The result -1
    // equals no line number, and nothing is highlighted.
    for (int line = std::max(top, 0); line < lineCount(); ++line) {
        if (GetData()->GetCells(CodeCol, line) == code)
            return line;
    }
    return -1;
}

void TSGridRelationBid::drawLines(const QRect& cell)
{
    if (cell.height() <= 0)
        return;
    if (dataOnly_)
        ZorControl::Canvas::VertLine(Canvas(), cell.left() + 1, GetThemeColor().FrameColor, cell.top(),
                                     cell.top() + cell.height());
    const int top = GetTopIndex();
    const int highlighted = highlightedLine(top);
    for (int line = std::max(top, 0); line < lineCount() && line - top < ShownLines; ++line)
        drawLine(line, (line - top) * GetDefaultRowHeight() + cell.top(), cell, line == highlighted);
}

TSGridRelationBid::TLineTexts TSGridRelationBid::LineTexts(int line, bool highlighted) const
{
    const TSubGridThemeColor& theme = GetThemeColor();
    const TColor plain = highlighted ? theme.HighLight : theme.Caption;
    const auto cellText = [&](int col) { return GetData()->GetCells(col, line); };
    const double price = StrToFloatDef(cellText(PriceCol), 0);
    // A price that is 0 or not a number hides change and speed too, whatever their cells hold.
    if (price == 0)
        return {QuoteTexts::Dash, QuoteTexts::Dash, QuoteTexts::Dash, plain, plain};
    const TRltBidInfo* info = infoOf(cellText(CodeCol));
    // Lines without a record, such as those SetData adds, compare with 0, so a positive price
    // takes the rising colour; their market type 0 gives two decimals.
    const double preClose = info ? info->PreClose : 0;
    const double speed = StrToFloatDef(cellText(SpeedCol), 0);
    return {classlib::formatFloat(QuoteTexts::PriceFormat(info ? info->MarketType : 0), price),
            QuoteTexts::Percent(StrToFloatDef(cellText(ChangeCol), 0)), QuoteTexts::Percent(speed),
            QuoteTexts::TrendColor(preClose, price, theme.PriceUp, plain, theme.PriceDown),
            QuoteTexts::TrendColor(0, speed, theme.PriceUp, plain, theme.PriceDown)};
}

void TSGridRelationBid::drawLine(int line, int y, const QRect& cell, bool highlighted)
{
    const TSubGridThemeColor& theme = GetThemeColor();
    if (highlighted)
        ZorControl::Canvas::FillRect(Canvas(), QRect(cell.left(), y - 2, HighlightWidth, GetDefaultRowHeight() + 2),
                                     theme.TitleBk);
    SetTextColor(highlighted ? theme.HighLight : theme.Caption);
    const int textY = y + 2;
    TextAt(cell.left() + TextLeft, textY, GetData()->GetCells(NameCol, line));
    const TLineTexts texts = LineTexts(line, highlighted);
    // The number columns are placed by their right ends. With cell.left() 0, nameWidth_ 58 and
    // columns of 56, priceEnd is 126, and the texts end at 102, 166 and 222.
    const int priceEnd = cell.left() + TextLeft + nameWidth_ + GetDefaultColWidth();
    SetTextColor(texts.priceColor);
    TextRight(priceEnd - 24, textY, texts.price);
    TextRight(priceEnd + GetDefaultColWidth() - 16, textY, texts.change);
    SetTextColor(texts.speedColor);
    TextRight(priceEnd + 2 * GetDefaultColWidth() - 16, textY, texts.speed);
}

void TSGridRelationBid::drawSelector(const QRect& cell)
{
    SetTextColor(GetThemeColor().Caption);
    TextAt(cell.left() + TextLeft, cell.top() + 6, QStringLiteral("选择相关："));
    const QAction* checked = menu_.FirstChecked();
    // An empty menu shows the unknown group caption; a menu with nothing checked shows an empty
    // box.
    DrawIndustry(menu_.Count() == 0 ? UnknownGroup : checked ? checked->text() : QString());
}

void TSGridRelationBid::DrawIndustry(const QString& caption)
{
    const QRect cell = CellRect(0, SelectorRow);
    const int barWidth = ScrollBar() ? ScrollBar()->width() : 0;
    QRect box = ZorControl::EdgeRect(cell.left() + nameWidth_ + 8, cell.top(), width() - barWidth - 8,
                                             cell.top() + cell.height());
    // The full area is erased before the box is shrunk and shifted, so switching between pressed
    // and released leaves no old frame lines inside it.
    ZorControl::Canvas::FillRect(Canvas(), box, GetThemeColor().Color);
    box.adjust(0, 1, 0, -2);
    if (selectorDown_)
        box.translate(1, 1);
    ZorControl::Canvas::FrameRect(Canvas(), box, GetThemeColor().TitleBk);
    SetTextColor(GetThemeColor().Caption);
    TextAt(box.left() + 8, box.top() + 4, GroupCaptionText(caption));
    DrawDownArrow(ZorControl::RightEdge(box) - 18, box.top() + 4);
}

// A small down triangle in the text colour, where a symbol font's arrow would stand.
void TSGridRelationBid::DrawDownArrow(int x, int y)
{
    // Puts the brush back when the function ends, as the triangle is filled with the pen's colour.
    const ZorControl::Canvas::TSavedState saved(Canvas());
    const QColor color = Canvas().pen().color();
    Canvas().setBrush(color);
    Canvas().drawPolygon(QPolygon({QPoint(x + 2, y + 4), QPoint(x + 10, y + 4), QPoint(x + 6, y + 8)}));
}

// ---- mouse ----

void TSGridRelationBid::mousePressEvent(QMouseEvent* event)
{
    // The areas are tested from title to lines, and the first match decides. Paths that return
    // early skip takeFocus, which matters after a handler because the grid may be gone.
    Guarded("MouseDown", [&] {
        TSGridListBase::mousePressEvent(event);
        const QPoint at = event->position().toPoint();
        if (InTitleArea(at.x(), at.y())) {
            int zone = 0;
            // Stops at 3 at the latest, so a title click outside the first three zones sorts by
            // speed: x = 60 gives zone 1, x = 230 gives 3.
            while (zone < 3 && !titleZones_[std::size_t(zone)].contains(at))
                ++zone;
            GetData()->SetSortCol(zone);
            InvalidateGrid();
        } else if (InMoreArea(at.x(), at.y())) {
            Fire(OnMoreClick, menu_.FirstChecked());
            return;
        } else if (InIndustrySelectArea(at.x(), at.y())) {
            // The press only draws the box as pushed in; the menu opens on release.
            selectorDown_ = true;
            RedrawIndustryArea();
        } else {
            if (!dataOnly_)
                RedrawIndustryArea();
            const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
            if (cell.X == 0 && cell.Y == LinesRow) {
                const int line = LineUnder(at.y(), CellRect(0, LinesRow));
                // A click below the last line keeps the current selection.
                if (line >= lineCount())
                    return;
                selectedCode_ = GetData()->GetCells(CodeCol, line);
                // A double click arrives here as well. It changes the terminal's code only for a
                // security that has a record, and sets the code before the owner is notified.
                if (event->type() == QEvent::MouseButtonDblClick && infoOf(selectedCode_)) {
                    if (const auto codes = ZorPlugInterface::CodeNumServices.get())
                        codes->SetCurCodeNum(selectedCode_);
                    if (!Fire(SendCodeNumNotice))
                        return;
                }
                InvalidateCell(0, LinesRow);
            } else if (cell.X == 1 && cell.Y == TitleRow && viewport()->cursor().shape() == Qt::PointingHandCursor) {
                if (!Fire(OnDockClicked, this))
                    return;
            }
        }
        takeFocus();
    });
}

void TSGridRelationBid::takeFocus()
{
    if (isVisible() && isEnabled() && focusPolicy() != Qt::NoFocus)
        setFocus();
}

void TSGridRelationBid::mouseMoveEvent(QMouseEvent* event)
{
    Guarded("MouseMove", [&] {
        TSGridListBase::mouseMoveEvent(event);
        const QPoint at = event->position().toPoint();
        // Data-only mode has neither link nor selector, so a cursor left over from the full layout
        // is reset and the dock area repainted.
        if (dataOnly_) {
            if (viewport()->cursor().shape() != Qt::ArrowCursor) {
                viewport()->unsetCursor();
                viewport()->update(dockRect_);
            }
        } else if (InMoreArea(at.x(), at.y())) {
            viewport()->setCursor(Qt::PointingHandCursor);
        } else if (InIndustrySelectArea(at.x(), at.y())) {
            RedrawIndustryArea();
        } else {
            viewport()->unsetCursor();
        }
    });
}

void TSGridRelationBid::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded("MouseUp", [&] {
        TSGridListBase::mouseReleaseEvent(event);
        // Opens the menu only when the press began on the selector, wherever the button is
        // released.
        if (!selectorDown_)
            return;
        selectorDown_ = false;
        const QRect selector = CellRect(0, SelectorRow);
        // Places the menu above the selector: the height of its items plus 6 pixels up, and one
        // pixel right of the box's left edge.
        const QPoint at(selector.left() + nameWidth_ + 9, selector.top() - TGroupMenu::ItemHeight * menu_.Count() - 6);
        menu_.Popup(viewport()->mapToGlobal(at));
    });
}

}  // namespace GraphKit
