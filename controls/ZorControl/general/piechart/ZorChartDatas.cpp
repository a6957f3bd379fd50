/*
 * Keeps the captioned, coloured values that charts and legends draw, together with the indices of
 * the smallest and the largest one. Add and SetItemValue compare a new value with those two
 * extremes instead of rescanning the list. Add and Clear end by asking each bound control to
 * repaint, while SetItemValue and FreeAllItem leave that to the caller.
 */
#include "ZorControl/general/piechart/detail/ZorChartDatas.h"

#include "ZorControl/general/piechart/detail/QMXGraph.h"

#include <algorithm>
#include <stdexcept>

namespace ZorControl {

TZorChartDataItem::TZorChartDataItem(QString caption, double value, TColor color, QString hint)
    : caption_(std::move(caption)), value_(value), color_(color), hint_(std::move(hint))
{
}

TZorChartDatas::TZorChartDatas(QObject* owner)
    : QObject(owner)
{
    Add(QStringLiteral("同方股份"), 20, 0x000080, QString());
    Add(QStringLiteral("大同煤业"), 30, 0x008000, QString());
    Add(QStringLiteral("中国平安"), 50, 0x008080, QString());
    Add(QStringLiteral("中兴通讯"), 80, 0x800000, QString());
    Add(QStringLiteral("浦发银行"), 40, 0x808000, QString());
}

TZorChartDatas::~TZorChartDatas()
{
    // Each control only drops its pointer here; going through unbind would erase from graphs_
    // while this loop walks it.
    for (TQMXGraph* graph : graphs_)
        graph->datasDestroyed();
}

TZorChartDataItem* TZorChartDatas::Add(const QString& caption, double value, TColor color, const QString& hint)
{
    items_.push_back(std::make_unique<TZorChartDataItem>(caption, value, color, hint));
    const int index = GetCount() - 1;
    // The first item is both extremes. The five sample items leave minIndex_ at 0 (value 20) and
    // maxIndex_ at 3 (value 80).
    if (minIndex_ < 0) {
        minIndex_ = index;
        maxIndex_ = index;
    } else {
        takeExtremes(index);
    }
    NotifyAllChart();
    // The list keeps ownership: the pointer survives later Adds, since only the unique_ptrs move,
    // but not Clear or FreeAllItem.
    return items_.back().get();
}

void TZorChartDatas::takeExtremes(int index)
{
    const double value = items_[index]->GetValue();
    // Strict comparisons let the earlier item keep its place on a tie.
    if (value < items_[minIndex_]->GetValue())
        minIndex_ = index;
    if (value > items_[maxIndex_]->GetValue())
        maxIndex_ = index;
}

void TZorChartDatas::SetItemValue(int index, double value)
{
    // The checked lookup throws for a bad index before takeExtremes reads items_ unchecked.
    GetPieDataItems(index)->SetValue(value);
    takeExtremes(index);
}

void TZorChartDatas::Clear()
{
    FreeAllItem();
    NotifyAllChart();
}

// The extremes go with the items, so that the next Add starts them afresh.
void TZorChartDatas::FreeAllItem()
{
    items_.clear();
    minIndex_ = -1;
    maxIndex_ = -1;
}

int TZorChartDatas::GetCount() const
{
    return static_cast<int>(items_.size());
}

TZorChartDataItem* TZorChartDatas::GetPieDataItems(int index) const
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
    return items_[index].get();
}

void TZorChartDatas::NotifyAllChart()
{
    for (TQMXGraph* graph : graphs_)
        graph->update();
}

void TZorChartDatas::bind(TQMXGraph* graph)
{
    if (std::find(graphs_.begin(), graphs_.end(), graph) == graphs_.end())
        graphs_.push_back(graph);
}

void TZorChartDatas::unbind(TQMXGraph* graph)
{
    std::erase(graphs_, graph);
}

}  // namespace ZorControl
