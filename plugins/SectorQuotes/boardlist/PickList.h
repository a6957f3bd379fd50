#pragma once

// The pick list of the my-stock editor: the securities of one range, as lines
// of code text and name, narrowed by the code digits the user types.

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

class QListWidget;

namespace ZorPlugInterface {
class ICodeNumServices;
}

namespace SectorQuotes {

class TMyStockServices;
class TRangeTree;
struct TNodeDataKind;
struct TRangeNode;

// The board request of a range: all securities of a market type, or a board
// of the data centre (GetBoardData).
struct TMarketTypeRequest {
    int MarketType = 0;
    friend bool operator==(const TMarketTypeRequest&, const TMarketTypeRequest&) = default;
};
struct TBoardDataRequest {
    QString Type;
    QString Board;
    QString FileName;
    friend bool operator==(const TBoardDataRequest&, const TBoardDataRequest&) = default;
};
using TRangeRequest = std::variant<TMarketTypeRequest, TBoardDataRequest>;

// 1200 and 1201: market types 30 and 33; 100000 to 199999: the board
// ID - 100000 of type Pid with the node's file; 200000 and above: board "N"
// and ID - 200000 as two digits or more; any other: board ID of type Pid.
TRangeRequest RangeRequestOf(const TNodeDataKind& node);

// Backspace and the digits 0 to 9: the keys the code field takes.
bool IsKeyCodeKey(QChar key);

struct TPickLine {
    QString Text;
    int CodeNum = 0;
};

class TPickList {
public:
    // The tree, the code service and the groups must outlive the list.
    TPickList(const TRangeTree& ranges, ZorPlugInterface::ICodeNumServices& codes, TMyStockServices& groups);

    // The range's securities in the order received, duplicates kept. All A
    // and B shares for TRangeTree::AllStocks, narrowed while filling to the
    // code texts that contain keyCode; nothing for an unknown range. A range
    // lists its boards (itself when it has none); range 900 those of its groups.
    void FillStock(int rangeId, const QString& keyCode);
    // A change of the code field: fills the range again, then keeps only the
    // lines whose first six characters contain the field's trimmed text.
    void KeyCodeChanged(int rangeId, const QString& keyCode);

    const std::vector<TPickLine>& Lines() const { return lines_; }

    // The code numbers of a node's board whose names the code service knows.
    std::vector<int> GetHQStockCodeNumList(const TNodeDataKind& node) const;
    // The known code numbers of a data packet's "CodeNum" fields, in order.
    std::vector<int> GetStockCodeNumListFormDataSet(const QByteArray& packet) const;

private:
    void AddLine(int codeNum);
    void AddLine(int codeNum, const QString& codeText);
    void FillAllStocks(const QString& keyCode);
    void FillMarketType(int marketType);
    void FillListBoxOfFileNode(const TRangeNode& node);
    QByteArray RequestData(const TRangeRequest& request) const;

    const TRangeTree& ranges_;
    ZorPlugInterface::ICodeNumServices& codes_;
    TMyStockServices& groups_;
    std::vector<TPickLine> lines_;
};

// Shows the lines in a list box, each carrying its code number (Qt::UserRole),
// with the box's updates suspended and the hourglass cursor shown meanwhile.
void ShowPickLines(QListWidget& box, const std::vector<TPickLine>& lines);

}  // namespace SectorQuotes
