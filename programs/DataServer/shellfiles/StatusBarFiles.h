#pragma once

#include "dataserver_export.h"

#include "DataServer/shellfiles/LocalWeb.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace dataserver {

class ContentFiles;
class Market;

// The lists the status bar downloads every half hour, made at the clock's
// moment when asked for:
//   KTLV\资讯中心走马灯\DataList_<n>.dat  the marquee of product number n
//   KTLV\资讯中心走马灯\<ID>.dat          one marquee item
//   KTLV\消息中心\DataList.dat            the message centre's list
// The market must outlive the files.
DATASERVER_EXPORT void addStatusBarFiles(ContentFiles& files, const Market& market, WebBase webBase);

// The marquee of a product number (1 to 9999; the file's name writes it
// without leading zeros, so that a product has one file): a data
// packet of ID, InfoTitle, Type, TypeName, Media and InfoPublDate. Type 1 rows
// are the latest market news (the items every index shows), Type 2 and 3 rows
// advertising pages, whose TypeName is the six-field parameter of the pop-up
// advertising windows: kind, close flag, caption, width, height and the page
// address template below webBase. Nothing for another product number.
DATASERVER_EXPORT std::optional<QByteArray> marqueeList(const Market& market, int productNumber,
                                                        const QDateTime& now, const QString& webBase);

// One marquee item, a row of the list with its text as "content": a market
// news item (the same file as the index news item of that ID) or an
// advertising row; nothing for an ID of neither, or of news not published by now.
DATASERVER_EXPORT std::optional<QByteArray> marqueeItem(const Market& market, QStringView id, const QDateTime& now);

// The message centre: a data packet of ID, Type (1 实时解盘, 2 每日焦点, 4
// 系统消息), InfoTitle, Content and InfoPublDate, newest first: a commentary
// 5 minutes and a day's focus 25 minutes before now, and the last trading
// day's system message.
DATASERVER_EXPORT QByteArray messageCentreList(const Market& market, const QDateTime& now);

}  // namespace dataserver
