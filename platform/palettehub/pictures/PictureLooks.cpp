/*
 * Turns a picture's description into an image: the look's name picks a drawing function, and the
 * arguments are read into colours and glyphs before that function paints. A look's forms fix how
 * many colours and glyphs it gets, so the drawing functions index them without checking. Glyphs
 * paint in a 16 x 16 box that drawGlyph fits to its place. The steps run in a fixed order, name,
 * form, arguments, width, paint, and the first that fails gives a text and no image. Nothing is
 * kept between calls.
 */
#include "palettehub/pictures/PictureLooks.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace palettehub {
namespace {

// ---- Glyphs: shapes, not text, so that no font enters a picture ------------------------

// Draws in a 16 x 16 box, the pen and the brush set to the ink.
using Glyph = void (*)(QPainter&);

void outline(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
}

// Filled in the ink, without the pen's outline.
void solid(QPainter& painter)
{
    // The colour has to be read before the pen goes: setPen(Qt::NoPen) leaves a black pen colour
    // behind, so a second solid() in the same glyph would fill in black.
    painter.setBrush(painter.pen().color());
    painter.setPen(Qt::NoPen);
}

void cross(QPainter& p)
{
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void plus(QPainter& p)
{
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
}

void minus(QPainter& p)
{
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
}

void check(QPainter& p)
{
    outline(p);
    p.drawPolyline(QPolygonF{{3, 8.5}, {6.5, 12}, {13, 4}});
}

void dot(QPainter& p)
{
    solid(p);
    p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
}

void star(QPainter& p)
{
    solid(p);
    QPolygonF points;
    for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 == 0 ? 6.8 : 2.8;
        // Starts at the top, as y grows downward, and steps 36 degrees a corner, tips and notches
        // in turn. Corner 0 lies at (8, 1.7), corner 5, a notch, at (8, 11.3).
        const double angle = -M_PI / 2 + point * M_PI / 5;
        points << QPointF(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
    }
    p.drawPolygon(points);
}

void up(QPainter& p)
{
    solid(p);
    p.drawPolygon(QPolygonF{{1, 13}, {15, 13}, {8, 3}});
}

void down(QPainter& p)
{
    solid(p);
    p.drawPolygon(QPolygonF{{1, 3}, {15, 3}, {8, 13}});
}

void left(QPainter& p)
{
    solid(p);
    p.drawPolygon(QPolygonF{{12, 1}, {12, 15}, {4, 8}});
}

void right(QPainter& p)
{
    solid(p);
    p.drawPolygon(QPolygonF{{4, 1}, {4, 15}, {12, 8}});
}

// Two chevrons: the "more" link.
void more(QPainter& p)
{
    outline(p);
    p.drawPolyline(QPolygonF{{3, 3}, {7.5, 8}, {3, 13}});
    p.drawPolyline(QPolygonF{{8.5, 3}, {13, 8}, {8.5, 13}});
}

// Two panes side by side: the split layout.
void columns(QPainter& p)
{
    outline(p);
    p.drawRect(QRectF(2.5, 3.5, 11, 9));
    p.drawLine(QPointF(8, 3.5), QPointF(8, 12.5));
}

// Rows of a list: the list layout.
void rows(QPainter& p)
{
    outline(p);
    p.drawRect(QRectF(2.5, 3.5, 11, 9));
    p.drawLine(QPointF(2.5, 6.5), QPointF(13.5, 6.5));
    p.drawLine(QPointF(2.5, 9.5), QPointF(13.5, 9.5));
}

void screen(QPainter& p)
{
    outline(p);
    p.drawRect(QRectF(2.5, 3, 11, 8));
    p.drawLine(QPointF(8, 11), QPointF(8, 13));
    p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
}

void letter(QPainter& p)
{
    outline(p);
    p.drawRect(QRectF(2, 4, 12, 8));
    p.drawPolyline(QPolygonF{{2, 4}, {8, 9}, {14, 4}});
}

// Two linked nodes: connected.
void online(QPainter& p)
{
    p.drawLine(QPointF(4, 8), QPointF(12, 8));
    p.drawEllipse(QPointF(4, 8), 2.2, 2.2);
    p.drawEllipse(QPointF(12, 8), 2.2, 2.2);
}

// The nodes apart, struck through: not connected.
void offline(QPainter& p)
{
    p.drawLine(QPointF(4, 8), QPointF(6, 8));
    p.drawLine(QPointF(10, 8), QPointF(12, 8));
    p.drawEllipse(QPointF(3, 8), 2, 2);
    p.drawEllipse(QPointF(13, 8), 2, 2);
    p.drawLine(QPointF(6, 13), QPointF(10, 3));
}

void medal(QPainter& p)
{
    solid(p);
    p.drawPolygon(QPolygonF{{4.5, 1}, {8, 6.5}, {11.5, 1}});
    p.drawEllipse(QPointF(8, 10.5), 4.5, 4.5);
}

void question(QPainter& p)
{
    // The hook is stroked first, while the pen is still there; after solid() the pen is gone and a
    // polyline would leave no mark.
    outline(p);
    p.drawPolyline(QPolygonF{{5, 6}, {5.6, 3.8}, {8, 2.8}, {10.4, 3.8}, {11, 6}, {8, 8.5}, {8, 10.5}});
    solid(p);
    p.drawEllipse(QPointF(8, 13.2), 1.1, 1.1);
}

void user(QPainter& p)
{
    solid(p);
    p.drawEllipse(QPointF(8, 5.5), 3, 3);
    // Qt counts angles in sixteenths of a degree from three o'clock, so this is the upper half of
    // the circle, from y = 9.5 down to a flat edge at 14.5.
    p.drawChord(QRectF(3, 9.5, 10, 10), 0, 180 * 16);
}

void minimise(QPainter& p)
{
    p.drawLine(QPointF(4, 12), QPointF(12, 12));
}

void maximise(QPainter& p)
{
    outline(p);
    p.drawRect(QRectF(3.5, 3.5, 9, 9));
    p.drawLine(QPointF(3.5, 5), QPointF(12.5, 5));
}

void restore(QPainter& p)
{
    outline(p);
    p.drawRect(QRectF(3, 6, 7, 7));
    // The window behind shows just where the front one does not cover it: the line starts on the
    // front's top edge at (6, 6) and ends on its right edge at (10, 10).
    p.drawPolyline(QPolygonF{{6, 6}, {6, 3}, {13, 3}, {13, 10}, {10, 10}});
}

struct NamedGlyph {
    const char* name;
    Glyph draw;
};

constexpr NamedGlyph Glyphs[] = {
    {"cross", cross},     {"plus", plus},           {"minus", minus},       {"check", check},
    {"dot", dot},         {"star", star},           {"up", up},             {"down", down},
    {"left", left},       {"right", right},         {"more", more},         {"columns", columns},
    {"rows", rows},       {"screen", screen},       {"letter", letter},     {"online", online},
    {"offline", offline}, {"medal", medal},         {"question", question}, {"user", user},
    {"minimise", minimise}, {"maximise", maximise}, {"restore", restore},
};

// Searches by exact, case-sensitive name. An unknown name gives nullptr, and so does the empty one
// that a doubled comma leaves in a list; readForm turns that into an error.
Glyph glyphNamed(const QString& name)
{
    for (const NamedGlyph& glyph : Glyphs) {
        if (name == QLatin1String(glyph.name))
            return glyph.draw;
    }
    return nullptr;
}

// Lets a glyph draw in its own units wherever the box is. Width and height are scaled apart, so a
// box that is not square stretches the glyph. The pen scales too: 1.6 units are 3.2 pixels in a
// 32-pixel box.
void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& ink)
{
    // strip and frames call this once per cell and fill the next cell in picture coordinates, so
    // the shift, the scale and the glyph's pen must not outlast the call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 16, box.height() / 16);
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(ink);
    glyph(painter);
    painter.restore();
}

// ---- Looks ------------------------------------------------------------------------------

struct Arguments {
    std::vector<QColor> colors;
    std::vector<Glyph> glyphs;
};

using Drawing = void (*)(QPainter&, const QRect&, const Arguments&);

void fillBand(QPainter& painter, const QRect& area, const QColor& top, const QColor& bottom)
{
    QLinearGradient band(area.topLeft(), area.bottomLeft());
    band.setColorAt(0, top);
    band.setColorAt(1, bottom);
    painter.fillRect(area, band);
}

void frame(QPainter& painter, const QRect& area, const QColor& colour)
{
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size. An
    // area 20 wide gets a rectangle of 19, with lines on columns 0 and 19.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

// The glyph box of an icon: a small marker fills its picture; a larger picture
// holds a square glyph in its middle, a margin from its shorter sides.
QRectF iconBox(const QRect& area)
{
    const int side = std::min(area.width(), area.height());
    if (side < 12)
        return area;
    const double glyph = side - 2 * (side / 8);
    // Taken as QRectF, because QRect::center() works in whole pixels and would put the middle of a
    // 16-pixel side at 7 instead of 8.
    const QPointF centre = QRectF(area).center();
    return QRectF(centre.x() - glyph / 2, centre.y() - glyph / 2, glyph, glyph);
}

// The division drops a remainder, which would leave columns at the right unpainted;
// drawThemePicture refuses such widths before it draws. count must not be 0.
QRect cell(const QRect& area, int index, int count)
{
    const int width = area.width() / count;
    return QRect(area.left() + index * width, area.top(), width, area.height());
}

QColor halfway(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

void band(QPainter& painter, const QRect& area, const Arguments& a)
{
    // With one colour, the top is made from it, 30 percent lighter: #646464 alone runs from
    // #828282 down to #646464. With two, the first is the top.
    const QColor& bottom = a.colors.back();
    fillBand(painter, area, a.colors.size() > 1 ? a.colors.front() : bottom.lighter(130), bottom);
}

void panel(QPainter& painter, const QRect& area, const Arguments& a)
{
    painter.fillRect(area, a.colors[0]);
    frame(painter, area, a.colors[1]);
}

void tab(QPainter& painter, const QRect& area, const Arguments& a)
{
    fillBand(painter, area, a.colors[0].lighter(140), a.colors[0]);
    frame(painter, area, a.colors[0].darker(150));
}

void button(QPainter& painter, const QRect& area, const Arguments& a)
{
    const QColor& face = a.colors[0];
    fillBand(painter, area, face.lighter(115), face.darker(108));
    frame(painter, area, face.darker(150));
    // The form with one colour brings no glyph and no second colour, so this return also keeps
    // a.colors[1] from being read.
    if (a.glyphs.empty())
        return;
    // Leaves 4 pixels above and below, but at least 4 for the glyph: a height of 24 gives 16, a
    // height of 10 gives 4 instead of 2.
    const int side = std::max(4, area.height() - 8);
    drawGlyph(painter, a.glyphs[0], QRectF(area.left() + 6, area.top() + (area.height() - side) / 2.0, side, side),
              a.colors[1]);
}

void icon(QPainter& painter, const QRect& area, const Arguments& a)
{
    painter.fillRect(area, a.colors[0]);
    drawGlyph(painter, a.glyphs[0], iconBox(area), a.colors[1]);
}

void strip(QPainter& painter, const QRect& area, const Arguments& a)
{
    const int count = int(a.glyphs.size());
    for (int index = 0; index < count; ++index) {
        const QRect place = cell(area, index, count);
        painter.fillRect(place, a.colors[0]);
        drawGlyph(painter, a.glyphs[index], iconBox(place), a.colors[1]);
    }
}

// cellCountOf uses this number too, so the width check and the frames drawn cannot drift apart.
constexpr int CaptionButtonFrames = 4;

// A caption button's frames: at rest, under the mouse, pressed, inactive.
void frames(QPainter& painter, const QRect& area, const Arguments& a)
{
    const QColor& face = a.colors[0];
    const QColor& ink = a.colors[1];
    const std::array<QColor, CaptionButtonFrames> faces{face, face.lighter(150), face.darker(140), face};
    const std::array<QColor, CaptionButtonFrames> inks{ink, ink, ink, halfway(ink, face)};
    for (int index = 0; index < CaptionButtonFrames; ++index) {
        const QRect place = cell(area, index, CaptionButtonFrames);
        painter.fillRect(place, faces[index]);
        // Two pixels of margin on each side: an 18 x 18 cell gets a 14-pixel box, 2 pixels in.
        const int side = std::min(place.width(), place.height()) - 4;
        const double pressed = index == 2 ? 1 : 0;
        const QRectF box(place.left() + (place.width() - side) / 2.0 + pressed,
                         place.top() + (place.height() - side) / 2.0 + pressed, side, side);
        drawGlyph(painter, a.glyphs[0], box, inks[index]);
    }
}

// A band with candles and a rising price line over it.
void banner(QPainter& painter, const QRect& area, const Arguments& a)
{
    // Positions below are counted from (0, 0) and not from the area's corner, which holds because
    // drawThemePicture passes the image's whole rectangle.
    fillBand(painter, area, a.colors[0], a.colors[1]);
    const QColor& accent = a.colors[2];
    constexpr int points = 14;
    QPolygonF line;
    for (int index = 0; index < points; ++index) {
        const double x = area.width() * (index + 0.5) / points;
        // A share of the height measured from the top, so falling numbers climb. Odd points lie
        // 0.07 higher, which makes the zigzag: 0.72, 0.615, 0.65, and 0.195 at the last of the 14.
        const double rise = 0.72 - 0.035 * index - (index % 2 == 0 ? 0 : 0.07);
        line << QPointF(x, area.height() * rise);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor candle = halfway(accent, a.colors[1]);
    for (const QPointF& point : line)
        painter.fillRect(QRectF(point.x() - 4, point.y() - 6, 8, 22), candle);
    painter.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
    painter.fillRect(QRect(0, area.height() - 3, area.width(), 3), accent);
}

// Rising bars beside two strokes, where a product's name would stand.
void logo(QPainter& painter, const QRect& area, const Arguments& a)
{
    painter.fillRect(area, a.colors[0]);
    const QColor& ink = a.colors[1];
    const int base = area.height() - 4;
    const double heights[] = {0.35, 0.6, 0.85};
    for (int index = 0; index < 3; ++index) {
        // The bars share the height less 4 pixels above and below. A height of 48 gives bars of
        // 14, 24 and 34, each ending at y = 44.
        const int height = int(std::lround((area.height() - 8) * heights[index]));
        painter.fillRect(QRect(6 + index * 9, base - height, 6, height), ink);
    }
    const int textLeft = 38;
    painter.fillRect(QRect(textLeft, area.height() / 2 - 5, area.width() - textLeft - 6, 4), ink);
    painter.fillRect(QRect(textLeft, area.height() / 2 + 3, (area.width() - textLeft) / 2, 3), ink);
}

// How a look takes its arguments: one form per argument count, each argument
// a colour (C), one glyph (g) or a comma-separated list of glyphs (G).
struct Look {
    const char* name;
    std::array<const char*, 2> forms;
    Drawing draw;
};

// read() picks a form by its length alone, so two forms of one look must differ in length, and
// each must supply what the drawing function indexes: "CCg" gives colors[0], colors[1] and
// glyphs[0]. nullptr marks a look with a single form.
constexpr Look Looks[] = {
    {"band", {"C", "CC"}, band},     {"panel", {"CC", nullptr}, panel},    {"tab", {"C", nullptr}, tab},
    {"button", {"C", "CCg"}, button}, {"icon", {"CCg", nullptr}, icon},    {"strip", {"CCG", nullptr}, strip},
    {"frames", {"CCg", nullptr}, frames}, {"banner", {"CCC", nullptr}, banner}, {"logo", {"CC", nullptr}, logo},
};

const Look* lookNamed(const QString& name)
{
    for (const Look& look : Looks) {
        if (name == QLatin1String(look.name))
            return &look;
    }
    return nullptr;
}

std::optional<QColor> colorOfArgument(const QString& text, const ThemeColorOf& colorOf)
{
    if (!text.startsWith(u'#'))
        return colorOf(text);
    const QColor literal = QColor::fromString(text);
    // QColor::fromString also takes forms such as "#FFF" or "#80FFFFFF"; the length of 7 leaves
    // just "#RRGGBB".
    if (text.size() != 7 || !literal.isValid())
        return std::nullopt;
    return literal;
}

// The picture's arguments read by one of its look's forms.
class ArgumentReader {
public:
    ArgumentReader(const ThemePicture& picture, const ThemeColorOf& colorOf) : picture_(picture), colorOf_(colorOf) {}

    // Chooses the form whose length equals the argument count. A button with three arguments is
    // read by "CCg"; with two it fits neither of its forms, and problem() then tells why.
    std::optional<Arguments> read(const Look& look)
    {
        for (const char* form : look.forms) {
            if (form && qsizetype(std::strlen(form)) == picture_.arguments.size())
                return readForm(form);
        }
        problem_ = QStringLiteral("%1 arguments do not suit the look \"%2\"")
                       .arg(picture_.arguments.size())
                       .arg(picture_.look);
        return std::nullopt;
    }

    const QString& problem() const { return problem_; }

private:
    std::optional<Arguments> readForm(const char* form)
    {
        Arguments arguments;
        for (qsizetype index = 0; index < picture_.arguments.size(); ++index) {
            const QString& text = picture_.arguments[index];
            if (form[index] == 'C') {
                const std::optional<QColor> colour = colorOfArgument(text, colorOf_);
                if (!colour)
                    return fail(QStringLiteral("no colour \"%1\"").arg(text));
                arguments.colors.push_back(*colour);
                continue;
            }
            // split gives at least one name, so an accepted glyph argument leaves at least one
            // glyph. An empty text fails as an unknown name.
            const QStringList names = text.split(u',');
            if (form[index] == 'g' && names.size() != 1)
                return fail(QStringLiteral("one glyph only: \"%1\"").arg(text));
            for (const QString& name : names) {
                const Glyph glyph = glyphNamed(name);
                if (!glyph)
                    return fail(QStringLiteral("no glyph \"%1\"").arg(name));
                arguments.glyphs.push_back(glyph);
            }
        }
        return arguments;
    }

    std::nullopt_t fail(const QString& problem)
    {
        problem_ = problem;
        return std::nullopt;
    }

    const ThemePicture& picture_;
    const ThemeColorOf& colorOf_;
    QString problem_;
};

}  // namespace

int cellCountOf(const ThemePicture& picture)
{
    // The count is tested because a caller may ask before a form has been matched. "up,down,dot"
    // gives 3; the names are not looked up here.
    if (picture.look == u"strip" && picture.arguments.size() == 3)
        return int(picture.arguments[2].split(u',').size());
    if (picture.look == u"frames")
        return CaptionButtonFrames;
    return 1;
}

std::optional<QImage> drawThemePicture(const ThemePicture& picture, const ThemeColorOf& colorOf, QString* error)
{
    // Puts the picture's name before the reason. error is written without a test, so the caller
    // must pass a valid pointer.
    const auto fail = [&](const QString& problem) {
        *error = picture.name + QStringLiteral(": ") + problem;
        return std::nullopt;
    };
    const Look* look = lookNamed(picture.look);
    if (!look)
        return fail(QStringLiteral("no look \"%1\"").arg(picture.look));
    ArgumentReader reader(picture, colorOf);
    const std::optional<Arguments> arguments = reader.read(*look);
    if (!arguments)
        return fail(reader.problem());
    // Comes after the arguments are read, so a strip's cells are known to be real glyphs. Frames
    // 72 wide give four cells of 18; a width of 70 is refused.
    if (picture.size.width() % cellCountOf(picture) != 0)
        return fail(QStringLiteral("a width of %1 is no whole number of cells").arg(picture.size.width()));
    // A new QImage holds undefined pixels, hence the fill. RGB32 has no transparency, so the
    // picture comes out opaque.
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    look->draw(painter, image.rect(), *arguments);
    // Ended by hand, as the painter's destructor would run only after the image has gone into the
    // result.
    painter.end();
    return image;
}

}  // namespace palettehub
