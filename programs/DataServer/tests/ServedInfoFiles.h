#pragma once

#include "ContentReads.h"
#include "FilesMarket.h"
#include "FullMarket.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/infofiles/InfoFiles.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <optional>

namespace dataserver::test {

// The information tree GGJJ\ of the files market as a server serves it on the
// Friday morning. Paths are below GGJJ\.
class ServedInfoFiles {
public:
    static const ServedInfoFiles& shared()
    {
        static const ServedInfoFiles files;
        return files;
    }

    ServedInfoFiles() { addInfoFiles(files_, filesMarket()); }

    ContentFiles::File file(const QString& path) const
    {
        classlib::setChinaClock([] { return QDateTime(Friday, QTime(10, 0), classlib::chinaZone()); });
        ContentFiles::File read = files_.read(QStringLiteral("GGJJ\\") + path, AnySize);
        classlib::setChinaClock({});
        return read;
    }

    bool exists(const QString& path) const { return file(path).outcome == ContentFiles::Outcome::Found; }

    // Nothing for no file; a file that cannot be had fails the test.
    std::optional<QByteArray> read(const QString& path) const
    {
        const ContentFiles::File read = file(path);
        if (read.outcome == ContentFiles::Outcome::NoFile)
            return std::nullopt;
        EXPECT_EQ(read.outcome, ContentFiles::Outcome::Found) << path.toStdString();
        return read.bytes;
    }

    classlib::DataPacket packet(const QString& path) const
    {
        const ContentFiles::File read = file(path);
        EXPECT_EQ(read.outcome, ContentFiles::Outcome::Found) << path.toStdString();
        return read.bytes.isEmpty() ? classlib::DataPacket{} : classlib::readDataPacket(read.bytes);
    }

private:
    ContentFiles files_{QString()};
};

}  // namespace dataserver::test
