/*
 * Records what the window asks for and plays back what the test prepared. FakeParts builds the
 * quote, download and video fakes around one shared Record, so a test can set answers and read
 * requests after the window has taken the fakes. Nothing answers a download by itself: the
 * window's receivers are kept in the Record and the test calls them. Theme and hooks live in
 * globals, so small scope objects set them before the window is built and clear them at the end of
 * the test.
 */
#pragma once

// Stand-ins for what the status-bar window reaches outside the package: the
// theme, the data centre's quotes, the list downloads, the video program and
// the glyph bar.
#include "StatusBarL2/statebar/IndexQuotes.h"
#include "StatusBarL2/statebar/ListDownloads.h"
#include "StatusBarL2/statebar/StateBarForm.h"
#include "StatusBarL2/statebar/StateBarPeers.h"
#include "StatusBarL2/statebar/VideoProgram.h"

#include "ThemeFakes.h"

#include <QMap>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace statusbarfakes {

using namespace StatusBarL2;

// The index lines of the shipped WebInfo.txt.
inline const QByteArray ShippedStateCFG = "[StateCFG]\n1=上证,000001,19\n1=深证,399001,9\n"
                                          "2=沪深,000300,19\n2=中小,399005,9\n2=创业,399006,9\n";

// The strip's colours, each told apart from the others and from the black
// the strip draws without background pictures.
inline constexpr palettehub::TColor UpColor = 0x00FFFF;      // yellow
inline constexpr palettehub::TColor DownColor = 0x00FF00;    // green
inline constexpr palettehub::TColor SameColor = 0xFFFFFF;    // white
// TColor keeps red in the lowest byte and blue in the highest, so 0xFF0000 is blue here and not
// red.
inline constexpr palettehub::TColor VolumeColor = 0xFF0000;  // blue
inline constexpr palettehub::TColor CaptionColor = 0xC0C0C0;
// Red FF in the low byte and green A5 above it give orange.
inline constexpr palettehub::TColor ScrollTextColor = 0x00A5FF;  // orange

// Pictures and picture strips of one colour each, by name and size.
class PictureSet : public themefakes::FakeImageSet {
public:
    // A name without an entry in sizes counts as missing: the request is noted and the target
    // stays as it was. A known name without its own colour gets the common pictureColor.
    void AssignImage(const QString& name, QImage& target) override
    {
        requested << name;
        if (!sizes.contains(name))
            return;
        target = QImage(sizes.value(name), QImage::Format_RGB32);
        target.fill(colors.value(name, pictureColor));
    }
    // Cuts the strip into as many cells as fit its width: 64 by cells of 16 gives four, with the
    // hues 0, 60, 120 and 180. Hues end at 359, so at most six cells have a valid colour. An
    // unknown name adds nothing.
    void AddToImageList(const QString& name, QList<QPixmap>& list, QSize cell) override
    {
        requested << name;
        for (int i = 0; sizes.contains(name) && i < sizes.value(name).width() / cell.width(); ++i) {
            QPixmap picture(cell);
            picture.fill(QColor::fromHsv(i * 60, 255, 255));
            list << picture;
        }
    }

    QMap<QString, QColor> colors;
};

// Returns the concrete fake, so a test can go on changing it, such as its colour index, after
// assigning it.
inline std::shared_ptr<themefakes::FakeTheme> StatusBarTheme()
{
    auto theme = std::make_shared<themefakes::FakeTheme>();
    theme->colors->colors = {{"StBarPriceUp", UpColor},         {"StBarPriceDown", DownColor},
                             {"StBarPriceSame", SameColor},     {"Volume2", VolumeColor},
                             {"StBarCaptionFont", CaptionColor}, {"StBarScrollText", ScrollTextColor},
                             {"StBarVerLine", 0x808080},        {"StBarVerLineShadow", 0x404040},
                             {"Backgd", 0x101010},              {"Grid", 0x202020}};
    auto pictures = std::make_shared<PictureSet>();
    // The sizes decide which pictures exist. A new picture needs an entry here first, as a colour
    // alone has no effect.
    pictures->sizes = {{"StatusbarIcons", QSize(64, 16)}, {"InfoFormNetIndictor0", QSize(16, 16)},
                       {"tv", QSize(16, 16)},             {"StatusbarLeftBK2", QSize(100, 23)},
                       {"StatusbarRight2", QSize(100, 23)}};
    pictures->colors = {{"StatusbarLeftBK2", QColor(0x30, 0x30, 0x30)}, {"StatusbarRight2", QColor(0x20, 0x20, 0x40)},
                        {"tv", QColor(Qt::magenta)}};
    theme->images = pictures;
    return theme;
}

// The theme service for one test.
class AssignedTheme {
public:
    explicit AssignedTheme(std::shared_ptr<palettehub::IColorThemeServices> theme)
    {
        palettehub::ColorThemeServices.set(std::move(theme));
    }
    // Clears the service instead of putting back an earlier theme, so these objects must not be
    // nested.
    ~AssignedTheme() { palettehub::ColorThemeServices.reset(); }
    // A copy would clear the service at its own end while the first object still counts on it.
    AssignedTheme(const AssignedTheme&) = delete;
    AssignedTheme& operator=(const AssignedTheme&) = delete;
};

// What the fakes were asked, shared with the test after the window took them.
struct Record {
    QStringList subscriptions;  // "address number|codes"
    QStringList marqueeRequests;
    QStringList messageRequests;
    QStringList videoStarts;  // the argument lists joined by a blank
    // Keyed by the number the window asks for. An absent number gives a default quote, with no
    // error.
    QMap<int, TIndexQuote> quotes;
    std::function<void(int codeNum)> onQuoteRead;  // runs while a slot is being drawn
    // Both receivers stay empty until the window has registered them.
    IListDownloads::TReceiver marqueeReceiver;
    IListDownloads::TReceiver messageReceiver;
    bool videoExists = false;
    // Set by a start and never cleared by the fakes. A test that wants a second start resets it.
    bool videoRunning = false;
};

class FakeQuotes : public IIndexQuotes {
public:
    explicit FakeQuotes(std::shared_ptr<Record> record) : record_(std::move(record)) {}
    void SendIndexNowData(int addressNo, const QString& codes) override
    {
        record_->subscriptions << QString::number(addressNo) + u'|' + codes;
    }
    TIndexQuote IndexQuote(int codeNum) override
    {
        // Runs before the quote is handed back, so the test can act while the window is in the
        // middle of drawing. What it changes in quotes still counts for this read.
        if (record_->onQuoteRead)
            record_->onQuoteRead(codeNum);
        return record_->quotes.value(codeNum);
    }

private:
    std::shared_ptr<Record> record_;
};

class FakeDownloads : public IListDownloads {
public:
    explicit FakeDownloads(std::shared_ptr<Record> record) : record_(std::move(record)) {}
    void SetReceivers(TReceiver marquee, TReceiver messages) override
    {
        // Keeps the window's callbacks, so a test can deliver a list at the moment it chooses and
        // with any content.
        record_->marqueeReceiver = std::move(marquee);
        record_->messageReceiver = std::move(messages);
    }
    void RequestMarquee(const QString& serverFile) override { record_->marqueeRequests << serverFile; }
    void RequestMessages(const QString& serverFile) override { record_->messageRequests << serverFile; }

private:
    std::shared_ptr<Record> record_;
};

class FakeVideo : public IVideoLauncher {
public:
    explicit FakeVideo(std::shared_ptr<Record> record) : record_(std::move(record)) {}
    bool Exists() override { return record_->videoExists; }
    bool IsRunning() override { return record_->videoRunning; }
    void Start(const QStringList& arguments) override
    {
        record_->videoStarts << arguments.join(u' ');
        // Makes IsRunning true from now on, as for a program that stays open.
        record_->videoRunning = true;
    }

private:
    std::shared_ptr<Record> record_;
};

// The order is quotes, downloads, video. Each part holds the same record, which lives on after the
// window has destroyed the parts.
inline TStateBarParts FakeParts(const std::shared_ptr<Record>& record)
{
    return {std::make_unique<FakeQuotes>(record), std::make_unique<FakeDownloads>(record),
            std::make_unique<FakeVideo>(record)};
}

// A glyph bar that keeps what it was given.
class FakeGlyphBar : public IStatusGlyphBar {
public:
    // The widget belongs to its parent, which deletes it, so the bar holds a plain pointer and
    // does not free it.
    explicit FakeGlyphBar(QWidget* parent) : widget_(new QWidget(parent)) {}
    QWidget* Widget() override { return widget_; }
    void SetImages(const QList<QPixmap>& list) override { images = list; }
    void SetButtonProps(const std::vector<TGlyphButtonProp>& list) override { props = list; }
    void SetBackground(const QImage& picture) override { background = picture; }
    void SetColor(ZorControl::TColor value) override { color = value; }
    void SetFrameColor(ZorControl::TColor value) override { frameColor = value; }
    // Keeps the calls in order, so a test can look at the last state after any blinking.
    void AltMsgCentState(bool show) override { msgCentStates.push_back(show); }

    QList<QPixmap> images;
    std::vector<TGlyphButtonProp> props;
    QImage background;
    ZorControl::TColor color = 0;
    ZorControl::TColor frameColor = 0;
    std::vector<bool> msgCentStates;

private:
    QWidget* widget_;
};

// The hooks for one test, cleared afterwards.
class AssignedHooks {
public:
    // Replaces the whole set, so hooks that the test leaves out are empty.
    explicit AssignedHooks(TStateBarHooks hooks) { StateBarHooks() = std::move(hooks); }
    // Hooks often refer to a test's local variables. Clearing them here keeps later code from
    // calling into variables that are gone.
    ~AssignedHooks() { StateBarHooks() = {}; }
    AssignedHooks(const AssignedHooks&) = delete;
    AssignedHooks& operator=(const AssignedHooks&) = delete;
};

}  // namespace statusbarfakes
