// Every kind's grids of text lines, as a clerk types into them: Enter and Down go on to the next line once the
// line's phrase codes are expanded, from the last line to the control after the grid (a grid that grows on Enter
// adds a line instead); Delete in a disease grid's code empties the code and its name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include "ClaimForm.h"
#include "FrmDIagnose17.h"
#include "FrmDiagnose0.h"
#include "FrmDiagnose1.h"
#include "FrmDiagnose10.h"
#include "FrmDiagnose11.h"
#include "FrmDiagnose12.h"
#include "FrmDiagnose14.h"
#include "FrmDiagnose15.h"
#include "FrmDiagnose16.h"
#include "FrmDiagnose2.h"
#include "FrmDiagnose26.h"
#include "FrmDiagnose3.h"
#include "FrmDiagnose80.h"
#include "FrmDiagnose9.h"
#include "KindWindowTest.h"
#include "platform/sheet/SheetView.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

// Where Enter and Down go from the last line of a kind's text grid: the next field of the screen, the footer's issue
// date past the last one, nowhere where the grid ends the kind's order; Enter in a grid that grows adds a line.
struct AfterLastLine {
    const char* sw;
    int grid;
    Ref next;
};

const AfterLastLine kAfterLastLine[] = {
    {"00", 1, Ref::date(2)}, {"01", 1, Ref::date(2)}, {"02", 1, Ref::text(5)},  {"03", 1, Ref::date(3)},
    {"08", 1, Ref::text(4)}, {"08", 2, Ref::text(5)}, {"09", 1, Ref::text(4)},  {"10", 0, Ref::date(0)},
    {"11", 1, Ref::grid(2)}, {"12", 1, Ref::text(3)}, {"14", 1, Ref::date(2)},  {"17", 1, Ref::date(2)},
    {"21", 0, Ref::date(0)}, {"26", 1, Ref::date(2)}, {"98", 0, Ref::none()},   {"99", 1, Ref::none()},
};

// The cells of `col` that take typing, from the grid's entry on.
std::vector<int> writableLines(const sheet::Sheet& s, int col, int from) {
    std::vector<int> rows;
    for (int r = from; r <= s.maxRows(); ++r) {
        const sheet::Span* span = s.spanAt(col, r);
        if (s.cellType(col, r) != sheet::CellType::Static && (!span || span->row == r)) rows.push_back(r);
    }
    return rows;
}

template <class Form>
class TextGridsTest : public KindWindowTest<Form> {
protected:
    // Latin letters typed key by key wherever the focus is (a grid opens its cell's editor at the first).
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    }
    void openScreen() {
        this->open(Form::kindSpec().numbered && Form::kindSpec().chartEnter.person ? QStringLiteral("00123") : QString());
        if constexpr (std::is_same_v<Form, FrmDiagnose26>) this->form->DiagCheck(0)->click();  // the opinion shows for a school
    }
};

using Kinds = ::testing::Types<FrmDiagnose0, FrmDiagnose1, FrmDiagnose2, FrmDiagnose3, FrmDiagnose80, FrmDiagnose9, FrmDiagnose10,
                               FrmDiagnose11, FrmDiagnose12, FrmDiagnose14, FrmDIagnose17, FrmDiagnose15, FrmDiagnose16, FrmDiagnose26,
                               FrmJae>;
TYPED_TEST_SUITE(TextGridsTest, Kinds);

}  // namespace

TYPED_TEST(TextGridsTest, EnterAndDownGoOnLineByLineAndFromTheLastLineToTheNextControl) {
    this->openScreen();
    Diag_Form& f = *this->form;
    int grids = 0;
    for (const ControlSpec& c : f.spec().controls) {
        if (c.ref.ctl != Ctl::Grid || c.grid.role != GridRole::Lines || !f.DiagSpreadView(c.ref.index)->isVisibleTo(&f)) continue;
        const int g = c.ref.index;
        const std::string where = f.Diag_Sw().toStdString() + " grid " + std::to_string(g);
        const auto want = std::find_if(std::begin(kAfterLastLine), std::end(kAfterLastLine),
                                       [&](const AfterLastLine& a) { return f.Diag_Sw() == QLatin1String(a.sw) && a.grid == g; });
        ASSERT_NE(want, std::end(kAfterLastLine)) << where;
        ++grids;
        sheet::Sheet& s = f.DiagSpread(g);
        sheet::SheetView* view = f.DiagSpreadView(g);
        f.focusRef(Ref::grid(g));
        const int col = s.activeCol();
        const std::vector<int> lines = writableLines(s, col, s.activeRow());
        ASSERT_GE(lines.size(), 3u) << where;

        // a line, Enter, a line, Down: two lines, neither over the other; a line of phrase codes and Down: its phrase
        this->type("first line");
        this->press(c.grid.enterCrossesLine ? Qt::Key_Down : Qt::Key_Return);  // there Enter goes across the line
        this->type("second line");
        this->press(Qt::Key_Down);
        EXPECT_EQ(s.text(col, lines[0]), QStringLiteral("first line")) << where;
        EXPECT_EQ(s.text(col, lines[1]), QStringLiteral("second line")) << where;
        EXPECT_EQ(s.activeRow(), lines[2]) << where;
        if (std::find(c.grid.expandCols.begin(), c.grid.expandCols.end(), col) != c.grid.expandCols.end()) {
            this->type("A1");
            this->press(Qt::Key_Down);
            EXPECT_EQ(s.text(col, lines[2]), QStringLiteral("상기 환자는 약 2주간의 안정 가료를 요함.")) << where;
        }

        // from the last line (the last cell of a line Enter goes across)
        for (const int key : {Qt::Key_Return, Qt::Key_Down}) {
            const int rows = s.maxRows();
            const int last = writableLines(s, col, 1).back();
            s.setActiveCell(key == Qt::Key_Return && c.grid.enterCrossesLine ? s.maxCols() : col, last);
            view->showActiveCell();
            view->setFocus();
            this->press(key);
            if (key == Qt::Key_Return && c.grid.growOnEnter) {
                EXPECT_EQ(s.maxRows(), rows + 1) << where;
                EXPECT_EQ(s.activeRow(), rows + 1) << where;
                EXPECT_EQ(QApplication::focusWidget(), view) << where;
            } else {
                EXPECT_EQ(QApplication::focusWidget(), want->next.valid() ? this->focusOf(want->next) : view) << where << " key " << key;
            }
        }
    }
    EXPECT_GT(grids, 0);
}

TYPED_TEST(TextGridsTest, DeleteInADiseaseCodeEmptiesTheCodeAndItsName) {
    this->openScreen();
    Diag_Form& f = *this->form;
    const int g = f.diseaseGrid();
    if (g < 0) GTEST_SKIP() << "no disease grid";
    sheet::Sheet& s = f.DiagSpread(g);
    s.setText(1, 2, QStringLiteral("J069"));
    s.setText(2, 2, QStringLiteral("상세불명의 급성 상기도감염"));
    s.setText(1, 3, QStringLiteral("K30"));
    f.focusRef(Ref::cell(g, 2, 1));
    this->press(Qt::Key_Delete);
    EXPECT_TRUE(s.text(1, 2).isEmpty()) << f.Diag_Sw().toStdString();
    EXPECT_TRUE(s.text(2, 2).isEmpty()) << f.Diag_Sw().toStdString();
    EXPECT_EQ(s.text(1, 3), QStringLiteral("K30"));  // the row below stays
    EXPECT_EQ(s.activeRow(), 2);
    EXPECT_EQ(f.DiagSpreadView(g)->hasFocus(), true);
}
