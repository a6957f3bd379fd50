#pragma once

#include "GraphKit_export.h"
#include "GraphKit/matrixlist/StringList.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace GraphKit {

// The number a cell holds; text that is no number reads as the fallback.
GRAPHKIT_EXPORT double StrToFloatDef(const QString& text, double fallback);

// Display property of a column; kept for the grids, the matrix never reads it.
// The last two serve the information grid only (InfoStrGrid::TStringGrid).
enum class TColProp { cpNormal, cpSN, cpUpDown, cpTextUp, cpTextDown, cpHighligh, cpHotClick, cpBuySale, cpprice };
// Data type of a column; cdpNumber and cdpPercent sort as numbers, the rest as
// text in the matrix (the information grid sorts cdpNumAbbr as numbers too).
enum class TColDataProp { cdpText, cdpDateTime, cdpNumber, cdpPercent, cdpNumAbbr };

// The row store of the list grids: every line is one table row of cells split
// by a one-character delimiter. The list sorts its own lines by one column.
class GRAPHKIT_EXPORT TMatrixList : public TStringList {
public:
    TMatrixList() = default;
    ~TMatrixList() override = default;

    // An empty string for a row outside the list or a column the line lacks.
    QString GetCells(std::int32_t ACol, std::int32_t ARow) const;
    // Replaces one cell of an existing row in place, keeping the row's object.
    void SetCells(std::int32_t ACol, std::int32_t ARow, const QString& Value);
    // Delimiters plus one; 0 for a line without delimiter.
    std::int32_t GetColCount(QStringView S) const;
    // The first row whose cell ACol equals AKey, ignoring ASCII letter case; -1 when none.
    std::int32_t FindKey(const QString& AKey, std::int32_t ACol) const;

    TColProp GetColProp(std::int32_t ACol) const;
    void SetColProp(std::int32_t ACol, TColProp Value);
    TColDataProp GetDataColProp(std::int32_t ACol) const;
    void SetDataColProp(std::int32_t ACol, TColDataProp Value);

    char ColDelimiter() const { return FColDelimiter; }
    void SetColDelimiter(char Value) { FColDelimiter = Value; }
    bool SortUp() const { return FSortUp; }
    void SetSortUp(bool Value) { FSortUp = Value; }
    std::int32_t SortCol() const { return FSortCol; }

    // Sorts by ACol; every call after the first inverts the direction first.
    void SetSortCol(std::int32_t ACol);
    // Sorts by ACol in the current direction; direction and sort column stay.
    void RetSort(std::int32_t ACol);
    // Sorts again by the sort column; callers check SortCol() >= 0 first.
    void RefreshSort();
    void ResetSort();

    // Sorts all rows by cell ACol. A call while a sort runs returns at once.
    // An error is reported, not thrown; rows already exchanged stay so.
    virtual void QSort(std::int32_t ACol, bool ASortUp, bool ANumeric);

private:
    bool isNumeric(std::int32_t ACol) const;
    QChar delimiter() const { return QChar::fromLatin1(FColDelimiter); }

    bool FSorting = false;
    bool FSortUp = false;
    char FColDelimiter = '\t';
    std::vector<TColProp> FColProps;
    std::vector<TColDataProp> FColDataProps;
    std::int32_t FSortCol = -1;
};

}  // namespace GraphKit
