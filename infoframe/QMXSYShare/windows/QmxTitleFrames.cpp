/*
 * Two widgets of fixed height: a banner made of three pictures and a statement of two lines. Both
 * fill themselves at construction, and ChangeImage and ReadParams can be called again to fetch the
 * pictures, or the lines and their colour, anew. The statement's background is set only in the
 * constructor, so ReadParams does not refresh it. Each statement line has a built-in text for when
 * the configuration gives none.
 */
#include "QMXSYShare/windows/QmxTitleFrames.h"

#include "QMXSYShare/windows/detail/FormLooks.h"

#include "GraphKit/newsgrids/DialogLooks.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace QMXSYShare {
namespace {

const QString StatementSection = QStringLiteral("Config");
const QString DefaultStatement1 =
    QStringLiteral("本产品声明：在本公司所知情的范围内，本公司以及财产上的利害关系人与所评测的证券没有任何利害关系。");
const QString DefaultStatement2 = QStringLiteral(
    "本栏目内容仅供参考，不构成任何投资和股票买卖的建议和依据，本公司产品不保证证券投资收益亦不参与分享投资收益，"
    "用户据此入市,风险自担。");

QLabel* stretchedPicture(QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setScaledContents(true);
    return picture;
}

// A side picture of the banner is as wide as its picture.
void loadSidePicture(const char* key, QLabel& label)
{
    LoadThemePicture(key, label);
    // A null pixmap has width 0 and would fix the label at no width at all, so without a picture
    // the earlier width stays.
    if (!label.pixmap().isNull())
        label.setFixedWidth(label.pixmap().width());
}

// A small round bullet before a statement line.
QLabel* bullet(QWidget* parent, QPoint at)
{
    // The circle is 6 across and starts at 0.5 and 1.5, so it ends at 6.5 and 7.5 and sits in the
    // middle of the 7 by 9 picture.
    QPixmap dot(7, 9);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x33, 0x66, 0x99));
    painter.drawEllipse(QRectF(0.5, 1.5, 6, 6));
    auto* label = new QLabel(parent);
    label->setPixmap(dot);
    label->setGeometry(QRect(at, dot.size()));
    return label;
}

// Makes the line without text; ReadParams fills it and gives it its size.
QLabel* statementLine(QWidget* parent, QPoint at)
{
    auto* line = new QLabel(parent);
    line->setFont(GraphKit::DialogFont(QStringLiteral("宋体"), 12));
    GraphKit::SetTextColor(*line, Qt::black);
    line->move(at);
    return line;
}

// The name is empty when the path service is absent, which ReadParams takes as not configured.
QString statementFile()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? classlib::localPath(paths->GetSysWorkConfigPath() + QStringLiteral("QmxConfig.ini")) : QString();
}

}  // namespace

TQmxTitleFrm::TQmxTitleFrm(QWidget* parent)
    : QWidget(parent),
      Panel1(new QWidget(this)),
      Image3(stretchedPicture(Panel1)),
      Image4(stretchedPicture(Panel1)),
      imgTitleBK(stretchedPicture(Panel1))
{
    resize(435, 57);
    setFixedHeight(57);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);
    auto* band = new QHBoxLayout(Panel1);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);
    band->addWidget(Image3);
    // Only the middle picture has a stretch factor, so it takes the width the side pictures leave.
    band->addWidget(imgTitleBK, 1);
    band->addWidget(Image4);
    ChangeImage();
}

void TQmxTitleFrm::ChangeImage()
{
    LoadThemePicture("QMX_MainTitleBG", *imgTitleBK);
    loadSidePicture("QMX_MainTitleLeft", *Image3);
    loadSidePicture("QMX_MainTitleRight", *Image4);
}

TQmxSMTitleFrm::TQmxSMTitleFrm(QWidget* parent)
    : QWidget(parent),
      Image2(bullet(this, {65, 5})),
      labMZ1(statementLine(this, {79, 4})),
      Image5(bullet(this, {65, 22})),
      labMZ2(statementLine(this, {78, 20}))
{
    resize(435, 33);
    setFixedHeight(33);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZorControl::colorOf(ThemeColorValue("QMX_StatementBK", 12373757)));
    setPalette(palette);
    ReadParams();
}

void TQmxSMTitleFrm::ReadParams()
{
    const QString file = statementFile();
    const bool configured = !file.isEmpty() && QFileInfo(file).isFile();
    const auto line = [&](const char* key, const QString& fallback) {
        // The fallback is used when there is no file and is also handed to readString for a
        // missing key. A file with just FMZ1 thus changes the first line and leaves
        // DefaultStatement2 in the second.
        return configured ? classlib::IniFile(file).readString(StatementSection, QLatin1String(key), fallback)
                          : fallback;
    };
    for (QLabel* label : {labMZ1, labMZ2})
        GraphKit::SetThemeTextColor(*label, "QMX_StatementFontColor");
    labMZ1->setText(line("FMZ1", DefaultStatement1));
    labMZ2->setText(line("FMZ2", DefaultStatement2));
    // The labels are placed by hand, not by a layout, so a new text would be cut at the old size
    // without this.
    labMZ1->adjustSize();
    labMZ2->adjustSize();
}

}  // namespace QMXSYShare
