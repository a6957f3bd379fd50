#pragma once

#include "ZorControl/general/datamodel/detail/DMDataSource.h"

#include "../datamodel/FakeRole.h"
#include "../grids/GridsTestSupport.h"
#include "ThemeFakes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

// A dataset on a connection whose fake role the tests answer, with a data
// source on it; the controls under test bind to the source.
namespace dmgridtest {

using namespace ZorControl;
using namespace dmtest;

class DataFixture : public ::testing::Test {
protected:
    DataFixture()
    {
        TDMConnection::RegisterClass(CFakeKey, THolder::StaticClass());
        SetCreateMethod(ctFake, [this] {
            role_ = std::make_shared<TFakeRole>();
            return role_;
        });
        connection.SetConnectionType(ctFake);
        connection.SetProperty(std::make_unique<TFakeProperty>(CFakeKey));
        dataSet.SetDMConnection(&connection);
        source.SetDMDataSet(&dataSet);
    }
    ~DataFixture() override { SetCreateMethod(ctFake, nullptr); }

    // One quote per name, delivered on the role's thread; the controls' notices stay posted.
    void replyOnly(const QStringList& names) { role_->Reply({QStringLiteral("title"), names}, 0); }
    // The same, then the posted notices are handled.
    void reply(const QStringList& names)
    {
        replyOnly(names);
        QCoreApplication::sendPostedEvents();
    }

    QStringList namesInTheDataSet()
    {
        QStringList names;
        if (auto* root = dm_cast<THolder>(dataSet.BeginRead()))
            for (int i = 0; i < root->Items->GetCount(); ++i)
                names.append(static_cast<TQuote*>(root->Items->GetItem(i))->Name);
        dataSet.EndRead();
        return names;
    }

    DebugLines debug;
    TDMConnection connection;
    TDMDataSet dataSet;
    TDMDataSource source;

private:
    std::shared_ptr<TFakeRole> role_;
};

// The fake theme with a second colour set too.
class ThemeWithTwoColorSets : public themefakes::FakeTheme {
public:
    class ColorSet2 : public palettehub::IColorSet2 {
    public:
        QString GetColorSetName() override { return {}; }
        palettehub::TColor GetColor(const QString& name) override
        {
            return colors.value(name, palettehub::MissingColor);
        }
        QMap<QString, palettehub::TColor> colors;
    };
    std::shared_ptr<palettehub::IColorSet2> GetCurColorSet2() override { return colors2; }

    std::shared_ptr<ColorSet2> colors2 = std::make_shared<ColorSet2>();
};

}  // namespace dmgridtest
