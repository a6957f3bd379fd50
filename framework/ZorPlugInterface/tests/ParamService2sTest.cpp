/*
 * Checks that a parameter store keeps its values on disk and copes with files that are old,
 * damaged, locked or half made. Most tests write through one store, replace the global database
 * pool and read through a second store, so that the answer has to come from the file. Files with
 * the Suc2 extension are databases, while another extension gives a plain file store. The opening
 * tests separate damage, where the file is moved aside and a new store made, from files that can't
 * be opened just now, which must stay untouched.
 */
#include "ServiceFakes.h"
#include "TemplateDatabases.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/SchemaScripts.h"
#include "ZorPlugInterface/product/ParamService2s.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/ClientDataSet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/file.h>

#include <fcntl.h>
#include <unistd.h>

using namespace ZorPlugInterface;

namespace {

// Non-ASCII on purpose or not, this name makes the round trips below cover text conversion as
// well.
const QString section = QStringLiteral("主系统");

// Gives each test its own temporary folder, a fresh database pool and a debug recorder whose lines
// can be inspected.
class ParamService2sTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with paths
        // in an invalid folder.
        ASSERT_TRUE(folder.isValid());
        ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
        DebugServers.set(debug);
    }
    void TearDown() override
    {
        ZorDatabaseProcPools.reset();
        DebugServers.reset();
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // Returns void because the ASSERT macros need that. A failure ends this helper only, and the
    // calling test goes on.
    static void writeFile(const QString& fileName, const QByteArray& bytes)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray readFile(const QString& fileName)
    {
        QFile file(fileName);
        // A file that can't be opened gives the same empty result as an empty one, so a caller
        // that must tell them apart has to check that the file exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Saves one parameter into the store at fileName, then reads it back from a reopened store.
    static void expectStoreWorks(const QString& fileName)
    {
        {
            TParamService2s store(fileName);
            store.SetParamValue(section, QStringLiteral("产品代码"), QStringLiteral("Zor8"), false);
            EXPECT_TRUE(store.SaveToFile());
        }
        // The first store is gone by now, and a new pool drops what the old one held, so the value
        // can't come from an earlier connection.
        ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
        TParamService2s reopened(fileName);
        EXPECT_EQ(reopened.GetParamValue(section, QStringLiteral("产品代码")), QStringLiteral("Zor8"));
    }

    QStringList filesBeside(const QString& name, const QString& suffixPattern) const
    {
        // The suffix is a wildcard pattern added to the name. The result holds bare file names,
        // which need path() before they can be opened.
        return QDir(folder.path()).entryList({name + suffixPattern}, QDir::Files);
    }

    static QByteArray blobOf(TParamService2s& store, const QString& name)
    {
        QBuffer blob;
        blob.open(QIODevice::ReadWrite);
        store.ReadBlobParamValue(section, name, blob);
        return blob.data();
    }

    QTemporaryDir folder;
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
};

TEST_F(ParamService2sTest, ValuesMemosAndBlobsSurviveReopening)
{
    // The length is explicit because the first byte is zero and would end the string at once. The
    // 10 bytes are four binary ones, a space, "menu" and the literal's closing zero.
    const QByteArray picture("\x00\x01\xff\xfe menu", 10);
    {
        TParamService2s store(path(QStringLiteral("Zor.Suc2")));
        EXPECT_TRUE(store.RegisterParam(section, QStringLiteral("产品代码"), palettehub::ptValue,
                                        QStringLiteral("Zor8"), QStringLiteral("产品")));
        // Registering an existing parameter returns false and changes nothing: after reopening,
        // the value is still Zor8 and the description still the first one.
        EXPECT_FALSE(store.RegisterParam(section, QStringLiteral("产品代码"), palettehub::ptValue,
                                         QStringLiteral("other"), QString()));
        store.SetParamValue(QStringLiteral("fonttheme"), QStringLiteral("ItemIndex"), QStringLiteral("2"), true);
        store.WriteMemoParamValue(section, QStringLiteral("字体文件表"), QStringLiteral("a.ini,b.ini"));
        QBuffer blob;
        blob.setData(picture);
        blob.open(QIODevice::ReadOnly);
        store.WriteBlobParamValue(section, QStringLiteral("菜单模板"), blob, true);
        EXPECT_TRUE(store.SaveToFile());
    }
    ASSERT_TRUE(QFileInfo(path(QStringLiteral("Zor.Suc2"))).isFile());

    ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
    // The spelling differs from the file on disk in upper and lower case, and the existing store
    // must be found all the same.
    TParamService2s reopened(path(QStringLiteral("zor.SUC2")));
    struct Case {
        QString section;
        QString name;
        QString value;
    };
    // The second row shows that section and name are matched without regard to case; the third,
    // that an unknown parameter reads as an empty string.
    const Case values[] = {
        {section, QStringLiteral("产品代码"), QStringLiteral("Zor8")},
        {QStringLiteral("FontTheme"), QStringLiteral("itemindex"), QStringLiteral("2")},
        {section, QStringLiteral("无此项"), QString()},
    };
    for (const Case& c : values) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(reopened.GetParamValue(c.section, c.name), c.value);
    }
    EXPECT_EQ(reopened.GetParamDesc(section, QStringLiteral("产品代码")), QStringLiteral("产品"));
    EXPECT_EQ(reopened.ReadMemoParamValue(section, QStringLiteral("字体文件表")), QStringLiteral("a.ini,b.ini"));
    EXPECT_EQ(blobOf(reopened, QStringLiteral("菜单模板")), picture);
}

TEST_F(ParamService2sTest, EditsReachTheDatabaseAndTheCache)
{
    const QString file = path(QStringLiteral("User.Suc2"));
    testsupport::copyTemplateDatabase(testsupport::TemplateDatabase::ParamStore, file);
    {
        TParamService2s store(file);
        store.SetParamValue(section, QStringLiteral("新界面"), QStringLiteral("1"), true);
        EXPECT_EQ(store.GetParamValue(section, QStringLiteral("新界面")), QStringLiteral("1"));
        // Setting the same name again must update its row instead of adding one, which the record
        // count of 1 at the end confirms.
        store.SetParamValue(section, QStringLiteral("新界面"), QStringLiteral("3"), true);
        EXPECT_EQ(store.GetParamValue(section, QStringLiteral("新界面")), QStringLiteral("3"));
        // This changes only the value held in memory, so the reopened store must still give 3.
        store.SetMemParamValue(section, QStringLiteral("新界面"), QStringLiteral("memory only"));
        EXPECT_EQ(store.GetParamValue(section, QStringLiteral("新界面")), QStringLiteral("memory only"));
    }
    ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
    TParamService2s reopened(file);
    // No SaveToFile was called: passing true to SetParamValue writes at once.
    EXPECT_EQ(reopened.GetParamValue(section, QStringLiteral("新界面")), QStringLiteral("3"));
    EXPECT_EQ(reopened.GetData().recordCount(), 1);
}

TEST_F(ParamService2sTest, ChangesTheDatabaseRefusesFailTheSaveAndStayForTheNext)
{
    const QString file = path(QStringLiteral("User.Suc2"));
    testsupport::copyTemplateDatabase(testsupport::TemplateDatabase::ParamStore, file);
    // Lengths of 20, 50 and 255 characters are the longest that section, name and value accept.
    // The section of 21 and the value of 256 below are each one too long.
    const QString widestSection(20, u's');
    const QString widestName(50, u'n');
    const QString widestValue(255, u'v');
    const QString longSection(21, u's');
    {
        TParamService2s store(file);
        store.SetParamValue(widestSection, widestName, widestValue, false);
        store.SetParamValue(section, QStringLiteral("值"), QString(256, u'v'), false);
        store.SetParamValue(longSection, QStringLiteral("名"), QStringLiteral("x"), false);
        // The save reports failure, yet a refused row must not hold back the others: the widest
        // row is found after reopening.
        EXPECT_FALSE(store.SaveToFile());

        // Replacing the long value makes that row fit, so this save stores it. The result is still
        // false because of the row with the long section.
        store.SetParamValue(section, QStringLiteral("值"), QStringLiteral("short"), false);
        EXPECT_FALSE(store.SaveToFile()) << "the long section is still refused";
    }
    ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
    TParamService2s reopened(file);
    EXPECT_EQ(reopened.GetParamValue(widestSection, widestName), widestValue);
    EXPECT_EQ(reopened.GetParamValue(section, QStringLiteral("值")), QStringLiteral("short"));
    EXPECT_FALSE(reopened.IsExists(longSection, QStringLiteral("名")));
    // The two rows are the widest one and the shortened one; the refused section left nothing
    // behind.
    EXPECT_EQ(reopened.GetData().recordCount(), 2);
}

TEST_F(ParamService2sTest, StoreMadeWithTheFirstNarrowerColumnsIsWidenedOnOpening)
{
    const QString file = path(QStringLiteral("Old.Suc2"));
    {
        // A pool of its own, gone at the end of the block, so this connection is closed before the
        // store opens the file.
        TZorDatabaseProcPools pools;
        const auto proc = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::Empty, file, 1);
        // Running only the first script leaves the file with the earliest table layout. The store
        // has to bring it up to date when it opens.
        ApplySchemaScripts(*proc, {ParamStoreScripts().front()});
        ASSERT_EQ(proc->ExecSQL(QStringLiteral("insert into ParamManage (ParamSection, ParamName, ParamID, ParamValue) "
                                               "values (?, ?, ?, ?)"),
                                {section, QStringLiteral("产品代码"), 1, QStringLiteral("Zor8")}),
                  1);
    }
    // The longest name the present layout takes. Saving it works only if opening has widened the
    // column.
    const QString widestName(50, u'n');
    {
        TParamService2s store(file);
        store.SetParamValue(section, widestName, QStringLiteral("fits"), false);
        EXPECT_TRUE(store.SaveToFile());
    }
    ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
    TParamService2s reopened(file);
    EXPECT_EQ(reopened.GetParamValue(section, widestName), QStringLiteral("fits"));
    // The row put in before the widening must come through unchanged.
    EXPECT_EQ(reopened.GetParamValue(section, QStringLiteral("产品代码")), QStringLiteral("Zor8"));
}

TEST_F(ParamService2sTest, NewStoreImportsTheOldFileBesideIt)
{
    classlib::ClientDataSet old;
    // Builds a file in the old format with the columns of a parameter record; the name column
    // holds 20 characters here, against 50 in a new store.
    old.setFieldDefs({{QStringLiteral("ParamSection"), classlib::FieldType::String, 20},
                      {QStringLiteral("ParamName"), classlib::FieldType::String, 20},
                      {QStringLiteral("ParamID"), classlib::FieldType::Integer},
                      {QStringLiteral("ParamValue"), classlib::FieldType::String, 255},
                      {QStringLiteral("ParamType"), classlib::FieldType::Integer}});
    old.appendRecord({QStringLiteral("主系统"), QStringLiteral("产品代码"), 1, QStringLiteral("Old8"), 8});
    old.appendRecord({QStringLiteral("行情"), QStringLiteral("刷新"), 2, QStringLiteral("5"), 8});
    // The old file has the same base name as the store opened below and differs only in its
    // extension, Suc instead of Suc2, which is how it is found.
    ASSERT_TRUE(old.saveToFile(path(QStringLiteral("Sys.Suc"))));

    {
        TParamService2s store(path(QStringLiteral("Sys.Suc2")));
        EXPECT_EQ(store.GetParamValue(section, QStringLiteral("产品代码")), QStringLiteral("Old8"));
    }
    ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
    TParamService2s reopened(path(QStringLiteral("Sys.Suc2")));
    EXPECT_EQ(reopened.GetParamValue(QStringLiteral("行情"), QStringLiteral("刷新")), QStringLiteral("5"));
}

TEST_F(ParamService2sTest, DamagedStoreIsKeptAsideAndMadeAnew)
{
    const QString whole = path(QStringLiteral("Whole.Suc2"));
    testsupport::copyTemplateDatabase(testsupport::TemplateDatabase::ParamStore, whole);
    struct Case {
        QString name;
        QByteArray bytes;
    };
    // Three kinds of damage: no content at all, 5000 bytes that were never a database, and a real
    // store cut off after 20000 bytes, whose beginning still looks right.
    const Case cases[] = {
        {QStringLiteral("Empty.Suc2"), QByteArray()},
        {QStringLiteral("Garbage.Suc2"), QByteArray(5000, 'Z')},
        {QStringLiteral("Truncated.Suc2"), readFile(whole).left(20000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString file = path(c.name);
        writeFile(file, c.bytes);
        // A leftover under the temporary name must neither block making the new store nor survive
        // it.
        writeFile(file + QStringLiteral(".partial"), "left by a killed process");

        expectStoreWorks(file);
        const QStringList aside = filesBeside(c.name, QStringLiteral(".damaged-*"));
        // The helper opens the store twice, but only the first opening may move a file aside. The
        // second finds the new store in order.
        ASSERT_EQ(aside.size(), 1);
        // The damaged file is kept byte for byte, so its contents can still be examined.
        EXPECT_EQ(readFile(path(aside.front())), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".partial")));
        // Exactly one debug line must name the file that was set aside, so that a user can find
        // it.
        EXPECT_TRUE(debug->lines().filter(aside.front()).size() == 1) << debug->lines().join(u'\n').toStdString();
    }
}

TEST_F(ParamService2sTest, DamagedStoreStaysWhereItWasWhenNoneCanBeMadeInItsPlace)
{
    const QString file = path(QStringLiteral("Stuck.Suc2"));
    const QByteArray bytes(5000, 'Z');
    writeFile(file, bytes);
    // A folder under the temporary name: nothing can be made there.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral(".partial/inside")));

    // With no replacement possible, opening must throw, and the damaged file must be back under
    // its own name, not stranded under the aside name.
    EXPECT_THROW(TParamService2s store(file), EDatabaseProcError);
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_TRUE(filesBeside(QStringLiteral("Stuck.Suc2"), QStringLiteral(".damaged-*")).isEmpty());
}

// A store in use, or being made, by an engine of another process is left to it.
TEST_F(ParamService2sTest, FilesThatAnEngineHoldsAreLeftAlone)
{
    struct Case {
        QString store;
        QString held;
        int lock;  // an engine that serves one process locks exclusively; one of several, shared
    };
    // In the first two cases the store itself is locked. In the third the store doesn't exist yet
    // and its temporary file is locked, as while another process is making it.
    const Case cases[] = {
        {QStringLiteral("Held.Suc2"), QStringLiteral("Held.Suc2"), LOCK_EX},
        {QStringLiteral("Shared.Suc2"), QStringLiteral("Shared.Suc2"), LOCK_SH},
        {QStringLiteral("Making.Suc2"), QStringLiteral("Making.Suc2.partial"), LOCK_EX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held.toStdString());
        const QString file = path(c.store);
        const QString held = path(c.held);
        writeFile(held, "not yet a database");
        // A flock lock belongs to the open file description, so this separate descriptor conflicts
        // with another one even inside the same process. No second process is needed.
        const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, c.lock), 0);

        EXPECT_THROW(TParamService2s store(file), EDatabaseProcError);
        ::close(holder);
        // The contents aren't a database and would count as damage in a free file, but a held file
        // must not be judged by them.
        EXPECT_EQ(readFile(held), "not yet a database");
        // True for the first two cases, where the store is the held file. In the third, no store
        // may have appeared beside the locked temporary file.
        EXPECT_EQ(QFileInfo::exists(file), file == held);
        EXPECT_TRUE(filesBeside(c.store, QStringLiteral(".damaged-*")).isEmpty());
    }
}

// Only the engine's finding of damage moves a store aside.
TEST_F(ParamService2sTest, StoresThatMayNotBeOpenedAreLeftAlone)
{
    // One file that can be read but not written, and one with no access at all.
    const QFileDevice::Permissions cases[] = {QFileDevice::ReadOwner, {}};
    for (const QFileDevice::Permissions permissions : cases) {
        SCOPED_TRACE(static_cast<int>(permissions));
        // The permission number becomes part of the name, so each case works on a file of its own.
        const QString file = path(QStringLiteral("Locked%1.Suc2").arg(static_cast<int>(permissions)));
        testsupport::copyTemplateDatabase(testsupport::TemplateDatabase::ParamStore, file);
        const QByteArray bytes = readFile(file);
        ASSERT_TRUE(QFile::setPermissions(file, permissions));

        EXPECT_THROW(TParamService2s store(file), EDatabaseProcError);
        // Access has to be restored first, or the comparison below couldn't read the file.
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_EQ(readFile(file), bytes);
        EXPECT_TRUE(filesBeside(QFileInfo(file).fileName(), QStringLiteral(".damaged-*")).isEmpty());
    }
}

TEST_F(ParamService2sTest, StoreWhoseMakerWasKilledOpens)
{
    const QString file = path(QStringLiteral("Killed.Suc2"));
    const QString partial = file + QStringLiteral(".partial");
    QProcess maker;
    maker.start(QStringLiteral(ZOR_TEST_STORE_MAKER), {file});
    ASSERT_TRUE(maker.waitForStarted()) << maker.errorString().toStdString();
    // Polls every millisecond until the temporary file appears. The state check ends the loop if
    // the maker finishes or fails first, and the assertion below then decides.
    while (!QFileInfo::exists(partial) && maker.state() != QProcess::NotRunning)
        QThread::msleep(1);
    ASSERT_TRUE(QFileInfo::exists(partial)) << "the store is made under a temporary name";
    // A kill gives the process no chance to clean up, so it can leave the temporary file behind as
    // a crash would.
    maker.kill();
    // Waits without a time limit: the maker must be gone, and its locks with it, before the store
    // is opened here.
    ASSERT_TRUE(maker.waitForFinished(-1));

    expectStoreWorks(file);
    EXPECT_FALSE(QFileInfo::exists(partial));
}

TEST_F(ParamService2sTest, OtherExtensionsAreFileStores)
{
    const QString file = path(QStringLiteral("Plain.dat"));
    {
        TParamService2s store(file);
        // Passing true writes the file at once for this kind of store too, so SaveToFile isn't
        // needed before reopening.
        store.SetParamValue(section, QStringLiteral("产品代码"), QStringLiteral("Zor8"), true);
    }
    EXPECT_TRUE(QFileInfo(file).isFile());
    TParamService2s reopened(file);
    EXPECT_EQ(reopened.GetParamValue(section, QStringLiteral("产品代码")), QStringLiteral("Zor8"));
}

}  // namespace
