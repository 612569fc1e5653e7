/*
 * Runs the modal finder window, from building its tabs to handing back the picked chart number.
 * Callers and window communicate through the shared Pick_ values: Pick_Tab chooses the opening
 * tab, Pick_Code and Pick_Date can preset the payments filter, and Pick_Code carries the result
 * out. The first activation is deferred until the window is shown; it fills the opening tab's
 * list, and later tab changes refill the first three. Double click and Enter both end in pickRow,
 * which stores the chart number and accepts the dialog.
 */
#include "FrmList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include "FinderLists.h"
#include "NameIndex.h"
#include "Payments.h"
#include "Reservations.h"
#include "WaitingList.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "core/store/RecordStore.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Activation.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/WindowKeys.h"

namespace qel::pickers {

namespace {

const char16_t* const kTabs[] = {u"대기자", u"수납현황", u"예약현황", u"이름색인", u"종료"};
const char16_t* const kBoxLabels[] = {u"챠트번호", u"성    명", u"주민등록번호", u"세 대 주", u"세대주 주민번호"};
// These positions must match the order of kTabs. Tabs 0 to 3 also index lists_ and views_; the
// closing tab has no entry there.
constexpr int kPaymentsTab = 1;
constexpr int kReservationsTab = 2;
constexpr int kNameTab = 3;
constexpr int kCloseTab = 4;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

FrmList::FrmList(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Qel_List"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::px(15000), ui::px(9000));
    move(0, ui::px(480));
    tabs_ = new QTabWidget(this);
    tabs_->setGeometry(rect());
    for (int n = 0; n < 4; ++n) Load_Sheet_Design(lists_[static_cast<size_t>(n)], QStringLiteral("listsp%1.ss2").arg(n));
    // Uses the same design as list 3, the name index.
    Load_Sheet_Design(nmSpread_, QStringLiteral("listsp3.ss2"));
    for (int t = 0; t < 5; ++t) {
        auto* page = new QWidget;
        tabs_->addTab(page, QString::fromUtf16(kTabs[t]));
        // The closing tab stays an empty page, since selecting it closes the window.
        if (t == kCloseTab) continue;
        auto* view = new sheet::SheetView(lists_[static_cast<size_t>(t)], page);
        views_[static_cast<size_t>(t)] = view;
        view->setGeometry(t == kNameTab ? QRect(4, 70, width() - 16, height() - 110) : QRect(4, 56, width() - 16, height() - 96));
        connect(view, &sheet::SheetView::cellDoubleClicked, this, [this, t](int, int row) { pickRow(t, row); });
        connect(view, &sheet::SheetView::keyDown, this, [this, t](int key, Qt::KeyboardModifiers, bool* consumed) {
            const sheet::Sheet& s = lists_[static_cast<size_t>(t)];
            // In Normal mode the key is left unconsumed, so the sheet handles Enter itself and no
            // row is picked.
            if (!isEnter(key) || s.operationMode() == sheet::OperationMode::Normal) return;  // Enter edits there
            *consumed = true;
            pickRow(t, s.activeRow());
        });
    }
    buildWaitingTab(tabs_->widget(0));
    buildPaymentsTab(tabs_->widget(kPaymentsTab));
    buildReservationsTab(tabs_->widget(kReservationsTab));
    buildNameTab(tabs_->widget(kNameTab));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int t) {
        // Form_Activate selects the opening tab and fills its list itself; without this test the
        // selection would list it a second time.
        if (!activated_) return;
        if (t == kCloseTab) reject();
        else if (t < kNameTab) ListCom_Click(t);
    });
    // Esc closes the window from any control, a cell being edited included
    new ui::WindowKeys(this, {Qt::Key_Escape}, [this](int) {
        reject();
        return true;
    });
}

FrmList::~FrmList() = default;

void FrmList::buildNameTab(QWidget* page) {
    int x = 4;
    for (int b = 0; b < 5; ++b) {
        auto* label = new ui::Panel3D(QString::fromUtf16(kBoxLabels[b]), page);
        label->setGeometry(x, 4, 150, 24);
        auto* box = new QLineEdit(page);
        box->setGeometry(x, 30, 150, 26);
        // Enter in these boxes is caught in eventFilter, which finds the box by its index in
        // nmText_.
        box->installEventFilter(this);
        nmText_[static_cast<size_t>(b)] = box;
        x += 156;
    }
    check1_ = new QCheckBox(QStringLiteral("유사이름 찾기"), page);
    check1_->setGeometry(x + 4, 30, 150, 26);
    connect(check1_, &QCheckBox::clicked, this, [this] { nmText_[1]->setFocus(); });
}

void FrmList::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The zero timer lets the show event finish before the first listing runs. Once activated_ is
    // set, showing the window again does not repeat it.
    if (!activated_) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void FrmList::Form_Activate() {
    // A Pick_Tab of 4 or more leaves the current tab and Pick_Code as they are and runs no
    // listing.
    if (Pick_Tab < 4) {
        tabs_->setCurrentIndex(Pick_Tab);
        if (Pick_Tab == kPaymentsTab && !Pick_Code.isEmpty()) {
            priceText_[0]->setText(Pick_Code);
            const QString issue = dashedDate(Pick_Date);
            const QString first = text::trimBlanks(Setup_Value[19]);
            // The period runs from the date in setup value 19 to the issue date. If that value is
            // not 10 characters long, both ends are the issue date, for example "20240305" shown
            // as "2024-03-05".
            startDay_[1]->setText(first.size() == 10 ? first : issue);
            endDay_[1]->setText(issue);
        }
        // Must follow the use of Pick_Code above. Emptying it means that closing without a pick
        // leaves no chart number behind.
        Pick_Code.clear();
        QCoreApplication::processEvents();
        ListCom_Click(Pick_Tab);
        if (Pick_Tab == kNameTab) nmText_[1]->setFocus();
        else views_[static_cast<size_t>(Pick_Tab)]->setFocus();
    }
    activated_ = true;
    bool ticked = false;
    if (readSimilarSwitch(ticked)) check1_->setChecked(ticked);
    QCoreApplication::processEvents();
    // The tab is asked for again because the events just processed may have changed it.
    if (tabs_->currentIndex() == kNameTab) nmText_[1]->setFocus();
}

void FrmList::ListCom_Click(int index) {
    sheet::Sheet& s = lists_[static_cast<size_t>(index)];
    // The name index has no period boxes, and startDay_ and endDay_ have three entries, so index 3
    // must return before they are read.
    if (index == kNameTab) {
        s.blockAction(1, 1, s.maxCols(), s.maxRows(), sheet::Sheet::ActionClearText);
        s.setMaxRows(20);
        s.setActiveCell(1, 1);
        return;
    }
    const QString from = periodDate(startDay_[static_cast<size_t>(index)]->text());
    const QString to = periodDate(endDay_[static_cast<size_t>(index)]->text());
    if (from.isEmpty() || to.isEmpty()) {
        // With an invalid period the old rows are cleared too, so they cannot be taken for the
        // result of the dates now in the boxes.
        startList(s);
        ui::showMessage(QStringLiteral("기간을 확인 하세요. (YYYY-MM-DD)"));
        return;
    }
    db::DbError e;
    if (index == 0) {
        // The values are passed by position, so the order of the combo boxes has to match the
        // fields of the filter that listWaiting takes.
        e = listWaiting(s, {from, to, waitingCombos_[0]->currentIndex(), waitingCombos_[1]->currentIndex(),
                            waitingCombos_[2]->currentIndex(), waitingCombos_[3]->currentIndex(),
                            waitingCombos_[4]->currentIndex(), waitingCombos_[5]->currentIndex()});
    } else if (index == kPaymentsTab) {
        e = listPayments(s, {from, to, priceText_[0]->text(), priceText_[1]->text(), priceCombos_[0]->currentIndex(),
                             priceCombos_[1]->currentIndex(), check2_->isChecked(), SPrice_Listing});
        // The flag applies to one payments listing and is dropped afterwards, so the next one
        // starts without it.
        SPrice_Listing = false;
    } else {
        e = listReservations(s, {from, to, reserveCombos_[0]->currentIndex(), reserveCombos_[1]->currentIndex(),
                                 reserveCombos_[2]->currentIndex()});
    }
    views_[static_cast<size_t>(index)]->showActiveCell();
    showReadError(e);
}

void FrmList::NmText_KeyDown(int box) {
    const QString x = text::trimBlanks(nmText_[static_cast<size_t>(box)]->text());
    if (x.isEmpty()) return;
    // The box number is cast to NameBox, so the boxes must keep the order of that enum.
    const db::DbError e = searchNameIndex(lists_[kNameTab], static_cast<NameBox>(box), x, check1_->isChecked());
    showReadError(e);
    views_[kNameTab]->showActiveCell();
    views_[kNameTab]->setFocus();
}

void FrmList::pickRow(int n, int row) {
    const sheet::Sheet& s = lists_[static_cast<size_t>(n)];
    // Row 0 and below are headings, and a sheet in Normal mode is being edited, so neither gives a
    // pick.
    if (row < 1 || s.operationMode() == sheet::OperationMode::Normal) return;
    // The chart number is in column 2 of the payments and reservations and in column 1 of the
    // other two lists. The spare rows under a listing have none and are ignored.
    const QString chart = text::trimBlanks(s.text(n == kPaymentsTab || n == kReservationsTab ? 2 : 1, row));
    if (chart.isEmpty()) return;
    Pick_Code = chart;
    accept();
}

// Both accept and reject pass through here, so the similar-name switch is stored whether or not a
// patient was picked.
void FrmList::done(int r) {
    writeSimilarSwitch(check1_->isChecked());
    QDialog::done(r);
}

bool FrmList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event)->key())) {
        for (int b = 0; b < 5; ++b) {
            if (watched == nmText_[static_cast<size_t>(b)]) {
                NmText_KeyDown(b);
                // Returning true ends the key press here, so Enter does not also reach the dialog
                // and trigger a default button.
                return true;
            }
            if (watched == nmText1_[static_cast<size_t>(b)]) {
                NmText1_KeyDown(b);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString pickPatient(QWidget* parent, const QString& day) {
    Pick_Tab = 3;
    if (!day.isEmpty()) Pick_Date = day;
    // Emptied before the window opens, so a value from an earlier pick cannot be returned when
    // this one is cancelled.
    Pick_Code.clear();
    Pick_Name.clear();
    Pick_Value2.clear();
    FrmList finder(parent);
    finder.exec();
    ui::focusBackAfterModal(parent);
    return text::trimBlanks(Pick_Code);
}

}  // namespace qel::pickers
