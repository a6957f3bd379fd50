// The marquee detail window: its texts, the detail file and closing.
#include "StatusBarL2/info/LampInfo.h"

#include "ServiceFakes.h"

#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "classlib/ClientDataSet.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace StatusBarL2 {
namespace {

// Checks a detail window that shows a marquee item's title, source, date and text. The text is
// either set directly or taken from a file that is requested by name and handed in later through
// ReceiveFile. Packets are built here with the same data-set class, and fakes for the host and the
// debug service record what the window reports. The counting host notes how often it is told that
// a popup has closed.
class CountingHost : public servicefakes::NullPlugSystemInfo {
public:
    void AfterPopupClosed() override { ++closed; }
    int closed = 0;
};

// The second record is there to show that the window takes the content of the first and does not
// join the two.
QByteArray ContentPacket(const QString& content)
{
    classlib::ClientDataSet data;
    data.setFieldDefs({{QStringLiteral("ID")}, {QStringLiteral("content"), classlib::FieldType::Memo}});
    data.appendRecord({QStringLiteral("7"), content});
    data.appendRecord({QStringLiteral("8"), QStringLiteral("second")});
    return data.saveToPacket();
}

// Serves both as the requested name and as the name of the arriving file; the two have to match
// for the content to be taken.
const QString ItemFile = QStringLiteral("KTLV\\资讯中心走马灯\\7.dat");

class LampInfoWindow : public ::testing::Test {
protected:
    LampInfoWindow()
    {
        // These texts are set before a test shows the window, and no content is among them, so a
        // test that expects text has to supply it.
        window.SetCurCaption(QStringLiteral("走马灯信息"));
        window.SetCurTitle(QStringLiteral("沪指收涨"));
        window.SetCurSource(QStringLiteral("本站"));
        window.SetCurDate(QStringLiteral("2024-05-06"));
    }
    QString text() const { return window.Content()->toPlainText(); }

    // The services are declared before the window and so outlive it, which matters because the
    // window calls the host while it is being destroyed.
    std::shared_ptr<CountingHost> host = std::make_shared<CountingHost>();
    servicefakes::Assigned<ZorPlugInterface::IPlugSystemInfo> assigned{ZorPlugInterface::PlugSystemInfo, host};
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugAssigned{ZorPlugInterface::DebugServers, debug};
    TfmLampInfo window;
};

TEST_F(LampInfoWindow, ShowsTheItemWhenItOpens)
{
    window.SetCurContent(QStringLiteral("正文"));
    window.show();
    EXPECT_EQ(window.size(), QSize(579, 407));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("走马灯信息"));
    EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("沪指收涨"));
    const QLabel& title = *window.TitleLabel();
    // The label's width depends on the font, so its place is worked out from the width it really
    // has.
    EXPECT_EQ(title.x(), (579 - title.width()) / 2);
    EXPECT_EQ(window.InfoLabel()->text(), QStringLiteral("来源：本站      时间：2024-05-06"));
    EXPECT_EQ(text(), QStringLiteral("正文"));
}

TEST_F(LampInfoWindow, AFileThatNeverArrivesLeavesTheTextEmpty)
{
    window.SetFileName(ItemFile);
    // No ReceiveFile follows: the heading must already be there while the content is still
    // awaited.
    window.show();
    EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("沪指收涨"));
    EXPECT_FALSE(window.InfoLabel()->text().isEmpty());
    EXPECT_TRUE(text().isEmpty());
}

TEST_F(LampInfoWindow, ShowsTheRequestedFilesFirstContent)
{
    window.SetFileName(ItemFile);
    window.show();
    // A file of another name arrives first and must neither fill the text nor end the wait for the
    // requested one.
    window.ReceiveFile(QStringLiteral("KTLV\\资讯中心走马灯\\8.dat"), ContentPacket(QStringLiteral("other")));
    EXPECT_TRUE(text().isEmpty()) << "another file";
    window.ReceiveFile(ItemFile, ContentPacket(QStringLiteral("第一段\n第二段")));
    EXPECT_EQ(text(), QStringLiteral("第一段\n第二段"));
    // Every paragraph at least 16 points apart.
    ZorControl::TZorRichEdit& content = *window.Content();
    // The text has two paragraphs. An empty selection at position 0 reads the format of the first,
    // and one at the text's length reads that of the last.
    for (const int position : {0, int(text().size())}) {
        content.SetSelection(position, position, false);
        EXPECT_EQ(content.GetParagraph2().GetLineSpacingRule(), ZorControl::TLineSpacingRule::lsSpecifiedOrMore);
        EXPECT_EQ(content.GetParagraph2().GetLineSpacing(), 16);
    }
    EXPECT_TRUE(content.isReadOnly());
    EXPECT_FALSE(content.GetAutoURLDetect());
}

TEST_F(LampInfoWindow, KeepsItsTextWhenThePacketIsUnreadable)
{
    window.SetCurContent(QStringLiteral("正文"));
    window.SetFileName(ItemFile);
    window.show();
    window.ReceiveFile(ItemFile, QByteArray("not a packet"));
    EXPECT_EQ(text(), QStringLiteral("正文"));
    // The failure leaves one line in the debug service, and the text set before stays.
    EXPECT_EQ(debug->lines().size(), 1);
}

TEST_F(LampInfoWindow, WithoutARequestedFileTakesNothing)
{
    window.show();
    // The packet is readable, so it is the lack of a requested name that keeps the text empty.
    window.ReceiveFile(ItemFile, ContentPacket(QStringLiteral("x")));
    EXPECT_TRUE(text().isEmpty());
}

TEST(LampInfoClosing, HandsTheFocusBackToTheHost)
{
    const auto host = std::make_shared<CountingHost>();
    const servicefakes::Assigned<ZorPlugInterface::IPlugSystemInfo> assigned(ZorPlugInterface::PlugSystemInfo, host);
    { TfmLampInfo window; }
    // The window was not even shown; its destruction at the end of the inner scope is enough to
    // tell the host, exactly once.
    EXPECT_EQ(host->closed, 1);
}

}  // namespace
}  // namespace StatusBarL2
