/*
 * Lets the user choose signal kinds and watched categories in a modal dialog backed by user
 * parameters. ShowX drives it: it collects the module names, has LoadSettings fill the controls,
 * runs the dialog and, once it is confirmed, saves the choices and rebuilds the watched codes.
 * Cancelling writes nothing. The control arrays run parallel to the parameter names: CheckBox[k -
 * 1] belongs to kind k, and chk[i] to ShortLineCategories[i].
 */
#include "IntradayChartL2/shortline/ShortLineOptions.h"

#include "IntradayChartL2/shortline/ShortLineKinds.h"
#include "IntradayChartL2/shortline/ShortLineSettings.h"
#include "IntradayChartL2/parts/UserModules.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"
#include "palettehub/ColorThemeInterface.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace IntradayChartL2 {

namespace {

// These texts are both the check box captions and the parameter names, so changing one also
// changes where its setting is stored; the order must match chk and categoryPlaces.
const std::array<const char16_t*, 5> ShortLineCategories = {u"股票", u"基金", u"权证", u"自选股", u"自定义"};
const QString ShortLineModuleParam = QStringLiteral("自定义内容");
constexpr int ShortLineFrameInset = 6;

QColor ShortLineThemeColor(const char* name, QColor fallback)
{
    // The fallback is used when either the theme service or its current colour set is missing.
    const auto themes = palettehub::ColorThemeServices.get();
    const auto colors = themes ? themes->GetCurColorSet2() : nullptr;
    return colors ? palettehub::toQColor(colors->GetColor(QString::fromLatin1(name))) : fallback;
}

// A group frame around its panel, captioned with the panel's hint.
class TShortLineFrameBox : public QWidget {
public:
    TShortLineFrameBox(QWidget* panel, QColor frameColor) : QWidget(panel), frameColor_(frameColor)
    {
        // The frame covers the whole panel, so without this it could take clicks meant for the
        // panel's check boxes.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The size is copied once and does not follow the panel, which therefore needs its final
        // geometry before the frame is made.
        setGeometry(panel->rect());
        // A new child widget is stacked on top of its siblings; lowering it keeps the frame
        // beneath the controls.
        lower();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        canvas.setFont(parentWidget()->font());
        canvas.setPen(frameColor_);
        const QString caption = parentWidget()->toolTip();
        QRect r = rect();
        // Only a captioned frame is inset, to leave room for text that straddles the top edge. A
        // 208 by 108 panel gives a rectangle at 6,6 sized 196 by 96; pnl1 has no tool tip and is
        // framed along its very edge.
        if (!caption.isEmpty())
            r.adjust(ShortLineFrameInset, ShortLineFrameInset, -ShortLineFrameInset, -ShortLineFrameInset);
        // Right and bottom are one past the last pixel, unlike QRect::right() and bottom(), hence
        // the - 1 in the polyline. For the 208 by 108 panel they are 202 and 102, so the lines run
        // at 201 and 101.
        const int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
        canvas.drawLine(left, top, left + ShortLineFrameInset, top);
        // drawText takes the baseline: with top at 6 the baseline lies at the font's ascent, which
        // puts the text's upper edge at the panel's y = 0.
        canvas.drawText(QPoint(left + ShortLineFrameInset, top - ShortLineFrameInset + canvas.fontMetrics().ascent()),
                        caption);
        // The top edge resumes where the caption ends, so no line crosses the text. An empty
        // caption has width 0 and the two pieces meet.
        const int after = left + ShortLineFrameInset + canvas.fontMetrics().horizontalAdvance(caption);
        canvas.drawPolyline(QPolygon({QPoint(after, top), QPoint(right, top), QPoint(right - 1, top),
                                      QPoint(right - 1, bottom - 1), QPoint(left, bottom - 1), QPoint(left, top)}));
    }

private:
    QColor frameColor_;
};

QCheckBox* ShortLineCheck(QWidget* group, const QString& caption, int x, int y)
{
    auto* box = new QCheckBox(caption, group);
    box->move(x, y);
    return box;
}

bool ShortLineParamIsOn(const QString& name)
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    return params && params->GetParamValue(ShortLineSection, name) == u"1";
}

}  // namespace

// Places the controls at fixed pixel positions in a window of fixed size. The child widgets belong
// to their Qt parents and go with the dialog. The settings are not read here; LoadSettings does
// that.
TfmShortLineOpt::TfmShortLineOpt(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("短线出击设置"));
    setFixedSize(255, 313);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);

    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setGeometry(92, 278, 62, 22);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setGeometry(162, 278, 62, 22);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    pnl1 = new QWidget(this);
    pnl1->setGeometry(10, 14, 235, 255);
    PnlGrp2 = new QWidget(pnl1);
    PnlGrp2->setGeometry(14, 12, 208, 108);
    PnlGrp2->setToolTip(QStringLiteral("监控品种"));
    PnlGrp1 = new QWidget(pnl1);
    PnlGrp1->setGeometry(14, 134, 208, 108);
    PnlGrp1->setToolTip(QStringLiteral("监控条件"));

    const QPoint categoryPlaces[] = {{10, 21}, {130, 21}, {10, 48}, {130, 48}, {10, 75}};
    for (std::size_t i = 0; i < chk.size(); ++i) {
        chk[i] = ShortLineCheck(PnlGrp2, QString::fromUtf16(ShortLineCategories[i]), categoryPlaces[i].x(),
                                categoryPlaces[i].y());
        // Only the first category is visible. The others, like cbb1, still take part in
        // LoadSettings and SaveSettings, so their stored on or off state survives a confirmed
        // dialog.
        chk[i]->setHidden(i > 0);
    }
    cbb1 = new QComboBox(PnlGrp2);
    cbb1->setGeometry(84, 74, 114, 20);
    cbb1->hide();

    const char16_t* kindCaptions[] = {u"委买大单", u"委卖大单", u"买入大单", u"卖出大单", u"拖拉机买", u"拖拉机卖"};
    // Fills two columns row by row: i = 3 is odd and goes to x = 130, y = 21 + 1 * 27 = 48.
    for (std::size_t i = 0; i < CheckBox.size(); ++i)
        CheckBox[i] = ShortLineCheck(PnlGrp1, QString::fromUtf16(kindCaptions[i]), i % 2 ? 130 : 10,
                                     21 + int(i / 2) * 27);
    MakeSkin();
}

// Each colour falls back to one already in use: the background and text to the dialog's palette,
// the frame to the text colour. The constructor calls this last, as it needs the panels placed;
// every further call would add another set of frames.
void TfmShortLineOpt::MakeSkin()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ShortLineThemeColor("Jr_BGCorlor", colors.color(QPalette::Window)));
    setPalette(colors);
    setAutoFillBackground(true);
    const QColor text = ShortLineThemeColor("JR_TitleFontColor", colors.color(QPalette::WindowText));
    for (QWidget* panel : {pnl1, PnlGrp1, PnlGrp2}) {
        QPalette own = panel->palette();
        own.setColor(QPalette::WindowText, text);
        // Qt hands a widget's palette on to its children, so the check boxes take the text colour
        // from their panel.
        panel->setPalette(own);
    }
    const QColor frame = ShortLineThemeColor("Jr_CharAxisLineColor", text);
    for (QWidget* panel : {pnl1, PnlGrp2, PnlGrp1})
        new TShortLineFrameBox(panel, frame);
}

// Meant for a freshly built dialog: the module names are added to cbb1 without clearing it. They
// have to be in before the stored module is looked up further down.
void TfmShortLineOpt::LoadSettings(const QStringList& modules)
{
    for (const QString& module : modules)
        if (!module.trimmed().isEmpty())
            cbb1->addItem(module.trimmed());
    for (int kind = 1; kind <= ShortLineKindCount; ++kind)
        CheckBox[std::size_t(kind - 1)]->setChecked(ShortLineParamIsOn(ShortLineKindParam(kind)));
    for (std::size_t i = 0; i < chk.size(); ++i)
        chk[i]->setChecked(ShortLineParamIsOn(QString::fromUtf16(ShortLineCategories[i])));
    const auto params = ZorPlugInterface::UserParamServices.get();
    const int chosen = params ? cbb1->findText(params->GetParamValue(ShortLineSection, ShortLineModuleParam)) : -1;
    // A stored module that is not in the list is replaced by the first entry, and SaveSettings
    // then stores that entry on confirmation. With no modules nothing is selected and the saved
    // text is empty.
    cbb1->setCurrentIndex(chosen >= 0 ? chosen : (cbb1->count() > 0 ? 0 : -1));
}

// Writes each switch as "1" or "0", also when it did not change. Without the parameter service
// nothing is stored.
void TfmShortLineOpt::SaveSettings()
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return;
    auto save = [&](const QString& name, const QString& value) { params->SetParamValue(ShortLineSection, name, value, true); };
    for (int kind = 1; kind <= ShortLineKindCount; ++kind)
        save(ShortLineKindParam(kind), CheckBox[std::size_t(kind - 1)]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (std::size_t i = 0; i < chk.size(); ++i)
        save(QString::fromUtf16(ShortLineCategories[i]), chk[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    save(ShortLineModuleParam, cbb1->currentText());
}

void TfmShortLineOpt::Button1Click()
{
    // Only the signal kinds are checked, not the categories. With none ticked the dialog stays
    // open, so ShowX never saves an empty choice of kinds.
    if (std::ranges::none_of(CheckBox, [](const QCheckBox* box) { return box->isChecked(); })) {
        ZorPlugInterface::ZorMessageBox::Zor_MessageBox(QStringLiteral("至少要选择一项"), QStringLiteral("提示信息"),
                                         ZorPlugInterface::ZorMessageBox::mbOk,
                                         ZorPlugInterface::ZorMessageBox::mbIconInfo);
        return;
    }
    accept();
}

bool TfmShortLineOpt::ShowX()
{
    TfmShortLineOpt form(QApplication::activeWindow());
    QStringList modules;
    // Without the path service the module list stays empty and the dialog still opens.
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (paths)
        for (const QString& entry :
             ReadDefineModuleList(paths->GetSysWorkConfigPath() + QStringLiteral("DefineModule_New.ini")))
            modules.append(entry.section(u'=', 0, 0));
    form.LoadSettings(modules);
    if (form.exec() != QDialog::Accepted)
        return false;
    form.SaveSettings();
    // Must follow SaveSettings, because the rebuild reads the categories back from the user
    // parameters. The role picks up changed kinds the next time it runs MakeCommandStr.
    LoadShortLineDefCodes();
    return true;
}

}  // namespace IntradayChartL2
