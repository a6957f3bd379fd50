/*
 * Checks how the text of a start page list becomes an optional address entry, and how that entry
 * is then entered into an address service. The parsing cases compare name and parameter, and one
 * of them reads the real list under the application path. The entering cases use pages that record
 * their parameters, which shows the page that was opened and with what. If no registered page
 * matches, the first main-panel page is the fallback, and an empty service stays at NoAddress.
 */
#include "host/StartPage.h"

#include "host/AddressServicesImpl.h"

#include "ZorPlugInterface/contract/AddressItem.h"
#include "ZorShare100/Folders.h"

#include <gtest/gtest.h>

namespace {

using namespace ZorPlugInterface;
using host::AddressEntry;

// A page that notes the parameter of each entering.
class StartPageItem : public TAddressItem {
public:
    StartPageItem(int no, const QString& name, TAddressType type = AT_MainFormPanel)
        : TAddressItem(no, name, NoHotKey, QString(), false, false)
    {
        // The type is a member of the base class and is not among the arguments passed to it, so
        // it can only be set in the body.
        FAddressType = type;
    }
    void EnterAddress(const QString& param) override { entered << param; }

    QStringList entered;
};

TEST(StartPageParse, TheFirstEntryNamesTheAddressAndItsParameter)
{
    struct Case {
        const char* text;
        std::optional<AddressEntry> expected;
    };
    // The first line that is neither blank nor a comment decides alone: |801 without a name gives
    // nothing although a good entry follows, and a third field spoils the entry. Spaces around
    // both fields and the carriage return are trimmed away.
    const Case cases[] = {
        {"# comment\n\n 分类报价 | 801 \r\n", AddressEntry{QStringLiteral("分类报价"), QStringLiteral("801")}},
        {"分类报价", AddressEntry{QStringLiteral("分类报价"), QString()}},
        {"分类报价|801\nK线走势|\n", AddressEntry{QStringLiteral("分类报价"), QStringLiteral("801")}},
        {"|801\nK线走势|\n", std::nullopt},
        {"分类报价|801|x", std::nullopt},
        {"# only a comment\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<AddressEntry> parsed = host::ParseStartPage(QString::fromUtf8(c.text));
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->AddressName, c.expected->AddressName);
            EXPECT_EQ(parsed->Param, c.expected->Param);
        }
    }
}

TEST(StartPageParse, TheShippedListOpensTheQuoteTableOfTheAShares)
{
    const std::optional<AddressEntry> shipped =
        host::ParseStartPage(host::ReadListFile(ZorShare100::AppPath() + QStringLiteral("StartPage.txt")));
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->AddressName, u"分类报价");
    EXPECT_EQ(shipped->Param, u"801");
}

class StartPageEnter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The command goes in ahead of the pages, so a fallback that simply took the first item
        // added would enter it and fail.
        addresses.AddAddressItem(command);
        addresses.RegisterAddress(firstPage);
        addresses.RegisterAddress(quoteTable);
    }

    host::AddressServicesImpl addresses;
    std::shared_ptr<StartPageItem> command = std::make_shared<StartPageItem>(3, QStringLiteral("工具条"), AT_NoVisible);
    std::shared_ptr<StartPageItem> firstPage = std::make_shared<StartPageItem>(1, QStringLiteral("测试页面"));
    std::shared_ptr<StartPageItem> quoteTable = std::make_shared<StartPageItem>(2, QStringLiteral("分类报价"));
};

TEST_F(StartPageEnter, ARegisteredStartPageIsEnteredWithItsParameter)
{
    host::EnterStartPage(AddressEntry{QStringLiteral("分类报价"), QStringLiteral("801")}, addresses);
    EXPECT_EQ(quoteTable->entered, QStringList{QStringLiteral("801")});
    EXPECT_TRUE(firstPage->entered.isEmpty());
    EXPECT_EQ(addresses.GetCurAddressNo(), 2);
}

TEST_F(StartPageEnter, WithoutARegisteredStartPageTheFirstMainPanelPageOpensWithoutAParameter)
{
    const std::optional<AddressEntry> cases[] = {std::nullopt,
                                                 AddressEntry{QStringLiteral("大盘导航"), QStringLiteral("1")}};
    for (const std::optional<AddressEntry>& startPage : cases) {
        SCOPED_TRACE(startPage ? startPage->AddressName.toStdString() : "none");
        // Both rounds share one fixture, and an entry left from the first would make two in the
        // second.
        firstPage->entered.clear();
        host::EnterStartPage(startPage, addresses);
        // A single empty string means entered once, without a parameter: the 1 meant for the
        // unregistered 大盘导航 is not handed to the page that replaces it.
        EXPECT_EQ(firstPage->entered, QStringList{QString()});
        EXPECT_TRUE(quoteTable->entered.isEmpty());
        EXPECT_TRUE(command->entered.isEmpty());
    }
}

TEST(StartPageEnterNothing, WithoutAnyPageNothingIsEntered)
{
    host::AddressServicesImpl addresses;
    host::EnterStartPage(AddressEntry{QStringLiteral("分类报价"), QStringLiteral("801")}, addresses);
    EXPECT_EQ(addresses.GetCurAddressNo(), host::AddressServicesImpl::NoAddress);
}

}  // namespace
