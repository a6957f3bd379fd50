#pragma once

#include "classlib/ClientDataSet.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace L2MainMenu {

// The kinds of kept menu change, as the journal's "操作类型" holds them.
enum TJournalKind { jkAddMenu = 1, jkAdd = 2, jkInsert = 3, jkDelete = 4, jkModify = 5 };

// The "操作" text of a kind; empty for a kind that is none of them.
QString JournalOperation(int kind);

// One record of the menu journal.
struct TJournalRecord {
    QString operation;   // "操作"
    QString position;    // "位置": the path of the item the change is about
    QString parameters;  // "参数": a path, or the five texts of an entry
    int kind = 0;        // "操作类型"

    bool operator==(const TJournalRecord&) const = default;
};

// The five texts of an add, insert or modify record: path (the parent, the
// reference item or the item changed), caption, address name, parameter and flags.
struct TEntryParameters {
    QString path;
    QString caption;
    QString addressName;
    QString paramValue;
    int flags = 0;
};

// Joined by "," with the quoting of the class library's string lists, so that
// a caption holding a blank, a comma or a quote keeps it.
QString JoinEntryParameters(const TEntryParameters& parameters);
// Exactly five texts split at "," only; bad flags read as 0.
std::optional<TEntryParameters> SplitEntryParameters(const QString& text);

// The menu changes kept for later starts, as a client dataset whose data
// packet is stored in the user's parameter blob.
class TMenuJournal {
public:
    TMenuJournal();

    // Bytes a text field keeps (GBK); a longer text is cut at a whole character.
    static constexpr int kTextFieldBytes = 256;

    int Count() const { return records_.recordCount(); }
    bool IsEmpty() const { return records_.isEmpty(); }
    TJournalRecord At(int index);
    // Makes the fields when the journal has none.
    void Append(const TJournalRecord& record);
    void Remove(int index);

    QByteArray Packet() const { return records_.saveToPacket(); }
    // Takes the records of a stored packet. A packet that is no journal (its
    // four fields missing or of another type) leaves the journal without
    // records or fields and throws.
    void Load(QByteArrayView packet);

    classlib::ClientDataSet& DataSet() { return records_; }

    // True for a text that fills its field: it may have been cut, so the change is not replayed.
    static bool MayHaveBeenCut(const QString& text);

private:
    classlib::ClientDataSet records_;
};

// Compacts a journal around its "Delete" records: the earlier records about
// the deleted item or below it go, an "AddMenu" among them only shortened to
// the deleted item's parent; a Delete record that merged something goes
// too, and saveJournal runs after each. log receives the lines of the merge.
void MergeJournalDeletes(classlib::ClientDataSet& journal, const std::function<void(const QString&)>& log,
                         const std::function<void()>& saveJournal);

}  // namespace L2MainMenu
