#pragma once
// The About box: the program's version and the clinic's registration data, centred over the main window.
#include <QDialog>

class QPlainTextEdit;

namespace qel::ui {
class Panel3D;
}

namespace qel::app {

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* frmx);

    QString versionLine() const;
    QString registration() const;

    // The text of a setup code straight from the settings database; empty when it cannot be read.
    static QString aboutSetupCheck(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::Panel3D* PnVer_;
    QPlainTextEdit* Text1_;
};

}  // namespace qel::app
