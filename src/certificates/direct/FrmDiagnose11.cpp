#include "FrmDiagnose11.h"

#include "RunOnName.h"
#include "core/disease/DiseaseNames.h"
#include "core/schema/DbSpread.h"
#include "core/store/RecordStore.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel::cert {

namespace {

constexpr int kDiagnoses = 0;  // the grid of the diagnoses
constexpr int kVision = 3;     // the vision grid: double vision in frontal (row 4) and lateral gaze (row 5), column 5
constexpr int kChartCodes = 6;  // the chart record's codes taken over

std::vector<DiseaseLine> linesOf(const sheet::Sheet& g) {
    std::vector<DiseaseLine> lines;
    for (int r = 1; r <= g.maxRows(); ++r) lines.push_back({g.text(1, r), g.text(2, r)});
    return lines;
}

}  // namespace

FrmDiagnose11::FrmDiagnose11(QWidget* parent) : Diag_Form(kindSpec(), parent) {}

int FrmDiagnose11::lookUpRow(const QString& text, int row) {
    sheet::Sheet& g = DiagSpread(kDiagnoses);
    std::vector<DiseaseLine> lines = linesOf(g);
    const DiseaseHit hit = lookUpDisease(text);  // not found: the row is emptied
    const QStringList pieces = hit.found ? runOnPieces(text::trimBlanks(hit.name), g.maxEditLength(2, row)) : QStringList{QString()};
    if (!placeRunOn(lines, row - 1, hit.code, pieces, g.maxRows())) {
        ui::showMessage(QStringLiteral("상병명이 길어 아래 줄에 이어 쓸 자리가 없습니다 (%1줄까지). 빈 줄을 만들고 다시 입력하세요.").arg(g.maxRows()),
                        {}, ui::MsgIcon::Information);
        return -1;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        g.setText(1, static_cast<int>(i) + 1, lines[i].code);
        g.setText(2, static_cast<int>(i) + 1, lines[i].name);
    }
    const int next = std::min(row + static_cast<int>(pieces.size()), g.maxRows());
    g.setActiveCell(1, next);
    DiagSpreadView(kDiagnoses)->showActiveCell();
    return next;
}

void FrmDiagnose11::Find_Dis_Code(QString text, int row) { lookUpRow(text, row); }

void FrmDiagnose11::afterNewSheet() {
    for (int row : {4, 5}) DiagSpread(kVision).setText(5, row, QStringLiteral("0"));
}

void FrmDiagnose11::Fill_Dis_Chart() {
    if (!readChartRecord(spec().chartDiseases.suffix, spec().chartDiseases.latestDay)) return;
    sheet::Sheet& g = DiagSpread(kDiagnoses);
    int row = 1;
    for (int i = 1; i <= kChartCodes; ++i) {
        db::DbError e;
        const QString code = Dis_Code_T(text::trimBlanks(bufferText(table_col::ChartDis, QStringLiteral("Code%1").arg(i))).toUpper(), &e);
        if (e) return showReadError(e);
        if (code.isEmpty()) return;
        // a code goes only into an empty row: the rows below the last name are taken once it reaches the grid's end
        if (!DiseaseLine{g.text(1, row), g.text(2, row)}.empty()) return;
        g.setText(1, row, code);
        row = lookUpRow(code, row);
        if (row < 0) return;
    }
}

}  // namespace qel::cert
