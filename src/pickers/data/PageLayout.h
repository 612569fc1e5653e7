#pragma once
// The look the master-data pages share: a control under its caption panel, the editor's status panel.
#include <QLineEdit>
#include <QString>

namespace qel::ui {
class Panel3D;
}

namespace qel::pickers {

// Places `control` 24 pixels high under a caption panel 22 high, both `width` wide, from (x, y); returns it.
template <class W>
W* labelled(QWidget* page, const QString& caption, W* control, int x, int y, int width);
void placeLabelled(QWidget* page, const QString& caption, QWidget* control, int x, int y, int width);

// A box under its caption.
QLineEdit* labelledBox(QWidget* page, const QString& caption, int x, int y, int width);

// The editor's status panel ("", "신규", "수정").
ui::Panel3D* statusPanel(QWidget* page, int x, int y, int width);

template <class W>
W* labelled(QWidget* page, const QString& caption, W* control, int x, int y, int width) {
    placeLabelled(page, caption, control, x, y, width);
    return control;
}

}  // namespace qel::pickers
