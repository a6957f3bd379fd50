// The information label's wrapping, measured with a fake width of 10 pixels a character.
#include "L1Login/frame/WrappedLabel.h"

#include <gtest/gtest.h>

namespace L1Login {
namespace {

class WrappedLabelTest : public ::testing::Test {
protected:
    QStringList linesOf(const QString& text)
    {
        label.setText(text);
        return label.Lines().lines;
    }

    // Counts the calls of the fake measure. It and the parent are declared before the label, which
    // uses both.
    int measured = 0;
    QWidget parent;
    TWrappedLabel label{&parent, "lblInfo", QRect(0, 0, 100, 60), [this](const QFont&, QStringView text) {
                            ++measured;
                            return int(text.size()) * 10;
                        }};
};

TEST_F(WrappedLabelTest, BreaksCharacterByCharacterOnceALineIsWiderThanTheLabelLessTen)
{
    struct Case {
        const char* text;
        QStringList lines;
    };
    // The limit is 100 - 10 = 90: nine characters just fit, and the tenth makes 100 and ends the
    // line. Punctuation that would start the next line is still pulled onto this one, a letter is
    // not. #13 breaks a line only in a text too wide for one line; in a short text it stays as
    // written.
    const Case cases[] = {
        {"短文本", {QStringLiteral("短文本")}},
        {"短#13文本", {QStringLiteral("短#13文本")}},
        {"aaaaaaaaaabbbbbbbbbbccccc",
         {QStringLiteral("aaaaaaaaaa"), QStringLiteral("bbbbbbbbbb"), QStringLiteral("ccccc")}},
        {"甲乙丙丁戊己庚辛壬癸，子丑", {QStringLiteral("甲乙丙丁戊己庚辛壬癸，"), QStringLiteral("子丑")}},
        {"甲乙丙丁戊己庚辛壬癸a子丑", {QStringLiteral("甲乙丙丁戊己庚辛壬癸"), QStringLiteral("a子丑")}},
        {"甲乙丙丁戊己庚辛壬癸;子丑", {QStringLiteral("甲乙丙丁戊己庚辛壬癸;"), QStringLiteral("子丑")}},
        {"甲乙#13丙丁戊己庚辛壬癸子丑", {QStringLiteral("甲乙"), QStringLiteral("丙丁戊己庚辛壬癸子丑")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST_F(WrappedLabelTest, OnlyAnEnabledLabelDrawsByThisRule)
{
    label.setText(QStringLiteral("账号和密码已经发送到您的手机上，请在30分钟内使用该账号和密码登陆终端。"));
    label.setEnabled(false);
    label.grab();
    // Neither setting the text nor drawing the disabled label may measure, so the calls counted
    // later come from the enabled one.
    EXPECT_EQ(measured, 0);
    label.setEnabled(true);
    label.grab();
    EXPECT_GT(measured, 0);
}

}  // namespace
}  // namespace L1Login
