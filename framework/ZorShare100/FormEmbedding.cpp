/*
 * Embeds a form in a control through the control's layout, so that Qt resizes both together.
 */
#include "ZorShare100/FormEmbedding.h"

#include <QVBoxLayout>
#include <QWidget>

namespace ZorShare100 {

void MergeFormIntoCtrl(QWidget* form, QWidget* control)
{
    form->setParent(control, Qt::Widget);
    QLayout* layout = control->layout();
    if (!layout) {
        layout = new QVBoxLayout(control);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(form);
    // setParent hides the widget, so it must be shown again.
    form->show();
}

}  // namespace ZorShare100
