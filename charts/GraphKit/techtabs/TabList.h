#pragma once

#include "GraphKit_export.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace GraphKit {

// What a tab list keeps in step with it: the selection and the strip of the
// indicator strip TTechIndexTabs or of a group of the composite strip TCompositeTabs.
class GRAPHKIT_EXPORT TTabListOwner {
public:
    virtual int ListSelection() const = 0;
    virtual void StoreListSelection(int index) = 0;
    // The selected tab itself was deleted: the strip reports its click event.
    virtual void SelectedTabDeleted() = 0;
    // The texts changed: the strip follows them and repaints.
    virtual void CaptionsEdited() = 0;
    virtual QWidget& ListStrip() = 0;

protected:
    ~TTabListOwner() = default;
};

// The texts of a strip's tabs. Every change repaints the strip and keeps its
// selection in step with the list.
class GRAPHKIT_EXPORT TTabList {
public:
    explicit TTabList(TTabListOwner& owner) : owner_(owner) {}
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

private:
    bool contains(int index) const { return index >= 0 && index < Count(); }

    TTabListOwner& owner_;
    QStringList items_;
};

}  // namespace GraphKit
