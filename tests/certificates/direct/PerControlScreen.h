#pragma once
// The window tests of the kinds kept one row per control, over the kinds' shared fixture: another window coming
// in front, a grid's cell entered, what the per-control tables hold, a write made to fail in the middle, and
// whether the board's labels and the grids' captions show whole.
#include <QTabWidget>
#include <QTimer>

#include <string>
#include <vector>

#include "KindWindowTest.h"

namespace qel::testing {

// What the certificate database holds: the first value of a query's first row.
QVariant certificateValue(const QString& sql, const QVariantList& params = {});
// A kind's rows in a table (the per-control tables by `DiagIndex_I`, `Diagnose` by `Sw`).
int kindRows(const char* table, int kind);
// Every write of `marker` into table.field fails.
void failWhenWritten(const QString& table, const QString& field, const QString& marker);
// The board's labels that show (no control lies over them) and do not show whole.
std::vector<std::string> boardTextsCut(cert::Diag_Form& form);
// The captions of a grid's design that do not show whole.
std::vector<std::string> gridCaptionsCut(cert::Diag_Form& form, int grid);
// Types into the cell of a grid and presses Enter there.
void enterCell(cert::Diag_Form& form, int grid, int row, int col, const QString& text);

template <class Form>
class PerControlScreenTest : public cert::testing::KindWindowTest<Form> {
protected:
    using Base = cert::testing::KindWindowTest<Form>;
    // Opens the screen with a hand-over of `chart` (empty: none).
    Form* open(const QString& chart = QStringLiteral("00123")) {
        Base::open(chart);
        return this->form.get();
    }
    // Another window of the program becomes the active one, then the screen again.
    void comeBack() {
        this->activateAnother();
        this->activate();
    }
    void enterCell(int grid, int row, int col, const QString& text) { testing::enterCell(*this->form, grid, row, col, text); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return certificateValue(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }
    int rowsIn(const char* table, int kind) { return kindRows(table, kind); }
    void exec(const QString& sql, const QVariantList& params = {}) {
        const db::DbError e = Base::execute(Diagnose_Db_Path, sql, params);
        ASSERT_FALSE(e) << e.description.toStdString();
    }
    // The number of this year's certificate `serial`, stored under another chart number, typed on a new sheet for
    // `chart` and saved: refused, and the number `next` proposed.
    void expectNumberRefused(const QString& chart, const char* serial, const char* next) {
        this->enterChart(chart);
        this->form->setControlText(cert::Ref::mask(1), cert::testing::kYear + QString::fromLatin1(serial));
        this->messages.clear();
        this->press(Qt::Key_Insert);
        ASSERT_EQ(this->messages.shown().size(), 1u) << this->messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(this->messages.texts()[0].contains(QStringLiteral("다시 저장하세요")));
        EXPECT_EQ(this->form->controlText(cert::Ref::mask(1)), cert::testing::kYear + QString::fromLatin1(next));
    }
    // A save whose write of `box`'s text fails in the middle: the database's words told, no print question, nothing
    // printed; the sheet keeps what was typed.
    void expectSaveFails(const cert::Ref& box) {
        const QString marker = QStringLiteral("고장");
        failWhenWritten(QStringLiteral("DiagText"), QStringLiteral("Value_T"), marker);
        this->form->setControlText(box, marker);
        this->messages.clear();
        this->messages.answerYes();
        this->press(Qt::Key_Insert);
        ASSERT_EQ(this->messages.shown().size(), 1u) << this->messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(this->messages.texts()[0].contains(QStringLiteral("injected")));
        EXPECT_TRUE(this->printer.actions.empty());
        EXPECT_EQ(this->form->controlText(box), marker);
    }
    // Certificates of 00124 and of 00123 stored in that order, the List tab showing: F1 picking 00123 moves the list
    // to that patient's first row, the second.
    void expectPickedPatientFoundInTheList() {
        this->enterChart(QStringLiteral("00124"));
        this->saveWithoutPrint();
        this->enterChart(QStringLiteral("00123"));
        this->saveWithoutPrint();
        ASSERT_EQ(this->form->DiagListSpread().text(2, 2), QStringLiteral("00123")) << this->messages.texts().join(u'|').toStdString();
        this->form->SSTab1()->setCurrentIndex(1);
        QTimer::singleShot(100, [] {
            if (QWidget* finder = QApplication::activeModalWidget()) {
                Pick_Code = QStringLiteral("00123");
                finder->close();
            }
        });
        this->press(Qt::Key_F1);
        EXPECT_EQ(this->form->controlText(cert::Ref::mask(0)), QStringLiteral("00123"));
        EXPECT_EQ(this->form->SSTab1()->currentIndex(), 1);
        EXPECT_EQ(this->form->DiagListSpread().activeRow(), 2);
    }
    std::vector<std::string> boardTextsCut() { return testing::boardTextsCut(*this->form); }
    std::vector<std::string> gridCaptionsCut(int grid) { return testing::gridCaptionsCut(*this->form, grid); }
};

}  // namespace qel::testing
