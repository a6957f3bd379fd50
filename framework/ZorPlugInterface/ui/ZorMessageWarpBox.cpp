/*
 * Shows the message box whose text is broken into lines of limited pixel width and may contain
 * clickable links. The message label computes its layout while painting, then reports the links
 * once and takes the size the layout needs. The form puts a separate label over each reported
 * link, and its own painting makes room for the grown text. A click on a link fills the
 * placeholders in its address, opens it and closes the box. Buttons, results and the modal loop
 * come from the shared form.
 */
#include "ZorPlugInterface/ui/ZorMessageWarpBox.h"

#include "ZorPlugInterface/login/LoginSrvDM.h"
#include "ZorPlugInterface/product/ProductVersion.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/MachineId.h"
#include "ZorShare100/Md5.h"
#include "ZorShare100/Processes.h"

#include "classlib/Gbk.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <utility>

namespace ZorPlugInterface::ZorMessageWarpBox {

namespace {

// Lays out one text; each instance runs once.
class TextWrapper {
public:
    // Text and measurer are kept by reference and must outlive the object. The indent is the width
    // of two sample characters and applies to the first line; NewLine sets it to 0.
    TextWrapper(const QString& text, const TTextMeasurer& measurer)
        : S(text), M(measurer), Indent(Width(QStringLiteral("中，")))
    {
    }

    TWrappedText Run()
    {
        // Text narrower than the limit becomes one line just as it is, without reading line codes
        // or link passages.
        if (const int width = Width(S); width < MaxWrapLineWidth) {
            Out.Lines.push_back({S, Indent, 0});
            Out.WidestLine = width;
        } else {
            while (P < S.size())
                Step();
            DrawLine(0);
        }
        // Top is the top of the last line, so one more pitch gives the full height: with a text
        // height of 16 the pitch is 32, and three lines give 64 + 32 = 96.
        Out.Height = LinePitch() + Top;
        Out.Width = Out.WidestLine + 2 * Indent;
        return std::move(Out);
    }

private:
    int Width(const QString& text) const { return M.TextWidth(text); }
    int LinePitch() const { return int(2.0 * M.TextHeight); }
    bool Fits(const QString& line) const { return Width(line) + Indent < MaxWrapLineWidth; }

    // Keeps both halves of a surrogate pair together, so a line break cannot split a character; an
    // unpaired half counts as 1.
    static qsizetype CharLength(const QString& text, qsizetype at)
    {
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        return pair ? 2 : 1;
    }

    // The characters' size in the system code page: 1 or 2 bytes each.
    static qsizetype GbkBytes(const QString& text) { return classlib::toGbk(text).size(); }

    // Leaves P behind the character it returns; Step and TakeLink count on that.
    QString NextChar()
    {
        const qsizetype length = CharLength(S, P);
        const QString c = S.mid(P, length);
        P += length;
        return c;
    }

    // Handles one character, line code or link passage. The character that reaches the limit stays
    // on its line, and the break comes after it.
    void Step()
    {
        QString c = NextChar();
        if (c == u"#" && S.mid(P, 2) == u"13") {
            EndLine();
            // The "#" is already consumed, so 2 more skip the "13".
            P += 2;
            return;
        }
        // The caption is already in Line after a link, so nothing is added, but the width test
        // below still has to run for it.
        if (c == u"<" && TakeLink())
            c.clear();
        Line += c;
        if (Fits(Line)) {
            if (P < S.size() && S[P] == u'\r') {
                EndLine();
                ++P;
            }
            return;
        }
        TakeTrailingMark();
        DrawLine(Indent);
        NewLine();
    }

    // At a "<": a complete "<A>caption<P>address</P></A>" passage becomes a link.
    bool TakeLink()
    {
        const qsizetype open = P - 1;
        if (S.mid(open, 3) != u"<A>")
            return false;
        const qsizetype closeLink = S.indexOf(QStringLiteral("</A>"), P);
        const qsizetype openUrl = S.indexOf(QStringLiteral("<P>"), P);
        const qsizetype closeUrl = S.indexOf(QStringLiteral("</P>"), P);
        if (closeLink < 0 || openUrl < 0 || closeUrl <= openUrl)
            return false;
        PlaceLink(S.mid(open + 3, openUrl - open - 3), S.mid(openUrl + 3, closeUrl - openUrl - 3));
        P = closeUrl + 8;  // past "</P></A>"
        return true;
    }

    // A caption that does not fit is reported as two links with the same address, or moves whole
    // to the next line.
    void PlaceLink(const QString& caption, const QString& url)
    {
        const int x = Width(Line);
        if (Width(Line + caption) + Indent <= MaxWrapLineWidth) {
            ReportLink(x, caption, url);
            Line += caption;
            return;
        }
        QString piece;
        while (piece.size() < caption.size()) {
            piece += caption.mid(piece.size(), CharLength(caption, piece.size()));
            if (Width(Line + piece) + Indent >= MaxWrapLineWidth)
                break;
        }
        // Up to 2 bytes, such as one Chinese character or two Latin letters, is too little to
        // leave behind at the line's end.
        if (GbkBytes(piece) > 2) {
            // Must come before EndLine, which changes the Top and Indent that ReportLink reads.
            ReportLink(x, piece, url);
            Line += piece;
            EndLine();
            Line = caption.mid(piece.size());
        } else {
            EndLine();
            Line = caption;
        }
        // EndLine has set Indent to 0 and moved Top down, so this link lies at the start of the
        // new line.
        ReportLink(0, Line, url);
    }

    // A full line takes a following comma, stop or the like onto its end.
    void TakeTrailingMark()
    {
        static const QString marks = QStringLiteral(",.;，．。；、“”：");
        // At most one mark moves up, even past the limit, so that the next line does not begin
        // with it.
        if (P < S.size() && marks.contains(S[P])) {
            Line += S[P];
            ++P;
        }
    }

    void ReportLink(int x, const QString& caption, const QString& url)
    {
        // At the caption's drawn place, the line's indent included.
        Out.Links.push_back({Indent + x, Top, caption, url});
    }

    void EndLine()
    {
        DrawLine(0);
        NewLine();
    }

    // An empty line draws nothing, but NewLine still moves down, so blank lines keep their height.
    // A first line filled to 280 with an indent of 24 records 304 as the widest.
    void DrawLine(int widthBonus)
    {
        if (Line.isEmpty())
            return;
        Out.Lines.push_back({Line, Indent, Top});
        const int width = Width(Line);
        if (width > Out.WidestLine)
            Out.WidestLine = width + widthBonus;
    }

    void NewLine()
    {
        Top += LinePitch();
        Line.clear();
        Indent = 0;
    }

    const QString& S;
    const TTextMeasurer& M;
    int Indent;
    qsizetype P = 0;
    int Top = 0;
    QString Line;
    TWrappedText Out;
};

// The key is empty unless "&skey=" follows a "?". Password and address part are hashed as GBK
// bytes, and the upper-case hex of that digest is hashed again; another encoding or letter case
// would give another key.
QString LinkKey(const QString& address, const QString& password)
{
    const qsizetype query = address.indexOf(u'?');
    const qsizetype signature = address.indexOf(QStringLiteral("&skey="));
    if (query < 0 || signature <= query)
        return {};
    const QString signedPart = address.mid(query, signature - query - 1);
    return ZorShare100::MD5UpperHex(
        classlib::toGbk(ZorShare100::MD5UpperHex(classlib::toGbk(password + signedPart))));
}

// The "UIN" of the last login answer; empty before a login.
QString LastLoginUin()
{
    const TDMLoginSrv* login = DMLoginSrv();
    return login ? login->GetUIN() : QString();
}

// Read at the moment of the click, so login and time are current; without a login the Uin is "0".
TLinkValues CurrentLinkValues()
{
    const QString uin = LastLoginUin();
    return {
        .Uin = uin.isEmpty() ? QStringLiteral("0") : uin,
        .Hd = ZorShare100::GetIdeSerialNumber(),
        .Pid = MainParamValue(QStringLiteral("产品号")),
        .Version = MajorMinorVersion(UpgradeVersion()),
        .UserName = {},
        .Password = {},
        // Milliseconds since 1970-01-01 08:00 China time, that is since the Unix epoch.
        .LcTime = QString::number(QDateTime::currentMSecsSinceEpoch()),
    };
}

TTextMeasurer FontMeasurer(const QFont& font)
{
    // The lambda holds its own copy of the metrics, so the measurer does not depend on the font
    // passed in.
    const QFontMetrics metrics(font);
    return {[metrics](const QString& text) { return metrics.horizontalAdvance(text); }, metrics.height()};
}

}  // namespace

TWrappedText WrapText(const QString& text, const TTextMeasurer& measurer)
{
    return TextWrapper(text, measurer).Run();
}

// Values go in one after the other over the text filled so far, so a value that contains a later
// placeholder is expanded too.
QString FillLinkPlaceholders(const QString& address, const TLinkValues& values)
{
    const std::pair<QString, const QString&> replacements[] = {
        {QStringLiteral("%uin%"), values.Uin},
        {QStringLiteral("%hd%"), values.Hd},
        {QStringLiteral("%pid%"), values.Pid},
        {QStringLiteral("%version%"), values.Version},
        {QStringLiteral("%username%"), values.UserName},
        {QStringLiteral("%password%"), values.Password},
        {QStringLiteral("%lcTime%"), values.LcTime},
    };
    QString filled = address;
    for (const auto& [placeholder, value] : replacements)
        filled.replace(placeholder, value);
    // The key comes last because it is computed over the filled address: with Uin "0",
    // "?u=%uin%&skey=%key%" is already "?u=0&skey=%key%" when LinkKey reads it.
    return filled.replace(QStringLiteral("%key%"), LinkKey(filled, values.Password));
}

// TLabel

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

// Word wrap selects the own layout; the link labels leave it off and are drawn by QLabel.
void TLabel::paintEvent(QPaintEvent* event)
{
    if (isEnabled() && wordWrap())
        DrawWrapped();
    else
        QLabel::paintEvent(event);
}

// The button must be released inside the label, so dragging off it cancels the click.
void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClick(*this);
    else
        QLabel::mouseReleaseEvent(event);
}

void TLabel::DrawWrapped()
{
    const TWrappedText layout = WrapText(text(), FontMeasurer(font()));
    {
        // The block ends the painter before TakeLayout, which may resize this label and add
        // widgets to the form.
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        // The lines are already broken, so TextSingleLine keeps Qt from breaking them again.
        for (const TWrappedLine& line : layout.Lines)
            painter.drawText(QRect(line.Left, line.Top, width() - line.Left, height() - line.Top),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs, line.Text);
    }
    TakeLayout(layout);
}

void TLabel::TakeLayout(const TWrappedText& layout)
{
    FMaxLineWidth = layout.WidestLine;
    // Painting happens many times; without the flag each pass would add the same link labels
    // again.
    if (OnAddLink && !FDrawnOnce) {
        for (const TLinkPiece& piece : layout.Links)
            OnAddLink(piece.Left, piece.Top, 1, piece.Caption, piece.Url);
    }
    FDrawnOnce = true;
    const QSize size(layout.Width, layout.Height);
    // A resize causes another paint. The layout does not depend on the label's size, so the next
    // pass finds the same size and stops.
    if (this->size() != size)
        resize(size);
}

// TFrmZorMsgBoxW

TFrmZorMsgBoxW::TFrmZorMsgBoxW()
    : TZorMsgBoxForm({.clientSize = {357, 188},
                      .buttonTop = 135,
                      .labelFontPixels = 13,
                      .margin = 35,
                      .minimumWidth = 357,
                      .yesCaption = QStringLiteral("是(&Yes)"),
                      .noCaption = QStringLiteral("否(&No)"),
                      .fontColorName = QStringLiteral("jr_TitleFontColor"),
                      .centreOnMainForm = false},
                     new TLabel),
      FOpenLink(ZorShare100::OpenUrl)
{
    // The width of 300 stands in Prepare's calculation, since the real size is known after the
    // first paint: without an icon the form becomes 35 + 300 + 35 = 370 wide.
    MessageLabel().resize(300, 16);
    MessageLabel().SetOnAddLink([this](int begLeft, int begTop, int aHeight, const QString& aCaption, const QString& aUrl) {
        return DoAddLink(begLeft, begTop, aHeight, aCaption, aUrl);
    });
    MessageLabel().SetOnClick([this](TLabel& sender) { Lbl_ShowClick(sender); });
}

// Turning on word wrap leads paintEvent to DrawWrapped. The two spaces are part of the measured
// text.
void TFrmZorMsgBoxW::ShowText(const QString& text)
{
    Lbl_Show->setWordWrap(true);
    Lbl_Show->setText(QStringLiteral("  ") + text);
}

void TFrmZorMsgBoxW::paintEvent(QPaintEvent* event)
{
    FormPaint();
    TZorMsgBoxForm::paintEvent(event);
}

// Runs at each form paint because the label finds its height while painting. It grows the form and
// never shrinks it, so repeated paints settle.
void TFrmZorMsgBoxW::FormPaint()
{
    const int labelBottom = Lbl_Show->y() + Lbl_Show->height();
    const bool okOnly = !Btn_Ok->isHidden() && Btn_No->isHidden() && Btn_Cancel->isHidden();
    // With the label ending at 230, a lone OK button moves to 230 and the form needs 230 + 26 + 50
    // = 306.
    if (okOnly && Btn_Ok->y() < labelBottom)
        Btn_Ok->move(Btn_Ok->x(), labelBottom);
    const int neededHeight = Btn_Ok->y() + Btn_Ok->height() + 50;
    if (height() < neededHeight)
        setFixedHeight(neededHeight);
}

int TFrmZorMsgBoxW::DoAddLink(int begLeft, int begTop, int /*aHeight*/, const QString& aCaption, const QString& aUrl)
{
    auto* link = new TLabel(this);
    // Link positions count from the message label, but the parent is the form, so the label's
    // position is added.
    link->move(Lbl_Show->pos() + QPoint(begLeft, begTop));
    link->setText(aCaption);
    // Using the message font keeps the link the same size as the caption it covers.
    QFont font = Lbl_Show->font();
    font.setUnderline(true);
    link->setFont(font);
    ApplyThemeFontColor(*link, QStringLiteral("ktlvgglink"));
    link->SetLinkUrl(aUrl);
    link->SetOnClick([this](TLabel& sender) { Lbl_ShowClick(sender); });
    // Opaque: it covers the caption the message label drew below it.
    link->setAutoFillBackground(true);
    link->setCursor(Qt::PointingHandCursor);
    link->adjustSize();
    // The form is already on screen, and a child added then stays invisible until it is shown.
    link->show();
    link->raise();
    return 0;
}

// Closing here leaves FResult at 0, so following a link counts as no button pressed. The message
// label shares this handler, and a label without an address ignores the click.
void TFrmZorMsgBoxW::Lbl_ShowClick(TLabel& sender)
{
    if (sender.LinkUrl().isEmpty())
        return;
    FOpenLink(FillLinkPlaceholders(sender.LinkUrl(), CurrentLinkValues()));
    close();
}

int Zor_MessageBox(const QString& text, const QString& caption, int buttons, int icon)
{
    TFrmZorMsgBoxW form;
    form.Prepare(text, caption, buttons, icon);
    return form.Execute();
}

// False also when the user followed a link, since that returns 0.
bool Zor_MessageBoxOk(const QString& text, const QString& caption)
{
    return ZorMessageBox::IsConfirmed(Zor_MessageBox(text, caption, ZorMessageBox::mbOkCancel, ZorMessageBox::mbIconInfo));
}

void Zor_ShowMessage(const QString& text, const QString& caption)
{
    Zor_MessageBox(text, caption, ZorMessageBox::mbOk, 0);
}

}  // namespace ZorPlugInterface::ZorMessageWarpBox
