/*
 * Runs a list window whose caption decides nearly everything: the ini section for the columns, the
 * format of the reply, the row layout and what a click does. The constructor prepares the grid and
 * the download role; the first show calls FormShow, which lays out the columns and sends the
 * request. The reply, as file or stream, goes to CtrlReciveFile, which fills the grid from a
 * dataset or an XML element, after which AfterLoadNewsList lets a derived window carry on.
 * Caption, FileName and Key must therefore be set before the first show.
 */
#include "QMXSYShare/showmore/ShowMoreForm.h"

#include "QMXSYShare/download/ReportFiles.h"
#include "QMXSYShare/web/LinkInterception.h"
#include "QMXSYShare/web/QmxDefine.h"
#include "QMXSYShare/windows/detail/FormLooks.h"

#include "GraphKit/newsgrids/DialogLooks.h"
#include "ZorControl/general/qplfile/ContextThread.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/IniFile.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/XmlTree.h"

#include <QApplication>
#include <QFileInfo>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace QMXSYShare {
namespace {

const QString ShowMoreIni = QStringLiteral("ShowMore.ini");
constexpr int MaxColumnWidth = 10000;
// A title this long or longer wraps, in a header row of WrappedTitleHeight.
constexpr qsizetype WrappedTitleLength = 5;
constexpr int WrappedTitleHeight = 28;
// Column 3 of the news lists: the item's link or ID, not shown.
constexpr int HiddenColumn = 3;

bool isNewsWindow(const QString& caption)
{
    // An exact match. These two captions turn on both compression in FormShow and dataset parsing
    // in isDatasetList, so a caption added here changes both.
    return caption == u"公司新闻动态" || caption == u"最新公告信息";
}

QString rowNumber(int row)
{
    // Two is the least width, not the greatest: 7 gives "07", 123 gives "123".
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

QString configFile(const QString& name)
{
    // No separator is put between folder and name. Without the path service the result is empty,
    // which ReadShowMoreColumns treats like a missing file.
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? classlib::localPath(paths->GetSysWorkConfigPath() + name) : QString();
}

void setCentredColumns(TStringGrid& grid, int count)
{
    grid.SetColCount(count);
    for (int col = 0; col < count; ++col)
        grid.SetColAlignment(col, ZorControl::taCenter);
}

}  // namespace

std::optional<std::vector<TShowMoreColumn>> ReadShowMoreColumns(const QString& caption)
{
    const QString file = configFile(ShowMoreIni);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return std::nullopt;
    const classlib::IniFile ini(file);
    const int keys = int(ini.keys(caption).size());
    if (keys < 2)
        return std::nullopt;
    std::vector<TShowMoreColumn> columns;
    // The count comes from the number of keys, whatever they are called: 5 keys give 2 columns,
    // 200 keys give 64. A column whose keys are absent still appears, with the defaults.
    for (int col = 0; col < std::min(keys / 2, MaxShowMoreColumns); ++col) {
        const int width = ini.readInteger(caption, QStringLiteral("Width%1").arg(col), 64);
        // The clamp keeps a bad setting from reaching the grid: -5 becomes 0, 20000 becomes 10000.
        columns.push_back({ini.readString(caption, QStringLiteral("Title%1").arg(col), QStringLiteral("##")),
                           std::clamp(width, 0, MaxColumnWidth)});
    }
    return columns;
}

TFrmShowMore::TFrmShowMore(QWidget* parent)
    : QDialog(parent), sgrdShowMore(new TStringGrid(this)), FLayout(new QVBoxLayout(this))
{
    // Ties the window's lifetime to closing it, so it must be created with new and no pointer to
    // it used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("更多页面"));
    resize(751, 434);
    GraphKit::SetTextColor(*this, Qt::black);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZorControl::colorOf(13165055));
    setPalette(palette);
    FLayout->setContentsMargins(12, 8, 12, 8);
    FLayout->setSpacing(0);
    FLayout->addWidget(sgrdShowMore, 1);

    sgrdShowMore->SetColCount(2);
    sgrdShowMore->SetRowCount(2);
    sgrdShowMore->SetFixedCols(0);
    sgrdShowMore->SetColWidths(0, 221);
    sgrdShowMore->SetColWidths(1, 253);
    sgrdShowMore->SetFixedColor(ZorControl::colorOf(16117995));
    sgrdShowMore->SetGridLineWidth(0);
    sgrdShowMore->SetOptions(classlib::goHorzLine | classlib::goRowSelect);
    sgrdShowMore->SetDefaultDrawing(false);
    sgrdShowMore->setFrameShape(QFrame::NoFrame);

    MoreDownFileRole.SetComponentName(QStringLiteral("MoreDownFileRole"));
    MoreDownFileRole.SetDownFailTips(false);
    MoreDownFileRole.SetDownWaitTips(true);
    MoreDownFileRole.SetDownWaitStartTime(500);
    MoreDownFileRole.SetDownWaitTimeOut(20000);
    MoreDownFileRole.SetIsStream(true);
    MoreDownFileRole.SetDefaultPath(QStringLiteral("\\"));
    const ZorControl::TContextThread thread(*this);
    // Both handlers end in CtrlReciveFile. A null stream means the content is in the local file;
    // otherwise the pointer is to the handler's own argument, so it must not be kept beyond the
    // call.
    MoreDownFileRole.SetOnReciveAFile(ZorControl::FileEventOn(
        thread, [this](const QString& serverFile, const QString& localFile, auto) {
            CtrlReciveFile(serverFile, localFile, nullptr);
        }));
    MoreDownFileRole.SetOnReciveStearm(ZorControl::StreamEventOn(
        thread, [this](const QString& serverFile, const QString& localFile, auto, const QByteArray& stream) {
            CtrlReciveFile(serverFile, localFile, &stream);
        }));
    // Not virtual: a derived window has a FormCreate of its own, run from its own constructor
    // after this one, and may override what is set here.
    FormCreate();
}

TFrmShowMore::~TFrmShowMore() = default;

const classlib::XmlElement* TFrmShowMore::FindFunc(const classlib::XmlElement& root, const QString& key)
{
    // Depth first, a node before its children, so the first match in document order wins. The
    // pointer belongs to the tree of root and is valid only as long as that tree.
    if (root.name() == u"Func" && root.attribute(QStringLiteral("Caption")) == key)
        return &root;
    for (const auto& child : root.children())
        if (const classlib::XmlElement* found = FindFunc(*child, key))
            return found;
    return nullptr;
}

QByteArray TFrmShowMore::ArrivedBytes(const QString& localFile, const QByteArray* stream)
{
    if (stream)
        return *stream;
    // A file that gives no content yields an empty array, so callers can't tell it from an empty
    // file and must cope with empty input.
    return classlib::readRegularFile(localFile, MaxArticleFileBytes).value_or(QByteArray());
}

void TFrmShowMore::FormCreate()
{
    TStringGrid& grid = *sgrdShowMore;
    grid.SetInturnColor(ThemeColorValue("QMX_HighLightColor1", grid.GetInturnColor()));
    grid.SetInturnColor2(ThemeColorValue("QMX_HighLightColor2", grid.GetInturnColor2()));
    grid.SetGridColor(ThemeColorValue("Grid_Color", grid.GetGridColor()));
    grid.SetTitleRowBKColor(ThemeColorValue("Grid_TitleBgColor", grid.GetTitleRowBKColor()));
    grid.SetOnHotClick([this](QObject* sender, int col, int row, bool& canSelect) {
        sgrdHotClick(sender, col, row, canSelect);
    });
    grid.SetCelCanSelect(true);
    grid.SetRowSelectedColor(ThemeColorValue("Jr_GridRowSelectColor", grid.GetRowSelectedColor()));
    ZorControl::TFont font = grid.GetFont();
    // One colour serves ordinary cells, the hot column and the header, so that links and titles
    // look like the rest of the text.
    font.color = ThemeColorValue("Grid_UnSelTxtColor", font.color);
    grid.SetFont(font);
    grid.SetHotColDefFontColor(font.color);
    grid.SetTitleFontColor(font.color);
    grid.SetSelFontColor(ThemeColorValue("Grid_SelTxtColor", grid.GetSelFontColor()));
    CentreOnMainForm(*this);
}

void TFrmShowMore::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimized
    // window, and must not ask for the list again. FShown is set before FormShow runs, so a show
    // event raised inside it can't start a second request.
    if (!FShown && !event->spontaneous()) {
        FShown = true;
        FormShow();
    }
}

void TFrmShowMore::FormShow()
{
    // The columns come before the request, so that the grid is laid out when rows arrive.
    // Compression likewise has to be set before SendCommand. With an empty FileName the window
    // opens without asking for a list.
    InitUI();
    if (isNewsWindow(windowTitle()))
        MoreDownFileRole.SetIsCompress(true);
    if (!FileName.isEmpty())
        MoreDownFileRole.SendCommand(FileName, 0, 0);
}

void TFrmShowMore::InitUI()
{
    TStringGrid& grid = *sgrdShowMore;
    grid.SetHaveBordLine(false);
    FWrapTitles = false;
    const std::optional<std::vector<TShowMoreColumn>> columns = ReadShowMoreColumns(windowTitle());
    grid.SetColSeperator(false);
    grid.SetTitleWrapped(true);
    grid.SetTitle(QImage());
    grid.SetTitleRow(true);
    grid.BeginColChange();
    // Without a layout the grid keeps its columns, and stays in its column change.
    if (!columns)
        return;
    grid.SetColCount(int(columns->size()));
    for (int col = 0; col < int(columns->size()); ++col) {
        const TShowMoreColumn& column = (*columns)[std::size_t(col)];
        // One long title is enough to make the header row taller: "公布日期" has 4 characters and
        // doesn't count, a title of 5 does.
        FWrapTitles = FWrapTitles || column.title.size() >= WrappedTitleLength;
        grid.SetCells(col, 0, column.title);
        grid.SetColWidths(col, column.width);
    }
    if (FWrapTitles)
        grid.SetRowHeights(0, WrappedTitleHeight);
    grid.EndColChange();
}

bool TFrmShowMore::isDatasetList(const QString& serverFile) const
{
    // Both conditions must hold; in another window a ".dat" name is still read as XML. The match
    // is anywhere in the path and ignores case.
    return isNewsWindow(windowTitle()) && serverFile.contains(QStringLiteral(".dat"), Qt::CaseInsensitive);
}

void TFrmShowMore::CtrlReciveFile(const QString& serverFile, const QString& localFile, const QByteArray* stream)
{
    const QByteArray bytes = ArrivedBytes(localFile, stream);
    if (isDatasetList(serverFile)) {
        // A packet that can't be read throws. The error is logged and the handler returns before
        // FillCDSData, so the grid keeps its present rows and AfterLoadNewsList isn't called.
        try {
            cds1.loadFromPacket(bytes);
        } catch (const std::exception& error) {
            ZorPlugInterface::WriteDebug(QStringLiteral("QMXShare.bpl->uFrmShowMore->CtrlReciveFile 发生错误!错误信息:") +
                                         QString::fromLocal8Bit(error.what()));
            return;
        }
        FillCDSData(cds1, *sgrdShowMore);
        // The grid has its own text by now, so the records can go. The derived window loads its
        // detail packets into the same cds1.
        cds1 = classlib::ClientDataSet();
        return;
    }
    const std::unique_ptr<classlib::XmlElement> root = classlib::XmlReader::loadFromText(bytes, nullptr);
    // node points into root, so it is used only while root lives. Text that doesn't parse, or a
    // list without Key, leaves the grid as it was.
    if (const classlib::XmlElement* node = root ? FindFunc(*root, Key) : nullptr) {
        FillData(*node);
        AfterLoadNewsList();
    }
}

void TFrmShowMore::FillCDSData(classlib::ClientDataSet& dataset, TStringGrid& grid)
{
    // Cleared even when the dataset has no fields, so that an empty reply doesn't leave old rows
    // standing.
    grid.ClearContent();
    if (dataset.fieldCount() > 0) {
        const int title = dataset.fieldIndex(QStringLiteral("信息标题"));
        const int date = dataset.fieldIndex(QStringLiteral("公布日期"));
        const int id = dataset.fieldIndex(QStringLiteral("ID"));
        // One more row than records, for the header in row 0: 3 records give 4 rows, filled from 1
        // to 3.
        grid.SetRowCount(dataset.recordCount() + 1);
        // Replaces the column count from the ini file, since the ID needs column 3. Its width of 0
        // hides it while GetCells can still read it on a click.
        grid.SetColCount(HiddenColumn + 1);
        grid.SetColWidths(HiddenColumn, 0);
        // A field the dataset lacks has a negative index and gives blank cells instead of a failed
        // lookup.
        const auto text = [&dataset](int field) { return field < 0 ? QString() : dataset.field(field).asString(); };
        int row = 1;
        for (dataset.first(); !dataset.eof(); dataset.next(), ++row) {
            grid.SetCells(0, row, rowNumber(row));
            grid.SetCells(1, row, text(title));
            grid.SetCells(2, row, text(date));
            grid.SetCells(HiddenColumn, row, text(id));
        }
    }
    grid.SetColHotIndex(1);
    grid.SetBorderColor(ZorControl::clWhite);
    AfterLoadNewsList();
}

void TFrmShowMore::FillData(const classlib::XmlElement& node)
{
    TStringGrid& grid = *sgrdShowMore;
    grid.ClearContent();
    grid.SetColHotIndex(1);
    const auto& items = node.children();
    grid.SetRowCount(int(items.size()) + 1);
    grid.SetBorderColor(ZorControl::clWhite);
    const QString caption = windowTitle();
    // Fills one column for every item. Row r takes items[r - 1], because row 0 holds the titles.
    const auto fill = [&](int col, auto&& value) {
        for (int row = 1; row <= int(items.size()); ++row)
            grid.SetCells(col, row, value(*items[std::size_t(row - 1)]));
    };
    const auto attribute = [](const char* name) {
        // The returned lambda keeps its own QString, as it outlives this call's parameter.
        return [name = QString::fromLatin1(name)](const classlib::XmlElement& item) { return item.attribute(name); };
    };
    // With no items these captions fall through to the end, and the columns stay as InitUI left
    // them.
    if ((caption == u"机构晨会" || caption == u"新闻动态") && !items.empty()) {
        grid.SetColCount(HiddenColumn + 1);
        grid.SetColWidths(HiddenColumn, 0);
        fill(1, attribute("C1"));
        fill(2, attribute("C2"));
        fill(HiddenColumn, attribute("Link"));
    } else if (caption == u"最新股票评级") {
        setCentredColumns(grid, 8);
        fill(1, attribute("C1"));
        fill(2, attribute("C2"));
        // The attribute number runs one ahead of the column: column 3 reads "C4" and column 7
        // reads "C8", so "C3" isn't shown.
        for (int col = 3; col <= 7; ++col)
            fill(col, [name = QStringLiteral("C%1").arg(col + 1)](const classlib::XmlElement& item) {
                // Trimming serves only the test for blank; a value that has text is shown with its
                // spaces.
                const QString value = item.attribute(name).trimmed();
                return value.isEmpty() ? QStringLiteral("-") : item.attribute(name);
            });
    } else if (caption == u"最新预测数据") {
        setCentredColumns(grid, 11);
        for (int col = 1; col <= 10; ++col)
            fill(col, [name = QStringLiteral("C%1").arg(col)](const classlib::XmlElement& item) {
                return item.attribute(name);
            });
    }
    // Column 0 is numbered last, once the branches have set the column count, and also for
    // captions that match no branch.
    fillNumbers();
}

void TFrmShowMore::fillNumbers()
{
    if (sgrdShowMore->GetColCount() == 0)
        return;
    for (int row = 1; row < sgrdShowMore->GetRowCount(); ++row)
        sgrdShowMore->SetCells(0, row, rowNumber(row));
}

void TFrmShowMore::sgrdHotClick(QObject*, int, int row, bool&)
{
    const QString caption = windowTitle();
    if (caption == u"机构晨会") {
        unsetCursor();
        const QString path = sgrdShowMore->GetCells(HiddenColumn, row);
        // replace changes its string in place, so it works on a copy: "a\b.pdf" becomes "a/b.pdf"
        // in the address, while ReportLocalFile still gets the path as listed.
        const QString url = QmxParams().ReportBaseURL + QString(path).replace(u'\\', u'/');
        DownloadFile1(url, ReportLocalFile(path));
    } else if (caption == u"最新预测数据") {
        // A code that RatingCodeNum can't turn into a number opens nothing.
        if (const std::optional<QString> codeNum = RatingCodeNum(sgrdShowMore->GetCells(1, row).trimmed()))
            EnterRatingPage(*codeNum);
    }
}

bool TFrmShowMore::DownloadFile(const QString& url, const QString& localFile)
{
    return FDownForms.DownloadFile(url, localFile);
}

void TFrmShowMore::DownloadFile1(const QString& url, const QString& localFile)
{
    FDownForms.DownloadFile1(url, localFile);
}

void MoreFormShow(const QString& key, const QString& caption, const QString& fileName)
{
    // The fields are set before exec because exec shows the window, and the first show reads them.
    // With WA_DeleteOnClose set, exec deletes the form before it returns, so form must not be used
    // afterwards.
    auto* form = new TFrmShowMore;
    form->setWindowTitle(caption);
    form->FileName = fileName;
    form->Key = key;
    form->exec();
}

}  // namespace QMXSYShare
