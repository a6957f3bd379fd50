#pragma once

#include "StatusBarL2/statebar/StateBarPeers.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The marquee's list "KTLV\资讯中心走马灯\DataList_<product>.dat": a data
// packet of ID, InfoTitle, Type (1 a news item with its detail file, 2 and 3
// an advertising page), TypeName (the page's parameter), Media and
// InfoPublDate.
namespace StatusBarL2 {

struct TMarqueeRow {
    QString ID;
    QString InfoTitle;
    int Type = 0;
    QString TypeName;
    QString Media;
    QString InfoPublDate;  // as text
};

class TMarqueeList {
public:
    // False when the bytes are no readable list, which leaves the rows as they were.
    bool Load(const QByteArray& packet);

    int RowCount() const { return int(rows_.size()); }
    const std::vector<TMarqueeRow>& Rows() const { return rows_; }
    // The trimmed titles that are not empty, each followed by "@#$", all trimmed.
    QString JoinedTitles() const;

private:
    std::vector<TMarqueeRow> rows_;
};

inline const QString AdvertisingWindowAddress = QStringLiteral("广告管理弹出窗");

// What a click on the marquee's item k (from 1) does: row k's Type 1 opens
// the detail window, 2 and 3 enter the advertising window with the row's
// TypeName; other types, and k outside the rows, do nothing.
struct TMarqueeClick {
    enum TAction { caNone, caDetail, caAdvertising };
    TAction Action = caNone;
    TLampInfoRequest Detail;
    QString AdvertisingParam;
};

TMarqueeClick MarqueeClickOf(const TMarqueeList& list, int item);

}  // namespace StatusBarL2
