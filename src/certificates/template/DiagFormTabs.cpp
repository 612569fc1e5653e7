// The tabs of the certificate screens: the phrase book's sheet, the List tab and the Chart tab with its month
// strip and the patient's chart history.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "DiagForm.h"
#include "PrintJob.h"
#include "core/chart/ChartHistory.h"
#include "core/layout/DiagLayout.h"
#include "core/numbering/Numbering.h"
#include "core/phrases/PhraseBook.h"
#include "core/startup/Startup.h"
#include "core/visits/VisitList.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"

namespace qel::cert {

using ui::twipsRect;

// Creates controls that Form_Load and startSheet use without a check, such as slipCombo_ and
// missing_, so it must run before them. The page order matters too: SSTab1_Click knows the Chart
// tab by index 2.
void Diag_Form::buildTabs() {
    tabs_ = new QTabWidget(this);
    tabs_->setGeometry(twipsRect(9330, 0, 5955, 11145));
    auto* phrases = new QWidget;
    auto* list = new QWidget;
    auto* chart = new QWidget;
    tabs_->addTab(phrases, QStringLiteral("모음장"));
    tabs_->addTab(list, QStringLiteral("List"));
    // A kind without the Chart tab still gets its controls built below, because each new sheet
    // sets the slip combos and clears the missing_ label.
    if (spec_.tabs.chart) tabs_->addTab(chart, QStringLiteral("Chart"));
    const QSize printed = layoutFileExtent(spec_.print);
    Load_Diag_Layout({&printSheet_, &visitSheet_, &selSheet_, &listSheet_, &chartSheet_, printed.width(), printed.height()},
                     spec_.sw.toInt());

    selView_ = new sheet::SheetView(selSheet_, phrases);
    selView_->setGeometry(twipsRect(30, 30, 5865, 10755));
    connect(selView_, &sheet::SheetView::cellClicked, this, &Diag_Form::DiagSelSpread_Click);
    connect(selView_, &sheet::SheetView::cellChanged, this, [this](int col, int row) {
        if (!spec_.phrases.editsStored) return;
        // Counted before the save, so that a blank row is added only if Save_Sel_Row did not
        // change the count itself: 20 rows still at 20 become 21, while 20 grown to 21 stay at 21.
        const int rows = selSheet_.maxRows();
        Save_Sel_Row(selSheet_, col, row);
        if (spec_.phrases.rowAtEveryEdit && selSheet_.maxRows() == rows) selSheet_.setMaxRows(rows + 1);
    });

    chkList_ = new QCheckBox(QStringLiteral("개인별 List 보기"), list);
    chkList_->setGeometry(twipsRect(30, 30, 2500, 300));
    // clicked, unlike toggled, is raised by the user and not by setChecked, so code that changes
    // the tick must refill the list itself.
    connect(chkList_, &QCheckBox::clicked, this, &Diag_Form::ChkList_Click);
    listView_ = new sheet::SheetView(listSheet_, list);
    listView_->setGeometry(twipsRect(30, 390, 5895, 10365));
    connect(listView_, &sheet::SheetView::cellClicked, this, [this](int col, int row) {
        if (spec_.tabs.listSorts) Sort_By_Header(listSheet_, col, row);
    });
    connect(listView_, &sheet::SheetView::cellDoubleClicked, this, &Diag_Form::DiagListSpread_DblClick);
    connect(listView_, &sheet::SheetView::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool* consumed) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        *consumed = true;
        // Enter opens the active row by the same path as a double click; DiagListSpread_Open turns
        // away rows without the keys it needs.
        DiagListSpread_Open(listSheet_.activeRow());
    });

    // Two rows of twelve months, one row to a year, with the year in column 13. chtmonth_Click
    // reads month and year back from these texts, so the layout and that method must change
    // together.
    monthSheet_ = sheet::Sheet(13, 2);
    monthSheet_.setHeadersVisible(false, false);
    monthSheet_.setOperationMode(sheet::OperationMode::ReadOnly);
    monthSheet_.setDefaultColWidth(3.6);
    monthSheet_.setColWidth(13, 6);  // the year, "2026"
    monthSheet_.sheetFormat().hAlign = sheet::HAlign::Center;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 12; ++c) monthSheet_.setText(c, r, QString::number(c));
    monthView_ = new sheet::SheetView(monthSheet_, chart);
    monthView_->setGeometry(twipsRect(30, 30, 5865, 600));
    // The kind picks one monthEvent, so a month is shown either by a click or by a key that leaves
    // the strip, not by both.
    connect(monthView_, &sheet::SheetView::cellClicked, this, [this](int col, int row) {
        if (spec_.tabs.monthEvent == TabsSpec::MonthEvent::Click) chtmonth_Click(col, row);
    });
    connect(monthView_, &sheet::SheetView::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool*) {
        if (spec_.tabs.monthEvent == TabsSpec::MonthEvent::Advance) chtmonth_Advance(key);
    });
    // combos and lists run in parallel, one entry to each slip combo. loadHistory passes on the
    // chosen positions, not the texts, so the number that opens each entry must stay equal to its
    // index: "04. 처방전" is index 4.
    const QRect combos[] = {twipsRect(30, 690, 1500, 330), twipsRect(1560, 690, 2300, 330), twipsRect(3890, 690, 1300, 330)};
    const QStringList lists[] = {
        {QStringLiteral("0. 2개월"), QStringLiteral("1. 1년"), QStringLiteral("2. 2년"), QStringLiteral("3. All"), QStringLiteral("4. 1개월")},
        {QStringLiteral("00. All"), QStringLiteral("01. 입원료"), QStringLiteral("02. 내복약"), QStringLiteral("03. 외용약"), QStringLiteral("04. 처방전"),
         QStringLiteral("05. 투약전체"), QStringLiteral("06. 피하,근육내주사"), QStringLiteral("07. 정맥내주사"), QStringLiteral("08. 수액제"),
         QStringLiteral("09. 기타주사"), QStringLiteral("10. 주사특정재료"), QStringLiteral("11. 주사전체"), QStringLiteral("12. 마취료"),
         QStringLiteral("13. 이학요법료"), QStringLiteral("14. 정신요법료"), QStringLiteral("15. 처치료"), QStringLiteral("16. 수술료"),
         QStringLiteral("17. 수혈료"), QStringLiteral("18. 캐스트"), QStringLiteral("19. 처치및수술료"), QStringLiteral("20. 기능검사"),
         QStringLiteral("21. 기타검사"), QStringLiteral("22. 검사전체"), QStringLiteral("23. 방사선진단"), QStringLiteral("24. 방사선치료"),
         QStringLiteral("25. 일반방사선전체"), QStringLiteral("26. 방사선특수촬영"), QStringLiteral("27. 방사선전체"), QStringLiteral("28. CT"),
         QStringLiteral("29. MRI"), QStringLiteral("30. 급여식대"), QStringLiteral("31. 기타")},
        {QStringLiteral("0. All"), QStringLiteral("1. 병명만"), QStringLiteral("2. 증상만"), QStringLiteral("3. 처방만"), QStringLiteral("4. 병명+증상"),
         QStringLiteral("5. 병명+처방"), QStringLiteral("6. 증상+처방")}};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QComboBox(chart);
        c->setGeometry(combos[i]);
        c->addItems(lists[i]);
        slipCombo_[static_cast<size_t>(i)] = c;
    }
    reload_ = new ui::CommandButton(QStringLiteral("조회"), chart);
    reload_->setGeometry(twipsRect(5220, 690, 675, 330));
    connect(reload_, &QPushButton::clicked, this, [this] {
        // Reads the history again even when the tab has already been read, with the filters as
        // they stand now; an empty chart box does nothing.
        const QString chartNo = controlText(Ref::mask(0));
        if (!chartNo.isEmpty()) loadHistory(Chart_Month);
    });
    missing_ = new QLabel(chart);
    missing_->setGeometry(twipsRect(30, 1050, 5865, 270));
    missing_->setStyleSheet(QStringLiteral("color: #800000"));
    chartView_ = new sheet::SheetView(chartSheet_, chart);
    chartView_->setGeometry(twipsRect(30, 1350, 5865, 9405));
    // Connected last: adding the first page already raises currentChanged, and the handler should
    // not run while the tabs are being built.
    connect(tabs_, &QTabWidget::currentChanged, this, &Diag_Form::SSTab1_Click);
}

// -- the Chart tab

void Diag_Form::SSTab1_Click(int tab) {
    const QString chart = controlText(Ref::mask(0));
    // The history is read when the Chart tab is first opened, not with the certificate, and then
    // not again while sheet_ counts it as read.
    if (tab != 2 || sheet_.chartRead() || chart.isEmpty()) return;
    // The dashes are dropped, so 2026-03-05 is passed on as 20260305.
    const QString date = QString(issueDateText()).remove(u'-');
    Mark_Visit_Month(monthSheet_, visitSheet_, date);
    // Must run before loadHistory, which is given Chart_Month on the next line.
    Set_Chart_Month(visitSheet_, date);
    loadHistory(Chart_Month);
    // Set even when some months could not be read: coming back to the tab does not retry them, but
    // the button beside the combos does.
    sheet_.setChartRead(true);
}

void Diag_Form::chtmonth_Click(int col, int row) {
    // Only month cells drawn in colour 128 answer; the year column and the other months are
    // ignored.
    if (row < 1 || col < 1 || col > 12 || monthSheet_.foreColor(col, row) != 128) return;
    // Pads to two digits: "3" becomes "003" and then "03", while "12" becomes "0012" and then
    // "12".
    const QString month = (QStringLiteral("00") + text::trimBlanks(monthSheet_.text(col, row))).right(2);
    const QString year = text::trimBlanks(monthSheet_.text(13, row));
    // The length test stops a row whose year is still blank: "2026" and "03" give 202603, but "03"
    // alone loads nothing.
    if ((year + month).size() == 6) loadHistory(year + month);
}

void Diag_Form::chtmonth_Advance(int key) {
    // moving past the strip's edge from a cell shows that cell's month
    const int col = monthSheet_.activeCol();
    const int row = monthSheet_.activeRow();
    // For example, Up on column 3 of row 1 has nowhere to go, so it acts as a click on that cell,
    // under the same colour test.
    const bool past = (key == Qt::Key_Left && col <= 1) || (key == Qt::Key_Right && col >= monthSheet_.maxCols()) ||
                      (key == Qt::Key_Up && row <= 1) || (key == Qt::Key_Down && row >= monthSheet_.maxRows());
    if (past) chtmonth_Click(col, row);
}

// Fills chartSheet_ for the number in the chart box at the time of the call, so callers check
// first that the box is not empty.
void Diag_Form::loadHistory(const QString& month) {
    const ChartFilter filter{slipCombo_[0]->currentIndex(), slipCombo_[1]->currentIndex(), slipCombo_[2]->currentIndex()};
    const ChartHistoryResult r =
        Load_Chart_History(chartSheet_, visitSheet_, filter, month, QStringLiteral("01"), controlText(Ref::mask(0)));
    QStringList missing;
    // A month comes as six digits and is shown with a dash: 202603 as 2026-03. With none missing,
    // the label is emptied, which removes the note of an earlier load.
    for (const QString& m : r.missingMonths) missing << m.left(4) + u'-' + m.mid(4);
    missing_->setText(missing.isEmpty() ? QString() : QStringLiteral("차트 자료를 읽지 못한 달: ") + missing.join(QStringLiteral(", ")));
    chartView_->showActiveCell();
}

}  // namespace qel::cert
