// The keyboard wizard over 15,000 candidates: one keystroke ("6", "60", "600",
// "pa", "h0"), the list filtered and the grid read again, target at most 5 ms;
// opening or reloading the list from the security table, target at most 150 ms.
#include "KeyPilot/wizard/KeyPilotListFile.h"
#include "KeyPilot/wizard/KeyWizardForm.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/SchemaScripts.h"
#include "ZorPlugInterface/ui/KeyWizardFrame.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace ZorPlugInterface;

constexpr int kCandidates = 15000;

// Four pinyin initials drawn from the code, the same every run.
QString pinyinOf(int index)
{
    QString pinyin;
    // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence defined and repeatable. The
    // letter comes from the bits above the lowest 16, as the low bits of such a generator repeat
    // quickly. Index 0 starts from seed 0, goes on to 12345, and gives "AAAM".
    unsigned seed = unsigned(index) * 2654435761u;
    for (int letter = 0; letter < 4; ++letter, seed = seed * 1103515245u + 12345u)
        pinyin += QChar(u'A' + int((seed >> 16) % 26));
    return pinyin;
}

// A user database holding 15,000 securities, half in Shanghai and half in
// Shenzhen, as UserDataServices, and the wizard over it.
class WizardOverCandidates {
public:
    // The order matters: the pool is published before a database is asked of it, the tables exist
    // before they are filled, and the filled database is published as UserDataServices before the
    // wizard is built. The count at the end proves that the constructed wizard already holds the
    // whole list.
    WizardOverCandidates()
    {
        ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
        users_ = ZorDatabaseProcPools.get()->CreateDatabaseProc(folder_.filePath(QStringLiteral("User.Suc2")), 3);
        ApplySchemaScripts(*users_, UserDatabaseScripts());
        fillSecurities();
        UserDataServices.set(users_);
        wizard_ = std::make_unique<KeyPilot::TKeyWizardWL>(
            nullptr, KeyPilot::TKeyPilotListFile(folder_.path(), folder_.filePath(QStringLiteral("data"))));
        if (candidates() != kCandidates)
            throw std::runtime_error("the list does not hold the securities");
    }
    // Undone in reverse: the wizard goes while the services are still published, and the pool is
    // reset last because the database is unregistered through it.
    ~WizardOverCandidates()
    {
        wizard_.reset();
        UserDataServices.reset();
        ZorDatabaseProcPools.get()->UnRegisterDatabaseProc(users_);
        ZorDatabaseProcPools.reset();
    }

    KeyPilot::TKeyWizardWL& wizard() { return *wizard_; }
    // The rows of the list, whatever was typed.
    int candidates() const
    {
        classlib::ClientDataSet& list = wizard_->KeyWizardFrm()->CodeListCDS();
        // With the filter on, recordCount would give the rows that match the typed text. The
        // filter is switched back on afterwards, so the next keystroke run finds the list as it
        // was.
        list.setFiltered(false);
        const int count = list.recordCount();
        list.setFiltered(true);
        return count;
    }

private:
    void fillSecurities()
    {
        classlib::DataSetDelta delta;
        using classlib::FieldType;
        delta.fields = {{QStringLiteral("CODENUM"), FieldType::Integer},
                        {QStringLiteral("MARKETTYPE"), FieldType::Integer},
                        {QStringLiteral("CODENAME"), FieldType::String, 40},
                        {QStringLiteral("CODECNUM"), FieldType::String, 20},
                        {QStringLiteral("CODEPINYIN"), FieldType::String, 20},
                        {QStringLiteral("CODETYPE"), FieldType::Integer}};
        for (int index = 0; index < kCandidates; ++index) {
            // Even indexes go to market 1 with codes 600000 to 607499, odd ones to market 2 with
            // codes 0 to 7499. The market times 1000000 keeps CODENUM unique: index 0 gives
            // 1600000, index 1 gives 2000000. CODECNUM is the code padded to six digits, so index
            // 3 is "000001". The values in a row follow the order of delta.fields.
            const int market = index % 2 == 0 ? 1 : 2;
            const int code = (market == 1 ? 600000 : 0) + index / 2;
            delta.changes.push_back({classlib::RowChange::Kind::Inserted,
                                     {},
                                     {market * 1000000 + code, market, QStringLiteral("证券%1").arg(index),
                                      QStringLiteral("%1").arg(code, 6, 10, QChar(u'0')), pinyinOf(index), 1}});
        }
        int errors = 0;
        users_->SaveSQLData(QStringLiteral("select * from SECURITIESCODETABLE"), delta, errors);
        // Counting also waits for the rows to be visible to the other connections.
        const int rows = users_->GetSQLIntegerValue(QStringLiteral("select count(*) from SECURITIESCODETABLE"));
        if (errors != 0 || rows != kCandidates)
            throw std::runtime_error("cannot fill the security table");
    }

    // Declared first and so destroyed last: the directory is removed only after the members that
    // work on files in it.
    QTemporaryDir folder_;
    std::shared_ptr<IZORDatabaseProc> users_;
    std::unique_ptr<KeyPilot::TKeyWizardWL> wizard_;
};

// The static is built on the first call and shared by all the benchmarks here, so the table is
// filled once. Callers make that first call before their timed loop.
WizardOverCandidates& setUp()
{
    static WizardOverCandidates wizard;
    return wizard;
}

void BM_KeyWizardKeystroke(benchmark::State& state, const char* typed)
{
    TKeyWizardFrm& frame = *setUp().wizard().KeyWizardFrm();
    const QString text = QString::fromLatin1(typed);
    for (auto _ : state) {
        // QLineEdit signals a change only when the text differs, so the input is emptied before
        // each run; setting the same text again would otherwise start no filtering. The emptying
        // is part of the measured time.
        frame.SetEmpty();
        frame.InputE()->setText(text);
        benchmark::DoNotOptimize(frame.DBGrid1()->RecordCount());
    }
    // Rows left by the filter after the last run, reported beside the time to show how selective
    // the typed text is.
    state.counters["shown"] = frame.DBGrid1()->RecordCount();
}
BENCHMARK_CAPTURE(BM_KeyWizardKeystroke, 6, "6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyWizardKeystroke, 60, "60")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyWizardKeystroke, 600, "600")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyWizardKeystroke, pa, "pa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyWizardKeystroke, h0, "h0")->Unit(benchmark::kMillisecond);

void BM_KeyWizardOpenList(benchmark::State& state)
{
    TKeyWizardFrm& frame = *setUp().wizard().KeyWizardFrm();
    for (auto _ : state)
        frame.OpenCodeList();
    // Counted after the loop and without the filter, since the shared frame may still hold text
    // from a keystroke run.
    state.counters["candidates"] = setUp().candidates();
}
BENCHMARK(BM_KeyWizardOpenList)->Unit(benchmark::kMillisecond);

void BM_KeyWizardReloadList(benchmark::State& state)
{
    KeyPilot::TKeyWizardWL& wizard = setUp().wizard();
    for (auto _ : state)
        wizard.InputCodeListData();
    state.counters["candidates"] = setUp().candidates();
}
BENCHMARK(BM_KeyWizardReloadList)->Unit(benchmark::kMillisecond);

}  // namespace
