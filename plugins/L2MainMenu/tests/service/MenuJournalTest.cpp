// The journal of kept menu changes: what a restart replays, what it drops,
// and the compaction around deletions.
#include "MenuWindowFixture.h"

#include "classlib/Gbk.h"

#include <algorithm>

namespace menutesting {
namespace {

using Records = QList<TJournalRecord>;

// Plays a restart inside one test: the parameter store stays the same while the window is opened
// anew, so whatever survives came through the stored journal.
class MenuJournalTest : public MenuWindowTest {
protected:
    // The next start: the menu loaded again and finished.
    void Restart()
    {
        // The base menu has to be loaded before the journal is replayed, since records name items
        // of it, such as 系统|字体调节.
        Open();
        LoadBaseMenu();
        window->OnEndLoadMenu();
    }
};

TEST_F(MenuJournalTest, KeptChangesAreThereAfterARestart)
{
    LoadBaseMenu();
    window->MainMenuAddMenu(QStringLiteral("股票|我的股票|长线"), true);
    window->MainMenuAdd(QStringLiteral("股票|我的股票|长线"), QStringLiteral("银行 股"), QStringLiteral("分类报价"),
                        QStringLiteral("银行 股"), 0, true);
    // The path names the item to insert in front of, not the parent, so the new entry comes before
    // 银行 股. Its caption holds a comma, which the record's comma-separated parameters must carry
    // unharmed.
    window->MainMenuIns(QStringLiteral("股票|我的股票|长线|银行 股"), QStringLiteral("保险,券商"),
                        QStringLiteral("分类报价"), QStringLiteral("保险"), 0, true);
    window->MainMenuMod(QStringLiteral("系统|字体调节"), QStringLiteral("字体"), QStringLiteral("字体设置"), {}, 0, true);
    window->MainMenuDel(QStringLiteral("资讯"), true);
    window->MainMenuAddMenu(QStringLiteral("股票|我的股票"), true);
    const Records written = JournalRecords();
    // Each of the six calls left a record, even the last, whose group was already there; that is
    // only sorted out on replay.
    ASSERT_EQ(written.size(), 6);

    Restart();

    EXPECT_EQ(ChildCaptions(QStringLiteral("股票|我的股票|长线")),
              (QStringList{QStringLiteral("保险,券商"), QStringLiteral("银行 股")}));
    EXPECT_EQ(ChildCaptions(QStringLiteral("系统")), (QStringList{QStringLiteral("配色方案"), QStringLiteral("字体")}));
    EXPECT_EQ(ChildCaptions(QString()), (QStringList{QStringLiteral("系统"), QStringLiteral("股票")}));
    // The group that existed already changed nothing: its record goes, from the
    // store with the next write.
    EXPECT_EQ(JournalRecords(), written.mid(0, 5));
    EXPECT_EQ(StoredJournal(), written);
    window->MainMenuAddMenu(QStringLiteral("自选"), true);
    EXPECT_EQ(StoredJournal(), (written.mid(0, 5) + Records{{"AddMenu", "自选", "自选", 1}}));
}

TEST_F(MenuJournalTest, ReplayDropsTheRecordsThatDoNotReadOrChangeNothing)
{
    // Operation names are matched without regard to case, and flags that are no number (abc) do
    // not spoil a record. For Insert and Modify the position holds the new path, while the first
    // parameter names the item that must already exist.
    const Records kept{
        {"AddMenu", "自选", "自选", 1},
        {"addmenu", "自选|短线", "自选|短线", 1},
        {"Add", "自选|银行 股", "自选,银行 股,分类报价,,0", 2},
        {"ADD", "自选|d", "自选,d,x,p,abc", 2},
        {"Insert", "系统|行情", "系统|配色方案,行情,行情页,,0", 3},
        {"Modify", "系统|字体", "系统|字体调节,字体,字体设置,,0", 5},
        {"Delete", "资讯", "资讯", 4},
    };
    // The first five do not read: a path where Add needs five parameters, an unknown operation,
    // four parameters, six, and a quote that is never closed. The other five read well but change
    // nothing: their parent or target 无 does not exist, or the item is already there, 自选|短线
    // through the second kept record.
    const Records dropped{
        {"Add", "x", "自选|a", 1},
        {"Move", "x", "y", 6},
        {"Add", "自选|b", "自选,b,x,0", 2},
        {"Add", "自选|c", "自选,c,x,y,0,1", 2},
        {"Insert", "自选|c", R"(自选,"c,x,y,0)", 3},
        {"Add", "无|e", "无,e,x,,0", 2},
        {"Add", "自选|短线", "自选,短线,x,,0", 2},
        {"Delete", "无", "无", 4},
        {"Modify", "无|f", "无,f,x,,0", 5},
        {"AddMenu", "系统|配色方案", "系统|配色方案", 1},
    };
    // Alternating the two lists shows that a dropped record does not stop the replay of those
    // after it.
    Records stored;
    for (int i = 0; i < std::max(kept.size(), dropped.size()); ++i) {
        if (i < kept.size())
            stored << kept[i];
        if (i < dropped.size())
            stored << dropped[i];
    }
    StoreJournal(stored);

    Restart();

    // The kept records stay as they were written, in their order and with their own spelling, such
    // as addmenu and ADD.
    EXPECT_EQ(JournalRecords(), kept);
    EXPECT_EQ(ChildCaptions(QStringLiteral("自选")),
              (QStringList{QStringLiteral("短线"), QStringLiteral("银行 股"), QStringLiteral("d")}));
    EXPECT_EQ(ChildCaptions(QStringLiteral("系统")),
              (QStringList{QStringLiteral("行情"), QStringLiteral("配色方案"), QStringLiteral("字体")}));
    EXPECT_EQ(Find(QStringLiteral("资讯")), nullptr);
}

TEST_F(MenuJournalTest, CaptionsWithBlanksCommasAndQuotesSurviveARestart)
{
    LoadBaseMenu();
    const QStringList captions{QStringLiteral("银行 股"), QStringLiteral("银行,保险"), QStringLiteral("\"特\"别"),
                               QStringLiteral(" 前后 "), QStringLiteral("全角　空格　"), QStringLiteral("a,\"b c\"")};
    for (const QString& caption : captions)
        ASSERT_TRUE(window->MainMenuAdd(QStringLiteral("股票|我的股票"), caption, QStringLiteral("分类 报价"),
                                        caption, 0, true));
    ASSERT_TRUE(window->MainMenuMod(QStringLiteral("股票|我的股票|银行 股"), QStringLiteral("银 行 股"),
                                    QStringLiteral("分类 报价"), QStringLiteral("银 行"), 0, true));

    Restart();

    EXPECT_EQ(ChildCaptions(QStringLiteral("股票|我的股票")), QStringList{QStringLiteral("银 行 股")} + captions.mid(1));
    // The renaming is a record of its own and does not rewrite the Add before it: six additions
    // and one change make seven.
    EXPECT_EQ(JournalRecords().size(), captions.size() + 1);
    addresses->entered.clear();
    Find(QStringLiteral("股票|我的股票|a,\"b c\""))->trigger();
    Find(QStringLiteral("股票|我的股票|银 行 股"))->trigger();
    // Triggering an entry shows that the address name and its parameter survived too, not just the
    // caption.
    EXPECT_EQ(addresses->entered,
              (QStringList{QStringLiteral("分类 报价|a,\"b c\""), QStringLiteral("分类 报价|银 行")}));
}

TEST_F(MenuJournalTest, TextsOverTheFieldAreCutAtAWholeCharacterAndDroppedOnReplay)
{
    // A GBK character here takes two bytes, and the path before the caption takes 14. Characters
    // of the first caption thus end at even byte counts, and the extra a moves them to odd ones.
    // Whatever the limit, one of the two captions has it fall inside a character, where the cut
    // has to stop one byte short.
    const QString wide = QString(150, QChar(u'股'));
    for (const QString& caption : {wide, QStringLiteral("a") + wide}) {
        SCOPED_TRACE(caption.size());
        // Each caption gets an empty store, put in place before Open, so the single record
        // expected below is its own.
        userParams = FreshParams();
        Assigned<palettehub::IPlugInParamServices> freshUser{ZorPlugInterface::UserParamServices, userParams};
        Open();
        LoadBaseMenu();
        ASSERT_TRUE(window->MainMenuAdd(QStringLiteral("股票|我的股票"), caption, QStringLiteral("分类报价"), {}, 0, true));

        const Records stored = StoredJournal();
        ASSERT_EQ(stored.size(), 1);
        const QString position = QStringLiteral("股票|我的股票|") + caption;
        const QString parameters =
            JoinEntryParameters({QStringLiteral("股票|我的股票"), caption, QStringLiteral("分类报价"), {}, 0});
        for (const auto& [text, whole] :
             {std::pair{stored[0].position, position}, std::pair{stored[0].parameters, parameters}}) {
            EXPECT_TRUE(whole.startsWith(text));
            EXPECT_LE(classlib::toGbk(text).size(), TMenuJournal::kTextFieldBytes);
            EXPECT_GE(classlib::toGbk(text).size(), TMenuJournal::kTextFieldBytes - 1);
        }

        Restart();
        // The cut takes the closing parameters away, and a record without all five is not
        // replayed; the entry is lost rather than added under a shortened caption.
        EXPECT_EQ(ChildCaptions(QStringLiteral("股票|我的股票")), QStringList());
        EXPECT_EQ(JournalRecords(), Records());
    }
}

// A packet whose kind is text, and one without the kind.
QByteArray PacketOf(const QList<classlib::FieldDef>& fields, const QVariantList& record)
{
    classlib::ClientDataSet table;
    table.setFieldDefs(fields);
    table.appendRecord(record);
    return table.saveToPacket();
}

TEST_F(MenuJournalTest, AJournalThatIsNoJournalIsReportedAndReplacedByTheNextWrite)
{
    using classlib::FieldType;
    const QList<classlib::FieldDef> texts{{QStringLiteral("操作"), FieldType::String},
                                          {QStringLiteral("位置"), FieldType::String},
                                          {QStringLiteral("参数"), FieldType::String}};
    // The first is no packet at all, the second holds the kind as text, and the third has no kind
    // field. The last two carry a Delete of 资讯 that must not be carried out.
    const QByteArray blobs[] = {
        "no packet",
        PacketOf(texts + QList<classlib::FieldDef>{{QStringLiteral("操作类型"), FieldType::String}},
                 {"Delete", "资讯", "资讯", "x"}),
        PacketOf(texts, {"Delete", "资讯", "资讯"}),
    };
    for (const QByteArray& bytes : blobs) {
        SCOPED_TRACE(bytes.toStdString());
        userParams = FreshParams();
        Assigned<palettehub::IPlugInParamServices> freshUser{ZorPlugInterface::UserParamServices, userParams};
        QBuffer blob;
        // The data is set before the buffer is opened because QBuffer ignores setData once it is
        // open.
        blob.setData(bytes);
        blob.open(QIODevice::ReadOnly);
        userParams->WriteBlobParamValue(QStringLiteral("主系统"), QStringLiteral("动态菜单"), blob, true);
        const qsizetype reported = debug->lines().size();

        Restart();

        ASSERT_EQ(debug->lines().size(), reported + 1);
        EXPECT_TRUE(debug->lines().last().startsWith(
            QStringLiteral("L2MainMenu.bpl->L2MainMenuForm->LoadMenuFromDataMeta 发生错误!错误信息:")));
        EXPECT_NE(Find(QStringLiteral("资讯")), nullptr);
        // An unreadable journal does not hold up the start: the rows still get their menu, exactly
        // once.
        EXPECT_EQ(rows->calls.count(QStringLiteral("LoadMenuItem")), 1);
        ASSERT_TRUE(window->MainMenuAddMenu(QStringLiteral("自选"), true));
        EXPECT_EQ(StoredJournal(), (Records{{"AddMenu", "自选", "自选", 1}}));
    }
}

// A Delete cancels earlier records for the same path or anything below it, and goes itself once it
// has merged something. Records after it are left alone.
TEST_F(MenuJournalTest, CompactionMergesTheRecordsAtOrBelowADeletedPath)
{
    // In the first case A|Bc stays, as it only begins like A|B, while a|b goes, as case does not
    // count. AddMenu A|B|C had also created A, which the deletion leaves standing, so it shrinks
    // to AddMenu A; deleting A itself leaves nothing to shrink to. Delete Z stays because no
    // earlier record matches it and the item may come from the base menu. Remove is not taken for
    // a Delete despite its 4.
    const struct {
        const char* name;
        Records journal;
        Records compacted;
    } cases[] = {
        {"records below a group",
         {{"AddMenu", "A|B|C", "A|B|C", 1},
          {"Add", "A|B|x", "A|B,x,p,,0", 2},
          {"Add", "A|Bc", "A,Bc,p,,0", 2},
          {"Modify", "a|b", "A|B0,b,p,,0", 5},
          {"Delete", "A|B", "A|B", 4},
          {"Add", "A|B", "A,B,p,,0", 2}},
         {{"AddMenu", "A", "A", 1}, {"Add", "A|Bc", "A,Bc,p,,0", 2}, {"Add", "A|B", "A,B,p,,0", 2}}},
        {"a top-level group", {{"AddMenu", "A|B", "A|B", 1}, {"delete", "A", "A", 4}}, {}},
        {"nothing to merge",
         {{"Add", "X|y", "X,y,p,,0", 2}, {"Delete", "Z", "Z", 4}, {"Remove", "X|y", "X|y", 4}},
         {{"Add", "X|y", "X,y,p,,0", 2}, {"Delete", "Z", "Z", 4}, {"Remove", "X|y", "X|y", 4}}},
        {"deletes in a row",
         {{"Add", "A|x", "A,x,p,,0", 2},
          {"Delete", "A|x", "A|x", 4},
          {"Add", "A|y", "A,y,p,,0", 2},
          {"Add", "A|x", "A,x,q,,0", 2},
          {"Delete", "A|x", "A|x", 4}},
         {{"Add", "A|y", "A,y,p,,0", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        for (const TJournalRecord& record : c.journal)
            window->Journal().Append(record);

        window->MegerMainMenu(window->Journal().DataSet());

        EXPECT_EQ(JournalRecords(), c.compacted);
    }
}

TEST_F(MenuJournalTest, CompactionLogsEachMergeAndSavesTheJournal)
{
    for (const TJournalRecord& record : Records{{"AddMenu", "A|B|C", "A|B|C", 1},
                                                {"Modify", "a|b", "A|B0,b,p,,0", 5},
                                                {"Delete", "A|B", "A|B", 4},
                                                {"Delete", "Z", "Z", 4}})
        window->Journal().Append(record);
    const int before = int(window->OperationLog().Lines().size());

    window->MegerMainMenu(window->Journal().DataSet());

    // The journal is worked through from its end: Z comes before A|B, and a|b before A|B|C. Z
    // merges nothing, so it logs only its start and end, and the journal is saved just once,
    // inside the merge that changed it.
    EXPECT_EQ(Messages(window->OperationLog().Lines().mid(before)),
              (QStringList{QStringLiteral("MegerMainMenu开始，参数:Z"), QStringLiteral("MegerMainMenu结束，参数:Z"),
                           QStringLiteral("MegerMainMenu开始，参数:A|B"),
                           QStringLiteral("MegerMainMenu，合并删除,位置:a|b，操作:5"),
                           QStringLiteral("MegerMainMenu，合并删除,位置:A|B|C，操作:1"),
                           QStringLiteral("MegerMainMenu，合并删除原记录，参数:A|B"),
                           QStringLiteral("SaveMenuDataMeta，保存菜单数据"),
                           QStringLiteral("MegerMainMenu结束，参数:A|B")}));
    // The shortened AddMenu keeps its place ahead of Delete Z, so the order of replay does not
    // change.
    EXPECT_EQ(StoredJournal(), (Records{{"AddMenu", "A", "A", 1}, {"Delete", "Z", "Z", 4}}));
}

TEST(EntryParameters, ReadBackWhatIsWrittenAndNothingElse)
{
    // The comma and quotes in the caption and the empty parameter are where a careless split would
    // miscount the fields.
    const TEntryParameters written{QStringLiteral("股票|我的 股票"), QStringLiteral("a,\"b\""), QStringLiteral("分类 报价"),
                                   QString(), 3};
    const std::optional<TEntryParameters> read = SplitEntryParameters(JoinEntryParameters(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->path, written.path);
    EXPECT_EQ(read->caption, written.caption);
    EXPECT_EQ(read->addressName, written.addressName);
    EXPECT_EQ(read->paramValue, written.paramValue);
    EXPECT_EQ(read->flags, 3);

    // Exactly five fields are required: four are too few, and a trailing comma opens a sixth,
    // empty one.
    EXPECT_FALSE(SplitEntryParameters(QStringLiteral("a,b,c,d")));
    EXPECT_FALSE(SplitEntryParameters(QStringLiteral("a,b,c,d,0,")));
    EXPECT_FALSE(SplitEntryParameters(QString()));
    // Flags that are no number read as 0 instead of failing the whole text, which is why the
    // replay keeps the record ending in abc.
    EXPECT_EQ(SplitEntryParameters(QStringLiteral("a,b,c,d,x"))->flags, 0);
}

}  // namespace
}  // namespace menutesting
