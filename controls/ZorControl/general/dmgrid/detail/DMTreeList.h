#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMDataSource.h"
#include "ZorControl/general/dmgrid/detail/DMGridCommon.h"
#include "ZorControl/general/events/Events.h"

#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace ZorControl {

class TDMTreeModel;

enum TTreeListOption : unsigned {
    // The columns share the client width in proportion to their widths.
    aoAutoWidth = 0x01,
};
using TTreeListOptions = unsigned;

// The column and node under the mouse, whether the hint may show (preset
// true) and its text (preset to the cell's text).
using TOnBeforeHintShow = std::function<void(int column, const QModelIndex& node, bool& canShow, QString& showText)>;

// A cell hint: its text, where it shows (its top-left corner) and the cell
// that keeps it up, in viewport coordinates; the time-out in milliseconds.
struct TCellHint {
    bool Show = false;
    QString Text;
    QPoint Pos;
    QRect CursorRect;
    int HideTimeOut = 0;
};

// A tree list showing one record list of a dataset and, under each record,
// the records of its list field named ChildField; one column per name in
// Fields. The nodes follow the counts of the lists when a change notice is
// handled; the texts are read when drawn. Scroll bars show only when needed
// and keep in step with the rows (by whole rows) and the columns (by pixels).
// A cell whose text does not fit shows the text as a hint just above itself.
class ZORCONTROL_EXPORT TDMTreeList : public QTreeView {
public:
    // The theme colours every tree list draws with.
    struct TSkin {
        QColor FocusedRow;
        QColor Row1;
        QColor Row2;
        QColor FocusedText;
        QColor NormalText;
        QColor Background;
    };

    explicit TDMTreeList(QWidget* parent = nullptr);
    ~TDMTreeList() override;

    QString GetChildField() const { return childField_; }
    void SetChildField(const QString& value) { childField_ = value; }
    TDMDataSource* GetDMDataSource() const { return link_->GetDMDataSource(); }
    // Rebuilds the nodes at once.
    void SetDMDataSource(TDMDataSource* source);
    TDMDataSet* GetDMDataSet() const { return link_->GetDMDataSet(); }
    QString GetFieldPath() const { return link_->GetFieldPath(); }
    // Sends no notice: the nodes follow at the next change of the data.
    void SetFieldPath(const QString& path);
    TFieldEncode& GetFieldPathEncode() { return link_->GetFieldPathEncode(); }
    const QStringList& GetFields() const { return fields_; }
    void SetFields(const QStringList& value);
    TOnBeforeHintShow GetOnBeforeHintShow() const { return onBeforeHintShow_; }
    void SetOnBeforeHintShow(TOnBeforeHintShow handler) { onBeforeHintShow_ = std::move(handler); }

    TTreeListOptions GetOptions() const { return options_; }
    void SetOptions(TTreeListOptions value);
    int GetColumnCount() const { return int(columnWidths_.size()); }
    // A column's own width; 0 outside the columns.
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // The width a column shows with: its own, or with aoAutoWidth its share of
    // the client width (own width / sum of the widths x client width, rounded
    // to the nearest, halves to even; 0 while the widths sum to 0 or less).
    int GetDisplayColumnWidth(int column) const;
    // The nodes at both levels.
    int GetAbsoluteCount() const;

    // Tells bound headers when the tree list paints or resizes (ctSizeChange).
    TCallBackServer& GetCallBackServer() const { return *callBackServer_; }

    // A node's text in a column, read under the dataset's read lock; empty
    // without data or for a node beyond its list.
    virtual QString GetCellText(const QModelIndex& node, int column) const;
    // The hint of the cell under a point of the viewport; Show is false when
    // the cell's text fits or OnBeforeHintShow refuses.
    TCellHint CellHintAt(const QPoint& at) const;
    // The hint window while a hint shows, else none.
    QLabel* GetHintWindow() const;

    // Reads the theme's colours into the shared skin, takes the background
    // and text colours, and repaints. Without the theme nothing is read.
    void MakeSkin();
    static const TSkin& Skin();

protected:
    // On the changing thread: posts a TDMDataChangedEvent.
    virtual void DoDataChanged();
    virtual void DoFieldsChanged();
    // Rebuilds the nodes from the counts of the lists.
    virtual void CMDataChanged();
    // Brings the scroll bars up to date with the nodes and column widths now
    // rather than at the next layout: shown only when needed, ranges and
    // positions by whole rows (vertical) and by pixels (horizontal).
    void UpdateScrollBars();
    // Sets the cell's colour and text colour before it is drawn.
    virtual void DoDrawCell(QPainter& canvas, const QRect& rect, const QModelIndex& node, int column, QString& text,
                            QColor& color, QColor& fontColor);

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class TCellDelegate;
    friend class TCellDelegate;

    // The child list of a record of the list, none when ChildField names no list field.
    TDMData* childListOf(const TDMData& list, int index) const;
    bool childFieldIsList(const TDMData& list) const;
    void applyColumnWidths();
    void showHint(const QPoint& at);
    void hideHint();

    TDMDataSourceLink* link_;
    TCallBackServer* callBackServer_;
    TDMTreeModel* model_;
    QString childField_;
    QStringList fields_;
    std::vector<int> columnWidths_;
    TTreeListOptions options_ = 0;
    TOnBeforeHintShow onBeforeHintShow_;
    std::unique_ptr<QLabel> hint_;
    QRect hintCell_;
    QTimer hintTimeOut_;
    std::shared_ptr<TDMNoticeGuard> notices_;
};

}  // namespace ZorControl
