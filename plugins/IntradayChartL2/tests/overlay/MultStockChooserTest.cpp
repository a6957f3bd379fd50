// The overlay chooser: the category tree and its grid, the chosen list and
// the parameter that OK hands to the multi-stock address.
#include "window/UserDataCopy.h"

#include "IntradayChartL2/overlay/MultStockChooser.h"
#include "IntradayChartL2/overlay/OverlayChooserSources.h"
#include "IntradayChartL2/overlay/OverlayStockGrid.h"

#include "ZorPlugInterface/ui/KeyWizardFrame.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using IntradayChartL2::TCategoryNode;
using IntradayChartL2::TfrmMultStock;

// What the fake sources were asked and told, as plain lists. It lives outside the fake because the
// chooser takes the sources over as a unique_ptr, so a test keeps its own view of the calls here.
struct ChooserRecord {
    QStringList boards;
    QStringList modules;
    QStringList entered;
    QStringList messages;
};

// Answers the chooser from fixed data and notes the requests that the tests check. It holds the
// record by reference, so the record has to outlive the chooser.
class FakeChooserSources : public IntradayChartL2::IOverlayChooserSources {
public:
    explicit FakeChooserSources(ChooserRecord& record) : record_(record) {}

    std::vector<int> BoardCodes(const QString& mainId, const QString& subId) override
    {
        // Both ids go into one string, so a request for main id 800 and sub id 901 reads
        // "800/901".
        record_.boards << mainId + u'/' + subId;
        // Only sub id 901 has securities, one without and two with the leading 1 of a Shenzhen
        // code number. Any other board gives an empty list.
        return subId == u"901" ? std::vector<int>{600000, 1000001, 1000002} : std::vector<int>{};
    }
    std::vector<int> ModuleCodes(const QString& module) override
    {
        record_.modules << module;
        std::vector<int> codes;
        // Twenty codes, 600000 to 600019, so that a selection can hold more than the five overlays
        // allowed.
        for (int i = 0; i < 20; ++i)
            codes.push_back(600000 + i);
        return codes;
    }
    std::vector<TCategoryNode> CategoryTree() override
    {
        // Two top-level nodes with one child each. The first pair is a board asked for by its ids,
        // the second carries the module name that ModuleCodes receives.
        return {{QStringLiteral("板块"), 900, {}, {{QStringLiteral("行业"), 901, {}, {}}}},
                {QStringLiteral("自定义"), 1100, {}, {{QStringLiteral("我的"), 1100, QStringLiteral("组一"), {}}}}};
    }
    // The name ends in the last digit of the code and starts with a blank, which the caption must
    // not keep: 1000002 gives " 名2" and the caption "000002   名2".
    QString CodeName(const QString& codeNum) override { return QStringLiteral(" 名") + codeNum.right(1); }
    // 40 is one of the types that IsForeignMarketType accepts, 1 is not.
    int MarketType(int codeNum) override { return codeNum == 8000001 ? 40 : 1; }
    // Integer division tells the markets apart: 1000001 / 1000000 is 1, 600000 / 1000000 is 0.
    bool IsSz(int codeNum) override { return codeNum / 1000000 == 1; }
    int CurrentCode() override { return 600000; }
    // Equal to the current code, so 600000 stands at the head of the parameter even though it is
    // dropped from the chosen ones.
    int ListCode() override { return 600000; }
    void EnterMultStockAddress(const QString& param) override { record_.entered << param; }
    void ShowMessage(const QString& text) override { record_.messages << text; }

private:
    ChooserRecord& record_;
};

class MultStockChooserTest : public ::testing::Test {
protected:
    // Declared before the chooser, whose sources refer to it: members are built in this order and
    // destroyed in the reverse one.
    ChooserRecord record;
    TfrmMultStock chooser{std::make_unique<FakeChooserSources>(record)};

    // Shows the chooser modally and runs action once it is up.
    int showThen(const QString& codes, const std::function<void()>& action)
    {
        // The timer is queued before ShowModal blocks and fires in the event loop of the dialog.
        // Set up afterwards, it would come too late, as ShowModal returns only once the dialog is
        // closed.
        QTimer::singleShot(0, &chooser, [this, action] {
            action();
            // An action that does not close the chooser itself would leave ShowModal waiting for
            // ever, so it is rejected here. After btnOKClick the dialog is already closed and its
            // result stays Accepted.
            if (chooser.isVisible())
                chooser.reject();
        });
        return chooser.ShowModal(codes);
    }
    // The captions in the order in which the securities were chosen.
    QStringList chosen() const
    {
        QStringList captions;
        for (const auto& pick : chooser.Picks().Items())
            captions << pick.caption;
        return captions;
    }
};

TEST_F(MultStockChooserTest, OkHandsTheChoiceToTheMultStockAddress)
{
    ASSERT_EQ(record.boards, QStringList());  // the tree is built, no grid filled yet
    // The codes come as the chart keeps them, each with a comma in front. Their order becomes the
    // order of the chosen list.
    const int result = showThen(QStringLiteral(",1000001,600000"), [this] {
        // The first node, a board class of the fixed table, asks for (800, 901).
        EXPECT_EQ(record.boards, QStringList{QStringLiteral("800/901")});
        EXPECT_EQ(chosen(), (QStringList{QStringLiteral("000001   名1"), QStringLiteral("600000   名0")}));
        // The rectangle is left, top, right, bottom: caption column 1, rows 0 to 2, which are the
        // three codes of board 901.
        chooser.GridStock()->SetSelection({1, 0, 1, 2});
        // Of the three selected rows 600000 and 1000001 are chosen already, so only 1000002 is
        // appended.
        chooser.GridStockDblClick();
        chooser.btnOKClick();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("000001   名1"), QStringLiteral("600000   名0"),
                                     QStringLiteral("000002   名2")}));
    // The current security is left out; the list code leads.
    EXPECT_EQ(record.entered, QStringList{QStringLiteral("600000,1000001,1000002,")});
}

TEST_F(MultStockChooserTest, NoChoiceGivesTheDot)
{
    // A lone comma means no overlays, so the chooser opens with an empty list and OK passes on a
    // dot instead of a list of codes.
    showThen(QStringLiteral(","), [this] { chooser.btnOKClick(); });
    EXPECT_EQ(record.entered, QStringList{QStringLiteral(".")});
}

TEST_F(MultStockChooserTest, AtMostFiveChosenWithAMessage)
{
    chooser.tvTree()->setCurrentItem(chooser.tvTree()->topLevelItem(1));  // the custom node: its first module
    EXPECT_EQ(record.modules, QStringList{QStringLiteral("组一")});
    // Twenty codes do not fit into one column pair. A pair is a hidden code column and a caption
    // column, so two pairs make four columns.
    EXPECT_EQ(chooser.GridStock()->GetColCount(), 4);
    // Seven rows for five places: the sixth is refused with the message and the seventh brings no
    // second one, so adding stops at the first refusal.
    chooser.GridStock()->SetSelection({1, 0, 1, 6});
    chooser.GridStockDblClick();
    EXPECT_EQ(chooser.Picks().Items().size(), 5U);
    EXPECT_EQ(record.messages, QStringList{IntradayChartL2::OverlayListFullText()});
    // With the list already full, another double click adds nothing and gives one more message,
    // two in all.
    chooser.GridStockDblClick();
    EXPECT_EQ(record.messages.size(), 2);
}

// The grid's reset selection is the hidden code cell at its top left: "+"
// then finds no caption to add.
TEST_F(MultStockChooserTest, TheHiddenCodeColumnAddsNothing)
{
    chooser.tvTree()->setCurrentItem(chooser.tvTree()->topLevelItem(0)->child(0));
    ASSERT_EQ(chooser.GridStock()->GetSelection(), (classlib::TGridRect{0, 0, 0, 0}));
    chooser.GridStockDblClick();
    // Columns 0 and 1 over two rows are four cells, but only the two caption cells become picks.
    chooser.GridStock()->SetSelection({0, 0, 1, 1});
    chooser.GridStockDblClick();
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("600000   名0"), QStringLiteral("000001   名1")}));
    for (const auto& pick : chooser.Picks().Items())
        EXPECT_NE(pick.codeNum, 0);
}

TEST_F(MultStockChooserTest, GridSelectionStaysInOneColumnAboveEmptyCells)
{
    auto& grid = *chooser.GridStock();
    chooser.tvTree()->setCurrentItem(chooser.tvTree()->topLevelItem(0)->child(0));
    // A child node asks with the id of its parent first, here 900, unlike the first top-level
    // node, which asks with 800.
    EXPECT_EQ(record.boards.last(), QStringLiteral("900/901"));
    // A selection within one column whose cells are filled passes the snap and becomes the one
    // that later snaps fall back to.
    grid.SetSelection({1, 0, 1, 1});
    grid.SnapSelection();
    grid.SetSelection({1, 0, 3, 1});  // across two column pairs
    grid.SnapSelection();
    EXPECT_EQ(grid.GetSelection(), (classlib::TGridRect{1, 0, 1, 1}));
    // Rows 1 to 5 reach below the three filled ones. The top row returns to 0 as well, so the
    // whole earlier selection is restored and not just cut to the filled cells.
    grid.SetSelection({1, 1, 1, 5});  // its bottom cell is empty
    grid.SnapSelection();
    EXPECT_EQ(grid.GetSelection(), (classlib::TGridRect{1, 0, 1, 1}));
}

TEST_F(MultStockChooserTest, PageKeysStepTopLevelNodes)
{
    showThen(QStringLiteral(","), [this] {
        QTreeWidget& tree = *chooser.tvTree();
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(&tree, &pageDown);
        EXPECT_EQ(tree.currentItem(), tree.topLevelItem(1));
        QCoreApplication::sendEvent(&tree, &pageDown);  // the last stays
        EXPECT_EQ(tree.currentItem(), tree.topLevelItem(1));
    });
}

TEST_F(MultStockChooserTest, ChosenItemsRemovedByTheMinusButton)
{
    showThen(QStringLiteral(",1000001,600000,1000002"), [this] {
        QListWidget& list = *chooser.lvSelect();
        // The button needs a focused item, not just a filled list.
        chooser.btnDecClick();  // no focused item: nothing removed
        EXPECT_EQ(chooser.Picks().Items().size(), 3U);
        // Row 0 is the current item and row 2 is selected besides. Both go in one click and 600000
        // from the middle is left, so removing one row must not shift the other out of reach.
        list.setCurrentRow(0);
        list.item(2)->setSelected(true);
        chooser.btnDecClick();
        EXPECT_EQ(chosen(), QStringList{QStringLiteral("600000   名0")});
        // The list widget and Picks() are two copies of the choice and have to shrink together.
        EXPECT_EQ(list.count(), 1);
    });
}

TEST_F(MultStockChooserTest, TypingOpensTheWizardWithTheTypedKey)
{
    showThen(QStringLiteral(","), [this] {
        // The event carries the text "6" as well as the key code, and that text is what the
        // wizard's edit must show.
        QKeyEvent six(QEvent::KeyPress, Qt::Key_6, Qt::NoModifier, QStringLiteral("6"));
        QCoreApplication::sendEvent(chooser.tvTree(), &six);
        EXPECT_FALSE(chooser.WizardForm()->isHidden());
        EXPECT_EQ(chooser.KeyWizardFrm1()->InputE()->text(), QStringLiteral("6"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape goes to the wizard's edit and closes the wizard only; the chooser behind it stays
        // open.
        QCoreApplication::sendEvent(chooser.KeyWizardFrm1()->InputE(), &escape);
        EXPECT_TRUE(chooser.WizardForm()->isHidden());
        EXPECT_TRUE(chooser.isVisible());
    });
}

// The chooser over a securities table with known rows, for the tests that add through the key
// wizard.
class MultStockWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(users.Open());
        auto& database = *ZorPlugInterface::UserDataServices.get();
        // The table is emptied first, because the test counts the rows in the wizard's list.
        database.ExecSQL(QStringLiteral("delete from SECURITIESCODETABLE"));
        // Code number, market type, name and shown code. Of these four securities one must not be
        // listed and another must be refused when it is added.
        for (const auto& [code, type, name, shown] :
             {std::tuple{600000, 1, "浦发银行", "600000"}, std::tuple{1000001, 2, "平安银行", "000001"},
              std::tuple{8000001, 5, "外盘", "800001"}, std::tuple{3000001, 30, "港股", "00001"}})
            ASSERT_EQ(database.ExecSQL(QStringLiteral("insert into SECURITIESCODETABLE (CODENUM, MARKETTYPE, CODENAME, "
                                                      "CODECNUM, CODEPINYIN, CODETYPE) values (?, ?, ?, ?, 'X', 1)"),
                                       {code, type, QString::fromUtf8(name), QString::fromLatin1(shown)}),
                      1);
        // Made last, through a pointer, so that the rows are in the table however early the wizard
        // reads them.
        chooser = std::make_unique<TfrmMultStock>(std::make_unique<FakeChooserSources>(record));
    }
    // Sends the key straight to the wizard's edit, where Down moves to the next security and
    // Return adds it.
    void key(int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(chooser->KeyWizardFrm1()->InputE(), &press);
    }

    // Declared first and so destroyed last: the user data outlives the chooser.
    testsupport::UserDataCopy users;
    ChooserRecord record;
    std::unique_ptr<TfrmMultStock> chooser;
};

TEST_F(MultStockWizardTest, TypedSecuritiesJoinTheChoiceOnceAndForeignOnesAreRefused)
{
    // Securities of the outside markets are not in the wizard's list.
    EXPECT_EQ(chooser->KeyWizardFrm1()->CodeListCDS().recordCount(), 3);
    EXPECT_TRUE(chooser->AddtoLvselect());
    // Adding the same security again still returns true but makes no second pick. A duplicate is
    // no failure, unlike a foreign security.
    EXPECT_TRUE(chooser->AddtoLvselect());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_EQ(chooser->Picks().Items().size(), 2U);
    // The name is the one in the table; the fake's CodeName would have given 名0.
    EXPECT_EQ(chooser->Picks().Items()[0].caption, QStringLiteral("600000   浦发银行"));
    EXPECT_EQ(chooser->Picks().Items()[1].codeNum, 1000001);
    // The third listed security is a foreign one: the call returns false, the message appears and
    // the two picks stay.
    key(Qt::Key_Down);
    EXPECT_FALSE(chooser->AddtoLvselect());
    EXPECT_EQ(record.messages, QStringList{QStringLiteral("不能叠加多市场类型股票")});
    EXPECT_EQ(chooser->Picks().Items().size(), 2U);
}

}  // namespace
