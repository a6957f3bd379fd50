#include "ThemedRows.h"

#include "L2MainMenu/skins/SkinFolders.h"

#include "TestFiles.h"
#include "classlib/Gbk.h"

#include <QDir>

using namespace rowsfixture;

namespace {

class CustomButtonRow : public ThemedRows {
protected:
    CustomButtonRow() { addresses_->known = {QStringLiteral("个股资讯"), QStringLiteral("研究报告")}; }
    // The skin folder is not part of work_, which removes itself, so its pictures are cleared here
    // and do not reach the next test.
    ~CustomButtonRow() override { QDir(skinFolder_).removeRecursively(); }

    void writeButtons(const QString& text)
    {
        testsupport::writeFile(work_.path() + QStringLiteral("/Config/CustomButton.cfg"), classlib::toGbk(text));
    }
    void writeSkinPicture(const QString& name, QColor colour)
    {
        QImage picture(50, 20, QImage::Format_RGB32);
        picture.fill(colour);
        QDir().mkpath(skinFolder_);
        // The name is appended as it is, so skinFolder_ has to end with a separator. A failed
        // ASSERT leaves just this helper; the test itself goes on.
        ASSERT_TRUE(picture.save(skinFolder_ + name, "BMP"));
    }
    // The colour in the middle of the tab at a list index.
    QColor middleOf(int index)
    {
        const QImage drawn = third().grab().toImage();
        // ItemRect does not take a list index, so RelativeIndex translates it first.
        return drawn.pixelColor(third().ItemRect(third().RelativeIndex(index)).center());
    }

    // Has to stay before paths_, whose initialiser reads its path; addresses_ comes before
    // assignedAddresses_ for the same reason.
    QTemporaryDir work_;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(work_.path())};
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses_ =
        std::make_shared<servicefakes::RecordingAddressServices>();
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assignedAddresses_{ZorPlugInterface::AddressServices,
                                                                                  addresses_};
    // The skin of the current colour theme (0).
    const QString skinFolder_ = InstalledSkinFolder(*InstallableSkin(0));
};

}  // namespace

TEST_F(CustomButtonRow, WithoutAFileOrWithoutKnownAddressesTheRowIsHidden)
{
    panel_.LoadCustomButtons();
    EXPECT_FALSE(third().isVisibleTo(&panel_));
    writeButtons(QStringLiteral("一=没有的地址,1\r\n"));
    panel_.LoadCustomButtons();
    EXPECT_FALSE(third().isVisibleTo(&panel_));
    EXPECT_EQ(third().GetTabs().Count(), 0);
}

TEST_F(CustomButtonRow, TheButtonsSitAtTheRightEndOfTheSecondRowAndEnterTheirAddresses)
{
    writeButtons(QStringLiteral("资讯=个股资讯,G1\r\n未知=没有的地址,1\r\n研报=研究报告,R600000\r\n"));
    panel_.LoadCustomButtons();
    EXPECT_TRUE(third().isVisibleTo(&panel_));
    EXPECT_EQ(third().GetTabs().Strings(),
              (QStringList{QStringLiteral("资讯=个股资讯,G1"), QStringLiteral("研报=研究报告,R600000")}));
    // Two 70-pixel tabs overlapping by one, 10 pixels from the second row's end, whose tabs end 20 before.
    EXPECT_EQ(third().geometry(), QRect(second().width() - 139 - 10, 0, 139, 43));
    // The third row's 139 pixels plus 20, which leaves 10 pixels between the second row's tabs and
    // the buttons.
    EXPECT_EQ(second().GetEndMargin(), 159);
    panel_.resize(700, 78);
    // Lets pending layout work finish before the place is read; the distance from the right end,
    // 139 + 10, must survive the resize.
    QCoreApplication::processEvents();
    EXPECT_EQ(third().x(), second().width() - 149);

    click(third(), centreOf(third(), QStringLiteral("研报=研究报告,R600000")));
    EXPECT_EQ(addresses_->entered, QStringList{QStringLiteral("研究报告|R600000")});
}

TEST_F(CustomButtonRow, APictureButtonShowsAPlainNamedFileOfTheSkinOnly)
{
    writeSkinPicture(QStringLiteral("btn.bmp"), Qt::blue);
    // Really written, so that a name with folder parts that was followed could show its cyan.
    writeSkinPicture(QStringLiteral("other.bmp"), Qt::cyan);
    writeButtons(QStringLiteral("/*missing.bmp=个股资讯,G0\r\n"
                                "/*btn.bmp=个股资讯,G1\r\n"
                                "/*../Gsjd/other.bmp=个股资讯,G2\r\n"
                                "/*=个股资讯,G3\r\n"));
    panel_.ReloadColorTheme();
    panel_.LoadCustomButtons();
    ASSERT_EQ(third().GetTabs().Count(), 4);
    // A missing file leaves the row's picture; a plain name of the skin shows its file; a name
    // with folder parts draws nothing; an empty name shows the picture loaded last.
    EXPECT_EQ(middleOf(0), pictureColor("LevelAdTabMenuBg"));
    EXPECT_EQ(middleOf(1), QColor(Qt::blue));
    const QColor refused = middleOf(2);
    EXPECT_NE(refused, QColor(Qt::cyan));
    EXPECT_NE(refused, QColor(Qt::blue));
    EXPECT_NE(refused, pictureColor("LevelAdTabMenuBg"));
    // The picture loaded last is that of index 1, as the refused name at index 2 loaded none.
    EXPECT_EQ(middleOf(3), QColor(Qt::blue));
}
