/*
 * Builds the caption-and-control pairs and the status panel from fixed heights, with the page as
 * parent of each widget, so Qt deletes them with it.
 */
#include "PageLayout.h"

#include "platform/widgets/CommandButton.h"

namespace qel::pickers {

void placeLabelled(QWidget* page, const QString& caption, QWidget* control, int x, int y, int width) {
    auto* p = new ui::Panel3D(caption, page);
    p->setGeometry(x, y, width, 22);
    // setParent() moves a widget to (0, 0), so the geometry must follow it. With y = 2 the caption
    // covers 2 to 23 and the control starts at 25.
    control->setParent(page);
    control->setGeometry(x, y + 23, width, 24);
}

QLineEdit* labelledBox(QWidget* page, const QString& caption, int x, int y, int width) {
    return labelled(page, caption, new QLineEdit, x, y, width);
}

ui::Panel3D* statusPanel(QWidget* page, int x, int y, int width) {
    auto* p = new ui::Panel3D(QString(), page, ui::Panel3D::Bevel::Sunken);
    p->setGeometry(x, y, width, 24);
    return p;
}

}  // namespace qel::pickers
