#pragma once

#include <QString>

namespace qpl {
class TDFieldSet;
}

// What the minute and A+H feeds write alike into requests and read alike from
// the quote service's replies.
namespace QuoteStore {

class TQuoteStore;

// A required decimal as a Single; throws for a missing field, one of another
// type and a value that is negative, not finite or beyond a Single.
float RequiredSingle(const qpl::TDFieldSet& entry, const QString& name);
// The same with 0 for a missing field.
float OptionalSingle(const qpl::TDFieldSet& entry, const QString& name);
// The same pair for a figure of either sign (a net amount, a change).
float RequiredSignedSingle(const qpl::TDFieldSet& entry, const QString& name);
float OptionalSignedSingle(const qpl::TDFieldSet& entry, const QString& name);

// "CodeNum" as the value of its six digits; throws for a code that is none.
int ReadSixDigitCode(const qpl::TDFieldSet& entry);

// The security a reply names: "MarketType" (the server's type) as the data
// centre's type (the module's conversion) and "CodeNum", six digits. Throws
// for a server type that names no market and for a code that is none.
struct TReplySecurity {
    int marketType = 0;
    int code = 0;  // the six digits' value
};
TReplySecurity ReadReplySecurity(const qpl::TDFieldSet& reply, TQuoteStore& store);
// The code number of a level-1 reply's security: Shenzhen codes behind a 1.
int Level1CodeNum(const TReplySecurity& security);

// A number of a request text; throws naming what for a text that is none.
int RequestNumber(const QString& text, const char* what);
// "CodeNum" and "MarketType" (the server's type, the module's conversion) of
// a request key (market type and six-digit code); throws for a key without a
// market type.
void AddRequestSecurity(qpl::TDFieldSet& fields, const QString& key, TQuoteStore& store);

// One debug line of a reader that failed on its input: "QuoteStore.bpl->
// QuoteStoreUnit->" + routine + " 读流发生错误!错误信息:" + message.
void ReportReadError(const QString& routine, const QString& message);

}  // namespace QuoteStore
