#pragma once

// Sort keys of the client-sorted quote lists.

#include "SectorQuotes/data/SectorQuotesConst.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

class QCollator;

namespace SectorQuotes {

// The key text of a number: the value x 10 000 rounded half to even, written
// with at least vSingLength digits, followed by the code text.
QString GetSortStr(const QString& vCodeStr, int vSingLength, double vSingleValue);

// The key of one row in one column. A number key sorts by its scaled value
// and then by its code text, so that values too wide for their key text
// (or negative) still sort by value; a text key (name, date) sorts by locale
// collation without regard to letter case. A column without a key gives the
// empty key, equal to every other.
class TSortKey {
public:
    TSortKey() = default;
    // codeText in GBK bytes, as the rows store it. A value that is not a
    // number gives the empty key.
    static TSortKey Number(QByteArrayView codeText, int width, double value);
    static TSortKey Text(const QString& text);

    // The key as the sort buffer stores it, cut to its 32 bytes.
    TGbkText<32> StrValue() const;

    // Negative, zero or positive as this key sorts before, with or after other.
    int Compare(const TSortKey& other, const QCollator& collator) const;

private:
    std::optional<double> scaled_;  // value x 10 000, rounded
    int width_ = 0;
    TGbkText<30> code_;  // of a number key
    QString text_;     // of a text key
};

// One buffer entry per key, in key order (ascending); keys that compare equal
// keep their list order.
std::vector<TCodeDataItem> SortedBufferByStr(const std::vector<int>& codeNums,
                                                                  const std::vector<TSortKey>& keys);

}  // namespace SectorQuotes
