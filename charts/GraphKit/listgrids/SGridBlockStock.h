#pragma once

#include "GraphKit_export.h"

#include "GraphKit/listgrids/SectorGridBase.h"

namespace GraphKit {

// The member stocks of one sector: code, name, price, change and further
// quote columns of default width; no check boxes. A wheel turn over the
// lines scrolls them.
class GRAPHKIT_EXPORT TSGridBlockStock : public TSGridSectorBase {
public:
    static constexpr int DefaultColumnWidth = 68;

    explicit TSGridBlockStock(QWidget* parent = nullptr);

    bool ReceiveMouseWheel(const QPoint& mousePos) override { return OverDataRow(mousePos); }

protected:
    QStringList Captions() const override;
    int NameWidthFor(int) const override { return DefaultColWidth(); }
    int FirstAlignedCaption() const override { return 0; }
    int CaptionColumnLeft(int index, const QRect& cell) const override;
    // The change column beyond the captions sorts by the rise speed's code.
    QString SortFieldCode(int column) const override;
    void DrawLine(int row, int left, int y, bool active) override;
    bool ClampsPositionOnLoad() const override { return true; }
};

}  // namespace GraphKit
