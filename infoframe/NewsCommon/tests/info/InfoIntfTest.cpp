// The information service: its windows, the current security, the file
// service that keeps no cache, and the package's start-up and shut-down.
#include "NewsCommon/info/InfoDown.h"
#include "NewsCommon/info/InfoIntf.h"
#include "NewsCommon/info/PackageInit.h"
#include "NewsCommon/share/ImgList.h"
#include "NewsCommon/share/InfoClasses.h"
#include "NewsCommon/share/InfoPaths.h"

#include "../NewsCommonFixtures.h"
#include "CodeNumFakes.h"
#include "TestFiles.h"
#include "ThemeFakes.h"

#include "ZorControl/general/events/InfoMessages.h"
#include "classlib/ClientDataSet.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace NewsCommon;
using newscommontest::WorkFolder;

// A data centre whose current security the test sets.
class CurrentSecurity : public servicefakes::NullCodeNumServices {
public:
    using NullCodeNumServices::GetCodeName;
    using NullCodeNumServices::GetMarketType;
    using NullCodeNumServices::IntCodeNumToStr;

    QString GetCurCodeNum() override { return current; }
    QString IntCodeNumToStr(const QString& codeNum) override
    {
        // Keeps the last six digits and pads with zeros: 1000001 % 1000000 is 1 and becomes
        // 000001, while 600000 stays as it is. An empty text counts as 0 and would become 000000.
        return QStringLiteral("%1").arg(codeNum.toInt() % 1000000, 6, 10, QLatin1Char('0'));
    }
    QString GetCodeName(const QString& codeNum) override
    {
        return codeNum == u"1000001" ? QStringLiteral("平安银行") : QString();
    }
    // Just 1000001 has a market here. For other numbers -1 stands for unknown.
    int GetMarketType(const QString& codeNum) override { return codeNum == u"1000001" ? 1 : -1; }

    QString current;
};

TEST(SecuItemTest, TheCurrentSecurityIsAskedAfreshAtEveryCall)
{
    auto codes = std::make_shared<CurrentSecurity>();
    const servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> assigned(ZorPlugInterface::CodeNumServices,
                                                                              codes);
    // Made before a security is set and never replaced, so the later values cannot come from
    // anything stored at construction.
    const TSecuItem item;
    // The fake would format an empty number as 000000, so an empty result means the missing
    // security is noticed before formatting.
    EXPECT_EQ(item.GetSecuCode(), QString()) << "no security is current";
    EXPECT_EQ(item.GetMarketType(), -1);
    codes->current = QStringLiteral("1000001");
    EXPECT_EQ(item.GetSecuCode(), QStringLiteral("000001"));
    EXPECT_EQ(item.GetSecuName(), QStringLiteral("平安银行"));
    EXPECT_EQ(item.GetMarketType(), 1);
    // GetCodeName and GetMarketType do not know this number, yet the code is still formatted from
    // the digits alone.
    codes->current = QStringLiteral("600000");
    EXPECT_EQ(item.GetSecuCode(), QStringLiteral("600000"));
    EXPECT_EQ(item.GetMarketType(), -1) << "a code the data centre does not know";
}

// Counts the refresh messages and whether it could repaint meanwhile.
class InfoWindow : public QWidget {
public:
    bool event(QEvent* event) override
    {
        // The message is consumed here, and other events go on to QWidget. The flag is sampled
        // while the message is being handled, since afterwards updates are on again.
        if (ZorControl::TInfoMessageEvent::As(event, ZorControl::TInfoMessage::InfoRefresh)) {
            ++refreshes;
            repaintHeld = !updatesEnabled();
            return true;
        }
        return QWidget::event(event);
    }

    int refreshes = 0;
    bool repaintHeld = false;
};

TEST(InfoServiceTest, RefreshReachesEachRegisteredWindowOnceWithItsRepaintingHeld)
{
    TInfo info;
    // With no window registered a refresh must simply pass.
    info.Refresh();
    InfoWindow window;
    info.SetInFoForm(TFormIdent::fiF9GG, &window);
    info.SetInFoForm(TFormIdent::fiF10, nullptr);
    info.Refresh();
    info.Refresh();
    // The refresh before registration does not count, so the two after it give 2.
    EXPECT_EQ(window.refreshes, 2);
    // Updates were off during the message and are on again once Refresh has returned.
    EXPECT_TRUE(window.repaintHeld);
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_EQ(info.GetInFoForm(TFormIdent::fiF9GG), &window);
    EXPECT_EQ(info.GetInFoForm(TFormIdent::fiF10), nullptr) << "an empty window is not registered";
    // The window lives on the stack, and TInfo frees windows still registered with it, so the
    // entry is dropped before the test ends.
    info.NilForm(int(TFormIdent::fiF9GG));
    // A number under which nothing was registered is accepted without effect.
    info.NilForm(99);
    EXPECT_EQ(info.GetInFoForm(TFormIdent::fiF9GG), nullptr);
}

TEST(InfoServiceTest, TheServiceFreesTheWindowsStillRegisteredButNotThoseItForgot)
{
    // A QPointer turns null when its object is deleted, which is how the checks below tell a freed
    // window from a surviving one.
    QPointer<QWidget> kept = new QWidget;
    QPointer<QWidget> registered = new QWidget;
    QPointer<QWidget> keyForm = new QWidget;
    {
        // The inner scope runs the destructor of TInfo before the checks.
        TInfo info;
        info.SetInFoForm(TFormIdent::fiHot, kept);
        // Forgetting a window hands it back to the caller, who must then delete it.
        info.NilForm(int(TFormIdent::fiHot));
        info.SetInFoForm(TFormIdent::fiF9CJ, registered);
        // The same window stands under two identifiers, so the destructor must cope with meeting
        // it twice and delete it once.
        info.SetInFoForm(TFormIdent::fiF9Free, registered);
        info.SetKeyMsgForm(keyForm);
        EXPECT_EQ(info.GetKeyMsgForm(), keyForm);
    }
    EXPECT_TRUE(kept);
    EXPECT_FALSE(registered);
    EXPECT_TRUE(keyForm) << "not owned";
    // The service freed neither of these two, so the test does.
    delete kept;
    delete keyForm;
}

TEST(InfoServiceTest, NoFileIsEverTakenFromACacheSoCallersDownloadThemselves)
{
    const WorkFolder work;
    const QString local = InfoXmlPath() + QStringLiteral("GGJJ/股票基本信息/600000.dat");
    // The file is put exactly where SendText would look, so the refusals below are not caused by a
    // missing file.
    testsupport::writeFile(local, "a file at hand");
    InstallInfoDown();
    TInfo info;
    EXPECT_FALSE(info.TakeIntelFile(QStringLiteral("GGJJ\\股票基本信息\\600000.dat"), local));
    EXPECT_FALSE(info.TakeIntelFile(QString(), QString()));
    // With the installed service the key is well formed and the file exists, but there is still no
    // packet: an invalid QVariant tells the page to download.
    EXPECT_FALSE(InfoDown()->SendText(QStringLiteral("股票基本信息,600000")).isValid());
    UnInstallInfoDown();
}

// A file service that has every file at hand, as a descendant could.
class FilesAtHand : public TInfoDown {
public:
    // Answers true without looking at the disk, so SendText itself must cope with a file that is
    // not there.
    bool OptimizeCallRemoteFile(const QString& remoteFile, bool, const QString& localFile, int) override
    {
        asked << remoteFile + u'|' + localFile;
        return true;
    }
    QStringList asked;
};

TEST(InfoServiceTest, SendTextAnswersThePacketOfAFileAtHandBelowTheXmlFolder)
{
    const WorkFolder work;
    classlib::ClientDataSet table;
    table.setFieldDefs({{QStringLiteral("证券简称"), classlib::FieldType::String, 20}});
    table.appendRecord({QStringLiteral("浦发银行")});
    const QString local = InfoXmlPath() + QStringLiteral("GGJJ/股票基本信息/600000.dat");
    // InfoXmlPath does not make the folders of single keys, so they are made here before the table
    // is saved.
    QDir().mkpath(QFileInfo(local).path());
    ASSERT_TRUE(table.saveToFile(local));
    FilesAtHand files;
    const QVariant packet = files.SendText(QStringLiteral("股票基本信息,600000"));
    // The key is turned into two paths: the server path with backslashes and the local one below
    // the XML folder with slashes.
    ASSERT_EQ(files.asked, QStringList{QStringLiteral("GGJJ\\股票基本信息\\600000.dat|") + local});
    classlib::ClientDataSet answered;
    answered.loadFromPacket(packet.toByteArray());
    EXPECT_EQ(answered.fieldByName(QStringLiteral("证券简称")).asString(), QStringLiteral("浦发银行"));

    // This key is refused before the file service is asked, so it adds nothing to the list of
    // requests.
    EXPECT_FALSE(files.SendText(QStringLiteral("股票基本信息,..")).isValid());
    // A plain key does reach the service, which claims to have the file. Reading it fails, and the
    // answer is an invalid QVariant.
    EXPECT_FALSE(files.SendText(QStringLiteral("股票基本信息,000001")).isValid()) << "no such file";
    // The two requests are those for 600000 and 000001.
    EXPECT_EQ(files.asked.size(), 2) << "a key of no plain path is not asked for";
    // The three calls to SendText leave a single line in the debug log between them.
    EXPECT_EQ(work.debug->lines().size(), 1);
}

TEST(InfoServiceTest, TheStyleNumberIsTheThemes)
{
    auto theme = std::make_shared<themefakes::FakeTheme>();
    theme->colorIndex = 2;
    palettehub::ColorThemeServices.set(theme);
    EXPECT_EQ(TInfo().GetStyleNum(), 2);
    // Without a theme service the style number falls back to 0.
    palettehub::ColorThemeServices.reset();
    EXPECT_EQ(TInfo().GetStyleNum(), 0);
}

// Start-ups are counted: after two calls of NewsCommonInit the first NewsCommonExit leaves
// everything in place and the second frees it.
TEST(PackageInitTest, TheLastShutDownFreesWhatTheFirstStartUpMade)
{
    NewsCommonInit();
    NewsCommonInit();
    ASSERT_TRUE(InfoIntf);
    ASSERT_TRUE(dmImg());
    EXPECT_EQ(TInfo::InfoIntfObject(), InfoIntf);
    EXPECT_FALSE(dmImg()->Image(TdmImg::LeafImage).isNull());
    EXPECT_FALSE(dmImg()->Image(TdmImg::GroupImage).isNull());
    EXPECT_TRUE(dmImg()->Image(151).isNull());
    // Written now so that the final shut-down can be seen to clear the shared record.
    gStockInfo().Code = QStringLiteral("600000");
    NewsCommonExit();
    EXPECT_TRUE(InfoIntf);
    EXPECT_NE(InfoDown(), nullptr);
    NewsCommonExit();
    EXPECT_FALSE(InfoIntf);
    EXPECT_EQ(dmImg(), nullptr) << "freed with the service";
    EXPECT_EQ(InfoDown(), nullptr);
    EXPECT_TRUE(gStockInfo().Code.isEmpty());
    // One exit more than there were start-ups must do no harm.
    NewsCommonExit();
    // Reading gStockInfo after the shut-down may have made a fresh record, so the shared objects
    // are freed once more.
    FreeInfoClasses();
}

}  // namespace
