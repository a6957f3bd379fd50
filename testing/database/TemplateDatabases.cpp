/*
 * Gives a test its own database by copying a template made beforehand and opening the copy through
 * the pools the caller passes in.
 */
#include "TemplateDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace testsupport {

void copyTemplateDatabase(TemplateDatabase database, const QString& fileName)
{
    const QString source = QStringLiteral(TEMPLATE_DATABASE_FOLDER "/") + templateFileName(database);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).absolutePath())) << fileName.toStdString();
    // QFile::copy does not overwrite, so a file already standing at fileName fails the test just
    // as a missing template does.
    ASSERT_TRUE(QFile::copy(source, fileName)) << source.toStdString() << " -> " << fileName.toStdString();
}

std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> openTemplateCopy(ZorPlugInterface::TZorDatabaseProcPools& pools,
                                                                     TemplateDatabase database,
                                                                     const QString& fileName, int sessionCount)
{
    copyTemplateDatabase(database, fileName);
    return pools.GetDatabaseProc(fileName, sessionCount);
}

}  // namespace testsupport
