// Loading the data sets of the file-fed tables, and when a receive event reloads.
#include "files/FileFixtures.h"

namespace {

using namespace filetest;
using namespace ZorCommandKey;

enum class TState { Closed, Empty, WithRows };

// Closed leaves the data set without any fields; Empty loads a packet that defines the fields but
// holds no record; WithRows loads one record, key 1.
void Prepare(ZorControl::TThreadClientDataSet& data, TState state)
{
    if (state == TState::Closed)
        return;
    data.loadFromPacket(KindPacket(TDataFileKind::QQIndex, state == TState::WithRows ? QStringList{u"1"_qs} : QStringList{}));
}

TEST(NeedReLoadData, AFreshFileAlwaysReloadsOtherwiseOnlyAnEmptyDataSet)
{
    struct TCase {
        GETFILEERROR error;
        TState state;
        bool reload;
    };
    // GFE_NoError reloads in each state, even over loaded rows. The other codes reload only when
    // there is nothing to show: GFE_LocalNewest gives true for Closed and Empty, but false once
    // one row is loaded.
    const TCase cases[] = {
        {GFE_NoError, TState::Closed, true},       {GFE_NoError, TState::Empty, true},
        {GFE_NoError, TState::WithRows, true},     {GFE_LocalNewest, TState::Closed, true},
        {GFE_LocalNewest, TState::Empty, true},    {GFE_LocalNewest, TState::WithRows, false},
        {GFE_Other, TState::Closed, true},         {GFE_Other, TState::WithRows, false},
        {GFE_NoFile, TState::Empty, true},         {GFE_NoFile, TState::WithRows, false},
        {GFE_NoConnect, TState::Closed, true},     {GFE_NoConnect, TState::WithRows, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.error) << " state " << int(c.state));
        ZorControl::TThreadClientDataSet data;
        Prepare(data, c.state);
        EXPECT_EQ(NeedReLoadData(c.error, data), c.reload);
    }
}

class DataFileLoadTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Declared after folder, because the initializer reads it and members are initialized in
    // declaration order. Only the path is made here: a load finds no file until a test writes one.
    QString file = folder.filePath(u"QQZS.Dat"_qs);
    ZorControl::TThreadClientDataSet data;
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    // Puts the recorder into DebugServers, so that a test can read what the loaders report through
    // debug->lines().
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugServers{ZorPlugInterface::DebugServers, debug};
};

TEST_F(DataFileLoadTest, AFileReplacesTheDataSetAndAMissingOneChangesNothing)
{
    ASSERT_TRUE(LoadDataFromStream(KindPacket(TDataFileKind::QQIndex, {u"1"_qs, u"2"_qs}), data, TDataFileKind::QQIndex));
    // Nothing has been written to the path yet, so the load returns false and the two streamed
    // rows stay.
    EXPECT_FALSE(LoadDataFromFile(file, data, TDataFileKind::QQIndex));
    EXPECT_EQ(KeysOf(data, TDataFileKind::QQIndex), (QStringList{u"1"_qs, u"2"_qs}));

    WriteFile(file, KindPacket(TDataFileKind::QQIndex, {u"3"_qs}));
    EXPECT_TRUE(LoadDataFromFile(file, data, TDataFileKind::QQIndex));
    EXPECT_EQ(KeysOf(data, TDataFileKind::QQIndex), QStringList{u"3"_qs});
    // A null view returns false like the missing file above, and neither leaves a report: the
    // recorder is still empty at the end.
    EXPECT_FALSE(LoadDataFromStream(QByteArrayView(), data, TDataFileKind::QQIndex));
    EXPECT_TRUE(debug->lines().isEmpty());
}

// A damaged file, or one without a field its table reads, is reported in the
// system's form and the data set keeps what it had.
TEST_F(DataFileLoadTest, AMalformedFileIsReportedAndKeepsThePreviousData)
{
    ASSERT_TRUE(LoadDataFromStream(KindPacket(TDataFileKind::InvestRate, {u"600000"_qs}), data, TDataFileKind::InvestRate));
    classlib::ClientDataSet withoutRating;
    withoutRating.setFieldDefs({{u"CODENUM"_qs, FieldType::String, 6}});
    withoutRating.appendRecord({u"000001"_qs});
    // Three kinds of damage: bytes that are no packet, a readable packet without ZorInvestRate,
    // and a readable packet of another file kind.
    const QByteArray malformed[] = {QByteArray("not a data packet"), withoutRating.saveToPacket(),
                                    KindPacket(TDataFileKind::QQIndex, {u"1"_qs})};
    for (const QByteArray& bytes : malformed) {
        WriteFile(file, bytes);
        EXPECT_FALSE(LoadDataFromFile(file, data, TDataFileKind::InvestRate));
        EXPECT_FALSE(LoadDataFromStream(bytes, data, TDataFileKind::InvestRate));
        EXPECT_EQ(KeysOf(data, TDataFileKind::InvestRate), QStringList{u"600000"_qs});
    }
    const QStringList lines = debug->lines();
    // Three packets through two loaders give six reports, file before stream for each packet.
    // Index 0 is therefore the file load of the first packet, and index 3 the stream load of the
    // second, which has to name the missing field.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(u"SectorQuotes.bpl->SectorQuotesDMForm->LoadDataFromFile 发生错误!错误信息:"_qs))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[3].contains(u"ZorInvestRate"_qs)) << lines[3].toStdString();
}

// A packet of kind whose field holds text in place of its number.
QByteArray PacketWithText(TDataFileKind kind, const QString& field, const QString& text)
{
    classlib::ClientDataSet table;
    // Starts from a valid record with key 1, so that the one replaced field is all that can make
    // the load fail.
    table.loadFromPacket(KindPacket(kind, {u"1"_qs}));
    QList<FieldDef> fields = table.fieldDefs();
    for (FieldDef& def : fields) {
        // Replaces the definition in place. The field keeps its position, which the values below
        // rely on, as they are appended in the order of fields.
        if (def.name == field)
            def = {field, FieldType::String, 12};
    }
    classlib::ClientDataSet changed;
    changed.setFieldDefs(fields);
    QVariantList values;
    for (const FieldDef& def : fields)
        values.append(def.name == field ? QVariant(text) : table.fieldByName(def.name).value());
    changed.appendRecord(values);
    return changed.saveToPacket();
}

// The refreshes read the values of a data set as numbers: a file whose
// values do not read so is reported at the load and never replaces the data
// the tables show.
TEST_F(DataFileLoadTest, AFileWhoseValuesDoNotReadKeepsThePreviousData)
{
    struct TCase {
        TDataFileKind kind;
        QString field;
        QString text;
    };
    // The first three texts are not numbers as a whole, 2.5x because of its last letter.
    // 99999999999 is a number, but lies above 2147483647, the largest 32-bit integer, and the
    // rating is an integer.
    const TCase cases[] = {
        {TDataFileKind::HkStock, u"XJ"_qs, u"--"_qs},
        {TDataFileKind::Futu, u"MYJ"_qs, u"n/a"_qs},
        {TDataFileKind::Predict, u"ReportBuy"_qs, u"2.5x"_qs},
        {TDataFileKind::InvestRate, u"ZorInvestRate"_qs, u"99999999999"_qs},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        // The recorder is shared by all cases, so each one counts from here and expects two more
        // reports, one from the file and one from the stream.
        const qsizetype reported = debug->lines().size();
        ZorControl::TThreadClientDataSet shown;
        ASSERT_TRUE(LoadDataFromStream(KindPacket(c.kind, {u"7"_qs}), shown, c.kind));
        WriteFile(file, PacketWithText(c.kind, c.field, c.text));

        EXPECT_FALSE(LoadDataFromFile(file, shown, c.kind));
        EXPECT_FALSE(LoadDataFromStream(PacketWithText(c.kind, c.field, c.text), shown, c.kind));
        EXPECT_EQ(KeysOf(shown, c.kind), QStringList{u"7"_qs});
        EXPECT_EQ(debug->lines().size(), reported + 2);
        // The same String field loads once its text is 12, so it is the value that decides and not
        // the declared field type.
        EXPECT_TRUE(LoadDataFromStream(PacketWithText(c.kind, c.field, u"12"_qs), shown, c.kind));
    }
}

// KindPacket builds its packets from these lists, so a change here also changes the files the
// other tests load. The rating list is compared whole and in order, key first; the others by size
// or by single names.
TEST(DataFileFields, EachFileKindNamesItsKeyAndFields)
{
    EXPECT_EQ(DataFileFields(TDataFileKind::QQIndex).size(), 12);
    EXPECT_TRUE(DataFileFields(TDataFileKind::HkStock).contains(u"JK"_qs));
    EXPECT_FALSE(DataFileFields(TDataFileKind::HkStock).contains(u"ZK"_qs));
    EXPECT_TRUE(DataFileFields(TDataFileKind::Futu).contains(u"MYJ"_qs));
    EXPECT_EQ(DataFileFields(TDataFileKind::Fore).size(), 13);
    EXPECT_EQ(DataFileFields(TDataFileKind::Predict).size(), 16);
    EXPECT_EQ(DataFileFields(TDataFileKind::InvestRate), (QStringList{u"CODENUM"_qs, u"ZorInvestRate"_qs}));
}

}  // namespace
