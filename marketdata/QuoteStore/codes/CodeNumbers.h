#pragma once

#include "QuoteStore_export.h"

#include <QString>

#include <optional>

// Code numbers and market types inside the data centre, and their forms on the
// wire of the quote services.
//
// A market type is the data centre's own classification of a security:
// 0..9 Shenzhen (9 its indexes), 10..19 Shanghai (19 its indexes), 30 and 33
// A+H, 31 Hong Kong stocks, 32 Hong Kong indexes, 40 foreign exchange, 50..54
// futures, 60..62 international indexes.
//
// A code number is the integer key of a security: the six-digit code behind a
// market prefix digit (Shenzhen 1, A+H and Hong Kong 3, forex 4, futures 5,
// international indexes 6; Shanghai has none).
namespace QuoteStore {

// One to six decimal digits ("000000" is a code): a longer, signed or padded
// text would name another security.
QUOTESTORE_EXPORT bool IsCodeText(const QString& code);

// The code number of a security; 0 when the market type has no code numbers
// (every unlisted type) or the code is not one to six decimal digits.
// Callers skip 0.
QUOTESTORE_EXPORT int GetIntegratedCodeNum(int marketType, const QString& code);

// The server's market type (exchange in the upper 16 bits, sub-type in the
// lower) as a market type; 0 for an unknown exchange or sub-type.
QUOTESTORE_EXPORT int ConvertQPLtoZORMarketType(int serverType);
// A market type as the server's market type.
QUOTESTORE_EXPORT int ConvertZORtoQPLMarketType(int marketType);

// Mode 0: hhmmss to hhmm; mode 1: hhmm to hhmmss (throws on overflow); other modes 0.
QUOTESTORE_EXPORT int FormatMoment(int moment, int mode);

// The decimal integer of a text, or nothing when the text is no integer.
QUOTESTORE_EXPORT std::optional<int> ParseCodeNum(const QString& text);

// A code as its six digits ("000001" for 1); empty outside 0..999999.
QUOTESTORE_EXPORT QString SixDigitCode(int code);

// The six-digit code of a code number: the number mod 1000000 as "000000".
QUOTESTORE_EXPORT QString IntCodeNumToStr(int codeNum);
// The same of a text; empty when the text is no number.
QUOTESTORE_EXPORT QString IntCodeNumToStr(const QString& codeNum);
// "HK" and the code number mod 100000 as "00000"; empty when the text is no number.
QUOTESTORE_EXPORT QString AHIntCodeNumToStr(int codeNum);
QUOTESTORE_EXPORT QString AHIntCodeNumToStr(const QString& codeNum);

// A security in a request text: the decimal market type and the six-digit code.
struct TRequestKey {
    QString marketType;  // empty when the text has no more than six characters
    QString code;
};
// "10" and "600000" make "10600000".
QUOTESTORE_EXPORT QString MakeRequestKey(int marketType, const QString& code);
// The last six characters are the code, everything before them the market type.
QUOTESTORE_EXPORT TRequestKey SplitRequestKey(const QString& key);

}  // namespace QuoteStore
