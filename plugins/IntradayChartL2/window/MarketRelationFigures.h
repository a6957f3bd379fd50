#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace classlib {
class ClientDataSet;
}

// The figures the translucent data panel spells out at the K-line cursor,
// read from the indicator pane's ICI and linkage datasets.
namespace IntradayChartL2 {

// The change from previous to current in percent of |previous|, as "0.00"
// followed by "%"; "--" when previous is 0 (no month before, the first bar).
QString ChangePercentText(double current, double previous);

// The investor confidence index of a month and of the record before it.
struct TICIFigures {
    int PrevYear = 0;
    int PrevMonth = 0;
    double PrevICI = 0;
    double CurICI = 0;
};

// Nothing when the month has no record, when it is the first record or when
// the record before names no year or month. Null indexes read as 0.
std::optional<TICIFigures> ICIFigures(classlib::ClientDataSet& ici, int year, int month);

// The day, week and month linkage coefficients of one relate code on a day
// and on the record before it.
struct TLinkageFigures {
    QDate PriorDay;  // invalid when the record before has no readable date
    double Day = 0;
    double Week = 0;
    double Month = 0;
    double PriorDayValue = 0;
    double PriorWeek = 0;
    double PriorMonth = 0;
};

// The record of the code whose "HqDate" falls on the day (compared as dates,
// whatever their time of day or the locale's date text) and the one before
// it in date order. Nothing when the day has no record, one of its
// coefficients is null or it is the code's first record; null coefficients
// of the record before read as 0. Leaves the dataset ordered by date and
// filtered on the code.
std::optional<TLinkageFigures> LinkageFigures(classlib::ClientDataSet& linkage,
                                                                     const QString& relateCode, QDate day);

}  // namespace IntradayChartL2
