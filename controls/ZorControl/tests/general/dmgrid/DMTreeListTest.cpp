/*
 * Tests a tree list that shows records with a child list each, two levels deep. A write on a
 * worker thread changes the dataset and posts a notice; only when that notice is handled on the
 * main thread does the tree rebuild its nodes from the record counts. Cell texts are read from the
 * dataset at the moment they are asked for, so between the two steps nodes and records may
 * disagree, and several tests stop exactly there. The later parts cover the model's row signals,
 * the static skin, child fields that lead to no list, hints and scroll bars.
 */
#include "ZorControl/general/dmgrid/detail/DMTreeList.h"
#include "ZorControl/general/dmgrid/detail/DMTreeModel.h"

#include "DMGridTestSupport.h"

#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace dmgridtest;

namespace {

// A forest of branches, each with its leaves (quotes).
class TBranch : public TDMDataItem {
    ZOR_DM_CLASS(TBranch)

public:
    QString Name;
    // writeOnly() adds to this list straight after TDMDataItem::New, so it must exist as soon as
    // the branch does.
    std::unique_ptr<TQuotes> Leaves;
};

class TBranches : public TDMData {
    ZOR_DM_CLASS(TBranches)

public:
    // Tells the list which class its items have.
    const TDMClass& GetItemClass() const override { return TBranch::StaticClass(); }
};

class TForest : public TDMDataItem {
    ZOR_DM_CLASS(TForest)

public:
    std::unique_ptr<TBranches> Branches;
};

const TDMClass& TBranch::StaticClass()
{
    // The names given here are the ones that SetFields() and SetChildField() refer to, so renaming
    // one means changing the fixture too. As a local static the class is built on first use, which
    // is thread-safe even if the writer thread gets here first.
    static const TDMClass cls(QStringLiteral("TBranch"), &TDMDataItem::StaticClass(), &DMCreate<TBranch>,
                              {DMField<&TBranch::Name>("Name"), DMField<&TBranch::Leaves>("Leaves")});
    return cls;
}

const TDMClass& TBranches::StaticClass()
{
    static const TDMClass cls(QStringLiteral("TBranches"), &TDMData::StaticClass(), &DMCreate<TBranches>);
    return cls;
}

const TDMClass& TForest::StaticClass()
{
    // "Branches" is the field path the tree is bound to.
    static const TDMClass cls(QStringLiteral("TForest"), &TDMDataItem::StaticClass(), &DMCreate<TForest>,
                              {DMField<&TForest::Branches>("Branches")});
    return cls;
}

// The three colours differ in every channel, so one sampled pixel tells which of them was painted.
const QColor Row1(0x10, 0x20, 0x30);
const QColor Row2(0x40, 0x50, 0x60);
const QColor FocusedRow(0x70, 0x80, 0x90);

palettehub::TColor themeColorOf(const QColor& color)
{
    // Puts red in the low byte: Row1, with red 0x10, green 0x20 and blue 0x30, becomes 0x302010.
    return palettehub::TColor(color.red() | color.green() << 8 | color.blue() << 16);
}

// A tree list of the branches of a forest that a writer fills on a thread
// of its own, as a role does; one column per field.
class DMTreeListTest : public ::testing::Test {
protected:
    DMTreeListTest()
    {
        forest.SetDMDataItemClass(TForest::StaticClass());
        forestSource.SetDMDataSet(&forest);
        tree.SetFields({QStringLiteral("Name")});
        tree.SetChildField(QStringLiteral("Leaves"));
        tree.SetFieldPath(QStringLiteral("Branches"));
        // Bound last, because taking a source rebuilds at once and needs the field path and the
        // child field by then.
        tree.SetDMDataSource(&forestSource);
        tree.resize(200, 200);
        tree.show();
    }

    // One branch per entry with that many leaves, named "b<i>" and "l<i>.<j>";
    // the notices stay posted.
    void writeOnly(const std::vector<int>& leaves)
    {
        // The thread is joined before the function returns, so capturing by reference is sound and
        // the new records are complete for the caller.
        std::thread([&] {
            auto* root = static_cast<TForest*>(forest.BeginWrite());
            // Each write replaces the whole forest. For example {2, 0} gives b0 with the leaves
            // l0.0 and l0.1, and b1 without any.
            root->Branches->Clear();
            for (std::size_t i = 0; i < leaves.size(); ++i) {
                auto branch = TDMDataItem::New<TBranch>();
                branch->Name = QStringLiteral("b%1").arg(i);
                for (int j = 0; j < leaves[i]; ++j)
                    branch->Leaves->Add(quote(j, QStringLiteral("l%1.%2").arg(i).arg(j)));
                root->Branches->Add(std::move(branch));
            }
            forest.EndWrite();
        }).join();
    }
    void write(const std::vector<int>& leaves)
    {
        writeOnly(leaves);
        QCoreApplication::sendPostedEvents();
    }

    QModelIndex node(int row) const { return tree.model()->index(row, 0); }
    QModelIndex child(int row, int childRow) const { return tree.model()->index(childRow, 0, node(row)); }
    QString text(const QModelIndex& index) const { return tree.GetCellText(index, 0); }
    QColor colourOf(const QModelIndex& index)
    {
        // Samples close to the right end of the cell, where a short text does not reach, so the
        // pixel shows the row's background.
        const QRect cell = tree.visualRect(index);
        return shot(*tree.viewport()).pixelColor(cell.right() - 2, cell.center().y());
    }

    DebugLines debug;
    // The dataset and its source are declared before the tree, so the tree is destroyed first and
    // never outlives its data.
    TDMDataSet forest;
    TDMDataSource forestSource;
    TDMTreeList tree;
};

TEST_F(DMTreeListTest, ShowsTheRecordsWithTheirChildLists)
{
    write({3, 0});
    ASSERT_EQ(tree.model()->rowCount(), 2);
    EXPECT_EQ(tree.model()->rowCount(node(0)), 3);
    EXPECT_EQ(tree.model()->rowCount(node(1)), 0);
    // Two branches and three leaves; nodes count whether or not their parent is expanded.
    EXPECT_EQ(tree.GetAbsoluteCount(), 5);
    EXPECT_EQ(text(node(1)), QStringLiteral("b1"));
    EXPECT_EQ(text(child(0, 2)), QStringLiteral("l0.2"));
    EXPECT_EQ(tree.model()->data(child(0, 1)).toString(), QStringLiteral("l0.1"));
}

TEST_F(DMTreeListTest, RebuildsByCountKeepingTheNodesThatStay)
{
    write({2, 1});
    tree.expand(node(0));
    // Goes from {2, 1} to {3, 0, 4}: node 0 gains a child, node 1 loses its only one and node 2 is
    // new with four.
    write({3, 0, 4});
    EXPECT_EQ(tree.model()->rowCount(), 3);
    EXPECT_EQ(tree.model()->rowCount(node(0)), 3);
    EXPECT_EQ(tree.model()->rowCount(node(1)), 0);
    EXPECT_EQ(tree.model()->rowCount(node(2)), 4);
    // Expansion belongs to the node, so it survives only because node 0 was kept; a model reset
    // would have collapsed it.
    EXPECT_TRUE(tree.isExpanded(node(0)));
    write({});
    EXPECT_EQ(tree.GetAbsoluteCount(), 0);
}

TEST_F(DMTreeListTest, NodesAheadOfTheirRecordsReadNothingBeyondTheLists)
{
    write({3, 2});
    // The nodes still stand for {3, 2}, but the dataset now holds one branch with one leaf.
    writeOnly({1});
    EXPECT_EQ(tree.model()->rowCount(), 2);  // until the notice is handled
    // The three reads miss in different ways: the branch itself is gone, the leaf is past the end
    // of a shorter list, and the leaf's parent is gone.
    EXPECT_EQ(text(node(1)), QString());
    EXPECT_EQ(text(child(0, 2)), QString());
    EXPECT_EQ(text(child(1, 0)), QString());
    // Painting the expanded tree sends all the outdated nodes through the drawing code as well,
    // which must not report anything either.
    tree.expandAll();
    (void)shot(tree);
    EXPECT_TRUE(debug.lines().isEmpty()) << debug.lines().join(u'\n').toStdString();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(tree.GetAbsoluteCount(), 2);
}

TEST_F(DMTreeListTest, TakingADataSourceRebuildsAtOnceAndLosingItClears)
{
    write({1, 1});
    TDMTreeList other;
    other.SetFields({QStringLiteral("Name")});
    other.SetChildField(QStringLiteral("Leaves"));
    other.SetFieldPath(QStringLiteral("Branches"));
    other.SetDMDataSource(&forestSource);
    // No events are handled in between, so the four nodes come from the binding itself and not
    // from a notice.
    EXPECT_EQ(other.GetAbsoluteCount(), 4);
    other.SetDMDataSource(nullptr);
    EXPECT_EQ(other.GetAbsoluteCount(), 0);
}

TEST_F(DMTreeListTest, ColumnsFollowTheFields)
{
    tree.SetFields({QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Name")});
    EXPECT_EQ(tree.model()->columnCount(), 3);
    EXPECT_EQ(tree.GetColumnCount(), 3);
    tree.SetFields({QStringLiteral("Name")});
    EXPECT_EQ(tree.model()->columnCount(), 1);
    // The width of a column that no longer exists reads as 0.
    EXPECT_EQ(tree.GetColumnWidth(1), 0);
}

TEST_F(DMTreeListTest, ANoticeForATreeListDestroyedMeanwhileIsDropped)
{
    auto doomed = std::make_unique<TDMTreeList>();
    doomed->SetFieldPath(QStringLiteral("Branches"));
    doomed->SetDMDataSource(&forestSource);
    // The notice for the doomed tree list is still queued when the tree list is destroyed on the
    // next line.
    writeOnly({1});
    doomed.reset();
    QCoreApplication::sendPostedEvents();
    write({2});
    // Only the fixture's tree is left as a receiver, so the destroyed one has signed itself off.
    EXPECT_EQ(forestSource.GetReceiverCount(), 1);
}

TEST(DMTreeModel, AnnouncesEachRowChangeUnderItsOwnParentEvenWithoutColumns)
{
    // The model stands alone here, without fields and therefore without columns; rows have to be
    // announced all the same.
    TDMTreeModel model([](const QModelIndex&) { return QString(); });
    QStringList changes;
    auto record = [&](const char* what) {
        // Returns a slot that logs for instance "insert 0 0-2": rows 0 to 2 inserted under
        // top-level row 0. The label is captured by value because the slot outlives the call that
        // made it.
        return [&, what](const QModelIndex& parent, int first, int last) {
            const QString under = parent.isValid() ? QString::number(parent.row()) : QStringLiteral("top");
            changes.append(QStringLiteral("%1 %2 %3-%4").arg(QLatin1String(what), under).arg(first).arg(last));
        };
    };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, record("insert"));
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, record("remove"));
    struct Case {
        std::vector<int> childCounts;
        QStringList changes;
    };
    // The steps build on each other, as the model keeps its nodes. From {3} to {1, 2} the top
    // level changes first, then the children in the order of their parents. From there to {1},
    // node 1 takes its two children along without a signal of their own, and node 0 still has its
    // one child and stays silent.
    const std::vector<Case> cases = {
        {{3}, {"insert top 0-0", "insert 0 0-2"}},
        {{1, 2}, {"insert top 1-1", "remove 0 1-2", "insert 1 0-1"}},
        {{1}, {"remove top 1-1"}},
    };
    for (const Case& step : cases) {
        changes.clear();
        model.Rebuild(step.childCounts);
        EXPECT_EQ(changes.join(u',').toStdString(), step.changes.join(u',').toStdString());
    }
}

// ---- colours ----

class DMTreeListSkinTest : public DMTreeListTest {
protected:
    DMTreeListSkinTest()
    {
        auto theme = std::make_shared<ThemeWithTwoColorSets>();
        theme->colors->colors = {{QStringLiteral("Jr_GridRowSelectColor"), themeColorOf(FocusedRow)},
                                 {QStringLiteral("QMX_HighLightColor1"), themeColorOf(Row1)},
                                 {QStringLiteral("QMX_HighLightColor2"), themeColorOf(Row2)}};
        theme->colors2->colors = {{QStringLiteral("Grid_SelTxtColor"), themeColorOf(Qt::yellow)},
                                  {QStringLiteral("Grid_UnSelTxtColor"), themeColorOf(Qt::darkGreen)},
                                  {QStringLiteral("Jr_BGCorlor"), themeColorOf(Qt::cyan)}};
        // The theme is set only while MakeSkin() copies the colours and is removed at once, so the
        // tests run on the skin alone.
        palettehub::ColorThemeServices.set(theme);
        tree.MakeSkin();
        palettehub::ColorThemeServices.reset();
    }
};

TEST_F(DMTreeListSkinTest, RowsAlternateByTheParityOfTheirPathAndTheFocusedRowStandsOut)
{
    write({2, 0, 0});
    tree.expand(node(0));
    // Row 2 is even and would have Row1 without the focus.
    tree.setCurrentIndex(node(2));
    struct Case {
        QModelIndex index;
        QColor colour;
    };
    // The colours fit a sum of the row numbers along the path and the depth, with Row1 for even
    // sums. The second leaf of node 0 has rows 0 + 1 and depth 1, which makes 2 and gives Row1.
    // Down the expanded part of the tree the two colours thus alternate without a break.
    const Case cases[] = {
        {node(0), Row1},      // even
        {child(0, 0), Row2},  // even under even
        {child(0, 1), Row1},  // odd under even
        {node(1), Row2},      // odd
        {node(2), FocusedRow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colourOf(c.index), c.colour) << c.index.row() << " under " << c.index.parent().row();
}

TEST_F(DMTreeListSkinTest, TheSecondColourSetGivesTheTextAndBackgroundColours)
{
    EXPECT_EQ(TDMTreeList::Skin().FocusedText, QColor(Qt::yellow));
    EXPECT_EQ(TDMTreeList::Skin().NormalText, QColor(Qt::darkGreen));
    EXPECT_EQ(tree.palette().color(QPalette::Text), QColor(Qt::darkGreen));
    EXPECT_EQ(tree.palette().color(QPalette::Base), QColor(Qt::cyan));
    EXPECT_EQ(shot(*tree.viewport()).pixelColor(190, 190), QColor(Qt::cyan));  // below the last row
}

TEST(DMTreeListSkin, WithoutATheme_MakeSkinKeepsTheColours)
{
    // A copy, not a reference, or the comparison below would compare the colour with itself. The
    // skin is static and may hold what an earlier test loaded, so no fixed colour is expected.
    const auto before = TDMTreeList::Skin().Row1;
    TDMTreeList tree;
    tree.MakeSkin();
    EXPECT_EQ(TDMTreeList::Skin().Row1, before);
}

// ---- child fields that name no list ----

class DMTreeListChildFieldTest : public DataFixture {
protected:
    DMTreeListChildFieldTest()
    {
        tree.SetFields({QStringLiteral("Name")});
        tree.SetFieldPath(QStringLiteral("Items"));
        tree.SetDMDataSource(&source);
    }
    TDMTreeList tree;
};

TEST_F(DMTreeListChildFieldTest, AChildFieldThatNamesNoListGivesNoChildrenAndIsReported)
{
    for (const char* field : {"Name", "Missing", "Count"}) {
        const QString childField = QString::fromLatin1(field);
        tree.SetChildField(childField);
        // Remembers where this pass starts in the log, so reports from earlier passes are not
        // counted.
        const int before = int(debug.lines().size());
        reply({"a", "b"});
        EXPECT_EQ(tree.GetAbsoluteCount(), 2) << field;
        const QStringList reports = debug.lines().mid(before);
        EXPECT_FALSE(reports.isEmpty()) << field;
        // How often the field is reported is left open, but each new line must be this message
        // with the field's name in it.
        EXPECT_EQ(reports.count(QStringLiteral("(%1)无效的字段").arg(childField)), reports.size()) << field;
    }
    // Without a child field there is nothing to look up, so the same kind of rebuild adds no
    // report.
    tree.SetChildField(QString());
    const int before = int(debug.lines().size());
    reply({"a"});
    EXPECT_EQ(tree.GetAbsoluteCount(), 1);
    EXPECT_EQ(debug.lines().size(), before);
}

TEST_F(DMTreeListChildFieldTest, APathThatLeadsToNoListKeepsTheNodes)
{
    reply({"a", "b"});
    // The path now leads to something that is not a list, so there are no counts to rebuild from
    // and the two nodes of the first reply remain. Their texts are empty, as no record can be
    // found for them.
    tree.SetFieldPath(QStringLiteral("Title"));
    reply({"a"});
    EXPECT_EQ(tree.GetAbsoluteCount(), 2);
    EXPECT_EQ(tree.GetCellText(tree.model()->index(0, 0), 0), QString());
}

// ---- hints ----

class DMTreeListHintTest : public DMTreeListTest {
protected:
    DMTreeListHintTest()
    {
        // A column of 60 pixels holds a name such as "b1" but not a sentence, which is what
        // decides whether a hint shows.
        tree.SetColumnWidth(0, 60);
        write({0, 0});
    }
    TCellHint hintAtNode(int row) const { return tree.CellHintAt(tree.visualRect(node(row)).center()); }
};

TEST_F(DMTreeListHintTest, ATextWiderThanItsCellShowsAboveIt)
{
    struct Case {
        const char* name;
        bool shows;
    };
    for (const Case& c : {Case{"b", false}, Case{"a name far too long for sixty pixels", true}}) {
        // Changes the record in place and handles no events: the number of records stays the same,
        // and the hint reads the name from the record itself.
        auto* root = static_cast<TForest*>(forest.BeginWrite());
        static_cast<TBranch*>(root->Branches->GetItem(1))->Name = QString::fromLatin1(c.name);
        forest.EndWrite();
        const TCellHint hint = hintAtNode(1);
        EXPECT_EQ(hint.Show, c.shows) << c.name;
        if (!hint.Show)
            continue;
        const QRect cell = tree.visualRect(node(1));
        EXPECT_EQ(hint.Text, QString::fromLatin1(c.name));
        EXPECT_EQ(hint.CursorRect, cell);
        // The hint sits above the cell, higher by one line of text and two pixels, and aligned
        // with its left side.
        EXPECT_EQ(hint.Pos, QPoint(cell.left(), cell.top() - QFontMetrics(tree.font()).height() - 2));
        EXPECT_EQ(hint.HideTimeOut, CHintTimeOut);
    }
    EXPECT_FALSE(tree.CellHintAt(QPoint(5, 190)).Show);  // no node there
}

TEST_F(DMTreeListHintTest, OnBeforeHintShowCanChangeTheTextOrRefuse)
{
    const QString longText = QStringLiteral("a text far too long for sixty pixels");
    struct Case {
        bool refuse;
        QString text;
        bool shows;
    };
    // Long text that is allowed shows; long text that is refused does not; allowed text that fits
    // the cell does not either. The last case shows that the width is judged on the text the
    // handler leaves behind.
    for (const Case& c : {Case{false, longText, true}, Case{true, longText, false}, Case{false, "b", false}}) {
        QModelIndex asked;
        // The handler is asked although "b1" would fit its cell. It starts with the cell's own
        // text and with canShow already true.
        tree.SetOnBeforeHintShow([&](int column, const QModelIndex& index, bool& canShow, QString& showText) {
            EXPECT_EQ(column, 0);
            EXPECT_TRUE(canShow);
            EXPECT_EQ(showText, QStringLiteral("b1"));
            asked = index;
            canShow = !c.refuse;
            showText = c.text;
        });
        const TCellHint hint = hintAtNode(1);
        EXPECT_EQ(asked, node(1));
        EXPECT_EQ(hint.Show, c.shows) << c.text.toStdString();
        if (hint.Show) {
            EXPECT_EQ(hint.Text, c.text);
        }
    }
}

TEST_F(DMTreeListHintTest, MovingOverACellShowsItsHintAtOnceAndLeavingHidesIt)
{
    // Forty letters are wider than the 60-pixel cell, so the hint is certain to show.
    tree.SetOnBeforeHintShow([](int, const QModelIndex&, bool&, QString& text) { text = QString(40, u'x'); });
    const QRect cell = tree.visualRect(node(1));
    sendMouse(*tree.viewport(), QEvent::MouseMove, cell.center());
    QLabel* hint = tree.GetHintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QString(40, u'x'));
    // Pos is relative to the viewport, while a window of its own is placed in screen coordinates.
    EXPECT_EQ(hint->pos(), tree.viewport()->mapToGlobal(hintAtNode(1).Pos));
    EXPECT_LE(hint->geometry().bottom(), tree.viewport()->mapToGlobal(cell.topLeft()).y());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tree.viewport(), &leave);
    EXPECT_EQ(tree.GetHintWindow(), nullptr);
}

// A record's text is shown as it is, never read as mark-up.
TEST_F(DMTreeListHintTest, AHintShowsItsTextAsPlainText)
{
    // The text has 13 + 80 characters as it stands. Read as mark-up it would lose its tags and
    // shrink each entity to one character, leaving 26, and would be far narrower than the width
    // required below.
    const QString text = QStringLiteral("<b>tagged</b>") + QStringLiteral("&lt;").repeated(20);
    tree.SetOnBeforeHintShow([&](int, const QModelIndex&, bool&, QString& showText) { showText = text; });
    sendMouse(*tree.viewport(), QEvent::MouseMove, tree.visualRect(node(1)).center());
    QLabel* hint = tree.GetHintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_GE(hint->sizeHint().width(), QFontMetrics(tree.font()).horizontalAdvance(text));
}

// ---- scroll bars ----

TEST_F(DMTreeListTest, ScrollBarsShowOnlyWhenNeededAndGiveTheRoomBack)
{
    tree.setFrameStyle(0);
    write({1});
    QCoreApplication::processEvents();
    // The size without any bars, which the viewport has to get back at the end.
    const QSize whole = tree.viewport()->size();
    EXPECT_FALSE(tree.verticalScrollBar()->isVisible());
    EXPECT_FALSE(tree.horizontalScrollBar()->isVisible());

    write(std::vector<int>(40, 0));
    QCoreApplication::processEvents();
    QScrollBar& vertical = *tree.verticalScrollBar();
    EXPECT_TRUE(vertical.isVisible());
    EXPECT_LT(tree.viewport()->width(), whole.width());
    // Whole rows only; the division drops a row that is cut off at the bottom.
    const int visibleRows = tree.viewport()->height() / tree.visualRect(node(0)).height();
    // The vertical bar counts rows, not pixels: if 8 of the 40 rows fit, its maximum is 32.
    EXPECT_EQ(vertical.maximum(), tree.GetAbsoluteCount() - visibleRows);
    EXPECT_EQ(vertical.pageStep(), visibleRows);
    tree.scrollTo(node(30), QAbstractItemView::PositionAtTop);
    // Compared with the row actually on top, not with 30: when more than ten rows fit, the bar's
    // maximum is below 30 and the view stops earlier.
    EXPECT_EQ(vertical.value(), tree.indexAt(QPoint(1, 1)).row());

    tree.SetColumnWidth(0, 500);
    QCoreApplication::processEvents();  // the scroll area shows or hides its bars on a queued call
    EXPECT_TRUE(tree.horizontalScrollBar()->isVisible());
    // Unlike the vertical bar, this one counts pixels: the part of the column that does not fit.
    EXPECT_EQ(tree.horizontalScrollBar()->maximum(), 500 - tree.viewport()->width());

    tree.SetColumnWidth(0, 50);
    write({1});
    QCoreApplication::processEvents();
    EXPECT_FALSE(vertical.isVisible());
    EXPECT_FALSE(tree.horizontalScrollBar()->isVisible());
    EXPECT_EQ(tree.viewport()->size(), whole);
}

}  // namespace
