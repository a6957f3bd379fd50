#pragma once

#include "ZorControl_export.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ZorControl {

class TKvtTabSet;

// A caption that starts with this text is a hidden tab.
inline constexpr QStringView HiddenTabMarker = u"_ThisStringNoVisible_{A3642C27-A0C8-4440-8CF8-A1829A533C1B}";
// A caption with this text first, or right after the hidden marker, is a disabled tab.
inline constexpr QStringView DisabledTabMarker = u"_ThisStringNoEnabled_{520D6ED3-AB75-4D3B-B9C4-C17D75FEA73D}";
static_assert(HiddenTabMarker.size() == 59 && DisabledTabMarker.size() == 59);

// The captions of a tab set. Hidden and disabled tabs keep their place in the
// list: their state is a marker text in front of the caption, which every read
// through Get leaves out. Changes tell the tab set (when there is one), which
// keeps its selection in step and repaints.
//
// Indices are list indices. Reads outside the list answer an empty caption (a
// visible, enabled tab); writes outside it are ignored.
class ZORCONTROL_EXPORT TKvtTabList {
public:
    explicit TKvtTabList(TKvtTabSet* tabSet = nullptr);
    // A copy would edit its tab set's selection: the captions are copied with Strings instead.
    TKvtTabList(const TKvtTabList&) = delete;
    TKvtTabList& operator=(const TKvtTabList&) = delete;

    int Count() const { return int(items_.size()); }

    // The caption without the markers of its state.
    QString Get(int index) const;
    QString operator[](int index) const { return Get(index); }
    // The caption as stored, markers included.
    QString Raw(int index) const;
    // All captions, markers left out.
    QStringList Strings() const;

    void Put(int index, const QString& caption);
    int Add(const QString& caption);
    void AddStrings(const QStringList& captions);
    void Clear();
    void Delete(int index);
    // index may be Count (appends).
    void Insert(int index, const QString& caption);

    bool GetVisibles(int index) const;
    void SetVisibles(int index, bool visible);
    bool GetEnabled(int index) const;
    void SetEnabled(int index, bool enabled);

    int GetVisCount() const;
    // The caption of the n-th visible tab; empty when there is none.
    QString GetVisStr(int n) const;
    // The list index of the n-th visible tab; -1 when there is none.
    int AbsIndex(int n) const;
    // The number of visible tabs before index, less first; -1 for an index outside the list.
    int RelativeIndex(int index, int first) const;

private:
    bool contains(int index) const { return index >= 0 && index < Count(); }
    // Stores a new raw caption for a marker change and lets the tab set repaint.
    void putMarked(int index, const QString& raw);
    void tabSetChanged() const;
    void invalidateTabSet() const;

    TKvtTabSet* const tabSet_;
    QStringList items_;
};

}  // namespace ZorControl
