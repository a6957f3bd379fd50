// The shipped colour sets' pictures: each is drawn here from its set's own
// colours, so that it follows the theme; ZOR_REGENERATE_THEMES=1 rewrites them.
#include "palettehub/ColorTheme.h"
#include "palettehub/ColorThemeEx.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace themepicturestest {

using palettehub::TColorSet;
using palettehub::toQColor;

const QString PictureSources = QStringLiteral(PALETTEHUB_THEME_SOURCES "/");

struct PictureSet {
    const char* file;
    const char* imageDir;
};
const PictureSet PictureSets[] = {
    {"BlackColorSet.suc", "Images/Black"}, {"RedColorSet.suc", "Images/Red"}, {"BlueColorSet.suc", "Images/Blue"}};

QColor colour(TColorSet& set, const char* name)
{
    return toQColor(set.GetColor(QString::fromLatin1(name)));
}

// The scroll bars' style bitmap: 14 square tiles in a row (arrows left,
// right, up, down; the thumb over two tiles; the same six hot; the tracks).
QImage ScrollBarStyle(TColorSet& set)
{
    constexpr int s = 16;
    QImage style(14 * s, s, QImage::Format_RGB32);
    QPainter painter(&style);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor track = colour(set, "Backgd2");
    const QColor tile = colour(set, "Backgd3");
    const QColor glyph = colour(set, "CoorMiddle");
    const QColor hotGlyph = colour(set, "TitleText");
    const auto arrow = [&](int index, QPolygon shape, const QColor& colour) {
        const QRect cell(index * s, 0, s, s);
        painter.fillRect(cell, tile);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(shape.translated(cell.topLeft()));
    };
    const QPolygon left{{10, 4}, {10, 12}, {5, 8}}, right{{6, 4}, {6, 12}, {11, 8}};
    const QPolygon up{{4, 10}, {12, 10}, {8, 5}}, down{{4, 6}, {12, 6}, {8, 11}};
    const auto thumb = [&](int index, const QColor& colour) {
        const QRect cells(index * s, 0, 2 * s, s);
        painter.fillRect(cells, track);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(cells).adjusted(1.5, 2.5, -1.5, -2.5), 4, 4);
    };
    for (const auto& [first, arrows, thumbs] :
         {std::tuple{0, glyph, glyph.darker(150)}, std::tuple{6, hotGlyph, glyph}}) {
        arrow(first, left, arrows);
        arrow(first + 1, right, arrows);
        arrow(first + 2, up, arrows);
        arrow(first + 3, down, arrows);
        thumb(first + 4, thumbs);
    }
    painter.fillRect(QRect(12 * s, 0, 2 * s, s), track);
    return style;
}

// The face of dialogs and of the login window's lower part.
const QColor DialogFace(0xF0, 0xF0, 0xF0);

// The login window's background: a banner in the set's title colours with a
// price line over the upper part, and a plain light area for the edits below.
QImage LoginBackground(TColorSet& set)
{
    const QSize size(440, 324);
    constexpr int bannerHeight = 130;
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(DialogFace);
    QPainter painter(&picture);
    QLinearGradient banner(0, 0, 0, bannerHeight);
    banner.setColorAt(0, colour(set, "TitleBackgd").darker(140));
    banner.setColorAt(1, colour(set, "TitleBackgd"));
    painter.fillRect(QRect(0, 0, size.width(), bannerHeight), banner);
    const int heights[] = {92, 84, 88, 70, 76, 58, 64, 48, 54, 38, 44, 30};
    const QColor up = colour(set, "PriceUp");
    const QColor down = colour(set, "PriceDown");
    for (int i = 0; i < int(std::size(heights)); ++i) {
        const int x = 40 + i * 30;
        const bool rising = i % 2 == 0;
        painter.fillRect(QRect(x - 4, heights[i], 8, 16), rising ? up : down);
        painter.fillRect(QRect(x, heights[i] - 5, 1, 26), rising ? up : down);
    }
    painter.setPen(QPen(colour(set, "TitleText"), 2));
    QPolygon line;
    for (int i = 0; i < int(std::size(heights)); ++i)
        line << QPoint(40 + i * 30, heights[i] + 8);
    painter.drawPolyline(line);
    painter.fillRect(QRect(0, bannerHeight, size.width(), 2), colour(set, "TitleBackgd").lighter(150));
    return picture;
}

// A band from one colour at the top to another at the bottom.
QImage Band(QSize size, const QColor& top, const QColor& bottom)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, top);
    band.setColorAt(1, bottom);
    painter.fillRect(picture.rect(), band);
    return picture;
}

// A band in one of the set's colours, a little lighter at the top.
std::function<QImage(TColorSet&)> BandOf(QSize size, const char* name)
{
    return [=](TColorSet& set) {
        const QColor base = colour(set, name);
        return Band(size, base.lighter(130), base);
    };
}

// A plain picture in one of the set's colours, for bars that sort arrows or
// other opaque pictures stand on.
std::function<QImage(TColorSet&)> FlatOf(QSize size, const char* name)
{
    return [=](TColorSet& set) {
        const QColor plain = colour(set, name);
        return Band(size, plain, plain);
    };
}

using Glyph = std::function<void(QPainter&, const QColor&)>;

// A picture in a plain background colour with a glyph drawn over it.
QImage Icon(QSize size, const QColor& background, const QColor& ink, const Glyph& glyph)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    glyph(painter, ink);
    return picture;
}

std::function<QImage(TColorSet&)> IconOf(QSize size, const char* background, const char* ink, Glyph glyph)
{
    return [=](TColorSet& set) { return Icon(size, colour(set, background), colour(set, ink), glyph); };
}

void Triangle(QPainter& painter, const QColor& ink, QPolygonF shape)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(shape);
}

Glyph TriangleGlyph(QPolygonF shape)
{
    return [=](QPainter& painter, const QColor& ink) { Triangle(painter, ink, shape); };
}

// Marks drawn as shapes, not as text, so that no font enters the pictures.
enum class Mark { Cross, Exclamation, Question, Info, Dot, Star };

void DrawMark(QPainter& painter, const QColor& ink, Mark mark, const QRectF& box)
{
    const qreal u = box.width() / 10;
    const QPointF c = box.center();
    painter.setPen(QPen(ink, std::max<qreal>(1.2, u * 1.4), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const auto dot = [&](QPointF at) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(at, u * 0.9, u * 0.9);
        painter.restore();
    };
    switch (mark) {
        case Mark::Cross:
            painter.drawLine(c + QPointF(-3 * u, -3 * u), c + QPointF(3 * u, 3 * u));
            painter.drawLine(c + QPointF(3 * u, -3 * u), c + QPointF(-3 * u, 3 * u));
            break;
        case Mark::Exclamation:
            painter.drawLine(c + QPointF(0, -3.5 * u), c + QPointF(0, 1.2 * u));
            dot(c + QPointF(0, 3.4 * u));
            break;
        case Mark::Question:
            painter.drawArc(QRectF(c + QPointF(-2.2 * u, -4 * u), QSizeF(4.4 * u, 4 * u)), 180 * 16, -270 * 16);
            painter.drawLine(c, c + QPointF(0, 1.2 * u));
            dot(c + QPointF(0, 3.4 * u));
            break;
        case Mark::Info:
            dot(c + QPointF(0, -3.2 * u));
            painter.drawLine(c + QPointF(0, -1 * u), c + QPointF(0, 3.6 * u));
            break;
        case Mark::Dot: dot(c); break;
        case Mark::Star: {
            QPolygonF star;
            for (int point = 0; point < 10; ++point) {
                const qreal radius = point % 2 == 0 ? 4.8 * u : 2 * u;
                const qreal angle = -M_PI / 2 + point * M_PI / 5;
                star << c + QPointF(radius * std::cos(angle), radius * std::sin(angle));
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawPolygon(star);
            break;
        }
    }
}

QRectF Whole(QPainter& painter)
{
    return QRectF(0, 0, painter.device()->width(), painter.device()->height());
}

Glyph MarkGlyph(Mark mark)
{
    return [=](QPainter& painter, const QColor& ink) { DrawMark(painter, ink, mark, Whole(painter)); };
}

// A round sign with a mark in it, as message boxes show.
Glyph Sign(QColor face, Mark mark)
{
    return [=](QPainter& painter, const QColor& ink) {
        const QRectF disc = Whole(painter).adjusted(2, 2, -2, -2);
        painter.setPen(QPen(face.darker(130), 1.5));
        painter.setBrush(face);
        painter.drawEllipse(disc);
        DrawMark(painter, ink, mark, disc.adjusted(4, 4, -4, -4));
    };
}

// A pair of chevrons pointing right (towards the pane that a press hides) or left.
void Chevrons(QPainter& painter, const QColor& ink, bool right)
{
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const int x : {5, 10}) {
        const QPolygonF chevron = right ? QPolygonF{{qreal(x), 5}, {qreal(x + 3.5), 9}, {qreal(x), 13}}
                                        : QPolygonF{{qreal(x + 3.5), 5}, {qreal(x), 9}, {qreal(x + 3.5), 13}};
        painter.drawPolyline(chevron);
    }
}

void ListLines(QPainter& painter, const QColor& ink)
{
    painter.setPen(QPen(ink, 1.5));
    for (const int y : {5, 9, 13})
        painter.drawLine(QPointF(4, y), QPointF(14, y));
}

// Two linked code cards: the related-codes icon.
void LinkedCards(QPainter& painter, const QColor& ink)
{
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(4, 4, 6.5, 6.5));
    painter.drawRect(QRectF(7.5, 7.5, 6.5, 6.5));
}

// The dock buttons' list, 18 by 18 pixels each: 0, 3 and 14 a pane to show
// (chevrons left), 1, 2, 4 and 5 a pane to hide (chevrons right); 6 to 13 and 15
// the same under the mouse, on a lit tile. The quote panel's level switch rests
// on 4 (level-2 panel) or 5 (level-1 panel) and lights up as 12 or 13; its
// related-codes icon rests on 16 and lights up as 17.
QImage DockIcons(TColorSet& set)
{
    constexpr int s = 18;
    enum Shape { Show, Hide, Related };
    const Shape shapes[] = {Show, Hide, Hide, Show, Hide, Hide, Hide, Hide, Show,
                            Hide, Hide, Show, Hide, Hide, Show, Show, Related, Related};
    const bool hot[] = {false, false, false, false, false, false, true,  true, true,
                        true,  true,  true,  true,  true,  false, true,  false, true};
    static_assert(std::size(shapes) == std::size(hot));
    QImage strip(int(std::size(shapes)) * s, s, QImage::Format_RGB32);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < int(std::size(shapes)); ++index) {
        const QRect cell(index * s, 0, s, s);
        painter.fillRect(cell, colour(set, hot[index] ? "HighlightBK" : "Backgd2"));
        painter.setPen(colour(set, hot[index] ? "TitleText" : "Grid"));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5));
        const QColor ink = colour(set, hot[index] ? "TitleText" : "CoorMiddle");
        painter.save();
        painter.translate(cell.topLeft());
        if (shapes[index] == Related)
            LinkedCards(painter, ink);
        else
            Chevrons(painter, ink, shapes[index] == Hide);
        painter.restore();
    }
    return strip;
}

// The drawing-tool bar's pictures, 30 by 20 each: line, parallel lines, golden
// section, Gann fan, text and close up (0 to 5), the same down (6 to 11), and
// the delimiter (12).
QImage DrawingTools(TColorSet& set)
{
    constexpr int w = 30, h = 20;
    const auto tool = [](QPainter& painter, int index) {
        switch (index) {
            case 0: painter.drawLine(QPointF(8, 15), QPointF(22, 5)); break;
            case 1: painter.drawLine(QPointF(7, 13), QPointF(19, 5)); painter.drawLine(QPointF(11, 16), QPointF(23, 8)); break;
            case 2:
                for (const int y : {5, 9, 12, 15})
                    painter.drawLine(QPointF(7, y), QPointF(23, y));
                break;
            case 3:
                for (const int y : {4, 9, 14})
                    painter.drawLine(QPointF(7, 16), QPointF(23, y));
                break;
            case 4: painter.drawPolyline(QPolygonF{{9, 16}, {15, 4}, {21, 16}}); painter.drawLine(QPointF(11.5, 11), QPointF(18.5, 11)); break;
            default: painter.drawLine(QPointF(10, 5), QPointF(20, 15)); painter.drawLine(QPointF(20, 5), QPointF(10, 15));
        }
    };
    QImage strip(13 * w, h, QImage::Format_RGB32);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < 12; ++index) {
        const bool down = index >= 6;
        const QRect cell(index * w, 0, w, h);
        painter.fillRect(cell, colour(set, down ? "HighlightBK" : "Backgd2"));
        painter.save();
        painter.translate(cell.topLeft());
        painter.setPen(QPen(colour(set, down ? "TitleText" : "Labels"), 1.5));
        tool(painter, index % 6);
        painter.restore();
    }
    const QRect delimiter(12 * w, 0, w, h);
    painter.fillRect(delimiter, colour(set, "Backgd2"));
    painter.fillRect(QRect(delimiter.center().x(), 3, 1, h - 6), colour(set, "Grid"));
    return strip;
}

// A "not available" picture: the set's background with a padlock and a line
// of dots, for panes the user's rights do not open.
QImage NotAvailable(QSize size, TColorSet& set)
{
    QImage picture = Band(size, colour(set, "Backgd2"), colour(set, "Backgd"));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const qreal unit = std::min(size.width(), size.height()) / 8.0;
    painter.setPen(QPen(colour(set, "CoorMiddle"), std::max<qreal>(1.5, unit / 3)));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(centre.x() - unit, centre.y() - 2.2 * unit, 2 * unit, 2.4 * unit), 0, 180 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour(set, "CoorMiddle"));
    painter.drawRoundedRect(QRectF(centre.x() - 1.5 * unit, centre.y() - unit, 3 * unit, 2.4 * unit), 2, 2);
    return picture;
}

std::function<QImage(TColorSet&)> NotAvailableOf(QSize size)
{
    return [=](TColorSet& set) { return NotAvailable(size, set); };
}

const QPolygonF UpArrow{{2.5, 14}, {10.5, 14}, {6.5, 8}};
const QPolygonF DownArrow{{2.5, 9}, {10.5, 9}, {6.5, 15}};

// A message box's sign, on the dialog's face.
std::function<QImage(TColorSet&)> MessageIcon(Glyph sign)
{
    return [=](TColorSet&) { return Icon({32, 32}, DialogFace, Qt::white, sign); };
}

struct Picture {
    const char* name;
    std::function<QImage(TColorSet&)> draw;
};
// Every picture the pages look up, each a bitmap named after its key.
const Picture ShippedPictures[] = {
    {"LoginInForm", LoginBackground},
    {"ScrBarBK", ScrollBarStyle},
    {"AltZoom", DockIcons},
    {"DrawLineTool", DrawingTools},
    {"DrawLineToolBackground", BandOf({30, 26}, "Backgd2")},
    {"HInfo", NotAvailableOf({160, 40})},
    {"VInfo", NotAvailableOf({40, 160})},
    {"HInfoBk", BandOf({160, 40}, "Backgd2")},
    {"VInfoBk", BandOf({40, 160}, "Backgd2")},
    {"TechNABack", NotAvailableOf({300, 120})},
    {"TechNABackLarge", NotAvailableOf({400, 160})},
    {"ShortLineOptIcon", IconOf({16, 16}, "Backgd", "CoorMiddle", ListLines)},
    {"TechPole", [](TColorSet& set) { return Band({6, 40}, colour(set, "PriceUp"), colour(set, "PriceDown")); }},
    {"BottomTabBK", BandOf({80, 20}, "Backgd3")},
    {"NowRealTriangle", IconOf({7, 7}, "Backgd", "Cursor", TriangleGlyph({{0, 0}, {7, 0}, {3.5, 6}}))},
    {"NowRealBar", BandOf({4, 20}, "CoorMiddle")},
    {"MineKmImg", IconOf({11, 11}, "Backgd", "American", MarkGlyph(Mark::Dot))},
    {"MineJcImg", IconOf({11, 11}, "Backgd", "F10", MarkGlyph(Mark::Dot))},
    {"MineAhImg", IconOf({11, 11}, "Backgd", "PriceUp", MarkGlyph(Mark::Dot))},
    {"SecQuotes_Tab_TopBGimg", FlatOf({100, 24}, "SecQuotes_Tab_TopBGCol")},
    {"SecQuotes_Tab_BtmBGimg", BandOf({100, 18}, "SecQuotes_Tab_LeftBGColor")},
    {"SecQuotes_Tab_BtmSelBGimg", BandOf({81, 18}, "TabSelectColor")},
    {"SecQuotes_Tab_BtmUnSelBGimg", BandOf({81, 18}, "TabUnSelectColor")},
    {"SecQuotes_SortUpImg", IconOf({13, 23}, "SecQuotes_Tab_TopBGCol", "PriceUp", TriangleGlyph(UpArrow))},
    {"SecQuotes_SortDownImg", IconOf({13, 23}, "SecQuotes_Tab_TopBGCol", "PriceUp", TriangleGlyph(DownArrow))},
    {"SecQuotes_GridSelRowBGimg", BandOf({69, 23}, "HighlightBK")},
    {"star", IconOf({12, 12}, "Backgd", "American", MarkGlyph(Mark::Star))},
    {"Ttype", IconOf({12, 12}, "Backgd", "F10", MarkGlyph(Mark::Info))},
    {"Jr_TabPageInActive", BandOf({24, 70}, "TabSelectColor")},
    {"Jr_TabPageAction", BandOf({24, 70}, "TabUnSelectColor")},
    {"JR_XHM_SortUp", IconOf({13, 23}, "Grid_TitleBgColor", "PriceUp", TriangleGlyph(UpArrow))},
    {"JR_XHM_SortDown", IconOf({13, 23}, "Grid_TitleBgColor", "PriceUp", TriangleGlyph(DownArrow))},
    {"Grid_TitleUpBg", FlatOf({60, 22}, "Grid_TitleBgColor")},
    {"Jr_BgTitle", BandOf({330, 24}, "TitleBackgd")},
    {"Page_BtnOn", BandOf({100, 32}, "TabSelectColor")},
    {"Page_BtnOFF", BandOf({100, 32}, "TabUnSelectColor")},
    {"MsgBoxErr", MessageIcon(Sign(QColor(0xD0, 0x30, 0x30), Mark::Cross))},
    {"MsgBoxQues", MessageIcon(Sign(QColor(0x30, 0x60, 0xC0), Mark::Question))},
    {"MsgBoxWar", MessageIcon(Sign(QColor(0xE0, 0xA0, 0x20), Mark::Exclamation))},
    {"MsgBoxInfo", MessageIcon(Sign(QColor(0x30, 0x60, 0xC0), Mark::Info))},
    {"KeyCenter", NotAvailableOf({64, 64})},
    {"KtlvWait", IconOf({32, 32}, "Backgd", "CoorMiddle", ListLines)},
    {"JrDownClose", IconOf({16, 16}, "TitleBackgd", "TitleText", [](QPainter& painter, const QColor& ink) {
         painter.setPen(QPen(ink, 1.6));
         painter.drawLine(QPointF(4, 4), QPointF(12, 12));
         painter.drawLine(QPointF(12, 4), QPointF(4, 12));
     })},
};

// A picture of at most 256 colours is kept with a palette: the same pixels, a
// third of the bytes.
QImage AsStored(const QImage& drawn)
{
    QSet<QRgb> colours;
    for (int y = 0; y < drawn.height() && colours.size() <= 256; ++y)
        for (int x = 0; x < drawn.width(); ++x)
            colours.insert(drawn.pixel(x, y));
    if (colours.size() > 256)
        return drawn;
    QList<QRgb> palette(colours.begin(), colours.end());
    std::sort(palette.begin(), palette.end());
    return drawn.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
}

QString FileOf(const char* name)
{
    return QString::fromLatin1(name) + QStringLiteral(".bmp");
}

TEST(ThemePicturesTest, ShippedPicturesAreDrawnFromTheirSetsColours)
{
    const bool regenerate = qEnvironmentVariableIsSet("ZOR_REGENERATE_THEMES");
    for (const PictureSet& shipped : PictureSets) {
        TColorSet set(PictureSources + QString::fromLatin1(shipped.file), PictureSources);
        const QString folder = PictureSources + QString::fromLatin1(shipped.imageDir) + u'/';
        for (const Picture& picture : ShippedPictures) {
            SCOPED_TRACE(std::string(shipped.file) + " " + picture.name);
            const QString path = folder + FileOf(picture.name);
            const QImage drawn = picture.draw(set);
            if (regenerate) {
                ASSERT_TRUE(QDir().mkpath(folder) && AsStored(drawn).save(path));
            }
            EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), drawn);
        }
    }
}

// The login banner's thin lines keep their colours on screen: the picture is
// shown pixel for pixel as drawn, with no colour bleeding beside a wick.
TEST(ThemePicturesTest, LoginBannerIsShownAsDrawn)
{
    for (const PictureSet& shipped : PictureSets) {
        SCOPED_TRACE(shipped.file);
        TColorSet set(PictureSources + QString::fromLatin1(shipped.file), PictureSources);
        QLabel label;
        set.LoadImage(QStringLiteral("LoginInForm"), label);
        const QImage shown = label.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage drawn = LoginBackground(set);
        ASSERT_EQ(shown.size(), drawn.size());
        constexpr int firstWickX = 40, besideWickY = 89;
        for (int x = firstWickX - 4; x <= firstWickX + 4; ++x)
            EXPECT_EQ(shown.pixel(x, besideWickY), drawn.pixel(x, besideWickY)) << x;
    }
}

// The dock buttons and the quote panel's title icons read 18 icons of 18 by 18
// from "AltZoom"; each icon's picture under the mouse differs from its picture at rest.
TEST(ThemePicturesTest, DockIconsComeAsEighteenCellsWithHotStates)
{
    constexpr int iconSize = 18;
    const std::pair<int, int> restingAndHot[] = {{0, 8}, {1, 9}, {2, 10}, {3, 11}, {2, 7}, {3, 8},
                                                 {1, 6}, {0, 5}, {4, 12}, {5, 13}, {14, 15}, {4, 9}, {16, 17}};
    for (const PictureSet& shipped : PictureSets) {
        SCOPED_TRACE(shipped.file);
        TColorSet set(PictureSources + QString::fromLatin1(shipped.file), PictureSources);
        QList<QPixmap> icons;
        set.AddToImageList(QStringLiteral("AltZoom"), icons, QSize(iconSize, iconSize));
        ASSERT_EQ(icons.size(), 18);
        for (const QPixmap& icon : icons)
            EXPECT_EQ(icon.size(), QSize(iconSize, iconSize));
        for (const auto& [resting, hot] : restingAndHot)
            EXPECT_NE(icons[resting].toImage(), icons[hot].toImage()) << resting << " " << hot;
    }
}

// Every picture the pages look up is in every shipped set, and decodes.
TEST(ThemePicturesTest, ShippedSetsHoldEveryNamedPicture)
{
    palettehub::TColorTheme theme;
    for (const PictureSet& shipped : PictureSets)
        ASSERT_TRUE(theme.AddColorSet(QString::fromLatin1(shipped.file))) << shipped.file;
    for (int index = 0; index < theme.GetColorSetCount(); ++index) {
        theme.SetCurColorIndex(index);
        for (const char* name : palettehub::NamedPictures) {
            SCOPED_TRACE(std::to_string(index) + " " + name);
            QBuffer bytes;
            bytes.open(QIODevice::WriteOnly);
            EXPECT_TRUE(theme.GetCurImageSet()->SaveImageToStream(QString::fromLatin1(name), bytes));
            EXPECT_FALSE(QImage::fromData(bytes.data()).isNull());
        }
    }
}

}  // namespace themepicturestest
