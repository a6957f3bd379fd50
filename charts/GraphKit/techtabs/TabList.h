#pragma once

#include "GraphKit_export.h"

#include <QString>
#include <QStringList>

namespace GraphKit {

class TTechIndexTabs;

// The texts of an indicator strip's tabs. Every change repaints the strip
// and keeps its selection in step with the list.
class GRAPHKIT_EXPORT TTabList {
public:
    explicit TTabList(TTechIndexTabs& tabSet) : TabSet(tabSet) {}
    TTabList(const TTabList&) = delete;
    TTabList& operator=(const TTabList&) = delete;

    int Count() const { return int(items_.size()); }

    // Empty outside the list.
    QString Get(int index) const;
    // Ignored outside the list.
    void Put(int index, const QString& text);
    int Add(const QString& text);
    // Adds all texts with one repaint at the end.
    void AddStrings(const QStringList& texts);
    // index may be Count (appends); any other index outside the list throws std::out_of_range.
    void Insert(int index, const QString& text);
    // Keeps the selected position, clamped to the new last tab; reports OnClick
    // when the selected tab itself went. Throws std::out_of_range outside the list.
    void Delete(int index);
    void Clear();
    const QStringList& Strings() const { return items_; }

    TTechIndexTabs& TabSet;

private:
    bool contains(int index) const { return index >= 0 && index < Count(); }

    QStringList items_;
};

}  // namespace GraphKit
