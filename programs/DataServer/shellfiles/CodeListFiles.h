#pragma once

#include "dataserver_export.h"

#include "DataServer/services/PreviousCloseService.h"

#include <QByteArray>
#include <QDate>
#include <QTime>

namespace dataserver {

class ContentFiles;
class Market;

// The code lists the keyboard wizard merges into the terminal's security
// table, made once a trading day when first asked for. They name the
// securities the login registers (listedCodes), with the figures of the
// previous-close table:
//   SecuCode\SecuList.Dat      Shanghai and Shenzhen, the board indexes among
//                              them (market types below 30): records
//   SecuCode\CodeList.Dat      the Hong Kong sides of the A+H pairs of Shanghai
//                              A shares (30): records
//   DSCCodeList.Dat            the Hong Kong securities of the other market
//   (also SecuCode\...)        types (31, 32, and 33 beside Shenzhen A shares):
//                              a data packet
// The market and the service must outlive the files.
DATASERVER_EXPORT void addCodeListFiles(ContentFiles& files, const Market& market,
                                        const PreviousCloseService& previousCloses);

// A record list of a trading day made at a time of day: a 16-byte head (4
// bytes not used, then RecDate, RecTime and LastRecDate: the trading day, the
// time made as hhmmss and the trading day before, little-endian Int32) and a
// 38-byte record per security: code number (Int32; for an A+H pair the Hong
// Kong code, to which the reader adds 3000000), name (a length byte and up to
// 20 bytes of GBK), market type (a byte), previous close, five-day average
// volume and circulating shares (Single).
DATASERVER_EXPORT QByteArray stockCodeList(const Market& market, const PreviousCloseTable& table, QDate tradingDay,
                                           QTime madeAt);
DATASERVER_EXPORT QByteArray ahCodeList(const Market& market, QDate tradingDay, QTime madeAt);

// The data packet of the other markets: CodeNum (the code number), CodeName,
// CodeCNum (the display code), MARKETTYPE, PrevClose, Last5AV, Circulation
// (texts) and CodeType (1).
DATASERVER_EXPORT QByteArray multiMarketCodeList(const Market& market, QDate tradingDay);

}  // namespace dataserver
