/*
 * Edits the user's stored stock groups on behalf of the quote table. Commands that touch the
 * previous close or the mark work on whole text lines, while adding to my stocks and dragging work
 * on bare code numbers. Either way a group is read in full, changed in a local copy and written
 * back in full, so a command refused midway leaves the stored group alone. The board's kind or
 * caption decides which group a board command works on.
 */
#include "SectorQuotes/mystocks/MyStockCommands.h"

#include "SectorQuotes/mystocks/MyStockServices.h"
#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/tabs/UserModules.h"

#include "classlib/DelphiFormat.h"

#include <algorithm>

namespace SectorQuotes {

namespace {

QString MyStockFirstField(const QString& line) { return line.section(u';', 0, 0); }

// Text that is no number gives 0. Comparing numbers ignores leading zeros, so "000001" equals "1".
int MyStockNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool MyStockIsIndexMarket(int marketType) { return marketType == 9 || marketType == 19; }

QString MyStockModuleGroup(const TMyStockBoard& board) { return ModuleGroupOf(board.moduleFile, board.caption); }

}  // namespace

TMyStockCommands::TMyStockCommands(TMyStockServices& services) : services_(services) {}

bool TMyStockCommands::AddCodeNumToUserSelect(const QString& codeNum, const QString& group)
{
    QStringList lines = services_.GroupLines(group);
    if (std::any_of(lines.begin(), lines.end(),
                    [&codeNum](const QString& line) { return MyStockFirstField(line) == codeNum; }))
        return false;
    // A close of 12.5 for 600000 gives the line "600000;12.50;", where the last semicolon leaves
    // the mark empty.
    const QString prevClose = classlib::formatFloat(u"0.00", services_.PrevClose(codeNum));
    lines.prepend(codeNum + u';' + prevClose + u';');
    return services_.SaveGroupLines(group, lines);
}

bool TMyStockCommands::AddToMyStock(const QString& currentCode)
{
    bool isNumber = false;
    const int codeNum = currentCode.trimmed().toInt(&isNumber);
    if (!isNumber || MyStockIsIndexMarket(services_.MarketType(currentCode)))
        return false;
    std::vector<int> codes = services_.GroupCodes(MyStocksGroup);
    if (std::find(codes.begin(), codes.end(), codeNum) != codes.end())
        return false;
    codes.insert(codes.begin(), codeNum);
    // Sending is asked for with the save, so no separate server call follows.
    return services_.SaveGroupCodes(MyStocksGroup, codes, true);
}

QString TMyStockCommands::DeleteGroup(const TMyStockBoard& board)
{
    if (board.kindRootTag == MyStockKindTag)
        return MyStocksGroup;
    return board.kindRootTag == UserModuleKindTag ? MyStockModuleGroup(board) : QString();
}

bool TMyStockCommands::mnDelClick(const TMyStockBoard& board, const QString& currentCode)
{
    const QString group = DeleteGroup(board);
    return !group.isEmpty() && RemoveOneFromUserSelect(group, currentCode);
}

bool TMyStockCommands::RemoveOneFromUserSelect(const QString& group, const QString& currentCode)
{
    // Blank text would otherwise become 0 and could match a line whose first field reads as 0.
    if (currentCode.trimmed().isEmpty())
        return false;
    QStringList lines = services_.GroupLines(group);
    const int codeNum = MyStockNumber(currentCode);
    const auto found = std::find_if(lines.begin(), lines.end(), [codeNum](const QString& line) {
        return MyStockNumber(MyStockFirstField(line)) == codeNum;
    });
    if (found == lines.end())
        return false;
    lines.erase(found);
    if (!services_.SaveGroupLines(group, lines))
        return false;
    // The server is told last, when the shortened group is saved; other groups are removed here
    // only.
    if (group == MyStocksGroup)
        DeleteSavedMyStocksFromServer(services_, {QString::number(codeNum)});
    return true;
}

// An entry lands just after the row it is dropped on. With A B C D, 0 to 2 gives B C A D, 3 to 1
// gives A B D C, and 3 to -1 gives D A B C. Dropping 2 on 1 changes nothing yet still returns
// true. Only to may be -1; from must be a real row.
bool MoveByDrop(std::vector<int>& codes, int from, int to)
{
    const int count = int(codes.size());
    if (from == to || (from >= count && to >= count) || count == 0)
        return false;
    from = std::min(from, count - 1);
    to = std::min(to, count - 1);
    if (from < to)
        std::rotate(codes.begin() + from, codes.begin() + from + 1, codes.begin() + to + 1);
    else if (to + 1 < from)
        std::rotate(codes.begin() + to + 1, codes.begin() + from, codes.begin() + from + 1);
    return true;
}

bool TMyStockCommands::ReorderByDrag(const TMyStockBoard& board, int oldRow, int newRow)
{
    if (board.kindRootTag != UserModuleKindTag || oldRow == newRow)
        return false;
    const QString group = MyStockModuleGroup(board);
    if (group.isEmpty())
        return false;
    std::vector<int> codes = services_.GroupCodes(group);
    return MoveByDrop(codes, oldRow, newRow) && services_.SaveGroupCodes(group, codes, true);
}

bool TMyStockCommands::mnEditClick(const TMyStockBoard& board, const QString& focusedCode, const TMarkEditor& edit)
{
    const QString code = focusedCode.trimmed();
    const QString group = MyStockModuleGroup(board);
    if (code.isEmpty() || group.isEmpty() || !edit)
        return false;
    QStringList lines = services_.GroupLines(group);
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&code](const QString& line) { return MyStockFirstField(line) == code; });
    if (found == lines.end())
        return false;
    // The iterator points into the local copy, so it stays valid while the dialog is open.
    const std::optional<QString> mark = edit(found->section(u';', 2, 2).trimmed());
    // Only a missing value cancels; an empty mark is saved and clears the old one.
    if (!mark)
        return false;
    *found = found->section(u';', 0, 1) + u';' + *mark;
    return services_.SaveGroupLines(group, lines);
}

}  // namespace SectorQuotes
