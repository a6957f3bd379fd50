#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// What the code-table replies of the start-up handshake carry, once read and
// checked: plain values, ready to be written to the local tables.
namespace QuoteStore {

// How an entry of a changes-only reply changes the local tables.
enum class TUpType : int { Add = 1, Delete = 2, Change = 3 };

// "updateFlag" of a table reply: the whole table, or the changes since a date.
inline constexpr std::uint32_t FullListFlag = 1;
inline constexpr std::uint32_t ChangesFlag = 2;

// One security of a code-list reply.
struct TCodelistData {
    int CodeNum = 0;     // the code number (A+H 3000000 + code, Shenzhen 1000000 + code)
    QString CodeName;    // trimmed
    int MarketType = 0;  // the data centre's market type
    QString CodePinYin;  // pinyin initials of the name
    QString CodeCNum;    // the display code
    int RecDate = 0;     // the reply's "recdate"
    int FileMarket = 0;  // 1 for the Hong Kong and foreign markets
    int CodeType = 1;
    int UpType = 0;
};

struct TCodeListReply {
    int RecDate = 0;
    int RecTime = 0;
    int LastDate = 0;
    std::uint32_t UpdateFlag = 0;
    std::vector<TCodelistData> Codes;
};

// One row of SECURITIESDATATABLE.
struct TPrevCloseRow {
    int CodeNum = 0;
    int MarketType = 0;
    double Last5AV = 0;     // hands
    double PrevClose = 0;
    double Circulation = 0; // hands
};

// One board of a block-list reply (MAINCODETYPELIST).
struct TMainCodeType {
    QString MainTypeID;
    QString SubTypeId;
    QString OldSubId;
    QString BlockCode;
    QString TypeName;
    int UpType = 0;
};

struct TBoardListReply {
    std::uint32_t UpdateFlag = 0;
    std::vector<TMainCodeType> Boards;
};

// The boards of one security in a block-relation reply (CODETYPEDETAILLIST).
struct TRelatedCode {
    int CodeNum = 0;  // the code number, as every reader of the table takes it
    int UpType = 0;
    std::vector<QString> SubTypeIds;
};

struct TMembershipReply {
    std::uint32_t UpdateFlag = 0;
    std::vector<TRelatedCode> Codes;
};

// One node of the tree of board kinds (MAINCODETYPE).
struct TBoardKind {
    QString MainTypeID;  // the parent's id
    QString SubTypeId;
    QString TypeName;
};

}  // namespace QuoteStore
