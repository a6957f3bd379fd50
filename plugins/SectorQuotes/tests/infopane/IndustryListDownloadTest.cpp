// The related-stocks tab's industry list fetched from a server through the
// framework's download role, as the terminal fetches it.
#include "SectorQuotes/infopane/IndustryGrids.h"

#include "infopane/InfoPaneFakes.h"

#include "QplFixture.h"

#include "ZorCommandKey/HqCommandType.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using namespace infopanetest;
using namespace qpltest;

const QString ListPath = QStringLiteral("KTLV\\XWZX\\行业经济\\NewHYList.Dat");

class IndustryListDownloadTest : public QplFixture {
protected:
    void SetUp() override
    {
        QplFixture::SetUp();
        server_.setHandler([this](FakeServer& server, const Received& request) {
            if (request.frame.service != u"FILE")
                return;
            qpl::TDFieldSet answer;
            const bool known = request.frame.fields.GetUtf8(QStringLiteral("Path")) == ListPath;
            answer.AddUInt32(QStringLiteral("ErrCode"), known ? ZorCommandKey::GFE_NoError : ZorCommandKey::GFE_NoFile);
            if (known) {
                answer.AddUInt32(QStringLiteral("Compressed"), 0);
                answer.AddBytes(QStringLiteral("Data"), served);
            }
            server.reply(request, answer);
        });
    }

    QByteArray served = HyListPacket({{QStringLiteral("银行"), QStringLiteral("银行业"), QStringLiteral("880001")}});
    InfoServices services;
    FakeHost host;
    std::shared_ptr<FakeCentres> centres = std::make_shared<FakeCentres>();
    QWidget parent;
};

// Without a local copy the list is asked of the server; the copy that arrives
// lands in the work data folder and fills the list.
TEST_F(IndustryListDownloadTest, TheIndustryListIsFetchedIntoTheWorkDataFolder)
{
    TInfoIndustryGrids grids(host, centres, parent);
    grids.GetHyList();
    EXPECT_TRUE(grids.FHyList().empty()) << "no local copy yet";
    ASSERT_TRUE(waitUntil([&] { return !grids.FHyList().empty(); }));
    EXPECT_EQ(grids.FHyList().front().HYSecuCode, QStringLiteral("880001"));
    EXPECT_TRUE(QFile::exists(services.work.filePath(QStringLiteral("KTLV/XWZX/行业经济/NewHYList.Dat"))));
}

}  // namespace
