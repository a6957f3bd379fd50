/*
 * Adds an article pane below the base window's list and keeps it in step with the chosen row. When
 * the list has arrived, AfterLoadNewsList asks for row 1, and later clicks ask for theirs, all
 * through GetDetailFile. That either reads a local XML file or sends a request whose name is kept
 * in FDetailFile; NewsDownFileRoleReciveFile drops replies with another name and decodes the rest
 * by window kind and extension. FMoreType steers each of these steps and must be set before the
 * window is shown.
 */
#include "QMXSYShare/showmore/ShowMoreFormMD.h"

#include "QMXSYShare/windows/detail/FormLooks.h"

#include "NewsCommon/info/InfoIntf.h"

#include "GraphKit/newsgrids/DialogLooks.h"
#include "ZorControl/general/qplfile/ContextThread.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/TextUtils.h"
#include "classlib/Paths.h"
#include "classlib/XmlTree.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace QMXSYShare {
namespace {

constexpr int ListHeight = 196;
constexpr int DetailTitleHeight = 23;
// Must stay equal to HiddenColumn of the base window, which writes the ID there.
constexpr int IdColumn = 3;

QString newsDetailFile(const char* folder, const QString& code, const QString& id)
{
    // Both values become parts of a path, so one that isn't a plain name, such as one with a
    // separator, gives an empty result, and GetDetailFile then sends nothing.
    if (!classlib::isPlainPathComponent(code) || !classlib::isPlainPathComponent(id))
        return {};
    // The three values are filled in together, so a "%1" within one of them isn't replaced.
    // "XWDT", "600000" and "123" give QMX\GGPC\XWDT\600000\More\123.dat.
    return QStringLiteral("QMX\\GGPC\\%1\\%2\\More\\%3.dat").arg(QLatin1String(folder), code, id);
}

QString workDataFile(const QString& relative)
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    // The result is empty both when there is no path service and when safeJoin gives no path.
    const std::optional<QString> file = paths ? classlib::safeJoin(paths->GetSysWorkDataPath(), relative)
                                              : std::nullopt;
    return file.value_or(QString());
}

}  // namespace

TFrmShowMoreMD::TFrmShowMoreMD(QWidget* parent)
    : TFrmShowMore(parent),
      Panel1(new TPaintPanel(this)),
      Image2(new QLabel(Panel1)),
      Image1(new QLabel(Panel1)),
      LblContent(new QLabel(QStringLiteral("没有相关资讯"), Panel1)),
      Rerx1(new ZorControl::TZorRichEdit(Panel1))
{
    setWindowTitle(QStringLiteral("更多页面(主从)"));
    resize(675, 459);
    sgrdShowMore->setFixedHeight(ListHeight);
    // The bar is always there, so that the columns fitted to the width stay fitted.
    sgrdShowMore->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgrdShowMore->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Undoes the stretch the base constructor gave the grid: the list keeps its fixed height and
    // Panel1 takes the space that is left.
    FLayout->setStretchFactor(sgrdShowMore, 0);
    FLayout->addWidget(Panel1, 1);

    // Never shown: it only holds the theme picture until FormCreate copies it into FHeaderPicture.
    Image2->hide();
    Image2->setScaledContents(true);
    Image1->setFixedHeight(3);
    Image1->setScaledContents(true);
    LblContent->setFixedHeight(DetailTitleHeight);
    LblContent->setAlignment(Qt::AlignCenter);
    QFont titleFont = GraphKit::DialogFont(QStringLiteral("宋体"), 14);
    titleFont.setBold(true);
    LblContent->setFont(titleFont);
    Rerx1->setFrameShape(QFrame::NoFrame);
    Rerx1->SetScrollBars(ZorControl::TScrollStyle::ssVertical);
    Rerx1->SetAutoURLDetect(false);
    Rerx1->setReadOnly(true);
    Rerx1->setFont(GraphKit::DialogFont(QStringLiteral("宋体"), 12));
    auto* detail = new QVBoxLayout(Panel1);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(0);
    detail->addWidget(Image1);
    detail->addWidget(LblContent);
    detail->addWidget(Rerx1, 1);
    // The background goes first, as the picture covers only a strip as high as the title label at
    // the top of the panel. Without a picture the plain background remains.
    Panel1->OnPaint = [this](QPainter& painter) {
        painter.fillRect(Panel1->rect(), Panel1->palette().color(QPalette::Window));
        if (!FHeaderPicture.isNull())
            painter.drawImage(QRect(0, 0, Panel1->width(), DetailTitleHeight), FHeaderPicture);
    };

    // Set here whatever the caption, whereas the base FormShow turns compression on for its two
    // news captions only.
    MoreDownFileRole.SetIsCompress(true);
    NewsDownFileRole.SetComponentName(QStringLiteral("NewsDownFileRole"));
    NewsDownFileRole.SetDownFailTips(false);
    NewsDownFileRole.SetDownWaitTips(false);
    NewsDownFileRole.SetDownWaitStartTime(500);
    NewsDownFileRole.SetDownWaitTimeOut(20000);
    NewsDownFileRole.SetIsCompress(true);
    NewsDownFileRole.SetIsStream(true);
    NewsDownFileRole.SetDefaultPath(QStringLiteral("\\"));
    const ZorControl::TContextThread thread(*this);
    // As in the base window, a null stream means the content is in the local file.
    NewsDownFileRole.SetOnReciveAFile(ZorControl::FileEventOn(
        thread, [this](const QString& serverFile, const QString& localFile, auto) {
            NewsDownFileRoleReciveFile(serverFile, localFile, nullptr);
        }));
    NewsDownFileRole.SetOnReciveStearm(ZorControl::StreamEventOn(
        thread, [this](const QString& serverFile, const QString& localFile, auto, const QByteArray& stream) {
            NewsDownFileRoleReciveFile(serverFile, localFile, &stream);
        }));
    FormCreate();
}

TFrmShowMoreMD::~TFrmShowMoreMD() = default;

void TFrmShowMoreMD::FormCreate()
{
    TStringGrid& grid = *sgrdShowMore;
    FTitleTextColor = ThemeColorValue("Grid_TitleUnSelTxtColor", FTitleTextColor);
    grid.SetMouseWhellStyle(TMouseWhellStyle::NotChangeRow);
    LoadThemePicture("JrReadMsgLine", *Image1);
    LoadThemePicture("Grid_TitleUpBg", *Image2);
    // Has to follow LoadThemePicture. Without a pixmap the image is null, which both places that
    // draw it check for.
    FHeaderPicture = Image2->pixmap().toImage();
    grid.SetCaptionFontColor(ThemeColorValue("Section_TabTxtCol", grid.GetCaptionFontColor()));
    const ZorControl::TColor gridColor = ThemeColorValue("Grid_Color", grid.GetGridColor());
    // Background and grid lines get the same colour, so the lines don't stand out.
    grid.SetColor(ZorControl::colorOf(gridColor));
    grid.SetGridColor(gridColor);
    grid.SetRowSelectedColor(ThemeColorValue("Jr_GridRowSelectColor", grid.GetRowSelectedColor()));
    ZorControl::TFont font = grid.GetFont();
    font.color = ThemeColorValue("Grid_UnSelTxtColor", font.color);
    grid.SetFont(font);
    grid.SetHotColDefFontColor(font.color);
    // Header text has a theme colour of its own here, replacing the cell colour the base window
    // gave it.
    grid.SetTitleFontColor(ThemeColorValue("Grid_TitleUnSelTxtColor", grid.GetTitleFontColor()));
    grid.SetSelFontColor(ThemeColorValue("Grid_SelTxtColor", grid.GetSelFontColor()));
    GraphKit::SetThemeTextColor(*LblContent, "Grid_TitleUnSelTxtColor");
    GraphKit::SetThemeBackground(*Panel1, "Grid_Color");
    GraphKit::SetThemeBackground(*Rerx1, "Grid_Color");
    GraphKit::SetThemeTextColor(*Rerx1, "Grid_UnSelTxtColor");
    GraphKit::SetThemeBackground(*this, "QMX_FromBGColor");
    grid.SetCustomDrawCell([this](QObject* sender, int col, int row, const QRect& rect,
                                  classlib::TGridDrawState state) { OnCustomDrawCell(sender, col, row, rect, state); });
    // Takes the place of the handler set by the base constructor, so a click here loads the row's
    // article and doesn't reach the base window's report download or rating page.
    grid.SetOnHotClick([this](QObject* sender, int col, int row, bool& canSelect) {
        sgrdShowMoreHotClick(sender, col, row, canSelect);
    });
    MoreDownFileRole.SetDownWaitTips(true);
}

void TFrmShowMoreMD::FormShow()
{
    // The base call lays out the columns and sends the request. The line picture is hidden here
    // and not in the constructor, because FMoreType is assigned only after construction.
    TFrmShowMore::FormShow();
    if (FMoreType == TMoreFormType::mftGGPCDynaNews || FMoreType == TMoreFormType::mftLastAnnounce)
        Image1->hide();
}

void TFrmShowMoreMD::OnCustomDrawCell(QObject*, int col, int row, const QRect& rect, classlib::TGridDrawState)
{
    // Draws the header row alone; for other rows it returns without touching the canvas.
    if (row != 0 || !sgrdShowMore->IsTitleRow(0))
        return;
    QPainter& canvas = sgrdShowMore->Canvas();
    if (!FHeaderPicture.isNull())
        canvas.drawImage(rect, FHeaderPicture);
    canvas.setPen(ZorControl::colorOf(FTitleTextColor));
    // The text is painted after the picture, which would otherwise cover it, and on a single line.
    canvas.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, sgrdShowMore->GetCells(col, 0).trimmed());
}

void TFrmShowMoreMD::AfterLoadNewsList()
{
    // Row 0 is the header, so a count of 1 means an empty list with nothing to fetch.
    if (sgrdShowMore->GetRowCount() > 1)
        GetDetailFile(1);
}

void TFrmShowMoreMD::sgrdShowMoreHotClick(QObject*, int, int row, bool&)
{
    GetDetailFile(row);
}

QString TFrmShowMoreMD::DetailFile(int row) const
{
    const QString id = sgrdShowMore->GetCells(IdColumn, row);
    switch (FMoreType) {
    case TMoreFormType::mftSYDynaNews:
        // This kind goes by position, not by ID: row 3 gives QMX\FWSY_New\XWDT03.dat. The rows
        // must therefore stay in the order in which the list arrived.
        return QStringLiteral("QMX\\FWSY_New\\XWDT%1.dat").arg(row, 2, 10, QLatin1Char('0'));
    case TMoreFormType::mftGGPCDynaNews:
        return newsDetailFile("XWDT", NewsCommon::TSecuItem().GetSecuCode(), id);
    case TMoreFormType::mftLastAnnounce:
        return newsDetailFile("ZXGGXX", NewsCommon::TSecuItem().GetSecuCode(), id);
    // These kinds have no detail file on the server; GetDetailFile serves mftLastStock from a
    // local file before it gets here.
    case TMoreFormType::mftOther:
    case TMoreFormType::mftLastStock:
        break;
    }
    return {};
}

void TFrmShowMoreMD::GetDetailFile(int row)
{
    // Cleared first, so that the former article doesn't stay under a new selection while the reply
    // is awaited or if none comes.
    Rerx1->clear();
    const QString title = sgrdShowMore->GetCells(1, row).trimmed();
    if (FMoreType == TMoreFormType::mftLastStock) {
        FillMore(workDataFile(QStringLiteral("QMX/FWSY_New/MorePJ.xml")), row);
        return;
    }
    // Stored before the request is sent, since the reply is compared with it. It is overwritten
    // even with an empty name, so a late reply for the former row no longer matches.
    FDetailFile = DetailFile(row);
    if (FDetailFile.isEmpty())
        return;
    NewsDownFileRole.SetDownWaitTips(true);
    NewsDownFileRole.SendCommand(FDetailFile, 0, 0);
    LblContent->setText(title);
}

void TFrmShowMoreMD::FillMore(const QString& fileName, int index)
{
    const std::unique_ptr<classlib::XmlElement> root = classlib::XmlReader::loadFromFile(fileName, nullptr);
    const classlib::XmlElement* list = root ? FindFunc(*root, Key) : nullptr;
    // The range check matters because index is a grid row while the list is read afresh from disk,
    // and the two may differ in length.
    if (!list || index < 1 || index > int(list->children().size()))
        return;
    // Rows count from 1 and children from 0, so row 1 is children()[0]. The reference is valid
    // only while root lives.
    const classlib::XmlElement& item = *list->children()[std::size_t(index - 1)];
    LblContent->setText(item.attribute(QStringLiteral("C10")));
    ShowArticle(*Rerx1, ZorShare100::HtmlToText(item.attribute(QStringLiteral("C9"))));
}

void TFrmShowMoreMD::NewsDownFileRoleReciveFile(const QString& serverFile, const QString& localFile,
                                                const QByteArray* stream)
{
    // Clicks can outrun the server: if row 2 is chosen before the text of row 1 arrives,
    // FDetailFile already names row 2 and the reply for row 1 is dropped.
    if (serverFile != FDetailFile)
        return;
    const QByteArray bytes = ArrivedBytes(localFile, stream);
    // The kind is tested before the extension, because the detail names of these two kinds also
    // end in ".dat" but hold a dataset packet, not article text.
    if (FMoreType == TMoreFormType::mftGGPCDynaNews || FMoreType == TMoreFormType::mftLastAnnounce) {
        try {
            cds1.loadFromPacket(bytes);
        } catch (const std::exception& error) {
            // After a bad packet the pane stays blank, as GetDetailFile has already cleared it.
            ZorPlugInterface::WriteDebug(QStringLiteral("QMXShare.bpl->uFrmShowMoreMD->CtrlReciveFile 发生错误!错误信息:") +
                                         QString::fromLocal8Bit(error.what()));
            return;
        }
        // The article is the first field of the first record, taken by position. A packet without
        // fields or records shows nothing.
        if (cds1.fieldCount() > 0 && !cds1.isEmpty()) {
            cds1.first();
            ShowArticle(*Rerx1, cds1.field(0).asString());
        }
        cds1 = classlib::ClientDataSet();
    } else if (serverFile.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) {
        ShowArticle(*Rerx1, ArticleText(bytes));
    } else if (serverFile.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) &&
               FMoreType != TMoreFormType::mftLastStock) {
        const std::unique_ptr<classlib::XmlElement> root = classlib::XmlReader::loadFromText(bytes, nullptr);
        // Passes null through, so the two nested calls below need no checks: they go from the root
        // to its first child and on to that one's first child, and a missing level ends in null.
        const auto firstChild = [](const classlib::XmlElement* element) {
            return element && !element->children().empty() ? element->children().front().get() : nullptr;
        };
        // HtmlToText runs twice on "C2", the second pass working on the text the first one
        // produced.
        if (const classlib::XmlElement* item = firstChild(firstChild(root.get())))
            ShowArticle(*Rerx1, ZorShare100::HtmlToText(ZorShare100::HtmlToText(item->attribute(QStringLiteral("C2")))));
    }
}

void MoreFormShowMD(TMoreFormType moreType, const QString& key, const QString& caption, const QString& fileName)
{
    auto* form = new TFrmShowMoreMD;
    form->setWindowTitle(caption);
    form->FileName = fileName;
    form->Key = key;
    // Without this the form would keep its default kind, mftSYDynaNews, and ask for detail files
    // by row number. As in MoreFormShow, the form is gone once exec returns.
    form->FMoreType = moreType;
    form->exec();
}

}  // namespace QMXSYShare
