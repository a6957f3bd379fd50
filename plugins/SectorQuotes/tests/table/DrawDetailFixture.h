#pragma once

// A quote table over a stock page of the package, for the table's tests.

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/table/DetailPaintBox.h"
#include "SectorQuotes/table/DrawDetail.h"

#include "table/TableFakes.h"

#include <gtest/gtest.h>

#include <mutex>

namespace tablefakes {

using namespace Qt::StringLiterals;

inline THQStockGridData2Item StockItem(int row, int codeNum, float price)
{
    THQStockGridData2Item item;
    item.行号 = row;
    item.代码 = QString::number(codeNum % 1000000).rightJustified(6, u'0');
    item.名称 = u"股票"_s + QString::number(row);
    item.前收 = 10.0F;
    item.今开 = 10.0F;
    item.现价 = price;
    item.最高 = 11.0F;
    item.最低 = 9.0F;
    item.CodeNum = codeNum;
    return item;
}

// A table over a stock page of the package: three fixed columns, four movable ones.
class DrawDetailTest : public ::testing::Test {
protected:
    DrawDetailTest()
        : header(FakeColumnSource::Of(
              {u"序号"_s, u"代码"_s, u"名称"_s, u"现价"_s, u"最高"_s, u"最低"_s, u"今开"_s}, 3, 60))
    {
        package.SetDataType(cdtHQ);
        package.SetDataReturn(true);
        box.resize(600, 200);
        MakeTable();
    }

    // A new table over the package, as the window sets it up.
    void MakeTable()
    {
        auto owned = std::make_unique<FakeCellFacts>();
        facts = owned.get();
        table = std::make_unique<TDrawDetail>(box, header, package, std::move(owned));
        table->SetMarginLeft(0);
        table->SetMarginRight(0);
        table->SetFixedCols(3);
        table->SetColors(C);
        table->SetClock([this] { return now; });
        table->SetAfterSetData([this] { ++fills; });
        table->SetDrawBoundRect(QRect(0, 0, 600, 200));
        table->InitColsWidth(header);
        table->SetButtonMove(true);
    }

    // A red star of 6 pixels, a yellow mine marker of 5 and an information
    // picture 3 wide; the pictures' blue top left pixels key them transparent.
    void SetPictures()
    {
        QImage star(6, 6, QImage::Format_RGB32);
        star.fill(Qt::red);
        star.setPixel(0, 0, qRgb(0, 0, 255));
        table->SetStarImage(star);
        QImage mine(5, 5, QImage::Format_RGB32);
        mine.fill(Qt::yellow);
        mine.setPixel(0, 0, qRgb(0, 0, 255));
        table->SetMineImage(mine);
        table->SetInfoImage(QImage(3, 3, QImage::Format_RGB32));
    }

    void SetRows(const std::vector<THQStockGridData2Item>& rows)
    {
        std::lock_guard guard(package);
        package.Rows().FHQStockItems = rows;
    }

    std::vector<THQStockGridData2Item> Rows(int count, float price = 10.5F)
    {
        std::vector<THQStockGridData2Item> rows;
        for (int row = 0; row < count; ++row)
            rows.push_back(StockItem(row + 1, 1600000 + row, price));
        return rows;
    }

    const TRowRectItem& Cell(int col, int row) const
    {
        return table->DrawRow()[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
    }

    QColor Pixel(int x, int y) const { return table->Buffer().pixelColor(x, y); }
    // Inside a cell's rectangle but clear of its text: its top line.
    QColor Background(int col, int row) const
    {
        const QRect& rect = Cell(col, row).ARect;
        return Pixel(rect.left() + 2, rect.top());
    }
    QColor UnderLine(int col, int row) const
    {
        const QRect& rect = Cell(col, row).ARect;
        return Pixel(rect.left() + 2, rect.bottom());
    }

    FakeColumnSource header;
    TCPDataPackage package{0};
    TDetailPaintBox box;
    FakeCellFacts* facts = nullptr;
    std::unique_ptr<TDrawDetail> table;
    qint64 now = 0;
    int fills = 0;
};

}  // namespace tablefakes
