/*
 * Turns a list item into a filled GraphKit window, which the caller can own or have shown modally.
 */
#include "SectorQuotes/infopane/InfoRelaWindow.h"

#include "GraphKit/newsgrids/InfoRelaWindow.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace SectorQuotes {

std::unique_ptr<GraphKit::TfmInfoRela> NewInfoRelaWindow(const TInfoRelaItem& item, QWidget* parent)
{
    // Without the path service the window gets an empty local folder.
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    auto window = std::make_unique<GraphKit::TfmInfoRela>(
        GraphKit::TInfoRelaSetup{.ComponentName = QStringLiteral("SectorQuotes_InfoRela"),
                                 .IsStream = false,
                                 .LocalFolder = paths ? paths->GetSysWorkDataPath() : QString(),
                                 .TitlePicture = QStringLiteral("Jr_BgTitle"),
                                 .ContentFont = QStringLiteral("content")},
        parent);
    window->SetCurTitle(item.Title);
    window->SetCurSource(item.Source);
    window->SetCurDate(item.Date);
    window->SetCurCaption(item.Caption);
    // An item without a path leaves the file name unset, but its title, source, date and caption
    // are still filled in.
    if (!item.FileName.isEmpty())
        window->SetFileName(item.FileName);
    return window;
}

void ShowInfoRelaWindow(const TInfoRelaItem& item)
{
    // The temporary pointer owns the window until exec() returns, so closing it also destroys it.
    NewInfoRelaWindow(item)->exec();
}

}  // namespace SectorQuotes
