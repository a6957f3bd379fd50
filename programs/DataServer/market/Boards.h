#pragma once

#include "dataserver_export.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace dataserver {

class Universe;

// The kinds of board, numbered as the board lists' main type ids. Industry and
// new industry are the terminal's own numbers; concept and region are ours.
enum class BoardKind : quint32 {
    Industry = 901,
    Region = 902,
    Concept = 903,
    NewIndustry = 905,
};

// Whether the industry board of this name holds financial companies (banks,
// brokers, insurers), whose statements follow the financial form.
DATASERVER_EXPORT bool isFinancialIndustry(QStringView industryName);

// A board's ids: industry, concept and region boards number k = 1, 2, ... of
// their kind have the sub type id kind * 1000 + k and the old sub id k; a new
// industry board has its index's code (888507) and "N" with that code after
// its first digit ("N88507"), as the terminal reads a new-industry board by
// either.
struct DATASERVER_EXPORT Board {
    BoardKind kind = BoardKind::Industry;
    quint64 subTypeId = 0;  // the board's key, unique over every kind
    QString oldSubId;
    QString indexCode;  // the 888xxx index of an industry or new-industry board, else empty
    QString name;

    // The code the terminal's industry lists keep as "BLOCKCODE" and match
    // against the board codes the sector services send: a board with an index
    // carries its own old sub id there, others nothing.
    QString blockCode() const { return indexCode.isEmpty() ? QString() : oldSubId; }

    bool operator==(const Board&) const = default;
};

// The boards of a universe and which A shares belong to them. Every A share is
// in exactly one industry, one new-industry and one region board and in any
// number of concept boards; the well-known companies are placed by their
// names, the generated ones from the seed. Members are code numbers in
// ascending order; a security's boards follow the order of boards().
class DATASERVER_EXPORT Boards {
public:
    static Boards make(const Universe& universe, quint64 seed);

    // By kind, then sub type id.
    const std::vector<Board>& boards() const { return boards_; }
    std::vector<const Board*> boardsOfKind(BoardKind kind) const;

    // Null, or nullopt, with the reason in error for a board or a security the
    // market does not know.
    const Board* find(quint64 subTypeId, QString* error = nullptr) const;
    // The board of the kind with the old sub id or the sub type id (as text)
    // boardId, as the terminal names a board in its requests; null for none.
    const Board* find(BoardKind kind, QStringView boardId) const;
    std::optional<std::vector<qint32>> members(quint64 subTypeId, QString* error = nullptr) const;
    std::optional<std::vector<const Board*>> boardsOf(qint32 codeNumber, QString* error = nullptr) const;

private:
    Boards() = default;
    void add(BoardKind kind, qsizetype serial, const char16_t* name, QString indexCode);
    void join(qsizetype boardIndex, qint32 codeNumber);

    std::vector<Board> boards_;
    std::vector<std::vector<qint32>> members_;  // by board index
    QHash<quint64, qsizetype> indexBySubTypeId_;
    QHash<qint32, std::vector<qsizetype>> boardIndexesByCode_;
    QSet<qint32> listed_;  // every security of the universe, in a board or not
};

}  // namespace dataserver
