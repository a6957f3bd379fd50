/*
 * Answers the terminal's requests to read and change an account's stock lists. A registered
 * handler first checks command and user number on the calling thread, then queues the work and
 * returns without the answer, which the queued task sends later. Both stages run inside
 * answered(), so a refusal in either becomes a reply. Once the handlers are registered, lists_ is
 * used only by those tasks, one at a time, and so needs no lock.
 */
#include "DataServer/userlists/UserStockListServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/AhPairs.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"

#include <algorithm>
#include <functional>

namespace dataserver {
namespace {

constexpr std::uint32_t stockListCommand = 15;
constexpr std::uint32_t listSubCommand = 16;
constexpr std::uint32_t addSubCommand = 1;
constexpr std::uint32_t deleteSubCommand = 2;
// Added to the five digits of a Hong Kong code to get the number its A+H pair is looked up by:
// "HK00700" gives 3000700.
constexpr qint32 hongKongCodeNumberBase = 3'000'000;

const QString Errno = QStringLiteral("Errno");

qpl::TDFieldSet acceptedReply()
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt32(Errno, 0);
    return reply;
}

// The message number alone does not decide the work: its sub command must fit too, so an add
// message carrying the delete command is refused before it reaches the worker.
void checkCommand(const qpl::TDFieldSet& request, std::uint32_t subCommand)
{
    const std::uint32_t main = request.GetUInt32(QStringLiteral("MainCmd"));
    const std::uint32_t sub = request.GetUInt32(QStringLiteral("SubCmd"));
    if (main != stockListCommand || sub != subCommand)
        refuse(ResultCode::BadRequest, QStringLiteral("command %1/%2 is not %3/%4").arg(main).arg(sub).arg(stockListCommand).arg(subCommand));
}

// Takes ASCII digits only, not those of other scripts, and needs the test for emptiness because
// all_of holds for an empty text.
bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The session must have an identity here. The result refers into it, so work that runs later has
// to take a copy.
const QString& accountOf(const Session& session)
{
    return session.identity()->userName;
}

// Whether text is the number in decimal digits; "007" is 7.
bool writesNumber(const QString& text, std::uint32_t number)
{
    // toUInt alone would also take "+7" or " 7", which isDigits rules out; a number too large for
    // 32 bits clears isNumber and so matches nothing.
    bool isNumber = false;
    const uint value = text.toUInt(&isNumber);
    return isDigits(text) && isNumber && value == number;
}

// A request names its user by "UIN": the terminal sends its login name read
// as a number, 0 when it is none. A number that is neither the session's
// configured UIN nor its login name's is another user's.
void checkUserNumber(const Session& session, const qpl::TDFieldSet& request)
{
    const QString uinField = QStringLiteral("UIN");
    if (!request.IsHasField(uinField))
        return;
    const std::uint32_t uin = request.GetUInt32(uinField);
    const Identity& identity = *session.identity();
    if (uin != 0 && !writesNumber(identity.uin, uin) && !writesNumber(identity.userName, uin))
        refuse(ResultCode::Forbidden, QStringLiteral("user number %1 is not the session's").arg(uin));
}

// Runs a handler's body as every handler's is run; these replies also carry
// their result as "Errno".
qpl::TDFieldSet answered(const std::function<qpl::TDFieldSet()>& body)
{
    qpl::TDFieldSet reply = answerOf(body);
    // A reply without "ErrCode", such as the empty one of a deferred request, counts as code 0 and
    // gets no "Errno" added.
    const std::uint32_t code = reply.IsHasField(QStringLiteral("ErrCode")) ? reply.GetUInt32(QStringLiteral("ErrCode")) : 0;
    if (code != 0)
        reply.AddUInt32(Errno, code);
    return reply;
}

// Reached when a change was undone because its save failed. Being noreturn, it may end a switch
// case without a break.
[[noreturn]] void refuseUnsaved()
{
    refuse(ResultCode::ServerError, QStringLiteral("the list cannot be saved: nothing changed"));
}

}  // namespace

UserStockListServices::UserStockListServices(DataServer& server, const Market& market)
    : market_(market), lists_(server.config().dataFolder)
{
    // Set before any handler can queue work; with more threads, two tasks could change lists_ at
    // once.
    worker_.setMaxThreadCount(1);
    registerHandler(server, listMessage, listSubCommand,
                    [this](const QString& account, const qpl::TDFieldSet& request) { return list(account, request); });
    registerHandler(server, addMessage, addSubCommand,
                    [this](const QString& account, const qpl::TDFieldSet& request) { return add(account, request); });
    registerHandler(server, deleteMessage, deleteSubCommand,
                    [this](const QString& account, const qpl::TDFieldSet& request) { return remove(account, request); });
}

// Requests still waiting for the worker go unanswered and change nothing: the server is going.
UserStockListServices::~UserStockListServices()
{
    // Drops the tasks not yet started. The pool is the last member, so it is destroyed first and
    // waits for the running task while lists_ is still there.
    worker_.clear();
}

void UserStockListServices::registerHandler(DataServer& server, std::uint32_t message, std::uint32_t subCommand, Work work)
{
    server.registerHandler(serviceName(), message, [this, subCommand, work](Session& session, Request& request) {
        return answered([&] {
            checkCommand(request.fields(), subCommand);
            checkUserNumber(session, request.fields());
            // The task holds copies of the account and the fields, as it may run after the handler
            // has returned and can rely on neither session nor request.
            worker_.start([work, account = accountOf(session), fields = request.fields(), send = request.defer()] {
                // The outer answered() may have returned by now, so a refusal thrown by the work
                // has to be turned into a reply here, on the worker.
                send(answered([&] { return work(account, fields); }));
            });
            return qpl::TDFieldSet();
        });
    });
}

// A group the account does not have is no failure: it gives "StockNum" 0 and an empty "CodeList".
qpl::TDFieldSet UserStockListServices::list(const QString& account, const qpl::TDFieldSet& request)
{
    const QList<ListedStock> stocks = lists_.list(account, request.GetUInt32(QStringLiteral("GroupID")));
    qpl::TDSequence entries;
    for (const ListedStock& stock : stocks) {
        qpl::TDFieldSet entry;
        entry.AddUInt32(QStringLiteral("MarketType"), stock.marketType);
        entry.AddAscii(QStringLiteral("StockCode"), stock.code);
        entries.AddEntry(entry);
    }
    qpl::TDFieldSet reply = acceptedReply();
    reply.AddUInt32(QStringLiteral("StockNum"), static_cast<std::uint32_t>(stocks.size()));
    reply.AddSequence(QStringLiteral("CodeList"), entries);
    return reply;
}

qpl::TDFieldSet UserStockListServices::add(const QString& account, const qpl::TDFieldSet& request)
{
    const ListedStock stock = listedStock(request);
    // The refusing cases need no break because refuse() throws. A code already in the list is
    // answered like a new one, so a repeated request does no harm.
    switch (lists_.add(account, request.GetUInt32(QStringLiteral("GroupID")), stock)) {
    case UserStockLists::Added::ListFull:
        refuse(ResultCode::TooMany, QStringLiteral("a list holds at most %1 codes").arg(UserStockLists::largestList));
    case UserStockLists::Added::TooManyGroups:
        refuse(ResultCode::TooMany, QStringLiteral("an account has at most %1 lists").arg(UserStockLists::mostGroups));
    case UserStockLists::Added::AccountFull:
        refuse(ResultCode::TooMany, QStringLiteral("the lists of an account hold at most %1 codes together")
                                        .arg(UserStockLists::mostCodes));
    case UserStockLists::Added::NotSaved:
        refuseUnsaved();
    case UserStockLists::Added::Added:
    case UserStockLists::Added::AlreadyListed:
        break;
    }
    return acceptedReply();
}

qpl::TDFieldSet UserStockListServices::remove(const QString& account, const qpl::TDFieldSet& request)
{
    // The security is checked as for an add before the lists are touched. Deleting a code that is
    // not in the list is answered as done.
    if (lists_.remove(account, request.GetUInt32(QStringLiteral("GroupID")), listedStock(request))
        == UserStockLists::Removed::NotSaved)
        refuseUnsaved();
    return acceptedReply();
}

ListedStock UserStockListServices::listedStock(const qpl::TDFieldSet& request) const
{
    const QString code = request.GetAscii(QStringLiteral("StockCode"));
    const std::uint32_t serverType = request.GetUInt32(QStringLiteral("MarketType"));
    const int marketType = market_type::fromServer(serverType);
    // Only a type that survives the way to the internal market type and back is known. The lists
    // keep the server's type, not the internal one.
    if (market_type::toServer(marketType) != serverType)
        refuse(ResultCode::NotFound, QStringLiteral("no market of type %1").arg(serverType));
    // The prefix counts in capitals only: "hk00700" goes on to the six-digit check and is refused
    // there.
    if (code.startsWith(u"HK")) {
        const QStringView digits = QStringView(code).mid(2);
        if (digits.size() != 5 || !isDigits(digits))
            refuse(ResultCode::BadRequest, QStringLiteral("\"StockCode\" %1 is no code").arg(code.left(20)));
        QString error;
        // The code must go with an internal market type from 30 to 39 and belong to a pair the
        // market knows; either miss is refused as not found.
        if (marketType < 30 || marketType > 39
            || !market_.ahPairs().byHCodeNumber(hongKongCodeNumberBase + digits.toInt(), &error))
            refuse(ResultCode::NotFound, QStringLiteral("%1 is no A+H pair of market type %2").arg(code).arg(serverType));
        return {serverType, code};
    }
    if (code.size() != 6 || !isDigits(code))
        refuse(ResultCode::BadRequest, QStringLiteral("\"StockCode\" %1 is no code").arg(code.left(20)));
    QString error;
    if (!market_.universe().find(marketType, code, &error))
        refuse(ResultCode::NotFound, error);
    return {serverType, code};
}

}  // namespace dataserver
