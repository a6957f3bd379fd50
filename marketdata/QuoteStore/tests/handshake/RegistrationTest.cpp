// The registration of the code tables in one transaction of the user database.
#include "RegistrationTestSupport.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/handshake/detail/RegistrationState.h"
#include "QuoteStore/module/QuoteStore.h"

namespace {

using namespace QuoteStore;

// Registers code lists and previous closes into the user database and checks what is written, kept
// or rolled back. The code list and the closes arrive as two halves; once both are in, one
// transaction writes the securities, the closes and last the date. A half without a value has
// failed: the other is still registered, but the date is not written. Most tests drive a
// TCodeRegistration directly, and the last one sends raw messages through a module's handshake.
// Each request starts with a Reset, which drops what had arrived before.
TCodelistData Code(int codeNum, int marketType, const QString& name, int upType = 1)
{
    TCodelistData code;
    code.CodeNum = codeNum;
    code.MarketType = marketType;
    code.CodeName = name;
    code.CodeCNum = IntCodeNumToStr(codeNum);
    code.CodePinYin = QStringLiteral("PY");
    code.UpType = upType;
    return code;
}

TCodeListReply CodeList(std::uint32_t updateFlag, std::vector<TCodelistData> codes, int recDate = 20240105)
{
    // The last date is plain integer subtraction, 20240105 giving 20240104, so recDate must not be
    // the first day of a month.
    return {recDate, 150000, recDate - 1, updateFlag, std::move(codes)};
}

std::vector<TPrevCloseRow> Closes(std::vector<int> codeNums, double prevClose = 10)
{
    std::vector<TPrevCloseRow> rows;
    for (const int codeNum : codeNums)
        rows.push_back({codeNum, codeNum >= 1000000 ? 0 : 10, 1234.56, prevClose, 10});
    return rows;
}

class RegistrationTest : public QuoteStore::storetest::UserDatabase {
protected:
    void AddSecurity(int codeNum, int marketType, const QString& name)
    {
        Execute(QStringLiteral("insert into SECURITIESCODETABLE (CODENUM, MARKETTYPE, CODENAME, CODECNUM, CODETYPE) "
                               "values (?, ?, ?, ?, 1)"),
                {codeNum, marketType, name, IntCodeNumToStr(codeNum)});
    }
    void AddClose(int codeNum, int marketType, double prevClose)
    {
        Execute(QStringLiteral("insert into SECURITIESDATATABLE (CODENUM, MARKETTYPE, PREVCLOSE) values (?, ?, ?)"),
                {codeNum, marketType, prevClose});
    }
    // Code number, market type and name of every security, by code number.
    std::vector<QVariantList> Securities() const
    {
        return Rows(QStringLiteral("select CODENUM, MARKETTYPE, CODENAME from SECURITIESCODETABLE order by CODENUM"));
    }
    std::vector<QVariantList> PrevCloses() const
    {
        return Rows(QStringLiteral("select CODENUM, PREVCLOSE from SECURITIESDATATABLE order by CODENUM"));
    }
    int RecDate() const { return Integer(QStringLiteral("select RECDATE from CODEINFOTABLE")); }

    // Plays one whole request. The arrival of the second half starts the registration, so the
    // tables can be checked as soon as this returns. Passing std::nullopt stands for a half that
    // failed.
    void Register(std::optional<TCodeListReply> codeList, std::optional<std::vector<TPrevCloseRow>> closes)
    {
        registration.Reset();
        registration.CodeListArrived(std::move(codeList));
        registration.PrevClosesArrived(std::move(closes));
    }

    std::recursive_mutex moduleLock;
    int checks = 0;
    // Declared after the lock and the counter because its constructor is given both; members are
    // built in the order of their declaration.
    TCodeRegistration registration{moduleLock, [this] { ++checks; }};
};

// The row that Securities() returns for a security, so that expected and stored rows compare
// directly.
QVariantList Security(int codeNum, int marketType, const char* name)
{
    return {codeNum, marketType, QString::fromUtf8(name)};
}

TEST_F(RegistrationTest, AFullListWritesTheSecuritiesTheirClosesAndTheDate)
{
    Register(CodeList(1, {Code(600000, 10, QStringLiteral("浦发银行")), Code(1000001, 0, QStringLiteral("平安银行"))}),
             Closes({600000, 1000001}));

    EXPECT_EQ(Securities(), (std::vector<QVariantList>{Security(600000, 10, "浦发银行"),
                                                        Security(1000001, 0, "平安银行")}));
    EXPECT_EQ(Rows(QStringLiteral("select LAST5AV, CIRCULATION from SECURITIESDATATABLE where CODENUM = 600000")),
              (std::vector<QVariantList>{{1234.56, 10.0}}));
    EXPECT_EQ(Rows(QStringLiteral("select RECDATE, RECTIME, LASTRECDATE from CODEINFOTABLE")),
              (std::vector<QVariantList>{{20240105, 150000, 20240104}}));
    EXPECT_EQ(checks, 1);
    const TCodeRegistration::TState state = registration.State();
    // The ready flags fall back once the registration is done, so the next one needs both halves
    // again, while the saved flags keep telling what was written.
    EXPECT_FALSE(state.CodeListReady || state.CodeDataReady);
    EXPECT_EQ(state.CodeUpdateKind, 0);
    EXPECT_TRUE(state.CodeListSaved && state.CodeDataSaved);
}

TEST_F(RegistrationTest, AFullListDeletesTheListedMarketsSecuritiesItLacksOnly)
{
    // Five cases in one table: 600000 is renamed, and 1000002 of market 0 is missing from the list
    // and deleted. 3000700 is found by its number and moves from market 31 to 30. 500 in market 31
    // and 4000001 in market 40 are missing too, but stay.
    AddSecurity(600000, 10, QStringLiteral("旧名"));
    AddSecurity(1000002, 0, QStringLiteral("退市"));
    AddSecurity(3000700, 31, QStringLiteral("港股"));
    AddSecurity(500, 31, QStringLiteral("港股二"));
    AddSecurity(4000001, 40, QStringLiteral("外汇"));

    Register(CodeList(1, {Code(600000, 10, QStringLiteral("浦发银行")), Code(3000700, 30, QStringLiteral("腾讯"))}),
             Closes({600000}));

    EXPECT_EQ(Securities(), (std::vector<QVariantList>{Security(500, 31, "港股二"), Security(600000, 10, "浦发银行"),
                                                        Security(3000700, 30, "腾讯"),
                                                        Security(4000001, 40, "外汇")}));
}

TEST_F(RegistrationTest, AnEmptyFullListKeepsEverySecurityAndWritesNoDate)
{
    AddSecurity(600000, 10, QStringLiteral("浦发银行"));
    // Taken literally, an empty full list would delete every security. It is logged and ignored
    // instead, and the date stays unwritten so that this list does not count as registered.
    Register(CodeList(1, {}), Closes({600000}));
    EXPECT_EQ(Securities(), (std::vector<QVariantList>{Security(600000, 10, "浦发银行")}));
    EXPECT_EQ(RecDate(), 0);
    EXPECT_TRUE(Logged(QStringLiteral("证券代码表全表为空")));
}

TEST_F(RegistrationTest, ChangesAddChangeAndDeleteByUpType)
{
    AddSecurity(600000, 10, QStringLiteral("旧名"));
    AddSecurity(600004, 10, QStringLiteral("白云机场"));
    AddSecurity(600009, 10, QStringLiteral("上海机场"));

    // UpType 1 adds, 2 deletes and 3 changes. 600016 is not stored yet, so its change adds it.
    // UpType 4 is unknown and ignored: 600009 keeps its old name.
    Register(CodeList(2, {Code(600000, 10, QStringLiteral("浦发银行"), 3), Code(600016, 10, QStringLiteral("民生银行"), 3),
                          Code(600004, 10, QStringLiteral("白云机场"), 2), Code(600009, 10, QStringLiteral("改名"), 4),
                          Code(1000001, 0, QStringLiteral("平安银行"), 1)}),
             Closes({600000}));

    EXPECT_EQ(Securities(), (std::vector<QVariantList>{Security(600000, 10, "浦发银行"), Security(600009, 10, "上海机场"),
                                                        Security(600016, 10, "民生银行"),
                                                        Security(1000001, 0, "平安银行")}));
    EXPECT_EQ(RecDate(), 20240105);
}

TEST_F(RegistrationTest, TheClosesOfTheListedMarketsAreReplacedAndOthersKept)
{
    AddClose(600000, 10, 9);
    AddClose(600004, 10, 8);
    AddClose(3000700, 31, 300);
    // An empty list of changes is valid, unlike an empty full list. The closes cover markets 10
    // and 0, so 600004, which they lack, is deleted, while 3000700 of market 31 is not touched.
    Register(CodeList(2, {}), Closes({600000, 1000001}, 11));
    EXPECT_EQ(PrevCloses(),
              (std::vector<QVariantList>{{600000, 11.0}, {1000001, 11.0}, {3000700, 300.0}}));
}

TEST_F(RegistrationTest, AnEmptyCloseListKeepsTheStoredClosesAndStillWritesTheDate)
{
    AddClose(600000, 10, 9);
    // The vector is empty but present, so this half counts as saved and the date may be written;
    // std::nullopt in its place would hold the date back.
    Register(CodeList(1, {Code(600000, 10, QStringLiteral("浦发银行"))}), std::vector<TPrevCloseRow>{});
    EXPECT_EQ(PrevCloses(), (std::vector<QVariantList>{{600000, 9.0}}));
    EXPECT_EQ(RecDate(), 20240105);
    EXPECT_TRUE(registration.State().CodeDataSaved);
}

TEST_F(RegistrationTest, AFailureRollsBackSecuritiesClosesAndDateTogether)
{
    AddSecurity(600000, 10, QStringLiteral("浦发银行"));
    AddClose(600000, 10, 9);
    // The date cannot be written: the registration fails at its last step.
    Execute(QStringLiteral("drop table CODEINFOTABLE"));

    // The securities and closes are written before the date fails, so finding the old rows below
    // proves that all three share one transaction.
    Register(CodeList(1, {Code(1000001, 0, QStringLiteral("平安银行"))}), Closes({1000001}));

    EXPECT_EQ(Securities(), (std::vector<QVariantList>{Security(600000, 10, "浦发银行")}));
    EXPECT_EQ(PrevCloses(), (std::vector<QVariantList>{{600000, 9.0}}));
    // After a rollback the check hook is not called and all four flags are cleared, so nothing of
    // this attempt counts towards a later one.
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(Logged(QStringLiteral("QuoteStore.bpl->QuoteStoreUnit-SendInitNotice 发生错误!错误信息:")));
    const TCodeRegistration::TState state = registration.State();
    EXPECT_FALSE(state.CodeListReady || state.CodeDataReady || state.CodeListSaved || state.CodeDataSaved);
}

TEST_F(RegistrationTest, ASavedHalfOfAnEarlierRegistrationDoesNotWriteTheDate)
{
    Register(CodeList(1, {Code(600000, 10, QStringLiteral("浦发银行"))}, 20240105), Closes({600000}));
    ASSERT_EQ(RecDate(), 20240105);

    // The next day's previous closes fail.
    Register(CodeList(1, {Code(600000, 10, QStringLiteral("浦发银行"))}, 20240108), std::nullopt);

    EXPECT_EQ(RecDate(), 20240105);
    EXPECT_TRUE(registration.State().CodeListSaved);
    EXPECT_FALSE(registration.State().CodeDataSaved);
    // The hook runs in both rounds: a failed half does not hold back the check, only the date.
    EXPECT_EQ(checks, 2);
}

TEST_F(RegistrationTest, AFailedCodeListRegistersTheClosesButNoSecurityNorDate)
{
    AddSecurity(600000, 10, QStringLiteral("浦发银行"));
    // The failed list leaves the securities alone, but the closes are still replaced, here 12 for
    // the security already stored.
    Register(std::nullopt, Closes({600000}, 12));
    EXPECT_EQ(Securities(), (std::vector<QVariantList>{Security(600000, 10, "浦发银行")}));
    EXPECT_EQ(PrevCloses(), (std::vector<QVariantList>{{600000, 12.0}}));
    EXPECT_EQ(RecDate(), 0);
    EXPECT_EQ(checks, 1);
}

TEST_F(RegistrationTest, OneHalfAloneRegistersNothing)
{
    registration.Reset();
    registration.CodeListArrived(CodeList(1, {Code(600000, 10, QStringLiteral("浦发银行"))}));
    // Called directly to show that it refuses to run with one half missing, and that the waiting
    // list and its update kind are kept for when the closes come.
    EXPECT_FALSE(registration.SendInitNotice());
    EXPECT_TRUE(Securities().empty());
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(registration.State().CodeListReady);
    EXPECT_EQ(registration.State().CodeUpdateKind, 1);
}

TEST_F(RegistrationTest, EachCodeListReplyReplacesTheDataOfTheOneBefore)
{
    registration.Reset();
    registration.CodeListArrived(CodeList(1, {Code(600000, 10, QStringLiteral("浦发银行"))}));
    // The failed reply discards the list that had already arrived. The closes then complete the
    // pair with a failed half, so no security is written.
    registration.CodeListArrived(std::nullopt);
    registration.PrevClosesArrived(Closes({600000}));
    EXPECT_TRUE(Securities().empty());
    EXPECT_EQ(RecDate(), 0);
}

TEST_F(RegistrationTest, AnotherRequestWaitsForBothHalvesAgain)
{
    registration.Reset();
    registration.CodeListArrived(CodeList(1, {Code(600000, 10, QStringLiteral("浦发银行"))}));
    // The second request throws away the list already received, so the closes that follow are one
    // half alone and nothing starts, not even the check.
    registration.Reset();
    registration.PrevClosesArrived(Closes({600000}));
    EXPECT_TRUE(Securities().empty());
    EXPECT_EQ(checks, 0);
}

// The replies as the handlers receive them, with one Shanghai security.
qpl::TDMessage CodeListMessage(const char* code)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    entry.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(10)));
    entry.AddUtf8(QStringLiteral("CodeName"), QStringLiteral("浦发银行"));
    qpl::TDMessage reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt32(QStringLiteral("recdate"), 20240105);
    reply.AddUInt32(QStringLiteral("recdTime"), 91500);
    reply.AddUInt32(QStringLiteral("lastdate"), 20240104);
    reply.AddUInt32(QStringLiteral("updateFlag"), 1);
    reply.AddSequence(QStringLiteral("UpCodeList"), qpl::TDSequence({entry}));
    return reply;
}

// The close is a parameter because a negative one makes the reader refuse the reply, which turns
// this half into a failed one.
qpl::TDMessage PrevCloseMessage(double prevClose)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("600000"));
    entry.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(10)));
    entry.AddDecimal(QStringLiteral("LAST5AV"), 100);
    entry.AddDecimal(QStringLiteral("PREVCLOSE"), prevClose);
    entry.AddAscii(QStringLiteral("Circulation"), QByteArray("100"));
    qpl::TDMessage reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(QStringLiteral("UpCodeList"), qpl::TDSequence({entry}));
    return reply;
}

class HandshakeRegistrationTest : public RegistrationTest {
protected:
    // The module has a registration of its own, apart from the inherited one. Its state must be
    // read through Handshake().Registration(), while the table helpers show what it wrote.
    TQuoteStore module;
};

TEST_F(HandshakeRegistrationTest, ABadReplyIsAFailedHalfAndTheOtherHalfRegistersAlone)
{
    // The letter makes the reader throw; the handler logs the error and passes the half on as
    // failed, so the closes need not wait for a list that will not come.
    module.Handshake().OnCodeList(CodeListMessage("60000X"));
    module.Handshake().OnPrevCloses(PrevCloseMessage(12));
    EXPECT_TRUE(Securities().empty());
    EXPECT_EQ(PrevCloses(), (std::vector<QVariantList>{{600000, 12.0}}));
    EXPECT_EQ(RecDate(), 0);
    EXPECT_TRUE(Logged(QStringLiteral("QPL_RegisterCodeListEndDataUpdate 发生错误!错误信息:")));

    // The roles are exchanged: the list is good and the close of -1 is refused. The stored 12
    // comes from the first round, and the date is still 0 because no round had both halves.
    module.Handshake().OnCodeList(CodeListMessage("600000"));
    module.Handshake().OnPrevCloses(PrevCloseMessage(-1));
    EXPECT_EQ(Securities(), (std::vector<QVariantList>{Security(600000, 10, "浦发银行")}));
    EXPECT_EQ(PrevCloses(), (std::vector<QVariantList>{{600000, 12.0}}));
    EXPECT_EQ(RecDate(), 0);
    EXPECT_FALSE(module.Handshake().Registration().State().CodeDataSaved);
}

}  // namespace
