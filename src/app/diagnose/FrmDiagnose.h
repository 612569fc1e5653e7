#pragma once
// The main window: a strip of buttons that open the certificate screens, the issued-certificate list and the
// outside physical-examination program; Ctrl+I shows the About box, Esc ends the program.
#include <QWidget>

#include <vector>

namespace qel::ui {
class CommandButton;
}

namespace qel::app {

class FrmDbInf;

class FrmDiagnose : public QWidget {
    Q_OBJECT
public:
    explicit FrmDiagnose(FrmDbInf* splash = nullptr, QWidget* parent = nullptr);

    ui::CommandButton* button(int index) const;  // CmdDiag(index)
    ui::CommandButton* cmdBtn(int index) const { return cmdBtn_[static_cast<size_t>(index)]; }

    // The outside program of buttons 20 and 21 and its arguments for a mode digit.
    static QStringList ordexArguments(int mode, const QString& chartNo);

public Q_SLOTS:
    void CmdDiag_Click(int index);
    void showAbout();
    // "프린터 설정": the printer chosen becomes the data folder's default printer.
    void printerSettings();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    FrmDbInf* splash_;
    std::vector<std::pair<int, ui::CommandButton*>> buttons_;
    ui::CommandButton* cmdBtn_[2] = {};
};

// The application's name and font, and Qt's own texts in Korean. No display name is set: the platform would
// append it to every caption.
void configureApplication();

// Start-up, in the original's order: the splash, the settings, the record buffers, the clipboard hand-over, the
// certificate database's upgrade; then the main window is shown. The splash and the window are returned.
struct Started {
    FrmDbInf* splash;
    FrmDiagnose* window;
};
Started startDiagnose();

inline const QString kOrdex = QStringLiteral("C:\\Qel\\Ordex.exe");

}  // namespace qel::app
