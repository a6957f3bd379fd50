/*
 * Writes small template and mapping XML files, lets TQPLTemplateReader::Read fill a role property
 * from them, and checks what lands in it. The fixture puts a matching pair of files in place
 * before each test; a test may then write its own pair over it. The id given to the property picks
 * the request template, the mapping leads from there to the reply template, and that one supplies
 * the fields. The later tests feed input that must be refused: Read then returns false, and the
 * tests look at the reason or at the field list, which must stay empty.
 */
#include "ZorControl/general/qplrole/detail/QPLTemplates.h"

#include "ZorControl/general/qplrole/detail/QPLProperty.h"

#include "RoleFiles.h"

#include <gtest/gtest.h>

using namespace ZorControl;
using namespace qplroletest;

namespace {

// Flattens a field tree into strings that can be compared in one go. A field gives "From>To", and
// its children follow as a separate bracketed entry, so one field Quotes with a child Count
// becomes two entries: "Quotes>Items" and "[Count>Count]".
QStringList namesOf(const TFieldRelationShip& fields)
{
    QStringList names;
    for (int i = 0; i < fields.GetCount(); ++i) {
        const TField& field = *fields.GetItems(i);
        names.append(field.GetFrom() + u'>' + field.GetTo());
        // A field without nested fields has a null child list, which ends the recursion.
        if (field.GetChildren())
            names.append(u'[' + namesOf(*field.GetChildren()).join(u',') + u']');
    }
    return names;
}

class QPLTemplatesTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so the work folder is already set when the mapping
    // is written. The mapping has to carry the same file name as the template file, since that
    // name ties the two together.
    QPLTemplatesTest()
    {
        files.WriteTemplate(QStringLiteral("Templates.xml"), CTestTemplates);
        files.WriteMapping(testMapping(QStringLiteral("Templates.xml")));
    }

    // The reason goes into the fixture's error, where a failing assertion can print it. It
    // outlives the call, so a test that reads several times has to clear it in between.
    bool read(TQPLAsynDataDownRoleProperty& property) { return TQPLTemplateReader::Read(property, &error); }

    RoleFiles files;
    QString error;
};

TEST_F(QPLTemplatesTest, TheReplyFieldsAreThoseOfTheMappedReplyTemplate)
{
    // Id 100 is the request. The mapping pairs it with reply 101, so the message type comes from
    // template 100 and the fields from template 101.
    TQPLAsynDataDownRoleProperty property(100, QStringLiteral("SVC"), QStringLiteral("Templates.xml"));
    ASSERT_TRUE(read(property)) << error.toStdString();
    EXPECT_EQ(property.MessageTypeName, QStringLiteral("REQ_TEST"));
    // ErrCode, CommandID and Unmapped have no mapping; Flag's type is unknown.
    EXPECT_EQ(namesOf(property.Fields),
              QStringList({"Title>Title", "Quotes>Items", "[Count>Count,Name>Name,Price>Price,Volume>Volume]"}));
    const TField& quotes = *property.Fields.GetItems(1);
    // One entry per child in template order: Count, Name, Price, Volume. The template spells
    // presence as "Optional" and "optional" and one type as UINT64, so this also pins that letter
    // case does not matter there. Without a presence attribute a field is not optional.
    const struct {
        TFieldType kind;
        bool optional;
    } expected[] = {{ftInteger, true}, {ftString, false}, {ftFloat, true}, {ftInt64, false}};
    // Stops the test here if the count is off, because the loop below indexes four children.
    ASSERT_EQ(quotes.GetChildren()->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quotes.GetChildren()->GetItems(i)->GetKind(), expected[i].kind) << i;
        EXPECT_EQ(quotes.GetChildren()->GetItems(i)->GetOptional(), expected[i].optional) << i;
    }
    EXPECT_EQ(quotes.GetKind(), ftArray);
}

TEST_F(QPLTemplatesTest, ASubscriptionsModelFileNamesTheShareModelToo)
{
    // Templates 200 and 201 are named SUB_TEST and sub_lower, so upper and lower case must give
    // the same result, while REQ_TEST keeps its single file name.
    const struct {
        qint32 id;
        const char* modelFile;
    } cases[] = {{100, "Templates.xml"}, {200, "Templates.xml|Dist_Share.xml"}, {201, "Templates.xml|Dist_Share.xml"}};
    for (const auto& c : cases) {
        TQPLAsynDataDownRoleProperty property(c.id, {}, QStringLiteral("Templates.xml"));
        ASSERT_TRUE(read(property)) << c.id;
        // The property starts with the plain file name; it is the reading that appends
        // "|Dist_Share.xml".
        EXPECT_EQ(property.ModelFileName, QString::fromLatin1(c.modelFile)) << c.id;
    }
}

TEST_F(QPLTemplatesTest, ATemplateWithoutAMappingHasNoReplyFields)
{
    // The file does hold a template 301 with a Title, but no mapping entry leads from 300 to it.
    // That is no error: the reading succeeds, the name is still taken from template 300, and the
    // field list stays empty.
    TQPLAsynDataDownRoleProperty property(300, {}, QStringLiteral("Templates.xml"));
    ASSERT_TRUE(read(property)) << error.toStdString();
    EXPECT_EQ(property.MessageTypeName, QStringLiteral("REQ_UNMAPPED"));
    EXPECT_EQ(property.Fields.GetCount(), 0);
}

TEST_F(QPLTemplatesTest, ATemplateRefStandsForTheFieldsOfTheTemplateItNames)
{
    // The references stand once at the top level and once inside a sequence, and are spelled in
    // two letter cases. Each is replaced by the named template's fields at the place where it
    // stands.
    files.WriteTemplate(QStringLiteral("Refs.xml"), R"(<templates>
  <template id="1" name="REQ_REF"/>
  <template id="2" name="ANS_REF">
    <string name="Title"/>
    <TEMPLATEREF name="PARTS"/>
    <sequence name="Quotes"><templateRef name="QUOTE"/></sequence>
  </template>
  <template id="3" name="PARTS"><uint32 name="Count"/></template>
  <template id="4" name="QUOTE"><string name="Name"/><decimal name="Price"/></template>
</templates>)");
    // Takes the place of the mapping the fixture wrote, as there is one mapping path. Its entries
    // are in another order than the template's, Count before Title and Price before Name, yet the
    // expected result follows the template.
    files.WriteMapping(R"(<FieldRelationShip><file name="Refs.xml"><id send="1" receive="2">
  <field from="Count" to="Count"/><field from="Title" to="Title"/>
  <field from="Quotes" to="Items"><field from="Price" to="Price"/><field from="Name" to="Name"/></field>
</id></file></FieldRelationShip>)");
    TQPLAsynDataDownRoleProperty property(1, {}, QStringLiteral("Refs.xml"));
    ASSERT_TRUE(read(property)) << error.toStdString();
    EXPECT_EQ(namesOf(property.Fields),
              QStringList({"Title>Title", "Count>Count", "Quotes>Items", "[Name>Name,Price>Price]"}));
}

// Files that cannot serve fail the reading with a reason instead of
// configuring a role that fills nothing (or reading for ever).
TEST_F(QPLTemplatesTest, AMissingOrMalformedFileFailsTheReading)
{
    // Names Bad.xml, the file each case uses, so that a case fails for its own reason and not
    // because the mapping lacks an entry for the file.
    const QByteArray mapping = testMapping(QStringLiteral("Bad.xml"));
    const struct {
        const char* what;
        QByteArray templates;  // empty: no file
        QByteArray mapping;    // empty: no file
        qint32 id;
    } cases[] = {
        {"no template file", {}, mapping, 100},
        {"no mapping file", CTestTemplates, {}, 100},
        {"a template file that is no XML", "<templates><template id=\"100\">", mapping, 100},
        {"an empty template file", " ", mapping, 100},
        {"a mapping file that is no XML", CTestTemplates, "<FieldRelationShip><file>", 100},
        {"a template id the file lacks", CTestTemplates, mapping, 999},
        {"a reference to no template",
         "<t><template id=\"100\" name=\"REQ\"/><template id=\"101\" name=\"ANS\"><templateRef name=\"NONE\"/></template></t>",
         mapping, 100},
        {"a reference to itself",
         "<t><template id=\"100\" name=\"REQ\"/><template id=\"101\" name=\"ANS\"><templateRef name=\"ANS\"/></template></t>",
         mapping, 100},
    };
    for (const auto& c : cases) {
        // Clears what the fixture or the case before left on disk; otherwise the "no file" cases
        // would find an old file and succeed.
        files.RemoveAll();
        // The case with a single blank is not empty in this sense, so its file is written, which
        // keeps "empty file" apart from "no file".
        if (!c.templates.isEmpty())
            files.WriteTemplate(QStringLiteral("Bad.xml"), c.templates);
        if (!c.mapping.isEmpty())
            files.WriteMapping(c.mapping);
        TQPLAsynDataDownRoleProperty property(c.id, {}, QStringLiteral("Bad.xml"));
        // A reason left from the case before would otherwise satisfy the check that this failure
        // gave one.
        error.clear();
        EXPECT_FALSE(read(property)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_EQ(property.Fields.GetCount(), 0) << c.what;
    }
}

// Each template naming the next twice: 17 templates stand for 2^17 fields.
TEST_F(QPLTemplatesTest, TemplatesThatStandForTooManyFieldsFailTheReading)
{
    QByteArray templates = "<t><template id=\"100\" name=\"REQ\"/>";
    // Levels 0 to 16 get the ids 101 to 117 and each doubles the one below, down to the single
    // field of L17: 2^17 = 131072 fields for L0. The chain is only 17 deep, well under the limit
    // of 64, so it is the number of fields that stops the reading.
    for (int level = 0; level < 17; ++level) {
        const QByteArray next = "<templateRef name=\"L" + QByteArray::number(level + 1) + "\"/>";
        templates += "<template id=\"" + QByteArray::number(101 + level) + "\" name=\"L" + QByteArray::number(level)
                     + "\">" + next + next + "</template>";
    }
    templates += R"(<template id="200" name="L17"><uint32 name="Count"/></template></t>)";
    files.WriteTemplate(QStringLiteral("Doubling.xml"), templates);
    files.WriteMapping(R"(<FieldRelationShip><file name="Doubling.xml"><id send="100" receive="101">
  <field from="Count" to="Count"/></id></file></FieldRelationShip>)");
    TQPLAsynDataDownRoleProperty property(100, {}, QStringLiteral("Doubling.xml"));
    EXPECT_FALSE(read(property));
    // The wording is checked to make sure the field limit refused the file and not some other
    // fault in it.
    EXPECT_TRUE(error.contains(QStringLiteral("more than"))) << error.toStdString();
    EXPECT_EQ(property.Fields.GetCount(), 0);
}

// Each template naming the next: a chain of references, read by recursion.
TEST_F(QPLTemplatesTest, AChainOfMoreThan64TemplateRefsFailsTheReading)
{
    QByteArray templates = "<t><template id=\"100\" name=\"REQ\"/>";
    // Levels 0 to 64 take the ids 101 to 165, so id 200 is free for the last template. Every level
    // has one reference, so the whole chain stands for a single field and the limit on the number
    // of fields plays no part.
    for (int level = 0; level < 65; ++level)
        templates += "<template id=\"" + QByteArray::number(101 + level) + "\" name=\"L" + QByteArray::number(level)
                     + "\"><templateRef name=\"L" + QByteArray::number(level + 1) + "\"/></template>";
    templates += R"(<template id="200" name="L65"><uint32 name="Count"/></template></t>)";
    files.WriteTemplate(QStringLiteral("Chain.xml"), templates);
    files.WriteMapping(R"(<FieldRelationShip><file name="Chain.xml"><id send="100" receive="101">
  <field from="Count" to="Count"/></id></file></FieldRelationShip>)");
    TQPLAsynDataDownRoleProperty property(100, {}, QStringLiteral("Chain.xml"));
    EXPECT_FALSE(read(property));
    EXPECT_TRUE(error.contains(QStringLiteral("deeper than 64"))) << error.toStdString();
}

TEST_F(QPLTemplatesTest, WithoutAWorkFolderTheMappingCannotBeFound)
{
    // Both files are still on disk; what goes is the way to the work folder. With no folder there
    // is no mapping path, and the reading has to fail instead of going on without a mapping.
    ZorPlugInterface::SysWorkDataPath.reset();
    EXPECT_FALSE(TQPLTemplateReader::MappingPath());
    TQPLAsynDataDownRoleProperty property(100, {}, QStringLiteral("Templates.xml"));
    EXPECT_FALSE(read(property));
}

}  // namespace
