#include "SectorQuotes/boardlist/BoardListEdits.h"

#include "SectorQuotes/mystocks/MyStockServices.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include <array>
#include <utility>

namespace SectorQuotes {

namespace {

// The two main-menu folders that list the user's boards (the second name
// ends in a full-width space).
const std::array<QString, 2> BoardListEditsMenus{QStringLiteral("股票|我的股票"), QStringLiteral("我的专区|我的股票　")};
const QString BoardListEditsAddress = QStringLiteral("分类报价");

}  // namespace

TBoardListEdits::TBoardListEdits(QString listFile, TMyStockServices& groups)
    : listFile_(std::move(listFile)), groups_(groups)
{
}

void TBoardListEdits::GetDefineModuleList()
{
    list_ = ReadDefineModuleList(listFile_);
    RepairMissingGroups();
}

// A listed board without its group file (a new board nothing was filed into
// yet, or one a stopped deletion left behind) reads as empty; an empty file
// makes the list and the files agree again.
void TBoardListEdits::RepairMissingGroups() const
{
    for (const TDefineModule& board : list_)
        if (!board.ShortName.isEmpty())
            groups_.EnsureGroup(board.ShortName);
}

bool TBoardListEdits::SaveDefineModuleListToFile() const { return WriteDefineModuleList(listFile_, list_); }

int TBoardListEdits::AddBoard(const QString& name)
{
    list_.push_back({name, name});
    SaveDefineModuleListToFile();
    const auto menus = ZorPlugInterface::MenuServices.get();
    for (const QString& menu : BoardListEditsMenus)
        if (menus)
            menus->MainMenuAdd(menu, name, BoardListEditsAddress, name, 0, true);
    return static_cast<int>(list_.size()) - 1;
}

void TBoardListEdits::RenameBoard(int entry, const QString& name)
{
    if (entry < 0 || entry >= static_cast<int>(list_.size()))
        return;
    const QString old = std::exchange(list_[entry].ModuleName, name);
    SaveDefineModuleListToFile();
    const auto menus = ZorPlugInterface::MenuServices.get();
    for (const QString& menu : BoardListEditsMenus)
        if (menus)
            menus->MainMenuMod(menu + u'|' + old, name, BoardListEditsAddress, name, 0, true);
}

void TBoardListEdits::DeleteBoard(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(list_.size()))
        return;
    const TDefineModule board = list_[entry];
    // The list first, then the file: a stop in between leaves a file nobody
    // lists rather than a listed board without its file.
    list_.erase(list_.begin() + entry);
    SaveDefineModuleListToFile();
    groups_.DeleteGroup(board.ShortName);
    const auto menus = ZorPlugInterface::MenuServices.get();
    for (const QString& menu : BoardListEditsMenus)
        if (menus)
            menus->MainMenuDel(menu + u'|' + board.ModuleName, true);
}

}  // namespace SectorQuotes
