// The grids' keys, the phrase book, the list tab and the chart tab of the certificate screens.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>

#include "DiagForm.h"
#include "core/chart/ChartHistory.h"
#include "core/numbering/Numbering.h"
#include "core/phrases/PhraseBook.h"
#include "core/startup/Startup.h"
#include "core/store/RecordStore.h"
#include "core/visits/VisitList.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

// -- F. Grid keys

void Diag_Form::grid_KeyDown(int index, int key, bool* consumed) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    sheet::Sheet& s = DiagSpread(index);
    const int row = s.activeRow();
    const int col = s.activeCol();
    if (index == 1) {  // the text-lines grid: a line of phrase codes becomes their phrases
        s.setText(col, row, Expand_Sel_Code_T(selSheet_, text::trimBlanks(s.text(col, row))));
        return;  // the grid moves on as its Enter does
    }
    if (index == 0 && spec_.hasDiseaseGrid) {
        *consumed = true;
        if (col == 1) {
            diseaseEntry(row);
        } else if (col == 5) {
            s.setActiveCell(1, std::min(row + 1, s.maxRows()));
            DiagSpreadView(0)->showActiveCell();
        }
    }
}

// -- G. Phrase book

void Diag_Form::DiagSelSpread_Click(int col, int row) {
    if (row == 0) {
        if (selSheet_.operationMode() == sheet::OperationMode::ReadOnly) {
            selSheet_.setOperationMode(sheet::OperationMode::Normal);
        } else {
            selSheet_.setOperationMode(sheet::OperationMode::ReadOnly);
            showReadError(Load_Sel_List(selSheet_));
        }
        selSheet_.setBlockSelection(false);
        return;
    }
    if (selSheet_.operationMode() != sheet::OperationMode::ReadOnly) return;
    if (text::trimBlanks(selSheet_.text(1, row)).isEmpty()) return;
    const int gi = spec_.phraseGrid.index;
    if (!grids_.count(gi)) return;
    sheet::Sheet& lines = DiagSpread(gi);
    const int input = spec_.phraseGrid.col;
    int target = 1;
    for (int r = lines.maxRows(); r >= 1; --r)
        if (!text::trimBlanks(lines.text(input, r)).isEmpty()) {
            target = r + 1;
            break;
        }
    const QString group = text::trimBlanks(selSheet_.text(2, row));
    // the kind stores and prints its lines only: a phrase after the last one is not written, and the user is told
    bool full = false;
    auto write = [&](int r, const QString& phrase) {
        if (r > lines.maxRows()) {
            full = true;
            return false;
        }
        lines.setText(input, r, text::trimBlanks(phrase));
        return true;
    };
    auto tellFull = [&] {
        if (full) ui::showMessage(QStringLiteral("더 쓸 줄이 없습니다 (%1줄까지).").arg(lines.maxRows()), {}, ui::MsgIcon::Information);
    };
    if (col == 3 && group == u"*") {
        const QString head = text::trimBlanks(selSheet_.text(1, row));
        for (int r = row + 1; r <= selSheet_.maxRows(); ++r)
            if (text::trimBlanks(selSheet_.text(2, r)) == head) {
                selSheet_.setActiveCell(1, selSheet_.maxRows());
                selView_->showActiveCell();
                selSheet_.setActiveCell(1, r);
                selView_->showActiveCell();
                return;
            }
        return;
    }
    int last = target;
    if (col == 3) {
        write(target, selSheet_.text(3, row));
    } else if (col == 2) {
        write(target, selSheet_.text(3, row));
        for (int r = row + 1; !full && r <= selSheet_.maxRows() && text::trimBlanks(selSheet_.text(2, r)) == group; ++r) {
            if (write(last + 1, selSheet_.text(3, r))) ++last;
            QCoreApplication::processEvents();
        }
    } else {
        if (col == 1) {
            selSheet_.setActiveCell(1, 1);
            selView_->showActiveCell();
        }
        return;
    }
    tellFull();
    lines.setActiveCell(input, std::min(last, lines.maxRows()));
    DiagSpreadView(gi)->showActiveCell();
    DiagSpreadView(gi)->setFocus();
}

// -- H. List tab

void Diag_Form::refillList() {
    const QString chart = controlText(Ref::mask(0));
    db::DbError e;
    if (!chkList_->isChecked()) e = Diagnose_List_All(listSheet_, spec_.sw);
    else if (!chart.isEmpty()) e = Diagnose_List_CODE(listSheet_, spec_.sw, chart);
    showReadError(e);
}

void Diag_Form::ChkList_Click() { refillList(); }

void Diag_Form::DiagListSpread_Open(int row) {
    BusyScope busy(*this);
    if (!busy.entered()) return;
    const QString chart = text::trimBlanks(listSheet_.text(2, row));
    const QString number = text::trimBlanks(listSheet_.text(4, row)).remove(u'-');
    if (row < 1 || chart.isEmpty() || number.isEmpty()) return;
    loadCertificate(chart, number);
}

// -- I. Chart tab

void Diag_Form::SSTab1_Click(int tab) {
    const QString chart = controlText(Ref::mask(0));
    if (tab != 2 || chartLoaded_ || chart.isEmpty()) return;
    const QString date = QString(issueDateText()).remove(u'-');
    Mark_Visit_Month(monthSheet_, visitSheet_, date);
    Set_Chart_Month(visitSheet_, date);
    loadHistory(Chart_Month);
    chartLoaded_ = true;
}

void Diag_Form::chtmonth_Click(int col, int row) {
    if (row < 1 || col < 1 || col > 12 || monthSheet_.foreColor(col, row) != 128) return;
    const QString month = (QStringLiteral("00") + text::trimBlanks(monthSheet_.text(col, row))).right(2);
    const QString year = text::trimBlanks(monthSheet_.text(13, row));
    if ((year + month).size() == 6) loadHistory(year + month);
}

void Diag_Form::loadHistory(const QString& month) {
    const ChartFilter filter{slipCombo_[0]->currentIndex(), slipCombo_[1]->currentIndex(), slipCombo_[2]->currentIndex()};
    const ChartHistoryResult r =
        Load_Chart_History(chartSheet_, visitSheet_, filter, month, QStringLiteral("01"), controlText(Ref::mask(0)));
    QStringList missing;
    for (const QString& m : r.missingMonths) missing << m.left(4) + u'-' + m.mid(4);
    missing_->setText(missing.isEmpty() ? QString() : QStringLiteral("차트 자료를 읽지 못한 달: ") + missing.join(QStringLiteral(", ")));
    chartView_->showActiveCell();
}

}  // namespace qel::cert
