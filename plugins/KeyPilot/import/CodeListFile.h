#pragma once

// The downloaded security-code lists: the record lists "SecuList.Dat" (the
// two A-share exchanges) and "CodeList.Dat" (A+H), and the multi-market list
// "DSCCodeList.Dat", a data packet.

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace KeyPilot {

// The market type of the A+H pairs; their rows are keyed by code + AHCodeNumOffset.
inline constexpr int AHMarketType = 30;
inline constexpr int AHCodeNumOffset = 3000000;
// Far above any real list; a larger file is not one.
inline constexpr qint64 LargestCodeListFile = 32LL * 1024 * 1024;

struct TCodeListRecord {
    int codeNum = 0;
    QString name;  // without surrounding blanks
    int marketType = 0;
    float prevClose = 0;
    float last5AV = 0;
    float circulation = 0;

    // The row key of the code table: A+H codes lie above the mainland's.
    int Key() const { return marketType == AHMarketType ? codeNum + AHCodeNumOffset : codeNum; }
    // "HK" and five digits for an A+H code, six digits otherwise.
    QString DisplayCode() const;
};

struct TCodeListFile {
    int recDate = 0;
    int recTime = 0;
    int lastRecDate = 0;
    std::vector<TCodeListRecord> records;
    // True when the file is a whole list: records to its last byte, and at
    // least one. Only a whole list says which codes are gone.
    bool whole = false;
};

// The list in a record file's bytes; nothing when they are shorter than the
// header. An A+H record whose key would not fit an integer is skipped.
std::optional<TCodeListFile> ReadCodeListFile(QByteArrayView bytes);

struct TMultMarketRow {
    QString codeNum;  // trimmed
    QString codeName;  // trimmed
    QString codeCNum;
    int marketType = 0;
    double prevClose = 0;
    double last5AV = 0;
    double circulation = 0;
    int codeType = 0;
};

// The rows of a multi-market list's bytes; throws std::exception for bytes
// that are no data packet or lack a field.
std::vector<TMultMarketRow> ReadMultMarketFile(QByteArrayView bytes);

}  // namespace KeyPilot
