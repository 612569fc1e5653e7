/*
 * A search window for issued certificates: the rows come from a query by chart number and, if
 * ticked, by period, and a double click hands one row to the opener given to the constructor.
 * Enter in either patient box, F1 and the search button all end in Command1_Click, which reads the
 * boxes as they stand at that moment. The name is never a search condition itself; it is first
 * turned into a chart number in the chart box. The sheet is the only place the rows are kept, so
 * opening and sorting work on its cells.
 */
#include "FrmDiagList.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/certlist/IssuedCertificates.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "core/store/RecordStore.h"
#include "patient/FrmList.h"
#include "patient/NameIndex.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/WindowKeys.h"

namespace qel::cert {

using ui::twipsRect;

namespace {

// This column order is shared by the headings, widths, alignments, the cells array in showRows and
// the fixed column numbers in SPDIAG_DblClick; a column moved in one must move in all of them.
constexpr int kCols = 6;
const char16_t* const kHeadings[kCols] = {u"병록번호", u"수진자 성명", u"발행일자", u"진단서코드", u"진단서 종류", u"년 번 호"};
const double kWidths[kCols] = {16, 16, 14, 12, 60, 17};
// every column is text: the codes and numbers stand in the middle, the names at the left
const sheet::HAlign kAlign[kCols] = {sheet::HAlign::Center, sheet::HAlign::Left, sheet::HAlign::Center,
                                     sheet::HAlign::Center, sheet::HAlign::Left, sheet::HAlign::Center};

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Year first and zero-padded, so that comparing two such texts also compares their dates.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

FrmDiagList::FrmDiagList(OpenCertificate open, QWidget* parent) : QWidget(parent), open_(std::move(open)), list_(kCols, 0) {
    setWindowTitle(QStringLiteral("개인별 진단서 List 조회"));
    setFixedSize(ui::px(15300), ui::px(11145));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE7, 0xE7, 0xDA));  // &H00DAE7E7&
    setPalette(pal);

    auto label = [this](const char16_t* caption, QRect at) { (new ui::Panel3D(QString::fromUtf16(caption), this))->setGeometry(at); };
    label(u"병록번호", twipsRect(60, 150, 975, 330));
    chart_ = new ui::MaskedEdit(QStringLiteral("&&&&&&-&&&&&&&"), this);
    chart_->setGeometry(twipsRect(1050, 150, 2025, 330));
    label(u"수진자  성명", twipsRect(3210, 150, 1200, 330));
    name_ = new QLineEdit(this);
    name_->setGeometry(twipsRect(4425, 150, 1800, 330));
    label(u"조회기간", twipsRect(6360, 150, 975, 330));
    for (int i = 0; i < 2; ++i) {
        period_[static_cast<size_t>(i)] = new ui::DateBox(this);
        period_[static_cast<size_t>(i)]->setGeometry(twipsRect(i == 0 ? 7350 : 9180, 150, 1560, 330));
    }
    auto* tilde = new ui::Panel3D(QStringLiteral("~"), this, ui::Panel3D::Bevel::None);
    tilde->setGeometry(twipsRect(8925, 150, 240, 330));
    chkDate_ = new QCheckBox(QStringLiteral("기간 별 검색"), this);
    chkDate_->setGeometry(twipsRect(10890, 150, 1500, 330));
    search_ = new ui::CommandButton(QStringLiteral("검    색"), this);
    search_->setGeometry(twipsRect(12480, 60, 1305, 525));
    close_ = new ui::CommandButton(QStringLiteral("종    료"), this);
    close_->setGeometry(twipsRect(13860, 60, 1305, 525));

    for (int c = 0; c < kCols; ++c) {
        // The arrays count from 0 and the sheet's data columns from 1, hence c + 1; row 0 is the
        // heading row that SPDIAG_Click answers to.
        list_.setText(c + 1, 0, QString::fromUtf16(kHeadings[c]));
        list_.setColWidth(c + 1, kWidths[c]);
        list_.colFormat(c + 1).hAlign = kAlign[c];
    }
    list_.setColWidth(0, 5);
    list_.setOperationMode(sheet::OperationMode::ReadOnly);
    listView_ = new sheet::SheetView(list_, this);
    listView_->setGeometry(twipsRect(60, 720, 15105, 9765));

    chart_->installEventFilter(this);
    name_->installEventFilter(this);
    connect(search_, &QPushButton::clicked, this, &FrmDiagList::Command1_Click);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(listView_, &sheet::SheetView::cellClicked, this, &FrmDiagList::SPDIAG_Click);
    connect(listView_, &sheet::SheetView::cellDoubleClicked, this, [this](int, int row) { SPDIAG_DblClick(row); });
    new ui::WindowKeys(this, {Qt::Key_F1}, [this](int) {
        patientFinder();
        return true;
    });
    // Comes last because it fills the date boxes, the tick box and the list, which must all exist
    // by then.
    Form_Load();
}

FrmDiagList::~FrmDiagList() = default;

void FrmDiagList::Form_Load() {
    // the chart program's hand-over ends here: screens opened later start empty
    Start_Chart_No.clear();
    move(0, 0);
    // The first click on a heading turns this to 2 before it sorts.
    sortOrder_ = 1;
    // The first eight characters keep the year, month and second dash: "2006-01-17" gives
    // "2006-01-" and so "2006-01-01".
    period_[0]->setText(today().left(8) + QStringLiteral("01"));
    period_[1]->setText(today());
    chkDate_->setChecked(false);
    List_Diag_Date();
}

void FrmDiagList::showRows(const std::vector<IssuedRow>& rows) {
    list_.blockAction(1, -1, kCols, -1, sheet::Sheet::ActionClearText);
    list_.setMaxRows(static_cast<int>(rows.size()));
    list_.setActiveCell(1, 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const IssuedRow& r = rows[i];
        const QString cells[kCols] = {r.chart, r.name, r.issueDate, r.sw, r.kindText, r.number};
        for (int c = 0; c < kCols; ++c) list_.setText(c + 1, static_cast<int>(i) + 1, cells[c]);
    }
}

// The opening list covers a single day, the one in the second date box, which Form_Load has just
// set to today; the first box and the tick play no part.
void FrmDiagList::List_Diag_Date() {
    std::vector<IssuedRow> rows;
    showReadError(issuedOn(period_[1]->text(), rows));
    // Runs after a failed read too, so the rows of an earlier search do not stay on as if they
    // answered this one.
    showRows(rows);
}

// Takes the chart from the box and leaves the name out, so callers must have settled the chart box
// first. Without the tick the period stays unset, whatever the date boxes show.
void FrmDiagList::Command1_Click() {
    IssuedSearch s;
    s.chart = text::trimBlanks(chart_->value());
    s.byPeriod = chkDate_->isChecked();
    if (s.byPeriod) {  // the boxes' texts, compared with the dates as texts
        s.from = period_[0]->text();
        s.to = period_[1]->text();
    }
    std::vector<IssuedRow> rows;
    showReadError(searchIssued(s, rows));
    showRows(rows);
}

void FrmDiagList::SPDIAG_Click(int col, int row) {
    if (row != 0 || col < 1) return;
    // One order serves all columns and outlives a search: clicking a second heading flips it again
    // rather than starting afresh. It flips even when the list is too short to sort.
    sortOrder_ = sortOrder_ == 1 ? 2 : 1;
    if (list_.maxRows() > 1) list_.sortRows(1, 1, kCols, list_.maxRows(), {{col, sortOrder_ == 1}});
}

void FrmDiagList::SPDIAG_DblClick(int row) {
    if (row < 1 || row > list_.maxRows()) return;
    // Read from the sheet and not from the search result, because sorting moves the rows and a row
    // number would no longer match the result's order.
    const QString chart = text::trimBlanks(list_.text(1, row));
    const QString number = text::trimBlanks(list_.text(6, row));
    const QString sw = text::trimBlanks(list_.text(4, row));
    const IssuedKind* kind = issuedKind(sw);
    // A code that issuedKind does not know ends here without a message, as the message below takes
    // its text from the kind.
    if (!kind) return;
    // the list is not refreshed: what the screen changes shows at the next search
    if (!open_ || !open_(sw, chart, number))
        ui::showMessage(QStringLiteral("%1 화면은 아직 준비되지 않아 열 수 없습니다.").arg(QString::fromUtf16(kind->text)), {},
                        ui::MsgIcon::Information);
}

// Fills in the name for a chart number. When no record is found the name box keeps what it held,
// and the search that follows still runs by the chart.
void FrmDiagList::Find_Person_Code(const QString& chart) {
    QString key = chart;
    const ReadResult r = Read_Record_B(table_col::Person, key, Person_Db_Path, 1, 0);
    showReadError(r.error);
    // The name comes from the shared record buffer, so it has to be taken before another person
    // record is read.
    if (r.found) name_->setText(text::trimBlanks(bufferText(table_col::Person, QStringLiteral("Nm"))));
}

// False means only that the read failed. A name nobody has still gives true, and DiagText_Enter
// then goes on to search.
bool FrmDiagList::Find_Person_Name(const QString& name) {
    // the first patient of exactly that name in the name index; others of the same name are reached through F1
    sheet::Sheet found(7, 0);
    if (const db::DbError e = pickers::searchNameIndex(found, pickers::NameBox::Name, name, false)) {
        showReadError(e);
        return false;
    }
    const QString chart = text::trimBlanks(found.text(1, 1));
    if (chart.isEmpty()) {  // told; the boxes stay as they are
        ui::showMessage(QStringLiteral("수진자 성명 '%1'의 환자가 없습니다.").arg(name), {}, ui::MsgIcon::Information);
        return true;
    }
    chart_->setValue(chart);
    name_->setText(text::trimBlanks(found.text(2, 1)));
    return true;
}

// An empty chart box skips the name lookup but still searches, with no chart set.
void FrmDiagList::DiagMask_Enter() {
    const QString chart = text::trimBlanks(chart_->value());
    if (!chart.isEmpty()) Find_Person_Code(chart);
    Command1_Click();
    QCoreApplication::processEvents();
}

void FrmDiagList::DiagText_Enter() {
    const QString name = text::trimBlanks(name_->text());
    if (!name.isEmpty() && !Find_Person_Name(name)) return;  // a failed read searches nothing; a name no patient has
                                                              // searches by what the chart box holds
    Command1_Click();
}

void FrmDiagList::patientFinder() {
    if (pickers::pickPatient(this).isEmpty()) return;
    // Emptied first, so that a picked chart whose person record is not found does not stand beside
    // the former patient's name.
    name_->clear();
    chart_->setValue(Pick_Code);
    QCoreApplication::processEvents();
    DiagMask_Enter();
}

bool FrmDiagList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chart_ && event->type() == QEvent::FocusIn) {
        // entering the chart box (by mouse, Tab or code) empties both patient boxes; the window's return to the
        // front does not
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            // Only a focus change empties the boxes; the setValue calls in Find_Person_Name and
            // patientFinder do not pass through here, so the chart they set survives until the
            // search reads it.
            chart_->clearValue();
            name_->clear();
        }
    }
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event)->key())) {
        if (watched == chart_) {
            DiagMask_Enter();
            // Returning true ends the key press here; other keys and the focus event itself go on
            // to the box as usual.
            return true;
        }
        if (watched == name_) {
            DiagText_Enter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qel::cert
