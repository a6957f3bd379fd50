// DataServer: the stand-in for the maker's data servers.
//   DataServer --config FILE     serve until SIGTERM or SIGINT
//     [--replay YYYY-MM-DD [--speed N]]   replay that trading day, N times as fast
//     [--data-folder DIR]                 keep what users save there
//   DataServer --hash-password   read a password from standard input and print
//                                the PasswordHash line of its account
#include "DataServer/DataServer.h"
#include "DataServer/HeapTuning.h"
#include "DataServer/PasswordHash.h"
#include "DataServer/ServerLog.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include "classlib/TerminationSignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One line from standard input, not echoed when it is a terminal.
QString readPassword()
{
    // Piped input gets no prompt and no terminal calls, so the password can also come from a
    // script.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        // The prompt goes to stderr, which leaves the PasswordHash line alone on stdout, ready to
        // be redirected into a file.
        std::fputs("Password: ", stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        // Changes a copy and clears the echo bit alone, so that saved can put the terminal back
        // exactly as it was.
        termios silent = saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string line;
    // Reads up to the newline and drops it. At end of input the line stays empty, which
    // printPasswordHash refuses.
    std::getline(std::cin, line);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter key was not echoed either, so the cursor is still on the prompt's line.
        std::fputs("\n", stderr);
    }
    return QString::fromStdString(line);
}

int printPasswordHash()
{
    const QString password = readPassword();
    // Trimming serves the check alone: a password of nothing but spaces is refused, while spaces
    // around a password are hashed with it.
    if (password.trimmed().isEmpty()) {
        std::fputs("DataServer: the password is empty\n", stderr);
        return 2;
    }
    QTextStream(stdout) << "PasswordHash=" << dataserver::hashPassword(dataserver::loginDigest(password)) << '\n';
    return 0;
}

// Every client takes a descriptor: the server may have as many as the system
// allows it, not the small default soft limit.
void raiseDescriptorLimit()
{
    rlimit limit{};
    // Nothing to do when the limit cannot be read or the soft limit is already at the hard one.
    // Raising it that far needs no privileges.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max)
        return;
    // Kept for the log, since rlim_cur is overwritten next.
    const rlim_t soft = limit.rlim_cur;
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) == 0)
        qCInfo(dataserver::serverLog) << "descriptor limit raised from" << soft << "to" << limit.rlim_max;
    else
        qCWarning(dataserver::serverLog) << "descriptor limit stays" << soft << "- raising it failed:"
                                         << std::strerror(errno);
}

// A port given on the command line replaces the configured one (0: any free
// port); a replay replaces the market's China time.
struct Overrides {
    // An empty optional leaves the configured value alone. That keeps "not given" apart from port
    // 0, which is a valid request for any free port.
    std::optional<quint16> port;
    std::optional<quint16> httpPort;
    std::optional<dataserver::MarketClock> replay;
    std::optional<QString> dataFolder;
};

// The replay that --replay DAY and --speed N ask for goes to overrides; false,
// after saying why, when they are bad.
bool readReplay(const QCommandLineParser& parser, const QCommandLineOption& replay, const QCommandLineOption& speed,
                Overrides& overrides)
{
    // Returns false in every case, so a caller can print the reason and fail in one expression.
    const auto refuse = [](const QString& why) {
        std::fprintf(stderr, "DataServer: %s\n", qPrintable(why));
        return false;
    };
    // Without --replay the result is true unless --speed was given, which has no meaning alone.
    if (!parser.isSet(replay))
        return !parser.isSet(speed) || refuse(QStringLiteral("--speed needs --replay"));
    int times = 1;
    if (parser.isSet(speed)) {
        bool ok = false;
        // Checks only that the speed is a number; the value goes to MarketClock::replay together
        // with the day, and that call's error is printed if it yields no clock.
        times = parser.value(speed).toInt(&ok);
        if (!ok)
            return refuse(QStringLiteral("bad speed %1").arg(parser.value(speed)));
    }
    QString error;
    overrides.replay =
        dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(), parser.value(replay), times, &error);
    return overrides.replay || refuse(error);
}

// Returns the exit status: 2 when the configuration cannot be loaded, 1 when the server does not
// start, otherwise what the event loop ends with.
int serve(const QString& configFile, const Overrides& overrides)
{
    QString error;
    std::optional<dataserver::ServerConfig> config = dataserver::loadServerConfig(configFile, &error);
    if (!config) {
        std::fprintf(stderr, "DataServer: %s\n", qPrintable(error));
        return 2;
    }
    // The command line wins when given: a configured port 8000 with --port 0 becomes 0, and
    // without --port it stays 8000.
    config->port = overrides.port.value_or(config->port);
    config->httpPort = overrides.httpPort.value_or(config->httpPort);
    if (overrides.replay)
        config->marketClock = *overrides.replay;
    config->dataFolder = overrides.dataFolder.value_or(config->dataFolder);
    // Done before the server starts and takes its first clients. The configuration is moved into
    // the server next and must not be read after that.
    raiseDescriptorLimit();
    dataserver::DataServer server(std::move(*config));
    if (!server.start(&error)) {
        std::fprintf(stderr, "DataServer: %s\n", qPrintable(error));
        return 1;
    }
    // Asks the server for its ports instead of printing the configured ones, since with port 0 the
    // number is known only after the start.
    QTextStream out(stdout);
    out << "DataServer listening on " << server.port() << '\n'
        << "DataServer http on " << server.httpPort() << '\n';
    // Output to a pipe or a file is buffered, and the event loop below runs until the server ends,
    // so a reader waiting for the ports would not see them without this.
    out.flush();

    // Declared after the server and so destroyed before it, which keeps the handler from outliving
    // the server it refers to. The server is stopped first and the event loop left afterwards.
    const classlib::TerminationSignals termination([&] {
        server.stop();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv)
{
    dataserver::keepFreedHeap();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DataServer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The stand-in data server of the terminal."));
    parser.addHelpOption();
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("The configuration file."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption hashPassword(
        QStringLiteral("hash-password"),
        QStringLiteral("Read a password from standard input and print its PasswordHash line."));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Serve the terminal on PORT (0: any free port)."),
                                  QStringLiteral("PORT"));
    const QCommandLineOption httpPort(QStringLiteral("http-port"),
                                      QStringLiteral("Serve HTTP on PORT (0: any free port)."), QStringLiteral("PORT"));
    const QCommandLineOption replay(QStringLiteral("replay"),
                                    QStringLiteral("Replay this trading day from its call auction on."),
                                    QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption speed(
        QStringLiteral("speed"),
        QStringLiteral("Replay N times as fast as real time (1 to %1).").arg(dataserver::MarketClock::fastestReplay),
        QStringLiteral("N"));
    const QCommandLineOption dataFolder(QStringLiteral("data-folder"),
                                        QStringLiteral("Keep what users save (their stock lists) in DIR."),
                                        QStringLiteral("DIR"));
    parser.addOptions({config, hashPassword, port, httpPort, replay, speed, dataFolder});
    // Handles --help and unknown options itself by ending the process, so the code below sees
    // known options only.
    parser.process(app);

    // Comes before the check for --config, because making a hash needs no configuration.
    if (parser.isSet(hashPassword))
        return printPasswordHash();
    if (!parser.isSet(config)) {
        std::fputs("DataServer: --config FILE is required\n", stderr);
        return 2;
    }
    Overrides overrides;
    // Both port options run through the same check, each paired with the override it fills.
    for (const auto& [option, target] : {std::pair{&port, &overrides.port}, std::pair{&httpPort, &overrides.httpPort}}) {
        if (!parser.isSet(*option))
            continue;
        bool ok = false;
        const uint value = parser.value(*option).toUInt(&ok);
        // The range is checked before the value is narrowed to 16 bits: 65536 would otherwise
        // become 0 and mean any free port.
        if (!ok || value > 65535) {
            std::fprintf(stderr, "DataServer: bad port %s\n", qPrintable(parser.value(*option)));
            return 2;
        }
        *target = static_cast<quint16>(value);
    }
    if (!readReplay(parser, replay, speed, overrides))
        return 2;
    // Made absolute against the directory the program was started in: ../lists given in /srv/app
    // becomes /srv/lists.
    if (parser.isSet(dataFolder))
        overrides.dataFolder = QDir::cleanPath(QDir::current().absoluteFilePath(parser.value(dataFolder)));
    return serve(parser.value(config), overrides);
}
