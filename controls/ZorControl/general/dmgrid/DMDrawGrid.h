#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMDataSource.h"
#include "ZorControl/general/dmgrid/detail/DMGridCommon.h"
#include "ZorControl/general/grids/detail/HeadBoundGrid.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace ZorControl {

// A draw grid showing one record list of a dataset: one row per record
// (fixed rows included) and one column per name in Fields. The row count
// follows the count a change notice posts, so until that notice is handled
// the grid may show the old number of rows over the new records.
class ZORCONTROL_EXPORT TDMDrawGrid : public THeadBoundGrid {
public:
    explicit TDMDrawGrid(QWidget* parent = nullptr);
    ~TDMDrawGrid() override;

    TDMDataSource* GetDMDataSource() const { return link_->GetDMDataSource(); }
    void SetDMDataSource(TDMDataSource* source);
    TDMDataSet* GetDMDataSet() const { return link_->GetDMDataSet(); }
    QString GetFieldPath() const { return link_->GetFieldPath(); }
    // Sends no notice: the rows follow at the next change of the data.
    void SetFieldPath(const QString& path);
    TFieldEncode& GetFieldPathEncode() { return link_->GetFieldPathEncode(); }
    const QStringList& GetFields() const { return fields_; }
    void SetFields(const QStringList& value);

    // Tells bound headers when the grid scrolls (ctTopLeft).
    TCallBackServer& GetCallBackServer() const { return *callBackServer_; }

protected:
    // On the changing thread: posts the count of the list at the field path.
    virtual void DoDataChanged();
    virtual void DoFieldsChanged();
    virtual void CMDataChanged(const TDMDataChangedEvent& message);

    bool event(QEvent* event) override;
    // The whole paint runs under the dataset's read lock.
    void Paint(QPainter& painter) override;
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    void TopLeftChanged() override;
    // Unlike the string grid, all columns may stay fixed.
    int FixedColsForColCount(int count) const override { return std::min(GetFixedCols(), count); }

private:
    TDMDataSourceLink* link_;
    TCallBackServer* callBackServer_;
    QStringList fields_;
    // The list shown, during a paint only.
    TDMData* currentList_ = nullptr;
    // The canvas font's ascent, taken once per paint.
    int textAscent_ = 0;
    std::shared_ptr<TDMNoticeGuard> notices_;
};

}  // namespace ZorControl
