#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace SectorQuotes {

class TMiscTabs;

// The captions of a TMiscTabs bar, each with its visibility flag. Every change
// keeps the bar's selection in step (without asking OnChange) and repaints it.
// Captions added by Add, Insert, Put and AddStrings are visible. Edits of an
// index outside the list are ignored.
class TTabList {
public:
    explicit TTabList(TMiscTabs& tabs) : tabs_(tabs) {}
    TTabList(const TTabList&) = delete;
    TTabList& operator=(const TTabList&) = delete;

    TMiscTabs& Tabs() const { return tabs_; }
    int Count() const { return int(captions_.size()); }
    // Empty outside the list.
    QString Get(int index) const { return contains(index) ? captions_[index] : QString(); }
    QString operator[](int index) const { return Get(index); }
    const QStringList& Strings() const { return captions_; }

    int Add(const QString& caption);
    // The selection at or after index moves down with its tab. index may be Count.
    void Insert(int index, const QString& caption);
    // The selection keeps its index while that is still a tab, else takes the
    // last one; deleting the selected tab reports OnClick.
    void Delete(int index);
    void Put(int index, const QString& caption);
    // Also clears the selection.
    void Clear();
    void AddStrings(const QStringList& captions);

    // false outside the list.
    bool GetVisibles(int index) const { return contains(index) && visible_[index]; }
    // Ignored outside the list.
    void SetVisibles(int index, bool value);

private:
    bool contains(int index) const { return index >= 0 && index < Count(); }

    TMiscTabs& tabs_;
    QStringList captions_;
    std::vector<bool> visible_;
};

}  // namespace SectorQuotes
