#pragma once

#include "GraphKit_export.h"

#include "GraphKit/listgrids/SectorGridBase.h"

namespace GraphKit {

// The industry index table: per sector its name, index value, change,
// turnover, rise speed, weighted average price, market ratio, P/E and
// advancers/decliners. The name column takes the width the eight data
// columns leave.
class GRAPHKIT_EXPORT TSGridIndustIdx : public TSGridSectorBase {
public:
    static constexpr int DefaultColumnWidth = 55;
    static constexpr int DataColumns = 8;

    explicit TSGridIndustIdx(QWidget* parent = nullptr);

    // The texts of a line's eight data columns, numbers in the given price format.
    static QStringList DataTexts(const TMatrixList& lines, int row, const QString& format);

    bool GetHideCheckBook() const { return hideCheckBook_; }
    void setHideCheckBook(bool value);

protected:
    QStringList Captions() const override;
    int NameWidthFor(int tableWidth) const override { return tableWidth - DataColumns * DefaultColWidth(); }
    int FirstAlignedCaption() const override { return 1; }
    int CaptionColumnLeft(int index, const QRect& cell) const override;
    void DrawNameCaption(const QRect& cell) override;
    int SortArrowLeft(int index, const QRect& cell) const override;
    // The advancers/decliners column does not sort.
    bool TitleColumnSorts(int tableColumn) const override { return tableColumn != DataColumns; }
    int LineLeft(const QRect& cell) const override;
    void DrawLine(int row, int left, int y, bool active) override;

private:
    void drawRiseFall(int right, int y, const QString& cell);

    bool hideCheckBook_ = false;
};

}  // namespace GraphKit
