#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include <QLabel>
#include <QString>

#include <functional>
#include <vector>

class QMouseEvent;
class QPaintEvent;

// The wider message box for long texts: its label wraps the text itself and
// turns "<A>caption<P>address</P></A>" passages into links.
namespace ZorPlugInterface::ZorMessageWarpBox {

// The wrapping layout

// How wide the label's font draws a text, and its line height.
struct TTextMeasurer {
    std::function<int(const QString&)> TextWidth;
    int TextHeight = 0;
};

struct TWrappedLine {
    QString Text;
    int Left = 0;
    int Top = 0;
    bool operator==(const TWrappedLine&) const = default;
};

// A link's visible text on one line, placed inside the label.
struct TLinkPiece {
    int Left = 0;
    int Top = 0;
    QString Caption;
    QString Url;
    bool operator==(const TLinkPiece&) const = default;
};

struct TWrappedText {
    std::vector<TWrappedLine> Lines;
    std::vector<TLinkPiece> Links;
    int WidestLine = 0;
    // The label's size for the text.
    int Width = 0;
    int Height = 0;
};

// The widest a line grows before it wraps.
inline constexpr int MaxWrapLineWidth = 287;

// Lays a text out in lines of at most MaxWrapLineWidth pixels: the first line
// indented, "#13" and carriage returns breaking lines, punctuation kept off
// line starts, link passages turned into link pieces. A text narrower than a
// line stays one line, its mark-up untouched.
ZORPLUGINTERFACE_EXPORT TWrappedText WrapText(const QString& text, const TTextMeasurer& measurer);

// The link's placeholders

// The user's and the machine's particulars a link address may ask for.
struct TLinkValues {
    QString Uin;
    QString Hd;
    QString Pid;
    QString Version;
    QString UserName;
    QString Password;
    QString LcTime;
};

// Replaces "%uin%", "%hd%", "%pid%", "%version%", "%username%", "%password%",
// "%lcTime%" and then "%key%", the signature of the address's query part.
ZORPLUGINTERFACE_EXPORT QString FillLinkPlaceholders(const QString& address, const TLinkValues& values);

// The label

// Called for each link piece of the label's first complete layout; aHeight is
// always 1, the result is not used.
using TOnAddLink =
    std::function<int(int begLeft, int begTop, int aHeight, const QString& aCaption, const QString& aUrl)>;

// The form's message label and every link label. With word wrap on, an
// enabled label draws its text by the wrapping layout and sizes itself to it.
class ZORPLUGINTERFACE_EXPORT TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent = nullptr);

    // False until the first complete layout; while false, the layout reports links.
    bool DrawnOnce() const { return FDrawnOnce; }
    // The address a link label opens; empty for the message label.
    QString LinkUrl() const { return FLinkUrl; }
    void SetLinkUrl(const QString& url) { FLinkUrl = url; }
    void SetOnAddLink(TOnAddLink handler) { OnAddLink = std::move(handler); }
    void SetOnClick(std::function<void(TLabel&)> handler) { OnClick = std::move(handler); }
    // The widest line of the last layout, in pixels.
    int MaxLineWidth() const { return FMaxLineWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawWrapped();
    void TakeLayout(const TWrappedText& layout);

    bool FDrawnOnce = false;
    QString FLinkUrl;
    TOnAddLink OnAddLink;
    int FMaxLineWidth = 0;
    std::function<void(TLabel&)> OnClick;
};

// The form

// Opens a link's address; true when it was opened.
using TLinkOpener = std::function<bool(const QString& address)>;

class ZORPLUGINTERFACE_EXPORT TFrmZorMsgBoxW : public ZorMessageBox::TZorMsgBoxForm {
public:
    TFrmZorMsgBoxW();

    TLabel& MessageLabel() const { return static_cast<TLabel&>(*Lbl_Show); }
    // Web and mail addresses only, by default.
    void SetLinkOpener(TLinkOpener opener) { FOpenLink = std::move(opener); }

protected:
    void ShowText(const QString& text) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormPaint();
    int DoAddLink(int begLeft, int begTop, int aHeight, const QString& aCaption, const QString& aUrl);
    void Lbl_ShowClick(TLabel& sender);

    TLinkOpener FOpenLink;
};

// The same routines as the plain style's, in the wrapping style.
ZORPLUGINTERFACE_EXPORT int Zor_MessageBox(const QString& text, const QString& caption, int buttons, int icon);
ZORPLUGINTERFACE_EXPORT bool Zor_MessageBoxOk(const QString& text, const QString& caption);
ZORPLUGINTERFACE_EXPORT void Zor_ShowMessage(const QString& text, const QString& caption);

}  // namespace ZorPlugInterface::ZorMessageWarpBox
