/*
 * Shows a pane with three tabs: two lists of news, two lists of notices and reports, or the two
 * industry grids. A tab click runs ReqInfo, which lays out the tab, drops the former requests and
 * sends new ones for the focused security. The file roles bring their files back to the pane's
 * thread, where fileArrived accepts a file only if it answers its side's last command.
 * lastCommandLeft_ and lastCommandRight_ decide which answers count, and localFiles_ lets a row
 * click read the full record. The grids' own data flow is left to TInfoIndustryGrids.
 */
#include "SectorQuotes/infopane/InfoPane.h"

#include "SectorQuotes/files/SectorFileRole.h"
#include "SectorQuotes/infopane/IndustryGrids.h"
#include "SectorQuotes/infopane/InfoLists.h"
#include "SectorQuotes/infopane/InfoPaneCentres.h"
#include "SectorQuotes/infopane/InfoPaths.h"
#include "SectorQuotes/sectorgrids/SectorGridsCP.h"

#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/qplfile/ContextThread.h"
#include "ZorControl/general/tabs/KvtTabSet.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "palettehub/ColorThemeInterface.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace SectorQuotes {

using ZorPlugInterface::CodeNumServices;

namespace {

// The order must follow the tab values News, NoticesReports and RelatedStocks, which index this
// list. SetPnl_title also tells the tabs apart by these captions.
const QStringList InfoPaneTabs{QStringLiteral("新闻资讯"), QStringLiteral("公告研报"), QStringLiteral("关联个股")};
constexpr int InfoPaneTabWidth = 85;
constexpr int InfoPaneSlant = 8;

// A role's local file answers a request when it ends with the requested
// server path (compared as local paths, letter case aside).
bool InfoPaneAnswersRequest(const QString& localFile, const QString& serverPath)
{
    // An empty path means that the side has no request open, so no file can answer it.
    if (serverPath.isEmpty())
        return false;
    const QString local = QDir::cleanPath(QString(localFile).replace(u'\\', u'/'));
    const QString wanted = QDir::cleanPath(QString(serverPath).replace(u'\\', u'/'));
    // The slash in front makes the match begin at a folder name: for the request a\b.dat the local
    // file C:\data\a\b.dat answers, while C:\data\xa\b.dat does not.
    return local.endsWith(u'/' + wanted, Qt::CaseInsensitive) || local.compare(wanted, Qt::CaseInsensitive) == 0;
}

// Wraps the lines in the shared, read-only list that the panels take; an empty list clears a
// panel.
std::shared_ptr<const QStringList> InfoPaneLines(QStringList lines)
{
    return std::make_shared<const QStringList>(std::move(lines));
}

ZorControl::TColor InfoPaneThemeColor(palettehub::IColorSet& colors, const char* key)
{
    return ZorControl::TColor(colors.GetColor(QString::fromLatin1(key)));
}

}  // namespace

// The centres parameter is moved into centres_, so industry_ is built from the member instead. For
// this centres_ must stay declared before industry_ in the class, because members are initialised
// in the order of their declaration.
TInfoPane::TInfoPane(TInfoPaneHost& host, std::shared_ptr<TInfoPaneCentres> centres, QWidget* parent,
                     TInfoRelaShow show)
    : QWidget(parent)
    , kvttbst_info(new ZorControl::TKvtTabSet(this))
    , pnl_title(new QWidget(this))
    , lbl1(new QLabel(pnl_title))
    , lbl3(new QLabel(pnl_title))
    , FPanelRelaLeft(new GraphKit::TPanelRelaInfo(this))
    , FPanelRelaRight(new GraphKit::TPanelRelaInfo(this))
    , host_(host)
    , centres_(std::move(centres))
    , show_(std::move(show))
    , industry_(std::make_unique<TInfoIndustryGrids>(host, centres_, *this))
{
    setFixedHeight(PaneHeight);
    for (QLabel* label : {lbl1, lbl3}) {
        QFont font(QStringLiteral("宋体"));
        font.setPixelSize(13);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: white"));
    }
    FPanelRelaLeft->setObjectName(QStringLiteral("RelaInfo"));
    FPanelRelaRight->setObjectName(QStringLiteral("RelaNews"));
    for (GraphKit::TPanelRelaInfo* list : {FPanelRelaLeft, FPanelRelaRight})
        list->SetCaptionUp(FPanelRelaInfoCaptionUp());
    FPanelRelaLeft->SetOnRowClick([this](int row) { FRelaInfoRowClick(row); });
    FPanelRelaRight->SetOnRowClick([this](int row) { FRelaNewsRowClick(row); });
    createTabBar();
    createRoles();
    // Comes last, since it fills the labels, shows the lists and lays everything out. It sends no
    // request; the first one is sent by ReqInfo.
    SetPnl_title(InfoPaneTabs[News]);
}

TInfoPane::~TInfoPane() = default;

// ---- the tab bar and the fold button ----

void TInfoPane::createTabBar()
{
    kvttbst_info->SetTabs(InfoPaneTabs);
    kvttbst_info->SetTabWidth(InfoPaneTabWidth);
    kvttbst_info->SetTabHeight(BarHeight);
    kvttbst_info->SetOnDrawTab([this](QObject*, QPainter& canvas, const QRect& r, int position, bool selected,
                                      bool& handled) {
        // The position among the tabs drawn is turned into an absolute index, which drawTab needs
        // for the caption and for finding the selected neighbour.
        drawTab(canvas, r, kvttbst_info->AbsIndex(position), selected);
        // Tells the tab set that the tab is already drawn.
        handled = true;
    });
    kvttbst_info->SetOnClick([this](QObject*) { ReqInfo(kvttbst_info->GetTabIndex()); });
    kvttbst_info->SetOnPaint([this](QObject*, QPainter& canvas) { paintFoldButton(canvas); });
    // Without tracking, Qt reports mouse moves only while a button is held, and the fold button
    // would not light up under the pointer.
    kvttbst_info->setMouseTracking(true);
    kvttbst_info->installEventFilter(this);
}

// A tab with a slanted right edge; where the next tab is the selected one
// the slant takes the selected colour.
void TInfoPane::drawTab(QPainter& canvas, const QRect& r, int index, bool selected)
{
    const ZorControl::TColor selectedColor = kvttbst_info->GetSelectedColor();
    const ZorControl::TColor plainColor = kvttbst_info->GetUnselectedColor();
    ZorControl::Canvas::FillRect(canvas, r, selected ? selectedColor : plainColor);
    // right lies one past the tab's last pixel column, while bottom is its last row. For a tab at
    // left 85, top 0, 85 wide and 20 high, the triangle has its corners at (170, 0), (170, 19) and
    // (162, 19).
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height() - 1;
    // Each tab paints the slant for its right neighbour, so a change of selection also changes how
    // the tab before the selected one looks.
    const bool nextSelected = index + 1 == kvttbst_info->GetTabIndex();
    const QColor slant = ZorControl::colorOf(nextSelected ? selectedColor : plainColor);
    canvas.save();
    canvas.setPen(slant);
    canvas.setBrush(slant);
    canvas.drawPolygon(
        QPolygon({QPoint(right, r.top()), QPoint(right, bottom), QPoint(right - InfoPaneSlant, bottom)}));
    // The dividing line is left out where the slant already has the selected colour and would
    // swallow it.
    if (!nextSelected) {
        canvas.setPen(ZorControl::colorOf(selectedColor));
        canvas.drawLine(QPoint(right, r.top()), QPoint(right - InfoPaneSlant, bottom));
    }
    const ZorControl::TFont& font = selected ? kvttbst_info->GetFontSel() : kvttbst_info->GetFontNoSel();
    canvas.setFont(font.font);
    canvas.setPen(ZorControl::colorOf(font.color));
    canvas.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, InfoPaneTabs.value(index));
    // Undoes the pen, brush and font, as the tab set goes on using the same painter.
    canvas.restore();
}

// The button is the strip of FoldButtonWidth at the right end of the bar, over its full height;
// the left edge belongs to it, the x equal to the bar's width does not.
bool TInfoPane::overFoldButton(QPoint point) const
{
    const int left = kvttbst_info->width() - FoldButtonWidth;
    return point.x() >= left && point.x() < kvttbst_info->width() && point.y() >= 0 &&
           point.y() < kvttbst_info->height();
}

int TInfoPane::FoldImageIndex() const
{
    if (Ffold)
        return foldHot_ ? FoldClosedHot : FoldClosed;
    return foldHot_ ? FoldOpenHot : FoldOpen;
}

void TInfoPane::paintFoldButton(QPainter& canvas)
{
    // value gives a null image for an index outside the list, as before SetSystemImages has
    // supplied any; then only the frame is drawn.
    const QImage picture = systemImages_.value(FoldImageIndex());
    if (!picture.isNull())
        canvas.drawImage(QPoint(kvttbst_info->width() - FoldButtonWidth, 2), picture);
    ZorControl::Canvas::FrameRect(canvas, kvttbst_info->rect(), kvttbst_info->GetEdgeColor());
}

void TInfoPane::ToggleFold()
{
    Ffold = !Ffold;
    // Folded, the pane is as high as its tab bar, which cuts off the children below. They keep
    // their sizes, because InitBottonAir reckons with PaneHeight and not with the current height.
    setFixedHeight(Ffold ? kvttbst_info->height() : PaneHeight);
    kvttbst_info->update();
}

bool TInfoPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != kvttbst_info)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (overFoldButton(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            ToggleFold();
            // Ends the event here, so that a press on the fold button does not reach the tab set
            // as well.
            return true;
        }
        break;
    case QEvent::MouseMove:
    case QEvent::Leave: {
        // The type is tested before the cast, as a Leave event is no QMouseEvent; leaving the bar
        // simply counts as not hot.
        const bool hot = event->type() == QEvent::MouseMove &&
                         overFoldButton(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Repaints only when the state changes, not at every mouse move.
        if (hot != foldHot_) {
            foldHot_ = hot;
            kvttbst_info->update();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

int TInfoPane::TabIndex() const { return kvttbst_info->GetTabIndex(); }

void TInfoPane::SelectTab(int tab)
{
    if (tab >= 0 && tab < InfoPaneTabs.size())
        kvttbst_info->SetTabIndex(tab);
}

// ---- layout ----

void TInfoPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    InitBottonAir();
}

void TInfoPane::InitBottonAir()
{
    const int half = width() / 2;
    kvttbst_info->setGeometry(0, 0, width(), BarHeight);
    pnl_title->setGeometry(0, BarHeight, width(), BarHeight);
    // isHidden tells whether the title itself was hidden. isVisible would also be false while the
    // pane is not yet shown, and the lists would then be laid over the title row.
    const int listTop = BarHeight + (pnl_title->isHidden() ? 0 : BarHeight);
    const int listHeight = std::max(PaneHeight - listTop, 0);
    FPanelRelaLeft->setGeometry(0, listTop, half, listHeight);
    // The right list is 2 pixels narrower than half and ends at the right edge. With a width of
    // 601, half is 300: the left list covers 0..299, the right one starts at 303 and is 298 wide.
    FPanelRelaRight->setGeometry(width() - (half - 2), listTop, half - 2, listHeight);
    const int gridHeight = PaneHeight - BarHeight;
    industry_->FSGridIndustIdx->setGeometry(0, BarHeight, half, gridHeight);
    industry_->FSGridBlockStock->setGeometry(width() - half, BarHeight, half, gridHeight);
    // Half the width of a four-character caption, used to centre the labels over their lists: with
    // a list 300 wide and t at 24 the left label starts at 126. The two-character captions start
    // at the same place.
    const int t = QFontMetrics(font()).horizontalAdvance(QStringLiteral("行业新闻")) / 2;
    lbl1->move(FPanelRelaLeft->width() / 2 - t, 3);
    // Both labels are children of pnl_title, so the right one needs the width of the left list
    // added.
    lbl3->move(FPanelRelaRight->width() / 2 - t + FPanelRelaLeft->width(), 3);
}

void TInfoPane::SetPnl_title(const QString& aCaption)
{
    // Any caption but the third tab's counts as a list tab.
    const bool lists = aCaption != InfoPaneTabs[RelatedStocks];
    if (lists) {
        const bool news = aCaption == InfoPaneTabs[News];
        lbl1->setText(news ? QStringLiteral("行业新闻") : QStringLiteral("公告"));
        lbl3->setText(news ? QStringLiteral("个股新闻") : QStringLiteral("研报"));
        // The labels have no layout to size them, so each is fitted to its new text.
        lbl1->adjustSize();
        lbl3->adjustSize();
    } else {
        industry_->FSGridIndustIdx->SetData({});
        industry_->FSGridBlockStock->SetData({});
    }
    pnl_title->setVisible(lists);
    FPanelRelaLeft->setVisible(lists);
    FPanelRelaRight->setVisible(lists);
    industry_->FSGridIndustIdx->setVisible(!lists);
    industry_->FSGridBlockStock->setVisible(!lists);
    for (QWidget* front : lists ? QList<QWidget*>{FPanelRelaLeft, FPanelRelaRight}
                                : QList<QWidget*>{industry_->FSGridIndustIdx, industry_->FSGridBlockStock})
        front->raise();
    // Must follow the visibility changes, since the top of the lists depends on whether the title
    // is hidden.
    InitBottonAir();
}

// ---- requests ----

void TInfoPane::createRoles()
{
    // The names stand in the order of TRoleSide, because the loop index below is cast to it.
    const std::array<const char*, RoleCount> names{"QPL_information", "QPL_HQ_GG", "QPL_HQIADDscRelaInfo", "QPL_HQ_YB"};
    for (int side = 0; side < RoleCount; ++side) {
        roles_[std::size_t(side)] = std::make_unique<TSectorFileRole>(
            TSectorFileRoleSettings{.ComponentName = QString::fromLatin1(names[std::size_t(side)]), .IsStream = false});
        // side is captured by value: the files arrive long after the loop variable is gone.
        const auto received = [this, side](const QString& remote, const QString& local, auto) {
            switch (TRoleSide(side)) {
            case Information: QPL_informationReciveAFile(remote, local); break;
            case HQ_GG: QPL_HQ_GGReciveAFile(remote, local); break;
            case HQIADDscRelaInfo: QPL_HQIADDscRelaInfoReciveAFile(remote, local); break;
            case HQ_YB: QPL_HQ_YBReciveAFile(remote, local); break;
            case RoleCount: break;
            }
        };
        // The pane is the context, so the handler runs in the pane's thread and can touch its
        // widgets.
        roles_[std::size_t(side)]->SetOnReciveAFile(
            ZorControl::FileEventOn(ZorControl::TContextThread(*this), received));
    }
}

// The focused row of the host goes first, then the current security of the code service; the
// result is empty when there is neither.
QString TInfoPane::focusedSecurity() const
{
    const QString focused = host_.FocusedCode();
    if (!focused.isEmpty())
        return focused;
    const auto codes = CodeNumServices.get();
    return codes ? codes->GetCurCodeNum() : QString();
}

// Starts from nothing for each tab: lists, commands, files and subscriptions of the former tab are
// dropped before any check. An empty code list, no security or an index therefore leaves the pane
// empty instead of showing old data.
void TInfoPane::ReqInfo(int ANewTab)
{
    SetPnl_title(InfoPaneTabs.value(ANewTab));
    FPanelRelaLeft->SetData(InfoPaneLines({}));
    FPanelRelaRight->SetData(InfoPaneLines({}));
    // With the commands cleared, a file still on its way for the former tab or security no longer
    // answers anything.
    lastCommandLeft_.clear();
    lastCommandRight_.clear();
    // A row click then finds no file from an earlier request.
    localFiles_.fill(QString());
    industry_->Stop();
    if (host_.CodeListIsEmpty())
        return;
    const QString code = focusedSecurity();
    const auto codes = CodeNumServices.get();
    if (!codes || code.isEmpty() || codes->IsIndexCode(code))
        return;
    switch (ANewTab) {
    case News:
        // The command is stored before it is sent, because fileArrived compares the arriving file
        // with it. An empty result means there is nothing to ask for.
        lastCommandRight_ = ReqRelaInfo(QString(), code);
        if (!lastCommandRight_.isEmpty())
            roles_[HQIADDscRelaInfo]->SendCommand(lastCommandRight_, 0, 0);
        lastCommandLeft_ = GetBlockPth(code);
        if (!lastCommandLeft_.isEmpty())
            roles_[Information]->SendCommand(lastCommandLeft_, 0, 0);
        break;
    case NoticesReports:
        lastCommandLeft_ = NoticePath(code);
        if (!lastCommandLeft_.isEmpty())
            roles_[HQ_GG]->SendCommand(lastCommandLeft_, 0, 0);
        lastCommandRight_ = ReportPath(code);
        if (!lastCommandRight_.isEmpty())
            roles_[HQ_YB]->SendCommand(lastCommandRight_, 0, 0);
        break;
    case RelatedStocks:
        industry_->Start(code);
        break;
    default:
        break;
    }
}

QString TInfoPane::ReqRelaInfo(const QString& AID, const QString& ACodeNum)
{
    QString code = ACodeNum;
    if (code.isEmpty()) {
        const auto codes = CodeNumServices.get();
        code = codes ? codes->GetCurCodeNum() : QString();
    }
    // An empty ID asks for the whole list, so the old lines go. With an ID only the path of one
    // item is wanted, and the lists must stay on screen.
    if (AID.isEmpty()) {
        FPanelRelaLeft->SetData(InfoPaneLines({}));
        FPanelRelaRight->SetData(InfoPaneLines({}));
    }
    return SecurityNewsPath(code, AID);
}

QString TInfoPane::GetBlockPth(const QString& aCodeNum)
{
    // Kept for FRelaInfoRowClick, so that an item's path is built from the same board as the list
    // it stands in.
    curBoardName_ = centres_->IndustryBoardName(aCodeNum.toInt());
    return IndustryNewsPath(curBoardName_);
}

// ---- list files ----

void TInfoPane::fileArrived(TRoleSide role, const QString& localFile)
{
    // Two roles feed the left list, the other two the right; this also selects the command that
    // the file must answer.
    const bool left = role == Information || role == HQ_GG;
    if (!InfoPaneAnswersRequest(localFile, left ? lastCommandLeft_ : lastCommandRight_))
        return;
    // Recorded only after the check, so a row click reads the same file that filled the list.
    localFiles_[role] = localFile;
    // The limits stand in the order of TRoleSide, as role is the index.
    const std::array<int, RoleCount> counts{counts_.FHYXW, counts_.FGG, counts_.FGGXW, counts_.FYB};
    (left ? FPanelRelaLeft : FPanelRelaRight)->SetData(InfoPaneLines(GetXwInfo(localFile, counts[role])));
}

void TInfoPane::QPL_informationReciveAFile(const QString&, const QString& localFile)
{
    fileArrived(Information, localFile);
}

void TInfoPane::QPL_HQ_GGReciveAFile(const QString&, const QString& localFile) { fileArrived(HQ_GG, localFile); }

void TInfoPane::QPL_HQIADDscRelaInfoReciveAFile(const QString&, const QString& localFile)
{
    fileArrived(HQIADDscRelaInfo, localFile);
}

void TInfoPane::QPL_HQ_YBReciveAFile(const QString&, const QString& localFile) { fileArrived(HQ_YB, localFile); }

void TInfoPane::openItem(TRoleSide role, int row, const QString& caption,
                         const std::function<QString(const QString& id)>& pathOf)
{
    // The row serves as the record index, since GetXwInfo gives one line for each record. A row
    // without a record opens nothing.
    const std::optional<GraphKit::TRelaInfoRecord> record = RelaInfoRecordAt(localFiles_[role], row);
    if (!record)
        return;
    // The path functions read an empty ID as the list itself.
    const QString file = record->ID.isEmpty() ? QString() : pathOf(record->ID);
    show_({caption, record->Title, record->Media, record->PublDate, file});
}

// The selected tab tells which role filled the left list; on the related-stocks tab nothing is
// opened.
void TInfoPane::FRelaInfoRowClick(int row)
{
    if (TabIndex() == News)
        openItem(Information, row, QStringLiteral("行业新闻"),
                 [this](const QString& id) { return IndustryNewsPath(curBoardName_, id); });
    else if (TabIndex() == NoticesReports)
        openItem(HQ_GG, row, QStringLiteral("公告"),
                 [this](const QString& id) { return NoticePath(focusedSecurity(), id); });
}

void TInfoPane::FRelaNewsRowClick(int row)
{
    // openItem calls the path function only with an ID that is not empty, so ReqRelaInfo does not
    // clear the lists here.
    if (TabIndex() == News)
        openItem(HQIADDscRelaInfo, row, QStringLiteral("个股新闻"),
                 [this](const QString& id) { return ReqRelaInfo(id, focusedSecurity()); });
    else if (TabIndex() == NoticesReports)
        openItem(HQ_YB, row, QStringLiteral("研报"),
                 [this](const QString& id) { return ReportPath(focusedSecurity(), id); });
}

QString TInfoPane::FPanelRelaInfoCaptionUp() const
{
    const auto codes = CodeNumServices.get();
    if (!codes)
        return QStringLiteral("个股资讯");
    const QString code = codes->GetCurCodeNum();
    // The first test that holds decides the caption; a security that passes none of them gets the
    // same caption as when there is no code service.
    if (codes->IsIndex(code))
        return QStringLiteral("财经资讯");
    if (codes->IsBond(code))
        return QStringLiteral("债券资讯");
    if (codes->IsWarrant(code))
        return QStringLiteral("权证资讯");
    if (codes->IsFund(code))
        return QStringLiteral("基金资讯");
    return QStringLiteral("个股资讯");
}

void TInfoPane::GetHyList() { industry_->GetHyList(); }

// ---- theme ----

void TInfoPane::UpdatPanelRelaInfoColor(const QImage& scrollBar, ZorControl::TColor lowLightColor)
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    // Without a colour set nothing is changed, and lists and grids keep the look they have.
    if (!colors)
        return;
    // The values are matched to the fields by position, so their order must follow the declaration
    // of TPanelRelaInfoTheme; the colour Normal fills two of them.
    const GraphKit::TPanelRelaInfoTheme listTheme{lowLightColor,
                                                  InfoPaneThemeColor(*colors, "TitleBarBK"),
                                                  InfoPaneThemeColor(*colors, "Normal"),
                                                  InfoPaneThemeColor(*colors, "Highlight"),
                                                  InfoPaneThemeColor(*colors, "HighlightBK"),
                                                  InfoPaneThemeColor(*colors, "Grid"),
                                                  InfoPaneThemeColor(*colors, "Normal"),
                                                  InfoPaneThemeColor(*colors, "SelectText")};
    for (GraphKit::TPanelRelaInfo* list : {FPanelRelaLeft, FPanelRelaRight}) {
        list->SetScrBarStyleBitmap(scrollBar);
        list->SetColorTheme(listTheme);
        list->update();
    }
    GraphKit::TSubGridThemeColor gridTheme;
    gridTheme.Color = lowLightColor;
    gridTheme.TitleBk = InfoPaneThemeColor(*colors, "TitleBarBK");
    gridTheme.PriceUp = ZorControl::TColor(colors->GetPriceUp());
    gridTheme.PriceDown = ZorControl::TColor(colors->GetPriceDown());
    gridTheme.PriceSame = ZorControl::TColor(colors->GetPriceSame());
    gridTheme.HighLight = InfoPaneThemeColor(*colors, "HighLight");
    gridTheme.Title = InfoPaneThemeColor(*colors, "normaltitle");
    gridTheme.Caption = InfoPaneThemeColor(*colors, "secquotescolumnname");
    gridTheme.FrameColor = InfoPaneThemeColor(*colors, "Grid");
    const std::initializer_list<GraphKit::TSGridListBase*> grids{industry_->FSGridIndustIdx,
                                                                 industry_->FSGridBlockStock};
    for (GraphKit::TSGridListBase* grid : grids) {
        grid->SetScrBarStyleBitmap(scrollBar);
        grid->SetThemeColor(gridTheme);
        grid->InvalidateGrid();
    }
}

void TInfoPane::SetSystemImages(const QVector<QImage>& images)
{
    systemImages_ = images;
    // The fold button is painted as part of the tab bar, so the bar is redrawn to show the new
    // pictures.
    kvttbst_info->update();
}

}  // namespace SectorQuotes
