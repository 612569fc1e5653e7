#pragma once
// The splash shown while the program starts ("QelDiagnose Loading..."); the first activation of the main window
// hides it. The schema sheet it held in the original lives on without it (DbSpread()).
#include <QWidget>

namespace qel::ui {
class Panel3D;
}

namespace qel::app {

class FrmDbInf : public QWidget {
    Q_OBJECT
public:
    explicit FrmDbInf(QWidget* parent = nullptr);
    QString caption() const;

private:
    ui::Panel3D* panel_;
};

}  // namespace qel::app
