#pragma once

#include <QString>

// What one index slot of the status bar shows, and how it follows from the
// index's quote.
namespace StatusBarL2 {

// The slot kinds: which slot a record is for.
enum TSlotKind { skSecond = 0, skFirst = 1, skThird = 2 };

// One slot's record, copied whole. The name holds at most four bytes of the
// code page (two Chinese characters); the ratio is carried but not shown.
struct TZorStatusBarValues {
    QString Name;
    int Kind = skFirst;
    float Price = 0;
    float Change = 0;
    float ChangeRatio = 0;
    float Amount = 0;  // in 亿 (hundred millions)

    friend bool operator==(const TZorStatusBarValues&, const TZorStatusBarValues&) = default;
};

// The figures of an index the slot is made from.
struct TIndexQuote {
    float Latest = 0;
    float PrevClose = 0;
    float Turnover = 0;  // in yuan
};

// The name cut to its first four bytes, never splitting a character.
QString SlotName(const QString& name);

// The record of an index: price = latest; change = latest - previous close
// (0 while there is no latest value); ratio = change / previous close (0
// without a previous close); amount = turnover / 100000000.
TZorStatusBarValues SlotValuesOf(const QString& name, int kind, const TIndexQuote& quote);

}  // namespace StatusBarL2
