/*
 * Checks the reading of CustomButton.cfg and the two functions that take a line apart, without any
 * window. ReadCustomButtons gets a folder and a callback that tells whether an address exists, and
 * returns the lines worth a button, unchanged and in file order. CustomButtonTarget then finds
 * what a click on one of those lines enters, and CustomButtonPictureName the picture of a line
 * that begins with the picture mark. Lines have the form caption=address,parameter, and lines with
 * equal captions share the address of the first.
 */
#include "L2MainMenu/rows/CustomButtons.h"

#include "TestFiles.h"
#include "classlib/Gbk.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace L2MainMenu;

namespace {

class CustomButtonFile : public ::testing::Test {
protected:
    void write(const QString& text)
    {
        testsupport::writeFile(folder_.filePath(QStringLiteral("CustomButton.cfg")), classlib::toGbk(text));
    }
    // No value means there is no file; an empty list means a file without usable buttons. The
    // callback notes each name it is asked for in asked_.
    std::optional<QStringList> read()
    {
        return ReadCustomButtons(folder_.path() + u'/', [this](const QString& name) {
            asked_ << name;
            return known_.contains(name);
        });
    }

    QTemporaryDir folder_;
    QSet<QString> known_{QStringLiteral("个股资讯"), QStringLiteral("研究报告")};
    QStringList asked_;
};

}  // namespace

TEST_F(CustomButtonFile, KeepsTheLinesWhoseAddressExists)
{
    write(QStringLiteral("资讯=个股资讯,G1\r\n"
                         "未知=没有的地址,1\r\n"
                         "空=,1\r\n"
                         "空白=  ,1\r\n"
                         "无值=\r\n"
                         "没有等号\r\n"
                         "/*report.bmp= 研究报告 ,R600000\r\n"
                         // The first line of a caption decides for every line of it.
                         "资讯=没有的地址,2\n"
                         "研报=研究报告"));
    const auto lines = read();
    ASSERT_TRUE(lines);
    // The spaces around an address are ignored for the lookup but stay in the line. The line with
    // the unknown address is kept because the first line of its caption names a known one, and the
    // last line needs neither a parameter nor a line end.
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("资讯=个股资讯,G1"), QStringLiteral("/*report.bmp= 研究报告 ,R600000"),
                                   QStringLiteral("资讯=没有的地址,2"), QStringLiteral("研报=研究报告")}));
    EXPECT_FALSE(asked_.contains(QString())) << "an empty address is not looked up";
}

TEST_F(CustomButtonFile, ACaptionIsMatchedInAnyLetterCaseAndALineWithoutOneTakesTheFirstNamelessLine)
{
    write(QStringLiteral("Info=个股资讯,G1\r\n"
                         "INFO=没有的地址,2\r\n"
                         "其他=没有的地址,3\r\n"
                         "=研究报告,R1\r\n"
                         "没有等号\r\n"
                         "info=\r\n"));
    const auto lines = read();
    ASSERT_TRUE(lines);
    // The line without an equals sign is kept here thanks to the nameless line before it; in the
    // test above no such line exists and it is dropped. The last line has no address of its own
    // and lives on the first Info line.
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("Info=个股资讯,G1"), QStringLiteral("INFO=没有的地址,2"),
                                   QStringLiteral("=研究报告,R1"), QStringLiteral("没有等号"), QStringLiteral("info=")}));
}

TEST_F(CustomButtonFile, NoFileReadsNothingAndAFileOfUnknownAddressesNoButtons)
{
    EXPECT_FALSE(read());
    write(QStringLiteral("一=没有,1\r\n二=也没有,2\r\n"));
    const auto lines = read();
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->isEmpty());
}

TEST_F(CustomButtonFile, AFileTooLargeToReadHasNoButtons)
{
    // Each line takes 18 bytes in GBK, so the file has 90000; every line would be a valid button
    // if it were read.
    write(QStringLiteral("资讯=个股资讯,G1\r\n").repeated(5000));
    const auto lines = read();
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->isEmpty());
}

TEST(CustomButtons, AClickEntersTheAddressOfTheFirstLineOfItsCaption)
{
    const QStringList lines{QStringLiteral("资讯=个股资讯,G1,2"), QStringLiteral("资讯=研究报告,R1"),
                            QStringLiteral("无逗号=个股资讯")};
    const auto first = CustomButtonTarget(lines, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->addressName, QStringLiteral("个股资讯"));
    // The value is split at its first comma, so further commas belong to the parameter.
    EXPECT_EQ(first->param, QStringLiteral("G1,2"));
    const auto second = CustomButtonTarget(lines, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->addressName, QStringLiteral("个股资讯"));
    // A line without a comma has no target, even though its address is known; the two checks after
    // it are indexes outside the list.
    EXPECT_FALSE(CustomButtonTarget(lines, 2));
    EXPECT_FALSE(CustomButtonTarget(lines, 3));
    EXPECT_FALSE(CustomButtonTarget(lines, -1));
}

TEST(CustomButtons, APictureNameIsAPlainFileNameOrNothingIsDrawn)
{
    struct Case {
        const char* line;
        // An empty name and no value are different answers: empty means no name was given, no
        // value means the name is refused.
        std::optional<QString> name;
    };
    const Case cases[] = {
        {"/*report.bmp=研究报告,R1", QStringLiteral("report.bmp")},
        {"/*研报_1.bmp=研究报告,R1", QStringLiteral("研报_1.bmp")},
        {"/*=研究报告,R1", QString()},
        {"/*report.bmp", QString()},
        {"/*../report.bmp=研究报告,R1", std::nullopt},
        {"/*..=研究报告,R1", std::nullopt},
        {"/*sub/report.bmp=研究报告,R1", std::nullopt},
        {"/*sub\\report.bmp=研究报告,R1", std::nullopt},
        {"/*/etc/passwd=研究报告,R1", std::nullopt},
        {"/*C:report.bmp=研究报告,R1", std::nullopt},
        {"/*my report.bmp=研究报告,R1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomButtonPictureName(QString::fromUtf8(c.line)), c.name) << c.line;
}
