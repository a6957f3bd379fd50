/*
 * Shows a dataset's records as a tree of two levels: the list at the field path and, under each
 * record, the list its child field holds. A change notice arrives on the changing thread, passes
 * the notice guard and posts an event; event() then runs CMDataChanged on the tree list's own
 * thread, which counts the rows under the read lock and rebuilds the model. Texts are not kept:
 * GetCellText reads them from the dataset when a cell is painted or hinted. Painting and resizing
 * end with a call back, on which bound headers repaint.
 */
#include "ZorControl/general/dmgrid/detail/DMTreeList.h"

#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/dmgrid/detail/DMTreeModel.h"
#include "ZorControl/general/grids/detail/HeadBoundGrid.h"
#include "ZorControl/general/paint/Fonts.h"

#include "palettehub/ColorThemeInterface.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <numeric>

namespace ZorControl {

namespace {

// The width of a column before the tree list's owner sets one.
constexpr int DefaultColumnWidth = 100;

// Starts from the application palette, read once at first use, so the QApplication must exist by
// then. MakeSkin overwrites the parts for which the theme has a colour set.
TDMTreeList::TSkin& sharedTreeListSkin()
{
    static TDMTreeList::TSkin skin = [] {
        const QPalette palette = QApplication::palette();
        return TDMTreeList::TSkin{palette.color(QPalette::Highlight), palette.color(QPalette::Base),
                                  palette.color(QPalette::AlternateBase), palette.color(QPalette::HighlightedText),
                                  palette.color(QPalette::Text), palette.color(QPalette::Base)};
    }();
    return skin;
}

// 1 when the node's parity is odd: the exclusive or, over the node and its
// ancestors, of whether its index among its siblings is even.
bool oddParity(QModelIndex node)
{
    // Top-level rows 0 and 1 give 1 and 0. The first child of row 0 gives 1 xor 1 = 0 and that of
    // row 1 gives 1 xor 0 = 1, so a first child differs in colour from its parent.
    bool parity = false;
    for (; node.isValid(); node = node.parent())
        parity ^= node.row() % 2 == 0;
    return parity;
}

// part / total x whole, rounded to the nearest integer, halves to the even
// neighbour; worked out in integers, as a share such as 7 / 10 x 45 = 31.5
// falls short of the half in floating point. total is above 0.
int shareOf(int part, int total, int whole)
{
    // Multiplied in 64 bits, as the product of two ints can overflow 32. For 7 x 45 / 10 the
    // quotient is 31, rest 5; twice the rest equals total and 31 is odd, so the result is 32.
    const qint64 numerator = qint64(part) * whole;
    qint64 quotient = numerator / total;
    qint64 twiceRest = 2 * (numerator % total);
    // Integer division cuts towards zero, so a negative share is first moved down to its floor:
    // -315 / 10 becomes -32 with twice the rest at 10, and stays at the even -32.
    if (twiceRest < 0) {
        --quotient;
        twiceRest += 2 * qint64(total);
    }
    if (twiceRest > total || (twiceRest == total && quotient % 2 != 0))
        ++quotient;
    return int(quotient);
}

template <typename ColorSet>
QColor themeColor(ColorSet& set, const char* name)
{
    return palettehub::toQColor(set.GetColor(QString::fromLatin1(name)));
}

}  // namespace

// Draws every cell through the tree list's DoDrawCell.
class TDMTreeList::TCellDelegate : public QStyledItemDelegate {
public:
    explicit TCellDelegate(TDMTreeList& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    // The base class's paint is not called, so the style adds no selection, hover or focus marks;
    // DoDrawCell decides what the cell shows.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QString text = tree_.GetCellText(index, index.column());
        QColor color;
        QColor fontColor;
        tree_.DoDrawCell(*painter, option.rect, index, index.column(), text, color, fontColor);
    }

private:
    TDMTreeList& tree_;
};

TDMTreeList::TDMTreeList(QWidget* parent)
    : QTreeView(parent),
      link_(new TDMDataSourceLink(this)),
      callBackServer_(new TCallBackServer(this)),
      model_(new TDMTreeModel([this](const QModelIndex& node) { return GetCellText(node, node.column()); }, this)),
      notices_(std::make_shared<TDMNoticeGuard>())
{
    // The lambda holds its own share of the guard, so a late notice still finds a live mutex after
    // the tree list is gone. Work given to Run must not call Run again, as the mutex is not
    // recursive.
    link_->SetOnDataChanged([this, notices = notices_](QObject*) { notices->Run([this] { DoDataChanged(); }); });
    setModel(model_);
    setItemDelegate(new TCellDelegate(*this));
    setHeaderHidden(true);
    header()->setStretchLastSection(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, Qt reports moves just while a button is held, and the cell hints need the
    // others too.
    viewport()->setMouseTracking(true);
    hintTimeOut_.setSingleShot(true);
    connect(&hintTimeOut_, &QTimer::timeout, this, [this] { hideHint(); });
    MakeSkin();
}

TDMTreeList::~TDMTreeList()
{
    // Close comes first: it waits for a notice in progress, and after it the unlinking below can
    // no longer start work on this object.
    notices_->Close();
    link_->SetDMDataSource(nullptr);
}

void TDMTreeList::SetDMDataSource(TDMDataSource* source)
{
    link_->SetDMDataSource(source);
    CMDataChanged();
}

void TDMTreeList::SetFieldPath(const QString& path)
{
    notices_->Run([&] { link_->SetFieldPath(path); });
}

void TDMTreeList::SetFields(const QStringList& value)
{
    fields_ = value;
    DoFieldsChanged();
}

void TDMTreeList::SetOptions(TTreeListOptions value)
{
    options_ = value;
    applyColumnWidths();
}

int TDMTreeList::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? columnWidths_[std::size_t(column)] : 0;
}

void TDMTreeList::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    columnWidths_[std::size_t(column)] = width;
    applyColumnWidths();
}

int TDMTreeList::GetDisplayColumnWidth(int column) const
{
    const int own = GetColumnWidth(column);
    if (!(options_ & aoAutoWidth))
        return own;
    // Widths of 100, 100 and 200 in a viewport of 600 show as 150, 150 and 300. Each column is
    // rounded by itself, so the sum can miss the viewport: three equal columns in 100 pixels get
    // 33 each.
    const int total = std::accumulate(columnWidths_.begin(), columnWidths_.end(), 0);
    if (total <= 0)
        return 0;
    return shareOf(own, total, viewport()->width());
}

int TDMTreeList::GetAbsoluteCount() const
{
    return model_->AbsoluteCount();
}

void TDMTreeList::applyColumnWidths()
{
    for (int column = 0; column < GetColumnCount(); ++column)
        header()->resizeSection(column, std::max(GetDisplayColumnWidth(column), 0));
    UpdateScrollBars();
}

void TDMTreeList::UpdateScrollBars()
{
    executeDelayedItemsLayout();
    updateGeometries();
}

void TDMTreeList::DoDataChanged()
{
    // Runs on the thread that changed the data, where widgets must not be touched. postEvent may
    // be called from any thread and takes ownership of the event.
    QCoreApplication::postEvent(this, new TDMDataChangedEvent());
}

void TDMTreeList::DoFieldsChanged()
{
    // Columns that remain keep their widths: 40 and 60 with three fields become 40, 60 and 100.
    // The model's count changes before the widths are applied, as the header has sections just for
    // the model's columns.
    columnWidths_.resize(std::size_t(fields_.size()), DefaultColumnWidth);
    model_->SetColumnCount(int(fields_.size()));
    applyColumnWidths();
}

bool TDMTreeList::childFieldIsList(const TDMData& list) const
{
    // An empty child field means a flat list and is no error. The class is checked once per
    // rebuild, so a wrong field is reported once and not for each record.
    if (childField_.isEmpty())
        return false;
    const TPropInfo* info = list.GetItemClass().FindProp(childField_);
    if (info && info->Kind == TPropKind::tkClass && info->ObjectClass &&
        info->ObjectClass->InheritsFrom(&TDMData::StaticClass()))
        return true;
    DMCommon::WriteError(CInvalidField, {childField_});
    return false;
}

// The caller must hold the read lock for as long as it uses the returned list. The index can lie
// beyond the list, as the rows shown may be older than the data.
TDMData* TDMTreeList::childListOf(const TDMData& list, int index) const
{
    if (index < 0 || index >= list.GetCount())
        return nullptr;
    const TDMDataItem* record = list.GetItem(index);
    const TPropInfo* info = record ? record->ClassType().FindProp(childField_) : nullptr;
    if (!info || info->Kind != TPropKind::tkClass)
        return nullptr;
    TCommonData value;
    record->GetValue(childField_, info, value);
    return dm_cast<TDMData>(value.Kind() == vtClass ? value.AsObject() : nullptr);
}

void TDMTreeList::CMDataChanged()
{
    if (!link_->GetHasData()) {
        model_->Clear();
        viewport()->update();
        return;
    }
    // The counts are copied out so that the lock ends before the model changes and the view
    // reacts. Records with child lists of 2, none and 4 give 2, 0, 4.
    std::vector<int> childCounts;
    {
        const TDMReadLock read(GetDMDataSet());
        const TDMData* list = ListAtPath(read.Root(), GetFieldPathEncode());
        if (!list)
            return;
        childCounts.assign(std::size_t(list->GetCount()), 0);
        if (childFieldIsList(*list))
            for (int i = 0; i < list->GetCount(); ++i)
                if (const TDMData* children = childListOf(*list, i))
                    childCounts[std::size_t(i)] = children->GetCount();
    }
    setUpdatesEnabled(false);
    model_->Rebuild(childCounts);
    setUpdatesEnabled(true);
    UpdateScrollBars();
    // Equal counts make Rebuild send no signal although texts may have changed, so a repaint is
    // asked for in any case.
    viewport()->update();
}

QString TDMTreeList::GetCellText(const QModelIndex& node, int column) const
{
    if (!node.isValid() || column < 0 || column >= fields_.size())
        return {};
    const TDMReadLock read(GetDMDataSet());
    TDMData* list = ListAtPath(read.Root(), link_->GetFieldPathEncode());
    // The parent's row picks the record in the outer list and the node's own row the one in its
    // child list: the second child of the third record is row 1 under row 2. Both levels use the
    // same fields.
    if (list && node.parent().isValid())
        list = childListOf(*list, node.parent().row());
    return list ? RecordFieldText(*list, node.row(), fields_[column]) : QString();
}

void TDMTreeList::DoDrawCell(QPainter& canvas, const QRect& rect, const QModelIndex& node, int, QString& text,
                             QColor& color, QColor& fontColor)
{
    const TSkin& skin = Skin();
    const QModelIndex focused = currentIndex();
    // Compared by row and parent, not by index, as the current index names a single column and the
    // whole row is to be marked.
    const bool isFocused = focused.isValid() && focused.row() == node.row() && focused.parent() == node.parent();
    color = isFocused ? skin.FocusedRow : oddParity(node) ? skin.Row1 : skin.Row2;
    fontColor = isFocused ? skin.FocusedText : skin.NormalText;
    canvas.save();
    canvas.fillRect(rect, color);
    canvas.setClipRect(rect);
    canvas.setFont(font());
    canvas.setPen(fontColor);
    canvas.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    canvas.restore();
}

bool TDMTreeList::event(QEvent* event)
{
    if (event->type() != TDMDataChangedEvent::eventType())
        return QTreeView::event(event);
    CMDataChanged();
    return true;
}

void TDMTreeList::paintEvent(QPaintEvent* event)
{
    {
        // Held over the whole paint, so that cells drawn together show one state of the data;
        // GetCellText takes the lock again inside. It is let go before the call back.
        const TDMReadLock read(GetDMDataSet());
        QTreeView::paintEvent(event);
    }
    callBackServer_->DoCallBack(ctSizeChange);
}

void TDMTreeList::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    if (options_ & aoAutoWidth)
        applyColumnWidths();
    callBackServer_->DoCallBack(ctSizeChange);
}

// ---- skin ----

const TDMTreeList::TSkin& TDMTreeList::Skin()
{
    return sharedTreeListSkin();
}

void TDMTreeList::MakeSkin()
{
    if (const auto themes = palettehub::ColorThemeServices.get()) {
        TSkin& skin = sharedTreeListSkin();
        if (const auto colors = themes->GetCurColorSet()) {
            skin.FocusedRow = themeColor(*colors, "Jr_GridRowSelectColor");
            skin.Row1 = themeColor(*colors, "QMX_HighLightColor1");
            skin.Row2 = themeColor(*colors, "QMX_HighLightColor2");
        }
        if (const auto colors = themes->GetCurColorSet2()) {
            skin.FocusedText = themeColor(*colors, "Grid_SelTxtColor");
            skin.NormalText = themeColor(*colors, "Grid_UnSelTxtColor");
            skin.Background = themeColor(*colors, "Jr_BGCorlor");
        }
        // The skin is shared but the palette belongs to this widget, so a MakeSkin call on one
        // tree list does not change the palette of another.
        QPalette colors = palette();
        colors.setColor(QPalette::Base, skin.Background);
        colors.setColor(QPalette::Text, skin.NormalText);
        setPalette(colors);
    }
    viewport()->update();
}

// ---- hints ----

TCellHint TDMTreeList::CellHintAt(const QPoint& at) const
{
    TCellHint hint;
    const QModelIndex node = indexAt(at);
    if (!node.isValid())
        return hint;
    bool canShow = true;
    QString text = GetCellText(node, node.column());
    // The handler can veto the hint or change its text, and the width test then uses the changed
    // text. In a cell 100 wide, a text of up to 97 gets no hint.
    fireEvent(onBeforeHintShow_, node.column(), node, canShow, text);
    const QRect cell = visualRect(node);
    const QFontMetrics metrics(font());
    if (!canShow || textWidth(font(), text) <= cell.width() - 3)
        return hint;
    hint.Show = true;
    hint.Text = text;
    hint.CursorRect = cell;
    hint.Pos = QPoint(cell.left(), cell.top() - (metrics.height() + 2));
    hint.HideTimeOut = CHintTimeOut;
    return hint;
}

QLabel* TDMTreeList::GetHintWindow() const
{
    return hint_ && hint_->isVisible() ? hint_.get() : nullptr;
}

void TDMTreeList::showHint(const QPoint& at)
{
    // Moves within the hinted cell do not restart the timer, so the hint goes after its time-out
    // even while the mouse moves there; the next move shows it again.
    if (GetHintWindow() && hintCell_.contains(at))
        return;
    const TCellHint hint = CellHintAt(at);
    if (!hint.Show) {
        hideHint();
        return;
    }
    if (!hint_) {
        hint_ = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
        // Record texts come from the server: never read as mark-up.
        hint_->setTextFormat(Qt::PlainText);
    }
    hint_->setFont(font());
    hint_->setText(hint.Text);
    hint_->adjustSize();
    hint_->move(viewport()->mapToGlobal(hint.Pos));
    hint_->show();
    hintCell_ = hint.CursorRect;
    hintTimeOut_.start(hint.HideTimeOut);
}

void TDMTreeList::hideHint()
{
    hintTimeOut_.stop();
    if (hint_)
        hint_->hide();
}

bool TDMTreeList::viewportEvent(QEvent* event)
{
    // A tree list with a hint of its own shows that one as any widget does;
    // otherwise a cell's hint shows at once, without the usual pause.
    if (toolTip().isEmpty()) {
        switch (event->type()) {
        case QEvent::MouseMove: showHint(static_cast<QMouseEvent*>(event)->position().toPoint()); break;
        case QEvent::ToolTip: showHint(static_cast<QHelpEvent*>(event)->pos()); return true;
        case QEvent::Leave: hideHint(); break;
        default: break;
        }
    }
    return QTreeView::viewportEvent(event);
}

}  // namespace ZorControl
