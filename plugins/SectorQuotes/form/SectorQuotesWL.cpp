/*
 * Keeps the one quote window in a function-local static pointer, made on first request and freed
 * by an explicit call, and moves its panel between the window's own layout and the host's page
 * area. The form is built inside the panel, so it travels with the panel and is destroyed with it.
 * QPointers hold both, so the methods can tell when either is already gone.
 */
#include "SectorQuotes/form/SectorQuotesWL.h"

#include "SectorQuotes/package/DataModuleOwner.h"

#include "ZorShare100/FormEmbedding.h"

#include <QVBoxLayout>

#include <utility>

namespace SectorQuotes {
namespace {

// Freed by the package's exit, while the application still runs.
TSectorQuotesWL*& SectorQuotesWLInstance()
{
    static TSectorQuotesWL* window = nullptr;
    return window;
}

}  // namespace

TSectorQuotesWL::TSectorQuotesWL(TSectorQuotesDM& dm, TFrmSecQuotesServices services, QWidget* parent)
    : QWidget(parent)
    , BasePN_(new QWidget(this))
    , frmSecQuotes_(new TFrmSecQuotes(dm, std::move(services), BasePN_.data()))
{
    setWindowTitle(QStringLiteral("分类报价"));
    resize(688, 453);
    // The window never erases its background: the form covers it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BasePN_);
    ZorShare100::MergeFormIntoCtrl(frmSecQuotes_.data(), BasePN_.data());
}

TSectorQuotesWL::~TSectorQuotesWL()
{
    // The panel may still sit in the host's page area.
    delete BasePN_.data();
}

bool TSectorQuotesWL::PanelInHostPage() const
{
    return BasePN_ && BasePN_->parentWidget() != this;
}

void TSectorQuotesWL::TakeBackPanel()
{
    if (!PanelInHostPage())
        return;
    BasePN_->hide();
    BasePN_->setParent(this);
    // Reparenting to the host took the panel out of this layout, so it must be added again to
    // follow the window's size.
    layout()->addWidget(BasePN_);
}

void TSectorQuotesWL::RefreshRzColor()
{
    if (!PanelInHostPage() || !frmSecQuotes_)
        return;
    frmSecQuotes_->RefreshSkin(false);
    frmSecQuotes_->repaint();
}

void TSectorQuotesWL::RefreshRzFont(bool repaint)
{
    if (!frmSecQuotes_)
        return;
    frmSecQuotes_->RefreshFont(repaint);
    if (repaint)
        frmSecQuotes_->repaint();
}

void TSectorQuotesWL::SetFChklastItem()
{
    if (frmSecQuotes_)
    frmSecQuotes_->SetFChklastItem();
}

TSectorQuotesWL* SectorQuotesWL()
{
    return SectorQuotesWLInstance();
}

TSectorQuotesWL& CreateSectorQuotesWL()
{
    // Checked first so that Running() builds services only when a new window will take them.
    if (TSectorQuotesWL* window = SectorQuotesWL())
        return *window;
    return CreateSectorQuotesWL(TFrmSecQuotesServices::Running());
}

TSectorQuotesWL& CreateSectorQuotesWL(TFrmSecQuotesServices services)
{
    TSectorQuotesWL*& window = SectorQuotesWLInstance();
    // With a window already there, the services passed in are dropped unused.
    if (!window)
        window = new TSectorQuotesWL(CreateSectorQuotesDM(), std::move(services));
    return *window;
}

void FreeSectorQuotesWL()
{
    // The pointer is cleared before the destructor runs, so a second call deletes nullptr, which
    // does nothing.
    delete std::exchange(SectorQuotesWLInstance(), nullptr);
}

}  // namespace SectorQuotes
