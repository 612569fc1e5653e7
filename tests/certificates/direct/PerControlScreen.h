#pragma once
// The window tests of the kinds kept one row per control: the screen opened over the demo clinic as its
// main-window button opens it (with a hand-over), the keys a user presses, what the certificate tables hold, a
// write made to fail in the middle, and whether the board's labels show whole.
#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "DemoFolderTest.h"
#include "DiagForm.h"
#include "core/startup/Startup.h"
#include "platform/print/PrintSession.h"

namespace qel::testing {

class PerControlScreenTest : public DemoFolderTest {
protected:
    void TearDown() override;

    // Opens the screen with a hand-over of `chart` (none: empty) and activates it.
    template <class Form>
    Form* open(const QString& chart) {
        Start_Chart_No = chart;
        form.reset();
        auto* f = new Form;
        form.reset(f);
        form->show();
        activate();
        return f;
    }
    void activate();
    // Another window of the program becomes the active one, then the screen again.
    void comeBack();
    void press(int key);
    // Types into the active cell of a grid and presses Enter there.
    void enterCell(int grid, int row, int col, const QString& text);
    // A new sheet for another chart number, as the user enters it.
    void enterChart(const QString& chart);

    // What the certificate database holds.
    QVariant value(const QString& sql, const QVariantList& params = {});
    int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }
    int rowsIn(const char* table, int kind);  // a kind's rows (per-control tables by `DiagIndex_I`, `Diagnose` by `Sw`)
    void exec(const QString& sql, const QVariantList& params = {});
    // Every write of `marker` into table.field fails.
    void failWhenWritten(const QString& table, const QString& field, const QString& marker);

    // The texts a printed sheet holds, cell by cell.
    struct CellText {
        int col, row;
        QString text;
    };
    static void expectCells(const sheet::Sheet& printed, const std::vector<CellText>& cells);

    // The board's labels that show (no control lies over them) and do not show whole.
    std::vector<std::string> boardTextsCut();
    // The captions of a grid's design that do not show whole.
    std::vector<std::string> gridCaptionsCut(int grid);

    std::unique_ptr<cert::Diag_Form> form;
    print::PrintRecorder printer;
};

}  // namespace qel::testing
