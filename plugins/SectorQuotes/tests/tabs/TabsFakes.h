/*
 * Supplies test doubles for code that reads classification rows and a module file. A test fills
 * the public maps of the fake tables, or names a kind whose query should fail, and hands the
 * object over through the TClassificationTables interface. Small builders produce numbered rows,
 * and the module file is written afresh on disk at a path that stays the same for the life of its
 * object.
 */
#pragma once

// Classification tables set by the test, and a user-module file in a
// temporary folder.

#include "SectorQuotes/tabs/Classification.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace tabstest {

struct FakeTables : SectorQuotes::TClassificationTables {
    SectorQuotes::TClassificationRows KindRows() override { return kinds; }
    SectorQuotes::TClassificationRows GroupRows(const QString& kindId) override
    {
        if (kindId == failingKind)
            return std::nullopt;
        // operator[] adds an empty list for an unknown id, so a kind the test did not set up
        // answers "no groups" rather than failure.
        return groups[kindId];
    }
    SectorQuotes::TClassificationRows BoardRows(int groupId) override { return boards[groupId]; }

    // Starts as an engaged, empty list; assign std::nullopt to make the kinds query fail.
    SectorQuotes::TClassificationRows kinds = std::vector<SectorQuotes::TClassificationRow>{};
    std::map<QString, std::vector<SectorQuotes::TClassificationRow>> groups;
    std::map<int, std::vector<SectorQuotes::TClassificationRow>> boards;
    QString failingKind;
};

inline SectorQuotes::TClassificationRow Row(int id, const char* name, const QString& oldId = {})
{
    return {QString::number(id), QString::fromUtf8(name), oldId};
}

// Boards named "<prefix>1".."<prefix>count" with old ids 1..count.
inline std::vector<SectorQuotes::TClassificationRow> Boards(int count, const char* prefix)
{
    std::vector<SectorQuotes::TClassificationRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({QString(), QString::fromUtf8(prefix) + QString::number(i), QString::number(i)});
    return rows;
}

class ModuleFile {
public:
    QString Path() const { return dir_.filePath(QStringLiteral("DefineModule_New.ini")); }
    void Write(const QByteArray& text) const
    {
        // WriteOnly truncates, so each call replaces the former contents. The data reaches the
        // disk when the local QFile closes on return.
        QFile file(Path());
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    // count modules "模块k=groupk".
    void WriteModules(int count, const QByteArray& more = {}) const
    {
        // WriteModules(2) gives the section header, then 模块1=group1 and 模块2=group2, since arg(k)
        // fills both %1 marks. Text in `more` follows directly and so belongs to the same section
        // unless it opens its own.
        QByteArray text = "[DefineModuleList]\n";
        for (int k = 1; k <= count; ++k)
            text += QStringLiteral("模块%1=group%1\n").arg(k).toUtf8();
        Write(text + more);
    }

private:
    QTemporaryDir dir_;
};

}  // namespace tabstest
