// A colour-theme change while the quote page is shown, as the host makes it:
// the theme's current colour set changes and the page's address item is told.
#include "form/FormFixture.h"

#include "SectorQuotes/form/SectorQuotesWL.h"
#include "SectorQuotes/package/AddressItems.h"
#include "SectorQuotes/table/DetailPaintBox.h"
#include "SectorQuotes/table/DrawDetail.h"

#include "palettehub/ColorThemeEx.h"
#include "table/DrawDetailFixture.h"

#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

using namespace formtest;

constexpr int BlackSet = 0;  // the shipped sets: black rows, then light ones
constexpr int RedSet = 1;

// The quote window with its panel in a page of the host, over the shipped
// black and red colour sets.
class ThemeChangeTest : public FormTest {
protected:
    ThemeChangeTest()
    {
        theme->AddColorSet(u"RedColorSet.suc"_s);
        theme->AddFontSet(u"DefaultFontSet.ini"_s);
        palettehub::ColorThemeServices.set(theme);
        TFrmSecQuotesServices services{FormTables(), std::make_unique<mystockfakes::FakeMyStockServices>(),
                                       std::make_shared<infopanetest::FakeCentres>()};
        TSectorQuotesWL& window = CreateSectorQuotesWL(std::move(services));
        hostPage.resize(1035, 578);
        (new QVBoxLayout(&hostPage))->addWidget(&window.BasePN());
        hostPage.show();
        window.BasePN().show();
    }
    ~ThemeChangeTest() override
    {
        FreeSectorQuotesWL();
        palettehub::ColorThemeServices.set(nullptr);
    }

    static TFrmSecQuotes& Form() { return SectorQuotesWL()->Form(); }
    // A page of rows drawn while the layout has settled.
    void ShowRows(int count)
    {
        Form().InEnterAddress(u"801"_s);
        {
            std::lock_guard guard(Package());
            for (int row = 0; row < count; ++row)
                Package().Rows().FHQStockItems.push_back(tablefakes::StockItem(row + 1, 1600000 + row, 10.5F));
        }
        QCoreApplication::processEvents();
        Form().Table().DrawCell();
    }
    // A row's background as the screen shows it, clear of its texts.
    QColor RowBackground(const QImage& shown, int row) const
    {
        const QRect& cell = Form().Table().DrawRow()[0][std::size_t(row)].ARect;
        return shown.pixelColor(cell.left() + 2, cell.top() + 1);
    }
    QColor SetColor(int set, const QString& key) const
    {
        return palettehub::toQColor(theme->GetColorSet2(set)->GetColor(key));
    }

    std::shared_ptr<palettehub::TColorTheme> theme = std::make_shared<palettehub::TColorTheme>();
    QWidget hostPage;
};

TEST_F(ThemeChangeTest, TheTableRepaintsItsRowsAndTextsInTheNewColoursAtOnce)
{
    const QString low = u"SecQuotes_LowLightBGCol"_s;
    const QString high = u"SecQuotes_HighLightBGCol"_s;
    const QString rowNumber = u"SecQuotesdxGridFont"_s;
    ASSERT_NE(SetColor(BlackSet, low), SetColor(RedSet, low));
    ShowRows(4);
    const QImage before = Form().PaintBox().grab().toImage();
    ASSERT_EQ(RowBackground(before, 0), SetColor(BlackSet, low));
    ASSERT_EQ(RowBackground(before, 1), SetColor(BlackSet, high));

    theme->SetCurColorIndex(RedSet);
    TSectorQuotesAddressItem().ChangeTheme({ZorPlugInterface::ctColor});

    const QImage after = Form().PaintBox().grab().toImage();
    EXPECT_EQ(RowBackground(after, 0), SetColor(RedSet, low));
    EXPECT_EQ(RowBackground(after, 1), SetColor(RedSet, high));
    EXPECT_EQ(palettehub::toQColor(Form().Table().DrawRow()[0][0].aColor), SetColor(RedSet, rowNumber))
        << "the row numbers keep the old theme's text colour";
}

}  // namespace
