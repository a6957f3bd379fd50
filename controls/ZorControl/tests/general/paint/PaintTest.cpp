/*
 * Checks the painting helpers by drawing on small in-memory images and reading the pixels back, so
 * no window has to be shown. Where the exact pixels depend on the font or on Qt's drawing, the
 * same thing is drawn or measured twice, once with plain Qt or textOut and once with the helper
 * under test, and the two results are compared. The line tests repeat this for several painter
 * states through a parameterised fixture. The redraw gate tests draw nothing: they call the gate
 * in the order in which a painting and the redraw after it would.
 */
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/paint/RedrawGate.h"
#include "ZorControl/general/paint/TextBatch.h"

#include "../KeyedPicture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace ZorControl;

namespace {

using zorcontroltest::keyedPicture;

// Returns a new image on each call, so a test can also use it as the untouched picture to compare
// with.
QImage canvas(QColor fill)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

TEST(ColorsTest, PlainColoursAreBlueGreenRedAndDesktopColoursComeFromThePalette)
{
    // A plain colour holds blue in its high byte and red in its low byte: 0x0080FF is blue 0,
    // green 128, red 255.
    EXPECT_EQ(colorOf(0x0080FF), QColor(255, 128, 0));
    EXPECT_EQ(tcolorOf(QColor(255, 128, 0)), 0x0080FFu);
    EXPECT_TRUE(colorOf(clBtnFace).isValid());
    // Fails if clWindow is treated as a plain colour with 5 in its lowest bits instead of being
    // looked up.
    EXPECT_NE(colorOf(clWindow), colorOf(clBlack | 0x05));
}

TEST(PicturesTest, APictureWithoutAlphaLeavesOutItsTransparentColourWhenStretched)
{
    QImage target = canvas(Qt::white);
    {
        // The inner block ends the painter before the image is examined.
        QPainter painter(&target);
        // Only the upper 8 x 4 pixels are the target, so columns 1 and 6 fall in the left and
        // right halves of the stretched picture and row 6 lies outside it. The key 0xFF00FF reads
        // the same with red and blue swapped.
        drawPicture(painter, QRect(0, 0, 8, 4), keyedPicture(), 0xFF00FF);
    }
    EXPECT_EQ(target.pixelColor(1, 1), QColor(Qt::white));  // left half: transparent
    EXPECT_EQ(target.pixelColor(6, 1), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(6, 6), QColor(Qt::white));  // below the target
}

TEST(PicturesTest, APictureWithAlphaDrawsWithItsOwnTransparency)
{
    // One opaque pixel in the key colour beside one fully transparent pixel. Stretched over 8
    // columns each takes about four, and columns 1 and 6 lie well inside them.
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 0, 255, 255));
    // The hidden colour is black, so ignoring the alpha would show black on the white target.
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    QImage target = canvas(Qt::white);
    {
        QPainter painter(&target);
        drawPicture(painter, QRect(0, 0, 8, 8), picture, 0xFF00FF);
    }
    EXPECT_EQ(target.pixelColor(1, 1), QColor(255, 0, 255));  // the key colour is drawn
    EXPECT_EQ(target.pixelColor(6, 1), QColor(Qt::white));
}

TEST(PicturesTest, NoPictureOrAnEmptyTargetDrawsNothing)
{
    QImage target = canvas(Qt::white);
    {
        QPainter painter(&target);
        drawPicture(painter, QRect(0, 0, 8, 8), QImage(), 0);
        drawPicture(painter, QRect(0, 0, 0, 8), keyedPicture(), 0);
    }
    // Compares whole images, so a single pixel touched by either call fails the test.
    EXPECT_EQ(target, canvas(Qt::white));
    EXPECT_EQ(pixelColor(keyedPicture(), 0, 0), 0xFF00FFu);
    EXPECT_EQ(pixelColor(keyedPicture(), 0, 5), clBlack);
}

// True when some pixel of the rows [top, bottom) differs from the background.
bool inkBetween(const QImage& image, int top, int bottom)
{
    // Stops at the first pixel that is not exactly white, so the faint edge of a smoothed letter
    // counts as ink too.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

TEST(FontsTest, TextOutPlacesTheTopOfTheLineAtTheGivenPointAndKeepsTheBackground)
{
    QImage target(80, 80, QImage::Format_ARGB32);
    target.fill(Qt::white);
    const TFont font = makeFont(QStringLiteral("Sans"), 20, clBlack);
    int lineHeight = 0;
    {
        QPainter painter(&target);
        painter.setFont(font.font);
        painter.setPen(colorOf(font.color));
        // Red, so that a background filled above the text would count as ink; a white one would go
        // unnoticed.
        painter.setBackground(Qt::red);
        lineHeight = painter.fontMetrics().height();
        // QPainter::drawText takes the baseline at a point, not the top. Handing 20 straight on to
        // it would put the letters above row 20, and the first check below would find ink there.
        textOut(painter, 10, 20, QStringLiteral("HH"));
    }
    EXPECT_FALSE(inkBetween(target, 0, 20));
    EXPECT_TRUE(inkBetween(target, 20, 20 + lineHeight));
    EXPECT_EQ(target.pixelColor(78, 20 + lineHeight / 2), QColor(Qt::white));  // no background behind the text
}

// Gathered texts ink the same places as textOut, whether drawn as one glyph
// run or, for characters outside ASCII, at once.
TEST(FontsTest, TextBatchDrawsWhereTextOutDraws)
{
    const auto draw = [](bool batched) {
        QImage target(200, 60, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setFont(QFont(QStringLiteral("Sans"), 12));
        painter.setPen(Qt::black);
        // Two texts begin with blanks, so their ink starts in the right column only if the blanks
        // keep their width.
        const std::vector<std::pair<QPoint, QString>> texts{
            {{4, 2}, QStringLiteral(" 1234")}, {{80, 2}, QStringLiteral("   56")}, {{4, 30}, QStringLiteral("买①")}};
        TTextBatch batch(painter);
        for (const auto& [at, text] : texts) {
            if (batched)
                batch.Add(at.x(), at.y(), text);
            else
                textOut(painter, at.x(), at.y(), text);
        }
        // Gathered texts need not be on the image before this call. In the run without batching
        // nothing was added, so there is nothing to flush.
        batch.Flush();
        return target;
    };
    // The smallest rectangle around all pixels darker than middle grey, which leaves out the faint
    // edges of smoothed glyphs. Uniting a null QRect with a pixel gives that pixel, so the box
    // needs no start value and stays empty when there is no ink.
    const auto inkBox = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QImage plain = draw(false);
    const QImage batched = draw(true);
    // One area around each text: the second starts at column 80, just right of the border at 78,
    // and the third at row 30, just below the border at 28. Together the areas cover the whole 200
    // x 60 image.
    for (const QRect& area : {QRect(0, 0, 78, 28), QRect(78, 0, 122, 28), QRect(0, 28, 200, 32)}) {
        const QRect expected = inkBox(plain.copy(area));
        const QRect actual = inkBox(batched.copy(area));
        // Without this, two blank images would pass the comparisons below.
        ASSERT_FALSE(expected.isEmpty());
        // The ink may shift by one pixel sideways but not at all vertically, so a text put on
        // another baseline fails.
        EXPECT_LE(std::abs(actual.left() - expected.left()), 1);
        EXPECT_LE(std::abs(actual.right() - expected.right()), 1);
        EXPECT_EQ(actual.top(), expected.top());
        EXPECT_EQ(actual.bottom(), expected.bottom());
    }
}

// The same text measured again in another font or at another resolution is
// measured anew, not taken from an earlier measurement.
TEST(FontsTest, TextWidthIsTheFontMetricsWidthInEachFontAndResolution)
{
    struct Case {
        int pointSize;
        int dotsPerMeter;
    };
    const QString text = QStringLiteral("10.05万");
    // 3780 dots per metre are about 96 per inch, so 9 points are 12 pixels; twice the point size
    // or twice the resolution both give 24. The last case repeats the first after the others, so a
    // width remembered for another font or resolution would show up here.
    for (const Case& c : {Case{9, 3780}, Case{18, 3780}, Case{9, 7560}, Case{9, 3780}}) {
        QImage target(8, 8, QImage::Format_RGB32);
        // A point size turns into pixels through the device's resolution, so the resolution is set
        // before any font is measured on it.
        target.setDotsPerMeterX(c.dotsPerMeter);
        target.setDotsPerMeterY(c.dotsPerMeter);
        QPainter painter(&target);
        painter.setFont(QFont(QStringLiteral("Sans"), c.pointSize));
        EXPECT_EQ(textWidth(painter, text), painter.fontMetrics().horizontalAdvance(text))
            << c.pointSize << " pt at " << c.dotsPerMeter << " dots per metre";
        // A font property's font, measured without a painter: on the device, and for the screen.
        const QFont font(QStringLiteral("Sans"), c.pointSize);
        EXPECT_EQ(textWidth(font, text, &target), QFontMetrics(font, &target).horizontalAdvance(text))
            << c.pointSize << " pt at " << c.dotsPerMeter << " dots per metre";
        EXPECT_EQ(textWidth(font, text), QFontMetrics(font).horizontalAdvance(text)) << c.pointSize;
    }
}

// Characters on a page of their own, unmapped as an unloaded package's literals are.
class TUnmappedText {
public:
    // Copies the characters into the page. The text has to fit in 4096 bytes, which is 2048
    // characters of two bytes; the one used below has 28.
    explicit TUnmappedText(const QString& text) : size_(text.size())
    {
        // Freed heap memory often stays readable, so a late read of it could go unnoticed. A read
        // from a page given back to the system stops the program.
        page_ = mmap(nullptr, PageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page_ == MAP_FAILED)
            throw std::runtime_error("no page for the text");
        std::copy(text.cbegin(), text.cend(), static_cast<QChar*>(page_));
    }
    ~TUnmappedText() { Unmap(); }
    // A copy would hold the same page address, and both destructors would unmap it.
    TUnmappedText(const TUnmappedText&) = delete;
    TUnmappedText& operator=(const TUnmappedText&) = delete;

    // fromRawData does not copy: the string points into the page and may be read only until Unmap.
    QString Borrowed() const { return QString::fromRawData(static_cast<const QChar*>(page_), size_); }
    void Unmap()
    {
        if (page_ != MAP_FAILED)
            munmap(page_, PageBytes);
        // Marks the page as gone, so that the destructor does nothing after an explicit Unmap. A
        // second munmap could hit memory that has been mapped at that address since.
        page_ = MAP_FAILED;
    }

private:
    static constexpr std::size_t PageBytes = 4096;
    void* page_ = MAP_FAILED;
    qsizetype size_;
};

// A text measured once may be a literal of a package that is unloaded later:
// the widths remembered never read it again. (The family stays Qt's own: Qt's
// font cache would keep a borrowed one.)
TEST(FontsTest, TextWidthOutlivesTheTextsItMeasured)
{
    const QFont font(QStringLiteral("Sans"), 9);
    // No other test may measure this text in this font. Its width would then be remembered
    // already, and the borrowed characters would not be the ones first measured.
    const QString text = QStringLiteral("a text measured nowhere else");
    TUnmappedText packageText(text);
    const int width = textWidth(font, packageText.Borrowed());
    packageText.Unmap();
    // Equal characters at another address. If the remembered entry still pointed into the page,
    // comparing the texts would read unmapped memory.
    EXPECT_EQ(textWidth(font, text), width);
}

constexpr int LineImageSize = 64;
const QPoint LineCentre(30, 30);

// Every line from the centre to a point near it, long lines to the image's
// corners and edges, and lines that leave the image.
std::vector<QLine> sampleLines()
{
    std::vector<QLine> lines;
    // 25 x 25 end points give every direction in both senses, and with dx and dy both 0 a line
    // without length. They reach from 18 to 42 and so stay inside the image.
    for (int dx = -12; dx <= 12; ++dx)
        for (int dy = -12; dy <= 12; ++dy)
            lines.emplace_back(LineCentre, LineCentre + QPoint(dx, dy));
    for (const QPoint end : {QPoint(1, 1), QPoint(62, 1), QPoint(62, 62), QPoint(1, 62), QPoint(0, 17), QPoint(63, 40),
                             QPoint(-20, 5), QPoint(90, 70), QPoint(31, -3)})
        lines.emplace_back(LineCentre, end);
    lines.emplace_back(QPoint(2, 61), QPoint(61, 3));
    return lines;
}

// A painter state in which batched and plain lines are compared. A pen width of 0 is Qt's cosmetic
// pen, one pixel wide under any transformation.
struct PainterCase {
    const char* name;
    int penWidth;
    std::function<void(QPainter&)> setUp;
};

// googletest finds this overload by the argument's type and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const PainterCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineBatchTest : public ::testing::TestWithParam<PainterCase> {
protected:
    // Draws on a new black image with the case's painter state set first. The pen is handed over
    // rather than set, because a batch takes it as an argument while the plain drawing sets it
    // itself.
    QImage draw(const std::function<void(QPainter&, const QPen&)>& lines) const
    {
        QImage image(LineImageSize, LineImageSize, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter canvas(&image);
        GetParam().setUp(canvas);
        lines(canvas, QPen(QColor(0, 200, 255), GetParam().penWidth));
        return image;
    }
};

TEST_P(LineBatchTest, EachLineHasThePixelsThePainterGivesIt)
{
    for (const QLine& line : sampleLines()) {
        const QImage painted = draw([&line](QPainter& canvas, const QPen& pen) {
            canvas.setPen(pen);
            canvas.drawLine(line);
        });
        const QImage batched = draw([&line](QPainter& canvas, const QPen& pen) {
            // No flush is called: what the batch holds has to be on the canvas once it goes out of
            // scope at the end of this function, while the painter is still active.
            Canvas::TLineBatch batch(canvas, pen);
            batch.Add(line.p1(), line.p2());
        });
        EXPECT_EQ(batched, painted) << line.x1() << ',' << line.y1() << " to " << line.x2() << ',' << line.y2();
    }
}

TEST_P(LineBatchTest, APolylineOfManyLinesIsThePaintersPolylineOfLines)
{
    std::vector<QLine> lines;
    QPoint at(2, 40);
    // x advances by 0, 1 and 2 in turn and y by -5 to 5, so the loop ends after 66 lines, past the
    // right edge. The first line is vertical, and at i = 18 both steps are 0, which puts a line
    // without length in the middle.
    for (int i = 0; at.x() < LineImageSize + 4; ++i) {
        const QPoint next = at + QPoint(i % 3, (i * 7) % 11 - 5);
        lines.emplace_back(at, next);
        at = next;
    }
    // Each line is drawn on its own, so a point shared by two lines can be painted twice. With the
    // half opaque painter such a point is brighter, and the batch must give the same result.
    const QImage painted = draw([&lines](QPainter& canvas, const QPen& pen) {
        canvas.setPen(pen);
        for (const QLine& line : lines)
            canvas.drawLine(line);
    });
    const QImage batched = draw([&lines](QPainter& canvas, const QPen& pen) {
        Canvas::TLineBatch batch(canvas, pen);
        for (const QLine& line : lines)
            batch.Add(line.p1(), line.p2());
    });
    EXPECT_EQ(batched, painted);
}

// The names double as test names, where googletest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Painters, LineBatchTest,
    ::testing::Values(PainterCase{"CosmeticOnAPlainImage", 0, [](QPainter&) {}},
                      PainterCase{"OnePixelOnAPlainImage", 1, [](QPainter&) {}},
                      PainterCase{"AntiAliased", 1, [](QPainter& canvas) { canvas.setRenderHint(QPainter::Antialiasing); }},
                      PainterCase{"Translated", 0, [](QPainter& canvas) { canvas.translate(3, -2); }},
                      PainterCase{"Clipped", 1, [](QPainter& canvas) { canvas.setClipRect(10, 12, 30, 25); }},
                      PainterCase{"HalfOpaque", 1, [](QPainter& canvas) { canvas.setOpacity(0.5); }}),
    [](const ::testing::TestParamInfo<PainterCase>& info) { return std::string(info.param.name); });

}  // namespace

// Windows rectangles: the outline covers left..right - 1 and top..bottom - 1,
// also when the rectangle is one or two pixels thin.
TEST(CanvasTest, FrameRectOutlinesEveryRectangleWithinItsWindowsEdges)
{
    struct TCase {
        QRect rect;
        int inked;
    };
    // The outline of w x h pixels has 2w + 2(h - 2) of them once both sides are at least 2: the
    // last case is 10 x 5, so 20 + 6 = 26. A rectangle one pixel thin is inked whole, and one
    // without width not at all.
    const TCase cases[] = {{EdgeRect(2, 2, 3, 3), 1},   {EdgeRect(2, 2, 4, 3), 2}, {EdgeRect(2, 2, 4, 4), 4},
                           {EdgeRect(2, 2, 5, 5), 8},   {EdgeRect(2, 2, 2, 6), 0}, {EdgeRect(2, 2, 6, 3), 4},
                           {EdgeRect(2, 2, 12, 7), 26}};
    for (const auto& c : cases) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter canvas(&image);
            Canvas::FrameRect(canvas, c.rect, 0xFFFFFF);
        }
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (image.pixel(x, y) != QColor(Qt::black).rgb()) {
                    ++inked;
                    // The count alone would also accept an outline of the right size in the wrong
                    // place.
                    EXPECT_TRUE(c.rect.contains(x, y)) << x << "," << y;
                }
        EXPECT_EQ(inked, c.inked) << c.rect.width() << "x" << c.rect.height();
    }
}

TEST(RedrawGateTest, RedrawsAskedForDuringPaintingWaitAndOneIsRunPerDrawing)
{
    using TKind = ZorControl::TRedrawGate::TKind;
    ZorControl::TRedrawGate gate;
    EXPECT_FALSE(gate.Defer(TKind::Full)) << "nothing is painted: run it now";
    EXPECT_FALSE(gate.TakeWaiting());

    gate.BeginPainting();
    EXPECT_TRUE(gate.Defer(TKind::Cursor));
    EXPECT_TRUE(gate.Defer(TKind::Full));
    gate.EndPainting();
    EXPECT_EQ(gate.TakeWaiting(), TKind::Full) << "a full redraw covers the cursor";
    gate.BeginPainting();   // the waiting redraw runs and its handler asks again
    // Still true, so the handler does not redraw at once, yet the request is not kept. Otherwise a
    // handler that asks for a redraw each time it runs would keep the redraws going for ever.
    EXPECT_TRUE(gate.Defer(TKind::Full));
    gate.EndPainting();
    EXPECT_FALSE(gate.TakeWaiting()) << "dropped while the waiting one runs";
    // Until this call the redraw handed out by TakeWaiting counts as running; afterwards requests
    // made during painting wait again.
    gate.EndRerun();
    EXPECT_FALSE(gate.TakeWaiting());

    gate.BeginPainting();
    EXPECT_TRUE(gate.Defer(TKind::Cursor));
    gate.EndPainting();
    EXPECT_EQ(gate.TakeWaiting(), TKind::Cursor);
}

TEST(RedrawGateTest, APaintingOrRerunThatThrowsStillEnds)
{
    using TKind = ZorControl::TRedrawGate::TKind;
    using TGate = ZorControl::TRedrawGate;
    TGate gate;
    const auto paintThrowing = [&] {
        // The guard marks the painting as begun, which is why Defer answers true, and the
        // exception ends it by destroying the guard.
        const TGate::TPainting painting(gate);
        EXPECT_TRUE(gate.Defer(TKind::Full));
        throw std::runtime_error("painting failed");
    };
    EXPECT_THROW(paintThrowing(), std::runtime_error);
    EXPECT_FALSE(gate.Painting()) << "else every later redraw would wait";
    EXPECT_FALSE(gate.Defer(TKind::Full));

    // The redraw asked for before the exception is not lost. Taking it also starts the rerun that
    // the next guard has to end.
    ASSERT_EQ(gate.TakeWaiting(), TKind::Full);
    const auto rerunThrowing = [&] {
        const TGate::TRerun rerun(gate);
        throw std::runtime_error("redraw failed");
    };
    EXPECT_THROW(rerunThrowing(), std::runtime_error);
    gate.BeginPainting();
    // If the failed rerun still counted as running, this request would be dropped and TakeWaiting
    // would return nothing.
    EXPECT_TRUE(gate.Defer(TKind::Cursor));
    gate.EndPainting();
    EXPECT_EQ(gate.TakeWaiting(), TKind::Cursor) << "the failed rerun let later redraws wait again";
}
