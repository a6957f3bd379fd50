/*
 * Exercises classlib's path functions: where the data root lies, how a path finds existing files
 * whatever its letter case, and which relative paths may be joined to a folder. Many tests walk a
 * table of inputs and expected outcomes, with SCOPED_TRACE naming the row that failed. Tests that
 * need real files or links build them below a QTemporaryDir, which removes them when it goes out
 * of scope. The data root test changes environment variables instead, through an object that puts
 * them back.
 */
#include "classlib/Paths.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <cstdio>

namespace classlib {
namespace {

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    // The old value is saved in the initializer list, before the body overwrites it. qgetenv gives
    // an empty array both for an unset and for an empty variable, so qEnvironmentVariableIsSet has
    // to tell the two apart.
    ScopedEnv(const char* name, std::optional<QByteArray> value)
        : name_(name), saved_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    // Objects die in reverse order of creation, so nested ones for the same variable unwind to the
    // outermost value.
    ~ScopedEnv() { set(saved_); }
    // A copy would restore the variable a second time, at the end of its own lifetime.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }

    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    // nullopt means the variable was not set; the destructor then unsets it instead of leaving it
    // empty.
    std::optional<QByteArray> saved_;
};

// ZOR_DATA_ROOT goes first, then XDG_DATA_HOME, then .local/share below HOME, and an empty
// variable counts as unset. The row {"", "/xdg"} thus gives "/xdg", and "/xdg/ZorSoft" for
// zorSoftFolder.
TEST(DataRoot, FollowsTheEnvironment)
{
    // Fixed, so that the fallback rows do not depend on the account that runs the test.
    const ScopedEnv home("HOME", "/home/trader");
    const struct {
        std::optional<QByteArray> zorDataRoot;
        std::optional<QByteArray> xdgDataHome;
        QString expected;
    } cases[] = {
        {"/srv/zor", "/xdg", "/srv/zor"},
        {"", "/xdg", "/xdg"},
        {std::nullopt, "/xdg", "/xdg"},
        {std::nullopt, "", "/home/trader/.local/share"},
        {std::nullopt, std::nullopt, "/home/trader/.local/share"},
    };
    for (const auto& [zorDataRoot, xdgDataHome, expected] : cases) {
        SCOPED_TRACE((zorDataRoot.value_or("(unset)") + ", " + xdgDataHome.value_or("(unset)")).toStdString());
        // Both objects live for one row only, so the next row starts from the original
        // environment.
        const ScopedEnv zor("ZOR_DATA_ROOT", zorDataRoot);
        const ScopedEnv xdg("XDG_DATA_HOME", xdgDataHome);
        EXPECT_EQ(dataRoot(), expected);
        EXPECT_EQ(zorSoftFolder(), expected + "/ZorSoft");
    }
}

class PathsInFolder : public testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so the tests can rely on the
    // folder and the file being there.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // The capitals matter: this is the spelling on disk that the tests expect back when they
        // ask in other letter cases.
        ASSERT_TRUE(QDir(root()).mkpath("Data/Config"));
        QFile file(root() + "/Data/Config/UserSet.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString root() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

TEST_F(PathsInFolder, FindsAnExistingFileWhateverItsLetterCase)
{
    const QString expected = root() + "/Data/Config/UserSet.ini";
    EXPECT_EQ(localPath(QString(root() + "\\DATA\\config\\usERSET.INI")), expected);
    EXPECT_EQ(localPath(QString(root() + "/Data/Config/UserSet.ini")), expected);
}

// Components that exist take the spelling on disk, and those that do not keep the caller's. In
// \data\New\Quote.DAT only "data" exists, so it becomes "Data" while New and Quote.DAT stay as
// given.
TEST_F(PathsInFolder, NewComponentsKeepTheGivenSpelling)
{
    EXPECT_EQ(localPath(QString(root() + "\\data\\New\\Quote.DAT")), root() + "/Data/New/Quote.DAT");
    EXPECT_EQ(localPath(QString(root() + "\\data\\config\\Other.ini")), root() + "/Data/Config/Other.ini");
}

// The later of the two separators counts, whichever kind it is. A path that ends in a separator
// has an empty file name, and one without any is returned whole.
TEST(FileNameOf, TakesWhatFollowsTheLastSeparatorOfEitherKind)
{
    EXPECT_EQ(fileNameOf(u"C:\\Zor\\Skin/Black.suc"), u"Black.suc");
    EXPECT_EQ(fileNameOf(u"themes/red\\Red.suc"), u"Red.suc");
    EXPECT_EQ(fileNameOf(u"Plain.ini"), u"Plain.ini");
    EXPECT_EQ(fileNameOf(u"folder\\"), u"");
}

// Letters and digits of any script pass, as the Chinese row shows, along with dot, underscore and
// hyphen. Dots have limits: "." and ".." are refused, and so is a double dot inside a name, as in
// "a..b".
TEST(IsPlainPathComponent, OnlyLettersDigitsAndThreeMarks)
{
    const struct {
        const char16_t* component;
        bool plain;
    } cases[] = {
        {u"NewsList.Dat", true}, {u"600000", true},   {u"股票", true},      {u"a_b-c.1", true},
        {u"", false},            {u".", false},       {u"..", false},       {u"a..b", false},
        {u"a/b", false},         {u"a\\b", false},    {u"C:", false},       {u"a b", false},
        {u"%2e%2e", false},      {u"a\tb", false},    {u"～", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlainPathComponent(QStringView(c.component)), c.plain)
            << QString::fromUtf16(c.component).toStdString();
}

// The join corrects letter case and separators as localPath does. The result is an optional, so a
// refused path would compare unequal here.
TEST_F(PathsInFolder, SafeJoinResolvesInsideTheFolder)
{
    EXPECT_EQ(safeJoin(root(), u"data\\CONFIG\\userset.ini"), root() + "/Data/Config/UserSet.ini");
}

// A link anywhere along the relative path is enough for refusal, be it the last component or one
// in the middle, and whether or not its target exists. Another letter case makes no difference:
// Real\DEEPER\INNER\x.txt still meets the link "inner".
TEST(SafeJoinWithoutLinks, RefusesEveryLinkBelowTheFolder)
{
    QTemporaryDir root;
    const QString outside = root.filePath("outside");
    const QString folder = root.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(outside + "/sub"));
    ASSERT_TRUE(QDir().mkpath(folder + "/real/deeper"));
    ASSERT_TRUE(QFile::link(outside, folder + "/dirlink"));
    // QFile::link makes a symbolic link without needing the target to exist, so no files have to
    // be made under outside.
    ASSERT_TRUE(QFile::link(outside + "/file.txt", folder + "/filelink.txt"));
    ASSERT_TRUE(QFile::link(outside + "/missing.txt", folder + "/dangling.txt"));
    ASSERT_TRUE(QFile::link(outside, folder + "/real/deeper/inner"));
    ASSERT_TRUE(QFile::link(folder, root.filePath("folderlink")));
    const struct {
        QString relative;
        bool accepted;
    } cases[] = {
        {"new.txt", true},
        {"real/deeper/new.txt", true},
        {"REAL\\Deeper", true},
        {"dirlink", false},
        {"dirlink/x.txt", false},
        {"dirlink/sub/x.txt", false},
        {"filelink.txt", false},
        {"dangling.txt", false},
        {"real/deeper/inner/x.txt", false},
        {"Real\\DEEPER\\INNER\\x.txt", false},
        {"../outside/x.txt", false},
    };
    for (const auto& [relative, accepted] : cases) {
        SCOPED_TRACE(relative.toStdString());
        EXPECT_EQ(safeJoinWithoutLinks(folder, relative).has_value(), accepted);
        // A trailing slash on the folder must not change the outcome.
        EXPECT_EQ(safeJoinWithoutLinks(folder + "/", relative).has_value(), accepted);
    }
    // Only what lies below the folder is held to the rule. The result keeps the name folderlink
    // and does not show where it leads.
    EXPECT_EQ(safeJoinWithoutLinks(root.filePath("folderlink"), u"real/new.txt"),
              root.filePath("folderlink/real/new.txt"))
        << "the folder itself may be a link";
}

// Here the target of a link decides. "reallink/new.txt" is accepted although new.txt does not
// exist yet, since reallink leads to real inside the folder. "real/self" is refused because it
// resolves to the folder itself, yet a path going on through it to real/page.html is accepted.
TEST(SafeJoin, FollowsLinksOnlyWhileTheyStayInsideTheFolder)
{
    QTemporaryDir root;
    const QString outside = root.filePath("outside");
    const QString folder = root.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(outside + "/sub"));
    ASSERT_TRUE(QDir().mkpath(folder + "/real/deeper"));
    QFile config(root.filePath("server.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    QFile inside(folder + "/real/page.html");
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link("/etc/passwd", folder + "/passwd"));
    ASSERT_TRUE(QFile::link(root.filePath("server.ini"), folder + "/server.ini"));
    // A relative target counts from the folder that holds the link, so this one leads to
    // server.ini beside the folder, not in it.
    ASSERT_TRUE(QFile::link("../server.ini", folder + "/relative.ini"));
    ASSERT_TRUE(QFile::link(outside, folder + "/dirlink"));
    ASSERT_TRUE(QFile::link(outside + "/missing.txt", folder + "/dangling.txt"));
    // The target would lie inside, but it does not exist; the table expects such a link to be
    // refused like one that dangles outside.
    ASSERT_TRUE(QFile::link(folder + "/real/missing.txt", folder + "/danglinginside.txt"));
    ASSERT_TRUE(QFile::link(outside, folder + "/real/deeper/inner"));
    ASSERT_TRUE(QFile::link(folder + "/real/page.html", folder + "/pagelink.html"));
    ASSERT_TRUE(QFile::link("real", folder + "/reallink"));
    // A link to its own ancestor makes a cycle, so a path can pass through the same folder again.
    ASSERT_TRUE(QFile::link(folder, folder + "/real/self"));
    ASSERT_TRUE(QFile::link(folder, root.filePath("folderlink")));
    const struct {
        QString relative;
        bool accepted;
    } cases[] = {
        {"real/page.html", true},
        {"real/new.txt", true},
        {"new/deeper/file.txt", true},
        {"pagelink.html", true},
        {"reallink/page.html", true},
        {"reallink/new.txt", true},
        {"real/self/real/page.html", true},
        {"real/self", false},
        {"passwd", false},
        {"server.ini", false},
        {"relative.ini", false},
        {"dirlink", false},
        {"dirlink/sub", false},
        {"dirlink/new.txt", false},
        {"dirlink/sub/new/deeper.txt", false},
        {"dangling.txt", false},
        {"danglinginside.txt", false},
        {"real/deeper/inner/new.txt", false},
        {"REAL\\Deeper\\Inner\\sub", false},
    };
    // The third base is itself a link. What it holds resolves to paths below folder, which do not
    // begin with the text of folderlink, so comparing a resolved path with the base as given would
    // refuse the accepted rows.
    for (const QString& base : {folder, folder + "/", root.filePath("folderlink")}) {
        for (const auto& [relative, accepted] : cases) {
            SCOPED_TRACE((base + " " + relative).toStdString());
            EXPECT_EQ(safeJoin(base, relative).has_value(), accepted);
        }
    }
    EXPECT_EQ(safeJoin(root.filePath("folderlink"), u"reallink/page.html"),
              root.filePath("folderlink/reallink/page.html"))
        << "the path as joined, not as resolved";
}

// What happens to the path between the check and the open.
TEST(CheckedFile, OpensOnlyTheFileThatWasChecked)
{
    // Each change runs after CheckedFile::inside has accepted the path and before open is called
    // on the result.
    const struct {
        const char* what;
        // Returns void because the ASSERT macros need that. A failed one leaves only the lambda,
        // not the test around it.
        std::function<void(const QString& folder, const QString& outside)> change;
        bool opens;
    } cases[] = {
        {"nothing", [](const QString&, const QString&) {}, true},
        {"its folder swapped for a link out",
         [](const QString& folder, const QString& outside) {
             // After this, sub/page.html still names an existing file, but the one in outside.
             ASSERT_TRUE(QDir(folder).rename("sub", "moved"));
             ASSERT_TRUE(QFile::link(outside, folder + "/sub"));
         },
         false},
        {"another file put in its place",
         [](const QString& folder, const QString& outside) {
             ASSERT_TRUE(QFile::copy(outside + "/page.html", folder + "/sub/other.html"));
             // QFile::rename does not overwrite an existing file, while the C function replaces
             // it. The path stays inside the folder and only the file behind it is another one.
             ASSERT_TRUE(::rename(QFile::encodeName(folder + "/sub/other.html").constData(),
                                  QFile::encodeName(folder + "/sub/page.html").constData())
                         == 0);
         },
         false},
        {"the file swapped for a link out",
         [](const QString& folder, const QString& outside) {
             // The name has to be free first, because QFile::link does not replace an existing
             // file.
             ASSERT_TRUE(QFile::remove(folder + "/sub/page.html"));
             ASSERT_TRUE(QFile::link(outside + "/page.html", folder + "/sub/page.html"));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each row, since the change leaves the tree altered.
        QTemporaryDir root;
        const QString folder = root.filePath("folder");
        const QString outside = root.filePath("outside");
        ASSERT_TRUE(QDir().mkpath(folder + "/sub") && QDir().mkpath(outside));
        // The two contents differ so that reading the opened file tells which one it is.
        testsupport::writeFile(folder + "/sub/page.html", "inside");
        testsupport::writeFile(outside + "/page.html", "outside");

        const std::optional<CheckedFile> checked = CheckedFile::inside(folder, u"SUB\\page.html");
        ASSERT_TRUE(checked);
        // The path was asked for as SUB\page.html; the expected one has the spelling on disk and
        // any links in the temporary folder's own path resolved.
        EXPECT_EQ(checked->path(), QFileInfo(folder + "/sub/page.html").canonicalFilePath());
        c.change(folder, outside);
        QFile file;
        ASSERT_EQ(checked->open(file), c.opens);
        if (c.opens) {
            EXPECT_EQ(file.readAll(), "inside");
        }
    }
}

// A folder, a missing file, a link that leads out and a path with ".." all give no CheckedFile, so
// the refusal comes before anything can be opened.
TEST(CheckedFile, IsNoneForWhatIsNoRegularFileInsideTheFolder)
{
    QTemporaryDir root;
    const QString folder = root.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
    testsupport::writeFile(root.filePath("secret.txt"), "outside");
    ASSERT_TRUE(QFile::link(root.filePath("secret.txt"), folder + "/secret.txt"));
    for (const char* relative : {"sub", "missing.txt", "secret.txt", "../secret.txt"})
        EXPECT_FALSE(CheckedFile::inside(folder, QString::fromLatin1(relative))) << relative;
}

// The base does not exist, so the text of the path decides. "a/./b//c.txt" is tidied to a/b/c.txt,
// but "a/../b.txt" is refused even though it would end inside. "file..txt" passes because only a
// whole component ".." counts. Absolute paths, drive letters and paths that name the folder itself
// are refused.
TEST(SafeJoin, AcceptsOnlyPathsInsideTheFolder)
{
    const struct {
        QString relative;
        std::optional<QString> expected;
    } cases[] = {
        {"news\\20240102.txt", "/nonexistent/base/news/20240102.txt"},
        {"a/./b//c.txt", "/nonexistent/base/a/b/c.txt"},
        {"file..txt", "/nonexistent/base/file..txt"},
        {"..\\outside.txt", std::nullopt},
        {"a/../b.txt", std::nullopt},
        {"a\\..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\\\server\\share\\x", std::nullopt},
        {"C:\\Windows\\x.ini", std::nullopt},
        {"c:x.ini", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& [relative, expected] : cases) {
        SCOPED_TRACE(relative.toStdString());
        EXPECT_EQ(safeJoin(u"/nonexistent/base", relative), expected);
    }
}

}  // namespace
}  // namespace classlib
