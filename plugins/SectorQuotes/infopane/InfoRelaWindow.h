#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace GraphKit {
class TfmInfoRela;
}

namespace SectorQuotes {

// One list item as the related-information window shows it.
struct TInfoRelaItem {
    QString Caption;
    QString Title;
    QString Source;
    QString Date;
    QString FileName;  // the item's server path; empty when none could be built
};
// Shows an item modally; by default in the related-information window.
using TInfoRelaShow = std::function<void(const TInfoRelaItem& item)>;
void ShowInfoRelaWindow(const TInfoRelaItem& item);
// The related-information window of an item, filled in the caller's order
// (title, source, date, caption, file). Its text comes from the work data
// folder's copy of the file when there is one, else from the download.
std::unique_ptr<GraphKit::TfmInfoRela> NewInfoRelaWindow(const TInfoRelaItem& item,
                                                                            QWidget* parent = nullptr);

}  // namespace SectorQuotes
