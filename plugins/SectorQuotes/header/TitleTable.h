#pragma once

#include <QString>

#include <vector>

namespace SectorQuotes {

// One record of a header title file: a column's name, caption, width and sort id.
struct TTitleRecord {
    QString FiledName;
    QString BTitle;
    int ColWidth = 0;
    QString Colid;

    friend bool operator==(const TTitleRecord&, const TTitleRecord&) = default;
};

// The header title file of the finance, statistics, main-trace and forecast
// kinds, as the quote form holds it: closed until a file has loaded, then
// open with the file's records in "IndexNo" order (file order without that
// field). The header builder and the sort information read the same records.
class TTitleTable {
public:
    // Empties an open table, then loads localFile when it exists. A file
    // that does not read is reported to DebugServers and leaves the table
    // closed; a missing one leaves it as emptied.
    void Load(const QString& localFile);

    bool IsOpen() const { return open_; }
    const std::vector<TTitleRecord>& Records() const { return records_; }

private:
    bool open_ = false;
    std::vector<TTitleRecord> records_;
};

}  // namespace SectorQuotes
