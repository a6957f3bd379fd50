/*
 * Supplies XML texts that fit together by their ids and a class that puts such texts on disk for
 * the length of a test. RoleFiles notes each path it writes and deletes those files when it goes.
 * It also sets the global work folder, and the order counts: the folder is set before the role's
 * unit starts and is taken away after the unit has ended.
 */
#pragma once

#include "ZorControl/general/qplrole/QPLEh.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ServiceFakes.h"
#include "TestFiles.h"

#include "classlib/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The template and mapping files of the data role's tests: a template file
// in the program files' template folder and FieldRelationShip.xml in a work
// configuration folder of the test's own; the role's unit started and ended
// around each test.
namespace qplroletest {

using namespace ZorControl;

// Requests 100 (reply 101, mapped) and 300 (reply 301, without a mapping),
// and the subscription templates 200 and 201.
inline const QByteArray CTestTemplates = R"(<?xml version="1.0" encoding="UTF-8"?>
<templates>
  <template id="100" name="REQ_TEST"><uint32 name="CommandID"/></template>
  <template id="101" name="ANS_TEST">
    <uint32 name="ErrCode"/>
    <uint32 name="CommandID"/>
    <string name="Title"/>
    <string name="Unmapped"/>
    <sequence name="Quotes">
      <uint32 name="Count" presence="Optional"/>
      <string name="Name"/>
      <decimal name="Price" presence="optional"/>
      <UINT64 name="Volume"/>
      <unknown name="Flag"/>
    </sequence>
  </template>
  <template id="200" name="SUB_TEST"><uint32 name="CommandID"/></template>
  <template id="201" name="sub_lower"><uint32 name="CommandID"/></template>
  <template id="300" name="REQ_UNMAPPED"><uint32 name="CommandID"/></template>
  <template id="301" name="ANS_UNMAPPED"><string name="Title"/></template>
</templates>
)";

// Puts the file name in place of %1. Flag is mapped although the template gives it an unknown
// type, so a test can tell a field dropped for its type from one dropped for want of a mapping,
// such as Unmapped.
inline QByteArray testMapping(const QString& templateFile)
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<FieldRelationShip>
  <file name="%1">
    <id send="100" receive="101">
      <field from="Title" to="Title"/>
      <field from="Quotes" to="Items">
        <field from="Count" to="Count"/>
        <field from="Name" to="Name"/>
        <field from="Price" to="Price"/>
        <field from="Volume" to="Volume"/>
        <field from="Flag" to="Flag"/>
      </field>
    </id>
  </file>
</FieldRelationShip>
)")
        .arg(templateFile)
        .toUtf8();
}

// Sets global state in its constructor and clears it in its destructor, so two of these must not
// be alive at once. Copying is ruled out because a copy's destructor would end the unit and delete
// the files a second time.
class RoleFiles {
public:
    RoleFiles()
    {
        ZorPlugInterface::SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(work_.path()));
        QPLEhInit();
    }
    ~RoleFiles()
    {
        QPLEhUnInit();
        ZorPlugInterface::SysWorkDataPath.reset();
        // The template files lie outside the temporary folder and would stay behind without this.
        // Removing a path that is already gone merely returns false, so repeated paths do no harm.
        for (const QString& path : written_)
            QFile::remove(path);
    }
    RoleFiles(const RoleFiles&) = delete;
    RoleFiles& operator=(const RoleFiles&) = delete;

    // This is the program's own template folder, not a private one. A test's file is written there
    // and deleted afterwards, so its name must not be that of a template meant to stay.
    static QString TemplatePath(const QString& name)
    {
        return classlib::zorSoftFolder() + QStringLiteral("/template/") + name;
    }
    QString MappingPath() const { return work_.filePath(QStringLiteral("Config/FieldRelationShip.xml")); }

    void WriteTemplate(const QString& name, const QByteArray& text) { write(TemplatePath(name), text); }
    void WriteMapping(const QByteArray& text) { write(MappingPath(), text); }
    // Keeps the list of paths, so files written again later are still removed at the end.
    void RemoveAll()
    {
        for (const QString& path : written_)
            QFile::remove(path);
    }

private:
    void write(const QString& path, const QByteArray& text)
    {
        // A failed assertion leaves only this function; it marks the test as failed but the caller
        // goes on. Such assertions need a function returning void. mkpath also succeeds when the
        // folder is already there.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        testsupport::writeFile(path, text);
        written_.append(path);
    }

    // Deletes its folder, and the mapping in it, when it is destroyed, which happens after the
    // destructor's body has ended the unit.
    QTemporaryDir work_;
    QStringList written_;
};

}  // namespace qplroletest
