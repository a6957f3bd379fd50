#pragma once

// The index securities the older group editor refuses to file: the codes of
// "Index.XML" in the grid folder of the work data path. The file holds
// "Type" elements with an "ID", each listing its securities as children with
// a "Code" attribute (the code number).

#include <QSet>
#include <QString>

namespace SectorQuotes {

class TIndexCodes {
public:
    // The grid folder of the work data path, "SecuData/Grid/" under it; empty
    // while no data path is known.
    static QString XmlPath();

    // The codes of a file; none when it is missing or unreadable.
    static TIndexCodes LoadIndex(const QString& xmlFile);

    // A code number above 1300000 and below 3000000 whose six-digit code the
    // file lists: Shenzhen's indices (1000000 + 399xxx). A Shanghai code's
    // number is the code itself, below the range, so Shanghai's indices are
    // never refused; the range is kept as it was always drawn.
    bool Protects(int codeNum) const;
    bool IsEmpty() const { return codes_.isEmpty(); }

private:
    QSet<QString> codes_;
};

}  // namespace SectorQuotes
