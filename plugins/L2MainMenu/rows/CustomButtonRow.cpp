/*
 * Turns a tab set into the row of custom buttons. Load fills it with the configuration lines and
 * sets its width, which Place then needs to fit it over the second row. The whole line is kept as
 * the tab's string, so drawing takes the caption or picture name from it and a click looks up the
 * address in it.
 */
#include "L2MainMenu/rows/CustomButtonRow.h"

#include "L2MainMenu/rows/CaptionText.h"
#include "L2MainMenu/rows/CustomButtons.h"
#include "L2MainMenu/rows/MenuTabSet.h"
#include "L2MainMenu/skins/SkinFolders.h"

#include "ZorControl/general/paint/Pictures.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Paths.h"
#include "classlib/StringList.h"
#include "palettehub/ColorThemeInterface.h"

#include <QFile>
#include <QPainter>

namespace L2MainMenu {

namespace {

using ZorPlugInterface::AddressServices;

// The largest picture file a custom button reads.
constexpr qint64 CustomButtonRowMostPictureBytes = 1024 * 1024;
constexpr int CustomButtonRowRightGap = 10;
// Larger than the right gap by 10 pixels, the space left between the second row's tabs and this
// row.
constexpr int CustomButtonRowSecondRowGap = 20;

bool CustomButtonRowAddressExists(const QString& name)
{
    const auto addresses = AddressServices.get();
    return addresses && addresses->AddressExists(name);
}

int CustomButtonRowCurrentTheme()
{
    const auto theme = palettehub::ColorThemeServices.get();
    return theme ? theme->GetCurColorIndex() : -1;
}

}  // namespace

TCustomButtonRow::TCustomButtonRow(TMenuTabSet& row) : row_(row)
{
    // Both callbacks hold this object's address, so it must stay in place while the row can still
    // draw or be clicked.
    row_.SetOnTabDrawText([this](QPainter& canvas, const QRect& tab, int, const QString& line, bool) {
        drawText(canvas, tab, line);
    });
    row_.SetOnTabClick([this](QObject*, int position) { click(position); });
}

void TCustomButtonRow::Load(const QString& configFolder)
{
    const std::optional<QStringList> lines =
        configFolder.isEmpty() ? std::nullopt : ReadCustomButtons(configFolder, CustomButtonRowAddressExists);
    // Without a folder or file the old tabs stay but the row is hidden; an empty list clears them.
    if (lines) {
        std::vector<TMenuTab> tabs;
        for (const QString& line : *lines)
            tabs.push_back({line});
        row_.SetMenuTabs(tabs);
    }
    // Three tabs of 106 pixels give a width of 3 * 106 - 3 + 1 = 316.
    const int count = row_.GetTabs().Count();
    row_.setVisible(lines && count > 0);
    // The tabs overlap by a pixel.
    row_.resize(count * row_.GetTabWidth() - count + 1, row_.height());
}

void TCustomButtonRow::Place(TMenuTabSet& secondRow)
{
    row_.setGeometry(secondRow.width() - row_.width() - CustomButtonRowRightGap, 0, row_.width(), secondRow.height());
    secondRow.SetEndMargin(row_.width() + CustomButtonRowSecondRowGap);
    row_.update();
}

void TCustomButtonRow::drawText(QPainter& canvas, const QRect& tab, const QString& line)
{
    if (!line.startsWith(IconCaptionMark)) {
        canvas.drawText(tab, Qt::AlignCenter | Qt::TextSingleLine, classlib::nameOf(line));
        return;
    }
    const std::optional<QString> fileName = CustomButtonPictureName(line);
    if (!fileName)
        return;
    // The picture is shared by the row, so one loaded here also serves later buttons that name
    // none.
    if (!fileName->isEmpty())
        loadPicture(*fileName);
    if (!ZorControl::hasPicture(picture_))
        return;
    // A 16 pixel picture in a 30 pixel tab starts (30 - 16 - 3) / 2 = 5 pixels down.
    const int y = tab.y() + (tab.height() - picture_.height() - 3) / 2;
    row_.DrawPicture(canvas, QRect(tab.x(), y, tab.width(), picture_.height()), picture_);
}

void TCustomButtonRow::loadPicture(const QString& fileName)
{
    const QString folder = GetSkinPath(CustomButtonRowCurrentTheme());
    const auto checked = folder.isEmpty() ? std::nullopt : classlib::CheckedFile::inside(folder, fileName);
    QFile file;
    // On failure the previous picture stays in use.
    if (!checked || !checked->open(file) || file.size() > CustomButtonRowMostPictureBytes)
        return;
    QImage picture;
    if (picture.loadFromData(file.read(CustomButtonRowMostPictureBytes)))
        picture_ = picture;
}

void TCustomButtonRow::click(int position)
{
    // No target comes back for a position outside the list or a value without a comma, and the
    // click then does nothing.
    const auto target = CustomButtonTarget(row_.GetTabs().Strings(), row_.AbsIndex(position));
    const auto addresses = AddressServices.get();
    if (target && addresses)
        addresses->EnterAddressByName(target->addressName, target->param);
}

}  // namespace L2MainMenu
