#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace ZorControl {

class TQMXGraph;

// One share of a pie: its caption, value, colour and hint.
class ZORCONTROL_EXPORT TZorChartDataItem {
public:
    TZorChartDataItem(QString caption, double value, TColor color, QString hint);

    const QString& GetCaption() const { return caption_; }
    void SetCaption(const QString& value) { caption_ = value; }
    double GetValue() const { return value_; }
    void SetValue(double value) { value_ = value; }
    TColor GetColor() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    const QString& GetHint() const { return hint_; }
    void SetHint(const QString& value) { hint_ = value; }

private:
    QString caption_;
    double value_;
    TColor color_;
    QString hint_;
};

// The items that the charts and legends bound to it show. It owns the items;
// the bound controls are not owned, and a control or list destroyed first is
// unbound from the other. A new list holds five sample items.
class ZORCONTROL_EXPORT TZorChartDatas : public QObject {
public:
    explicit TZorChartDatas(QObject* owner = nullptr);
    ~TZorChartDatas() override;

    TZorChartDatas(const TZorChartDatas&) = delete;
    TZorChartDatas& operator=(const TZorChartDatas&) = delete;

    // Appends an item, lets it become the smallest or largest, repaints the bound controls.
    TZorChartDataItem* Add(const QString& caption, double value, TColor color, const QString& hint);
    // Removes every item and repaints the bound controls.
    void Clear();
    int GetCount() const;
    // Throws std::out_of_range "List index out of bounds (<index>)" for an index outside the list.
    TZorChartDataItem* GetPieDataItems(int index) const;
    // Removes every item without repainting.
    void FreeAllItem();
    void NotifyAllChart();

    // The indices of the largest and the smallest item; -1 while the list is empty.
    int GetMaxIndex() const { return maxIndex_; }
    int GetMinIndex() const { return minIndex_; }

    // Item index takes value and becomes the smallest when below the smallest
    // item's value, the largest when above the largest's. Repaints nothing.
    void SetItemValue(int index, double value);

private:
    friend class TQMXGraph;
    void bind(TQMXGraph* graph);
    void unbind(TQMXGraph* graph);
    void takeExtremes(int index);

    std::vector<std::unique_ptr<TZorChartDataItem>> items_;
    std::vector<TQMXGraph*> graphs_;
    int maxIndex_ = -1;
    int minIndex_ = -1;
};

}  // namespace ZorControl
