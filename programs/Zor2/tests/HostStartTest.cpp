/*
 * Runs the terminal as a separate process on a temporary data root and judges it by its output,
 * its exit code and the files it leaves. A test puts its plug-in lists and settings in the data
 * root before it constructs the TerminalProgram, then waits for a line of output that marks the
 * state it needs. The fixture packages report their calls in that same output, which makes the
 * order of events testable. Tests of a restart run the terminal again on the same root, after the
 * earlier process has ended.
 */
#include "host/WindowPlacement.h"
// Starts the real terminal with a fixture package named in its system list.
#include "TemplateDatabases.h"
#include "TerminalProgram.h"
#include "TestFiles.h"

#include "classlib/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <fcntl.h>

using hosttest::TerminalProgram;

namespace {

// The files and sockets that process holds open without close-on-exec, above
// standard error: every program it starts would inherit them.
QStringList inheritableDescriptors(qint64 pid)
{
    // Linux lists each open descriptor twice under /proc: fdinfo holds its flags and fd links to
    // what it refers to.
    const QString procFolder = QStringLiteral("/proc/%1/").arg(pid);
    QStringList inheritable;
    for (const QString& fd : QDir(procFolder + QStringLiteral("fdinfo")).entryList(QDir::Files)) {
        QFile info(procFolder + QStringLiteral("fdinfo/") + fd);
        // Descriptors 0 to 2 are meant to be shared with child programs. One that was closed since
        // the folder was listed can no longer be opened here and is skipped.
        if (fd.toInt() <= 2 || !info.open(QIODevice::ReadOnly))
            continue;
        static const QRegularExpression flagsLine(QStringLiteral("^flags:\\s*([0-7]+)$"),
                                                  QRegularExpression::MultilineOption);
        // The kernel writes the flags in octal, hence base 8: 02000002 is read-write with the
        // close-on-exec bit 02000000 of common Linux platforms. Without a flags line the result is
        // 0, so the descriptor is reported rather than passed over.
        const uint flags = flagsLine.match(QString::fromLatin1(info.readAll())).captured(1).toUInt(nullptr, 8);
        // The number is joined with the link's target, so a failing test names the file or socket.
        if ((flags & O_CLOEXEC) == 0)
            inheritable << fd + u' ' + QFile::symLinkTarget(procFolder + QStringLiteral("fd/") + fd);
    }
    return inheritable;
}

}  // namespace

TEST(HostStart, LogsInShowsThePageOfASystemPackageAndClosesCleanlyOnSigterm)
{
    // A new, empty data root makes this a first start, which the check of the installed files
    // below depends on.
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")),
                           "HostFixtureLogin\nHostFixturePage\n");

    TerminalProgram terminal(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
    // Checked apart from the output, so a program that cannot be run fails at once and not after a
    // wait for text.
    ASSERT_TRUE(terminal.process.waitForStarted());

    // The fixture writes "entered" when it is loaded and "page shown" when its address is entered,
    // so waiting for the later line covers the earlier one.
    ASSERT_TRUE(terminal.waitForOutput("HostFixturePage page shown")) << terminal.output.constData();
    EXPECT_TRUE(terminal.output.contains("HostFixturePage entered"));
    EXPECT_TRUE(terminal.output.contains("Started the local data server")) << "no server is configured";
    EXPECT_TRUE(terminal.output.contains("Logged in")) << terminal.output.constData();
    // The first start installed the shipped local files.
    for (const char* installed : {"ZorSoft/Config/HL.Ini", "ZorSoft/F9/CJ_JYRQ/DateList.dat", "ZorSoft/Config/klineshape.txt"})
        EXPECT_TRUE(QFileInfo::exists(dataRoot.filePath(QString::fromLatin1(installed)))) << installed;

    // An unhandled SIGTERM would end the process as a crash. The normal exit, the code 0 and the
    // fixture's exit line together show that the signal led to an orderly close in which packages
    // were left.
    terminal.process.terminate();  // SIGTERM
    ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
    EXPECT_EQ(terminal.process.exitStatus(), QProcess::NormalExit) << terminal.output.constData();
    EXPECT_EQ(terminal.process.exitCode(), 0) << terminal.output.constData();
    EXPECT_TRUE(terminal.output.contains("HostFixturePage exited")) << terminal.output.constData();
}

TEST(HostStart, LetsNoProgramItStartsInheritADescriptorWithTheDatabasesOpen)
{
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")), "HostFixtureLogin\n");
    TerminalProgram terminal(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
    // The descriptors are read while the terminal is still running and logged in, as /proc has
    // nothing to show for it after the end.
    ASSERT_TRUE(terminal.waitForOutput("Logged in")) << terminal.output.constData();

    // Compared as text and not as a count, so a failure prints each offending descriptor on its
    // own line.
    EXPECT_EQ(inheritableDescriptors(terminal.process.processId()).join(u'\n').toStdString(), "");
    terminal.process.terminate();
    EXPECT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
}

// The shipped system list: the login package's frame waits for the user.
TEST(HostStart, ClosesOnSigtermWhileTheLoginWindowWaits)
{
    QTemporaryDir dataRoot;
    // Databases of an earlier start: this one need not create them.
    const QString workData = dataRoot.filePath(QStringLiteral("ZorSoft/"));
    // The copies must be in place before the terminal is constructed below, since it is started on
    // this root.
    testsupport::copyTemplateDatabase(testsupport::TemplateDatabase::UserData, workData + QStringLiteral("UserData.Suc2"));
    testsupport::copyTemplateDatabase(testsupport::TemplateDatabase::ParamStore, workData + QStringLiteral("UserParam.Suc2"));
    // No package folder is given and no system list is written, unlike in the tests that use
    // fixtures.
    TerminalProgram terminal(dataRoot.path());
    ASSERT_TRUE(terminal.process.waitForStarted());

    // The signal must arrive while the window waits for input; sent earlier, it would test another
    // moment of the start.
    ASSERT_TRUE(terminal.waitForOutput("Login window shown")) << terminal.output.constData();
    EXPECT_TRUE(terminal.output.contains("Started the local data server")) << terminal.output.constData();
    terminal.process.terminate();
    ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
    // Closing without a login is a normal end, so the code is 0 and not the 1 of a start that is
    // refused.
    EXPECT_EQ(terminal.process.exitCode(), 0) << terminal.output.constData();
    EXPECT_TRUE(terminal.output.contains("Not logged in")) << terminal.output.constData();
}

// The login package's frame is the one login screen: a system list without the
// package gets no other, the start says so and ends once the message is closed.
TEST(HostStart, WithoutALoginPackageTheStartStopsWithAMessage)
{
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")), "HostFixturePage\n");
    TerminalProgram terminal(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
    ASSERT_TRUE(terminal.waitForOutput("no login package")) << terminal.output.constData();
    // The line alone does not show that the start halts; the process must still be there, held by
    // the open message.
    EXPECT_EQ(terminal.process.state(), QProcess::Running) << "the message waits for the user";

    terminal.process.terminate();
    ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
    EXPECT_EQ(terminal.process.exitCode(), 0) << terminal.output.constData();
    // Read after the process has ended, so the two absences below are judged on the whole output
    // and not on a part of it.
    const QByteArray& output = terminal.output;
    EXPECT_TRUE(output.contains("Not logged in: closing")) << output.constData();
    EXPECT_FALSE(output.contains("Login window shown")) << output.constData();
    EXPECT_FALSE(output.contains("HostFixturePage page shown")) << output.constData();
}

TEST(HostStart, ASecondTerminalOnTheSameDataRootSaysItIsInUseAndEnds)
{
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")), "HostFixtureLogin\n");
    TerminalProgram first(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
    // The first terminal must be well into its run before the second starts; otherwise either of
    // them could be the one to take the data root.
    ASSERT_TRUE(first.waitForOutput("Logged in")) << first.output.constData();

    TerminalProgram second(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
    // Nothing asks the second terminal to stop: it has to end by itself.
    ASSERT_TRUE(second.waitForFinished()) << second.output.constData();
    EXPECT_EQ(second.process.exitCode(), 1);
    // Only the platform's own warnings come before the line.
    const QByteArray inUse = QStringLiteral("Zor2: the data root %1 is in use by another terminal (process %2)\n")
                                 .arg(dataRoot.path())
                                 .arg(first.process.processId())
                                 .toUtf8();
    // The message must be the last thing written, and it names the root and the process id of the
    // first terminal, so the user can find the one that holds it.
    EXPECT_TRUE(second.output.endsWith(inUse)) << second.output.constData();
    // The refusal has to come before a data server is started or even mentioned.
    EXPECT_FALSE(second.output.contains("data server")) << second.output.constData();

    // The refused start must leave the first terminal running and still able to close normally.
    EXPECT_EQ(first.process.state(), QProcess::Running);
    first.process.terminate();
    ASSERT_TRUE(first.waitForFinished()) << first.output.constData();
    EXPECT_EQ(first.process.exitCode(), 0);
}

TEST(HostStart, SaysSoWithoutADisplay)
{
    // Uses QProcess directly, because this case needs control of the environment the program gets.
    QProcess program;
    // A default-constructed environment is empty, so neither DISPLAY nor QT_QPA_PLATFORM is handed
    // on from the test run.
    program.setProcessEnvironment(QProcessEnvironment());
    // Standard error is merged in, so the exact comparison below also proves that nothing else was
    // written to either stream.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(ZOR2_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(hosttest::closeTimeoutMs));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAll(), "Zor2: no display found (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n");
}

// The first start fills the screen; a restart shows the window where the
// terminal was closed.
TEST(HostStart, TheMainWindowComesBackWhereItWasClosed)
{
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")),
                           "HostFixtureLogin\nHostFixturePage\n");
    // Carries the rectangle of the first start into the second. The check goes one way: the second
    // rectangle must lie within the first, and equal ones pass, as a rectangle contains itself.
    std::optional<QRect> firstPlace;
    // Each pass is one start, and the order matters: the second line can be expected just because
    // the first pass closed the terminal on the same data root.
    for (const char* expected : {"Main window placed to fill the screen: ", "Main window placed as last closed: "}) {
        SCOPED_TRACE(expected);
        TerminalProgram terminal(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
        ASSERT_TRUE(terminal.waitForOutput(expected)) << terminal.output.constData();
        ASSERT_TRUE(terminal.waitForOutput("HostFixturePage page shown")) << terminal.output.constData();
        const qsizetype at = terminal.output.indexOf(expected);
        // Takes what follows the marker up to the end of the line, which is the text form that
        // PlacementOfText reads.
        const QByteArray text = terminal.output.mid(at + qstrlen(expected)).split('\n').value(0).trimmed();
        const std::optional<host::WindowPlacement> placement = host::PlacementOfText(QString::fromLatin1(text));
        ASSERT_TRUE(placement) << text.constData();
        // Holds for both starts: a window closed while maximised comes back maximised, with its
        // normal rectangle kept beside that state.
        EXPECT_TRUE(placement->maximised) << text.constData();
        // The first fills the screen; the second keeps to it, leaving room for the title bar above.
        if (!firstPlace)
            firstPlace = placement->normal;
        else
            EXPECT_TRUE(firstPlace->contains(placement->normal)) << text.constData();
        // The close is part of what is tested, since the next pass looks for the place the window
        // had at this point.
        terminal.process.terminate();
        ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
    }
}

namespace {

// The status line of a plain GET of url; empty when nothing answers.
QByteArray statusLineOf(const QUrl& url)
{
    // Uses blocking waits, so it works in a test that runs no event loop.
    QTcpSocket socket;
    socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    if (!socket.waitForConnected(hosttest::closeTimeoutMs))
        return {};
    // Sends the path without any query. "Connection: close" tells the server not to keep the
    // connection open for further requests.
    socket.write("GET " + url.path(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\nHost: " + url.host().toLatin1()
                 + "\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    // The answer may come in pieces, so reading goes on until the first line is complete, or until
    // a wait times out or the connection ends.
    while (!answer.contains("\r\n") && socket.waitForReadyRead(hosttest::closeTimeoutMs))
        answer += socket.readAll();
    // If no line end came, the index is -1 and left() gives an empty array, so a cut-off status
    // line counts as no answer.
    return answer.left(answer.indexOf("\r\n"));
}

}  // namespace

// The local server takes a free HTTP port at every start; the shipped web
// addresses follow it, an address the user pointed elsewhere stays.
TEST(HostStart, TheShippedWebAddressesLeadToTheLocalServerAtEveryStart)
{
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")), "HostFixtureLogin\n");
    const QString webInfo = dataRoot.filePath(QStringLiteral("ZorSoft/Config/WebInfo.txt"));
    const QByteArray usersAddress = "WebAddr=http://docs.example.com/QWGG/";
    // The first start checks the addresses and then edits one as a user would; the second checks
    // that the others follow the new port and that the edited one stays.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        TerminalProgram terminal(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
        ASSERT_TRUE(terminal.waitForOutput("Logged in")) << terminal.output.constData();
        static const QRegularExpression logged(QStringLiteral("The local data server's web pages: (\\S+)"));
        const QString base = logged.match(QString::fromUtf8(terminal.output)).captured(1);
        // Must stop the test: with no match base would be empty, and every address "starts with"
        // an empty string, so the checks below would pass without meaning.
        ASSERT_TRUE(base.startsWith(QStringLiteral("http://127.0.0.1:"))) << terminal.output.constData();

        QFile file(webInfo);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        // Matches a key, "=" and a value that begins with http. The key may not contain ";" or
        // "[", which leaves out comment lines and section headers.
        static const QRegularExpression address(QStringLiteral("^[^=;\\[\\n]+=\\s*(http\\S*)"),
                                                QRegularExpression::MultilineOption);
        int local = 0;
        // The count is raised in the loop header, so "continue" raises it too: the user's address
        // is included and both starts face the same minimum.
        for (auto found = address.globalMatch(QString::fromUtf8(text)); found.hasNext(); ++local) {
            const QString value = found.next().captured(1);
            // Excused in the second start alone; in the first, before the edit, such an address
            // would be an error.
            if (start == 2 && value == u"http://docs.example.com/QWGG/")
                continue;
            EXPECT_TRUE(value.startsWith(base)) << value.toStdString();
        }
        // Guards against an empty or unreadable list, for which the loop would run no checks at
        // all.
        EXPECT_GE(local, 11);
        // A matching prefix shows just that the text was adapted; the request shows that the
        // server answers there.
        EXPECT_EQ(statusLineOf(QUrl(base + QStringLiteral("index.html"))), "HTTP/1.1 200 OK");
        // The skin list is a second file with addresses of its own, so one of its entries is
        // fetched as well.
        const classlib::IniFile skins(dataRoot.filePath(QStringLiteral("ZorSoft/Config/skinInfo.txt")));
        const QString classic = skins.readString(QStringLiteral("皮肤设置"), QStringLiteral("股市经典"), {});
        EXPECT_EQ(statusLineOf(QUrl(classic)), "HTTP/1.1 200 OK") << classic.toStdString();

        if (start == 1) {
            // If the expected entry were not in the text, nothing would be replaced and the second
            // start would miss the user's address. The file is changed while the terminal runs, so
            // its close must leave the edit alone too.
            text.replace("WebAddr=" + base.toLatin1() + "QWGG/", usersAddress);
            testsupport::writeFile(webInfo, text);
        } else {
            EXPECT_TRUE(text.contains(usersAddress)) << text.constData();
        }
        terminal.process.terminate();
        ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
    }
}

// The research reports come from the local server unless the user's own
// WebInfo.txt names a report address; the file stays as the user wrote it.
TEST(HostStart, ReportsComeFromTheLocalServerUnlessTheUsersSettingsNameAnother)
{
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")), "HostFixtureLogin\n");
    const QString webInfo = dataRoot.filePath(QStringLiteral("ZorSoft/Config/WebInfo.txt"));
    // The first file has no report address, so the local server's is expected. The second names
    // one that ends in "yjbg" without a slash, and the host is expected to report it with the
    // slash added.
    const struct {
        QByteArray file;
        QString address;  // empty: the local server's reports
    } starts[] = {
        {"[CodeCount]\ncount=200\n", {}},
        {"[CodeCount]\ncount=200\n[Web]\nYJBG=http://reports.example.com/yjbg\n",
         QStringLiteral("http://reports.example.com/yjbg/")},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.file.constData());
        // Written before the terminal starts and replaced in full on each pass, so nothing of the
        // first case carries over into the second.
        testsupport::writeFile(webInfo, start.file);
        TerminalProgram terminal(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
        ASSERT_TRUE(terminal.waitForOutput("Logged in")) << terminal.output.constData();
        static const QRegularExpression logged(QStringLiteral("The local data server's web pages: (\\S+)"));
        const QString base = logged.match(QString::fromUtf8(terminal.output)).captured(1);
        ASSERT_TRUE(base.startsWith(QStringLiteral("http://127.0.0.1:"))) << terminal.output.constData();
        // Accepts an empty address, so that the match check tells a line that was never written
        // from one with nothing after the colon.
        static const QRegularExpression reports(QStringLiteral("HostFixtureLogin report address: (\\S*)"));
        const QRegularExpressionMatch reported = reports.match(QString::fromUtf8(terminal.output));
        ASSERT_TRUE(reported.hasMatch()) << terminal.output.constData();
        EXPECT_EQ(reported.captured(1), start.address.isEmpty() ? base + QStringLiteral("YJBG/") : start.address);
        QFile file(webInfo);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compared byte for byte after the login, so filling in a default in the file itself would
        // be noticed.
        EXPECT_EQ(file.readAll(), start.file) << "the user's file is not rewritten";
        terminal.process.terminate();
        ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
    }
}

namespace {

// The lines the keyboard wizard's fixture writes for the shipped pages, in
// the order the host registers them: security codes (1), then bond codes (2).
QByteArrayList expectedPageLines()
{
    // The expectation comes from the shipped list itself, so adding a page there needs no change
    // here.
    QFile list(QStringLiteral(SHIPPED_CONFIG_FOLDER "/KeyWizardPages.txt"));
    // An ASSERT cannot be used in a function that returns a value. If the file does not open, the
    // result is empty and the caller stops on that.
    EXPECT_TRUE(list.open(QIODevice::ReadOnly));
    QByteArrayList lines;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QByteArray name = line.trimmed();
        // Trimming first also drops a carriage return, so a blank line with Windows line ends is
        // still skipped.
        if (name.isEmpty() || name.startsWith('#'))
            continue;
        // Both types are written for one name before the next name follows, so three pages would
        // give six lines: 1, 2, 1, 2, 1, 2.
        for (const char* listType : {"1 ", "2 "})
            lines << "HostFixtureKeyPilot receiver " + QByteArray(listType) + name;
    }
    return lines;
}

// Cuts each matching line to start at the text, so that whatever the log puts before it does not
// disturb an exact comparison. The order of the output is kept.
QByteArrayList linesWith(const QByteArray& output, const QByteArray& text)
{
    QByteArrayList found;
    for (const QByteArray& line : output.split('\n')) {
        if (const qsizetype at = line.indexOf(text); at >= 0)
            found << line.mid(at).trimmed();
    }
    return found;
}

}  // namespace

// The fixture takes the wizard's package name in a folder searched first.
TEST(HostStart, StartsTheKeyboardWizardOnceAfterTheLoginWithItsPagesAndTypingCommands)
{
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")), "HostFixtureLogin\n");
    // The order of the folders decides which package of the same name is found, so the fixture's
    // folder has to stand first.
    const QString packages =
        QStringLiteral(KEYPILOT_FIXTURE_FOLDER) + QDir::listSeparator() + QStringLiteral(FIXTURE_PACKAGE_FOLDER);
    const QString keyPilotList = dataRoot.filePath(QStringLiteral("ZorSoft/ZorKeyPilotList.Suc4"));
    const QByteArrayList pageLines = expectedPageLines();
    // Needed before back() is called below, which is undefined on an empty list.
    ASSERT_FALSE(pageLines.isEmpty());
    // Lives outside the loop, so the second start can be compared with what the first one left.
    QByteArray firstList;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        TerminalProgram terminal(dataRoot.path(), packages);
        // Waits for the last expected line; as the pages are registered in list order, the earlier
        // ones are in the output by then.
        ASSERT_TRUE(terminal.waitForOutput(pageLines.back())) << terminal.output.constData();
        const QByteArray& output = terminal.output;
        EXPECT_EQ(output.count("HostFixtureKeyPilot InitKeyWizard"), 1) << output.constData();
        EXPECT_LT(output.indexOf("Logged in"), output.indexOf("HostFixtureKeyPilot InitKeyWizard"));
        // Compares whole lists, so a page that is missing, doubled or out of order fails, as does
        // a wrong list type.
        EXPECT_EQ(linesWith(output, "HostFixtureKeyPilot receiver "), pageLines);

        QFile list(keyPilotList);
        ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << "the typing commands are the user's from the first start";
        // The line must appear in the first start and be absent in the second, where the list
        // already exists.
        EXPECT_EQ(output.contains("Made the key-process list"), start == 1) << output.constData();
        if (start == 1)
            firstList = list.readAll();
        else
            EXPECT_EQ(list.readAll(), firstList) << "the second start kept the user's list";
        terminal.process.terminate();
        ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
        EXPECT_EQ(terminal.process.exitCode(), 0) << terminal.output.constData();
    }
}

// The menu package of the system list docks its panel and publishes its
// service before the login; the login loads the product's template into it
// and has it finish the menu once; the menu then applies the theme through
// the host's settings address, and the terminal still opens on its page.
TEST(HostStart, TheLoginLoadsTheMenuIntoTheMenuPackagesService)
{
    QTemporaryDir dataRoot;
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")),
                           "HostFixtureLogin\nHostFixtureMenu\nHostFixturePage\n");
    TerminalProgram terminal(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
    // The page is the last step of the start looked at here, so the menu's lines are in the output
    // by then.
    ASSERT_TRUE(terminal.waitForOutput("HostFixturePage page shown")) << terminal.output.constData();
    const QByteArray& output = terminal.output;

    EXPECT_TRUE(output.contains("The product's parameters gained the default 菜单模板")) << output.constData();
    EXPECT_TRUE(output.contains("Docked the panel of HostFixtureMenu at the top of the main window"));
    // The fixture writes the number of buttons, then width x height of the first one's strip: four
    // buttons, with a strip 112 wide and 20 high.
    EXPECT_TRUE(output.contains("HostFixtureMenu caption buttons: 4, the first 112x20")) << output.constData();
    // The position is kept as well as checked, as the order comparisons below build on it.
    const qsizetype loaded = output.indexOf("HostFixtureMenu LoadMainMenuByParam 主系统 菜单模板: ");
    ASSERT_GE(loaded, 0) << output.constData();
    // The prefix is tested from the start of the line, so a size such as "10 bytes" is not
    // mistaken for "0 bytes".
    EXPECT_FALSE(output.mid(loaded).startsWith("HostFixtureMenu LoadMainMenuByParam 主系统 菜单模板: 0 bytes"));
    EXPECT_EQ(output.count("HostFixtureMenu OnEndLoadMenu"), 1);
    // Together with the next check this fixes the order: template loaded, menu finished, login
    // reported.
    EXPECT_LT(loaded, output.indexOf("HostFixtureMenu OnEndLoadMenu"));
    EXPECT_LT(output.indexOf("HostFixtureMenu OnEndLoadMenu"), output.indexOf("Logged in"));
    // The fixture enters the settings address with the parameter "1" when the menu is finished;
    // this line shows that the host carried it out.
    EXPECT_TRUE(output.contains("皮肤设置 \"1\": colour set 1 (RedColorSet.suc) is current")) << output.constData();
    // The fixture logs the end of loading before it enters the address, so the theme reload that
    // this brings about has to come later.
    EXPECT_LT(output.indexOf("HostFixtureMenu OnEndLoadMenu"), output.indexOf("HostFixtureMenu ReloadColorTheme"));

    terminal.process.terminate();
    ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
    EXPECT_EQ(terminal.process.exitCode(), 0) << terminal.output.constData();
}

// The main menu keeps a board the quote tables add for later starts: the
// next start's menu has it before any package adds it again.
TEST(HostStart, ABoardAddedToTheMenuIsThereAfterARestart)
{
    QTemporaryDir dataRoot;
    // This test lists L2MainMenu instead of the menu fixture, because the fixture's service stores
    // no entries.
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")),
                           "HostFixtureLogin\nL2MainMenu\nHostFixturePage\n");
    // The board fixture goes into the init list and not the system list, as it needs the menu to
    // be loaded when it is entered.
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/InitPlugIn.ini")), "HostFixtureBoards\n");
    // Lookup and add mirror each other: the first start finds no board and adds it, the second
    // finds it and the add reports false, so no duplicate is made.
    const std::pair<const char*, const char*> starts[] = {
        {"HostFixtureBoards board there: no", "HostFixtureBoards board added: yes"},
        {"HostFixtureBoards board there: yes", "HostFixtureBoards board added: no"},
    };
    for (const auto& [there, added] : starts) {
        SCOPED_TRACE(there);
        TerminalProgram terminal(dataRoot.path(), QStringLiteral(FIXTURE_PACKAGE_FOLDER));
        ASSERT_TRUE(terminal.waitForOutput("HostFixturePage page shown")) << terminal.output.constData();
        const QByteArray& output = terminal.output;
        EXPECT_TRUE(output.contains("Docked the panel of L2MainMenu at the top of the main window"));
        EXPECT_TRUE(output.contains("字体设置 \"0\"")) << "the menu was finished: " << output.constData();
        // Gives the next check its meaning: an entry of the shipped menu was found, so "board
        // there: no" means the board is absent and not that the menu is empty.
        EXPECT_TRUE(output.contains("HostFixtureBoards menu loaded: yes")) << output.constData();
        EXPECT_TRUE(output.contains(there)) << output.constData();
        EXPECT_TRUE(output.contains(added)) << output.constData();
        // The next start must come from a new process, so that the board can have survived just
        // through what was stored in the data root.
        terminal.process.terminate();
        ASSERT_TRUE(terminal.waitForFinished()) << terminal.output.constData();
        EXPECT_EQ(terminal.process.exitCode(), 0) << terminal.output.constData();
    }
}
