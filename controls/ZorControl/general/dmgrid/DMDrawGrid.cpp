/*
 * Shows one record list of a dataset as grid cells. A change notice, on the thread that changed
 * the data, counts the list and posts that number; the grid's event handler then sets the row
 * count from it. Painting looks the list up afresh under the read lock, and each cell reads its
 * text from there.
 */
#include "ZorControl/general/dmgrid/DMDrawGrid.h"

#include "ZorControl/general/paint/Fonts.h"

#include <QCoreApplication>
#include <QPainter>

namespace ZorControl {

TDMDrawGrid::TDMDrawGrid(QWidget* parent)
    : THeadBoundGrid(parent),
      link_(new TDMDataSourceLink(this)),
      callBackServer_(new TCallBackServer(this)),
      notices_(std::make_shared<TDMNoticeGuard>())
{
    // The handler holds its own share of the guard, so a late notice can still lock it and find it
    // closed after the grid has gone.
    link_->SetOnDataChanged([this, notices = notices_](QObject*) { notices->Run([this] { DoDataChanged(); }); });
    SetRowCount(0);
    SetColCount(0);
}

TDMDrawGrid::~TDMDrawGrid()
{
    notices_->Close();
    link_->SetDMDataSource(nullptr);
}

void TDMDrawGrid::SetDMDataSource(TDMDataSource* source)
{
    link_->SetDMDataSource(source);
    InvalidateGrid();
}

void TDMDrawGrid::SetFieldPath(const QString& path)
{
    notices_->Run([&] { link_->SetFieldPath(path); });
}

void TDMDrawGrid::SetFields(const QStringList& value)
{
    fields_ = value;
    DoFieldsChanged();
}

void TDMDrawGrid::DoDataChanged()
{
    QCoreApplication::postEvent(this, new TDMDataChangedEvent(ListCountOf(*link_)));
}

void TDMDrawGrid::DoFieldsChanged()
{
    SetColCount(int(fields_.size()));
    InvalidateGrid();
}

void TDMDrawGrid::CMDataChanged(const TDMDataChangedEvent& message)
{
    SetRowCount(message.Count());
    InvalidateGrid();
}

bool TDMDrawGrid::event(QEvent* event)
{
    if (event->type() != TDMDataChangedEvent::eventType())
        return THeadBoundGrid::event(event);
    CMDataChanged(static_cast<const TDMDataChangedEvent&>(*event));
    return true;
}

void TDMDrawGrid::Paint(QPainter& painter)
{
    const TDMReadLock read(link_->GetDMDataSet());
    currentList_ = read.Root() ? ListAtPath(read.Root(), link_->GetFieldPathEncode()) : nullptr;
    // Declared after the read lock, so it clears the pointer before the lock is released, also
    // when painting throws; afterwards a writer may free the list.
    struct Forget {
        TDMData*& list;
        ~Forget() { list = nullptr; }
    } forget{currentList_};
    THeadBoundGrid::Paint(painter);
}

void TDMDrawGrid::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    // The row needs no check here: if 5 rows were posted and 3 records remain, RecordFieldText
    // gives empty text for rows 3 and 4.
    if (GetDefaultDrawing() && currentList_ && col >= 0 && col < fields_.size()) {
        QPainter& canvas = Canvas();
        canvas.save();
        canvas.setClipRect(rect);
        textOut(canvas, rect.left() + 2, rect.top() + 2, RecordFieldText(*currentList_, row, fields_[col]));
        canvas.restore();
    }
    THeadBoundGrid::DrawCell(col, row, rect, state);
}

void TDMDrawGrid::TopLeftChanged()
{
    THeadBoundGrid::TopLeftChanged();
    callBackServer_->DoCallBack(ctTopLeft);
}

}  // namespace ZorControl
