// The finder's tabs "대기자", "수납현황" and "예약현황": their filters, the reservations edited in place and the patient
// search that copies a patient into a reservation row.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "FinderLists.h"
#include "FrmList.h"
#include "NameIndex.h"
#include "Reservations.h"
#include "core/store/RecordStore.h"
#include "data/PageLayout.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Messages.h"

namespace qel::pickers {

namespace {

// The index of this tab in startDay_, endDay_, listCom_, lists_ and views_. The waiting tab uses 0
// and the payments tab 1, as bare numbers.
constexpr int kReservationsTab = 2;
// In the order of NameBox: the position of a caption becomes the index in nmText1_, and
// NmText1_KeyDown casts that index to NameBox. A caption moved here alone would stand over a box
// that searches another field.
const char16_t* const kSearchLabels[] = {u"챠트번호", u"성    명", u"주민등록번호", u"세 대 주", u"세대주 주민번호"};

// The entries go in before the selection, because a combo box without entries cannot take an
// index.
QComboBox* listBox(QWidget* page, const QString& caption, const QStringList& entries, int selected, int x, int width) {
    auto* c = labelled(page, caption, new QComboBox, x, 4, width);
    c->addItems(entries);
    c->setCurrentIndex(selected);
    return c;
}

}  // namespace

// Both days start at today, so an untouched period covers one day. The slot i must be the tab's
// index, since the other code finds the boxes by it.
void FrmList::addPeriod(QWidget* page, int i) {
    startDay_[static_cast<size_t>(i)] = labelled(page, QStringLiteral("시작일"), new ui::DateBox, 4, 4, 110);
    endDay_[static_cast<size_t>(i)] = labelled(page, QStringLiteral("종료일"), new ui::DateBox, 118, 4, 110);
    startDay_[static_cast<size_t>(i)]->setToday();
    endDay_[static_cast<size_t>(i)]->setToday();
}

// The index is captured by value because the connection outlives this call; each tab's button thus
// reaches ListCom_Click with its own number.
ui::CommandButton* FrmList::addSearchButton(QWidget* page, int i, int x) {
    auto* b = new ui::CommandButton(QStringLiteral("조회"), page);
    b->setGeometry(x, 4, 52, 47);
    connect(b, &QPushButton::clicked, this, [this, i] { ListCom_Click(i); });
    listCom_[static_cast<size_t>(i)] = b;
    return b;
}

void FrmList::buildWaitingTab(QWidget* page) {
    addPeriod(page, 0);
    // The status starts on its second entry (position 1), while department, room and doctor start
    // on position 0. Positions, not texts, are the selection, so reordering an entry list changes
    // what these defaults mean.
    waitingCombos_[0] = listBox(page, QStringLiteral("상    태"), waitingStatuses(), 1, 232, 80);
    waitingCombos_[1] = listBox(page, QStringLiteral("환자구분"), patientClasses(), kAllClasses, 316, 140);
    waitingCombos_[2] = listBox(page, QStringLiteral("확장분류"), extendedClasses(), kAllExtended, 460, 96);
    waitingCombos_[3] = listBox(page, QStringLiteral("진 료 과"), finderDepartments(), 0, 560, 104);
    waitingCombos_[4] = listBox(page, QStringLiteral("진 료 실"), consultingRooms(), 0, 668, 96);
    waitingCombos_[5] = listBox(page, QStringLiteral("진 료 의"), doctorEntries(), 0, 768, 100);
    addSearchButton(page, 0, 872);
    auto* remove = new ui::CommandButton(QStringLiteral("대기자삭제"), page);  // shown, without a function
    remove->setGeometry(928, 4, 60, 47);
}

void FrmList::buildPaymentsTab(QWidget* page) {
    addPeriod(page, 1);
    priceText_[0] = labelledBox(page, QStringLiteral("챠트번호"), 232, 4, 90);
    priceText_[1] = labelledBox(page, QStringLiteral("성    명"), 326, 4, 90);
    priceCombos_[0] = listBox(page, QStringLiteral("진 료 과"), finderDepartments(), 0, 420, 110);
    priceCombos_[1] = listBox(page, QStringLiteral("진 료 실"), consultingRooms(), 0, 534, 100);
    check2_ = new QCheckBox(QStringLiteral("외래만"), page);
    check2_->setGeometry(640, 27, 70, 24);
    check2_->setChecked(true);
    addSearchButton(page, 1, 712);
    ssCommand2_ = new ui::CommandButton(QStringLiteral("영수증 및 수납현황 출력"), page);
    ssCommand2_->setGeometry(772, 4, 140, 47);
    connect(ssCommand2_, &QPushButton::clicked, this, &FrmList::SSCommand2_Click);
    sheet::SheetView* list = views_[1];
    // A right click anywhere on the list runs the same listing as the button, but with the flag
    // raised first, so that ListCom_Click already finds it set.
    connect(list, &sheet::SheetView::cellRightClicked, this, [this] {
        SPrice_Listing = true;
        ListCom_Click(1);
    });
    buildReceiptPanel(page, list->geometry());
}

void FrmList::buildReservationsTab(QWidget* page) {
    addPeriod(page, kReservationsTab);
    reserveCombos_[0] = listBox(page, QStringLiteral("진 료 과"), finderDepartments(), 0, 232, 110);
    reserveCombos_[1] = listBox(page, QStringLiteral("진 료 실"), consultingRooms(), 0, 346, 100);
    reserveCombos_[2] = listBox(page, QStringLiteral("검 사 실"), examinationRooms(), 0, 450, 110);
    addSearchButton(page, kReservationsTab, 564);
    giveReservationLists(lists_[kReservationsTab], reserveMemoItems());

    sheet::SheetView* list = views_[kReservationsTab];
    list->setGeometry(4, 56, width() - 16, 300);
    // Row 0 is the heading: a click there switches the mode, and clicks on the reservations
    // themselves do nothing here.
    connect(list, &sheet::SheetView::cellClicked, this, [this](int, int row) {
        if (row == 0) toggleReservationMode();
    });
    // written once the edit has ended, so that a message or a new listing never runs inside the editor's commit
    connect(list, &sheet::SheetView::cellChanged, this, [this](int col, int row) { ListSpread_Change(kReservationsTab, col, row); },
            Qt::QueuedConnection);

    // Each box is 130 wide with a gap of 4, so the five start at 4, 138, 272, 406 and 540.
    int x = 4;
    for (int b = 0; b < 5; ++b) {
        auto* box = labelledBox(page, QString::fromUtf16(kSearchLabels[b]), x, 362, 130);
        // The form sees the events of the box before the box does.
        box->installEventFilter(this);
        nmText1_[static_cast<size_t>(b)] = box;
        x += 134;
    }
    nmView_ = new sheet::SheetView(nmSpread_, page);
    // The height leaves 40 below the sheet: in a form 700 high it is 248 high and ends at 660.
    nmView_->setGeometry(4, 412, width() - 16, height() - 452);
    connect(nmView_, &sheet::SheetView::cellDoubleClicked, this, [this](int, int row) { copyFoundPatient(row); });
    // Return and the keypad's Enter do the same as a double click, on the active row. Other keys
    // leave before `consumed` is set and so stay unhandled here.
    connect(nmView_, &sheet::SheetView::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool* consumed) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        *consumed = true;
        copyFoundPatient(nmSpread_.activeRow());
    });
}

// Single selection is the mode for reading, Normal the one in which copyFoundPatient may write.
// Going to Normal keeps the rows as they are; going back lists them again through ListCom_Click.
void FrmList::toggleReservationMode() {
    sheet::Sheet& s = lists_[kReservationsTab];
    if (s.operationMode() == sheet::OperationMode::SingleSelect) {
        s.setOperationMode(sheet::OperationMode::Normal);
        return;
    }
    s.setOperationMode(sheet::OperationMode::SingleSelect);
    ListCom_Click(kReservationsTab);
}

// Changes on the other tabs are ignored. The messages come before the new listing, so the user
// reads them while the edited row is still on the sheet.
void FrmList::ListSpread_Change(int n, int col, int row) {
    if (n != kReservationsTab) return;
    const ReservationWrite w = writeReservation(lists_[kReservationsTab], col, row);
    if (!w.message.isEmpty()) ui::showMessage(w.message);
    tellReservationFailure(w);
    if (w.relist) ListCom_Click(kReservationsTab);
}

// A blank box returns early and keeps the previous matches. Otherwise the search leaves row 1
// active and the focus moves to the result sheet, so that pressing Enter again copies the first
// match.
void FrmList::NmText1_KeyDown(int box) {
    const QString x = text::trimBlanks(nmText1_[static_cast<size_t>(box)]->text());
    if (x.isEmpty()) return;
    showReadError(searchReservationPatients(nmSpread_, static_cast<NameBox>(box), x));
    nmView_->showActiveCell();
    nmView_->setFocus();
}

void FrmList::copyFoundPatient(int row) {
    const sheet::Sheet& found = nmSpread_;
    sheet::Sheet& list = lists_[kReservationsTab];
    const QString chart = text::trimBlanks(found.text(1, row));
    // Nothing is copied from the heading (row 0), from an empty spare row, outside Normal mode, or
    // when no reservation row is active.
    if (row < 1 || chart.isEmpty() || list.operationMode() != sheet::OperationMode::Normal || list.activeRow() < 1) return;
    // The target is the active row of the reservations, not the row clicked in the search result.
    // Just the chart number and the name are taken over.
    list.setText(reserve_col::Code, list.activeRow(), chart);
    list.setText(reserve_col::Name, list.activeRow(), text::trimBlanks(found.text(2, row)));
    views_[kReservationsTab]->setFocus();
}

}  // namespace qel::pickers
