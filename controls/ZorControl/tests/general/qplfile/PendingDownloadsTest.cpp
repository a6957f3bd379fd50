/*
 * Runs TPendingDownloads through a table of cases, each a list of downloads asked for and a list
 * of files that then arrive. A new object per case gets all its requests through Add, then Take is
 * called for each arrival and must return the id of the request it answers, or nullopt if there is
 * none. Count must be 0 at the end, so a new case has to use up every request it makes.
 */
#include "ZorControl/general/qplfile/detail/PendingDownloads.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace ZorControl;

namespace {

struct Asked {
    const char* remoteFile;
    const char* localFile;
    qint32 id;
};

struct Arrived {
    const char* remoteFile;
    const char* localFile;  // as the framework's event names it
    // nullopt means that no request matched. It is not the same as 0, which a matched request
    // without an id returns.
    std::optional<qint32> id;
};

struct Case {
    const char* name;
    std::vector<Asked> asked;
    std::vector<Arrived> arrived;
};

TEST(PendingDownloadsTest, EachFileAnswersTheDownloadThatAskedForIt)
{
    // In the case of the named local file, /tmp/a.dat takes id 3 although id 2 is older, because
    // that request named this very path. /app/A.dat then goes to id 2, which named no local file.
    const Case cases[] = {
        {"one download", {{"A.dat", "", 2}}, {{"A.dat", "/app/A.dat", 2}, {"A.dat", "/app/A.dat", std::nullopt}}},
        {"two files arriving in reverse order",
         {{"A.dat", "", 2}, {"B.dat", "", 3}},
         {{"B.dat", "/app/B.dat", 3}, {"A.dat", "/app/A.dat", 2}}},
        {"one file asked twice is answered oldest first",
         {{"A.dat", "", 2}, {"A.dat", "", 3}},
         {{"A.dat", "/app/A.dat", 2}, {"A.dat", "/app/A.dat", 3}}},
        {"a named local file picks its own download",
         {{"A.dat", "", 2}, {"A.dat", "/tmp/a.dat", 3}},
         {{"A.dat", "/tmp/a.dat", 3}, {"A.dat", "/app/A.dat", 2}}},
        {"a refused download names no local file", {{"..\\A.dat", "", 4}}, {{"..\\A.dat", "", 4}}},
        {"a file nobody asked for", {{"A.dat", "", 2}}, {{"B.dat", "/app/B.dat", std::nullopt}, {"A.dat", "x", 2}}},
        {"the server path is compared as asked",
         {{"Data\\A.dat", "", 5}},
         {{"data\\a.dat", "/app/A.dat", std::nullopt}, {"Data\\A.dat", "/app/A.dat", 5}}},
        {"requests without an id keep their place",
         {{"A.dat", "", 0}, {"A.dat", "", 7}},
         {{"A.dat", "/app/A.dat", 0}, {"A.dat", "/app/A.dat", 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPendingDownloads pending;
        for (const Asked& asked : c.asked)
            pending.Add(QString::fromLatin1(asked.remoteFile), QString::fromLatin1(asked.localFile), asked.id);
        for (const Arrived& arrived : c.arrived) {
            SCOPED_TRACE(arrived.remoteFile);
            EXPECT_EQ(pending.Take(QString::fromLatin1(arrived.remoteFile), QString::fromLatin1(arrived.localFile)),
                      arrived.id);
        }
        EXPECT_EQ(pending.Count(), 0);
    }
}

}  // namespace
