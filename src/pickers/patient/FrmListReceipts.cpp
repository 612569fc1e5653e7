// The receipt panel of the payments tab: the three receipt sheets over the payments list, the printer, layout and
// condition, and the print.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>

#include "FinderLists.h"
#include "FrmList.h"
#include "ReceiptPrint.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::pickers {

namespace {

constexpr int kPaymentsTab = 1;
// Matches the 20 rows startList sets; appendRow only adds to them.
constexpr int kListedRows = 20;  // a listing leaves at least these rows
const char16_t* const kFormats[] = {u" 1번 양식 (한영수증 안에 일자를 기입 출력)", u" 2번 양식 (한영수증 안에 총계만 출력)",
                                    u" 3번 양식 (List 출력)"};

ui::Panel3D* caption(QWidget* parent, const QString& text, const QRect& at) {
    auto* p = new ui::Panel3D(text, parent);
    p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    p->setGeometry(at);
    return p;
}

}  // namespace

// Builds the panel hidden, over the area given in `over`. The three sheets stand side by side from
// the left, and the printer, layout and condition controls share the column that remains.
void FrmList::buildReceiptPanel(QWidget* page, const QRect& over) {
    auto* panel = new ui::Panel3D(QString(), page);
    panel->setGeometry(over);
    panel->hide();
    ssPanel1_ = panel;
    loadReceiptDesigns(receipts_);
    const int h = over.height();
    const int widths[] = {300, 300, 240};
    int x = 4;
    for (int i = 0; i < 3; ++i) {
        caption(panel, QString::fromUtf16(kFormats[i]), QRect(x, 4, widths[i], 22));
        auto* view = new sheet::SheetView(receipts_[static_cast<size_t>(i)], panel);
        view->setGeometry(x, 28, widths[i], h - 32);
        // The widths and gaps bring x to 4 + 304 + 304 + 244 = 856, where the control column
        // begins; it takes the rest of the panel less a margin of 4.
        x += widths[i] + 4;
    }
    const int w = over.width() - x - 4;
    caption(panel, QStringLiteral(" 프린터 선택"), QRect(x, 4, w, 22));
    printCombo_ = new QComboBox(panel);
    printCombo_->setGeometry(x, 28, w, 24);
    printCombo_->addItems(receiptPrinters());
    // When the setting names no printer the position is -1 and the box opens with nothing
    // selected.
    printCombo_->setCurrentIndex(receiptPrinterPosition());
    caption(panel, QStringLiteral(" 양식 선택"), QRect(x, 60, w, 22));
    formOption_ = new ui::OptionGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QStringLiteral("%1번 양식").arg(i + 1), panel);
        b->setGeometry(x + 6, 84 + 24 * i, w - 6, 22);
        formOption_->add(b);
    }
    formOption_->choose(0);
    caption(panel, QStringLiteral(" 조건 선택"), QRect(x, 160, w, 22));
    check3_ = new QCheckBox(QStringLiteral("일반일자 제외"), panel);
    check3_->setGeometry(x + 6, 184, w - 6, 22);
    // The signal `clicked` comes from the user's click, not from setChecked, so changing the box
    // in code does not rebuild the receipts.
    connect(check3_, &QCheckBox::clicked, this, &FrmList::Receipt_Make);
    ssCommand3_ = new ui::CommandButton(QStringLiteral("Print"), panel);
    ssCommand3_->setGeometry(x, 220, w, 40);
    connect(ssCommand3_, &QPushButton::clicked, this, &FrmList::SSCommand3_Click);
}

// Switches between the payments list and the receipt panel, which occupy the same place on the
// page. The way back needs no condition; the way in is checked first.
void FrmList::SSCommand2_Click() {
    sheet::SheetView* list = views_[kPaymentsTab];
    if (ssPanel1_->isVisible()) {
        ssPanel1_->hide();
        list->show();
        return;
    }
    // A receipt is made for the one chart number in the filter box, so without it, or with fewer
    // rows than a listing leaves, the list stays in view.
    if (text::trimBlanks(priceText_[0]->text()).isEmpty() || lists_[kPaymentsTab].maxRows() < kListedRows) return;
    list->hide();
    ssPanel1_->show();
    ssPanel1_->raise();
    // The sheets are filled each time the panel opens, so they follow the payments listed at that
    // moment.
    Receipt_Make();
}

void FrmList::Receipt_Make() {
    // The namespace prefix is needed: inside the class the plain name finds this member, which
    // takes no arguments, and hides the free function.
    pickers::Receipt_Make(receipts_, lists_[kPaymentsTab], priceText_[0]->text(), check3_->isChecked(), QDate::currentDate());
}

void FrmList::SSCommand3_Click() {
    const sheet::Sheet& payments = lists_[kPaymentsTab];
    const QString chart = priceText_[0]->text();
    Receipt_Make();  // the sheets as the list and the condition stand now
    // The rows and the patient are taken from the same list, chart number and condition that the
    // sheets were just built from, so the printed parts agree. The layout choice is passed as a
    // position counted from 0, so the button labelled 1 should give 0.
    printReceipt(formOption_->chosen(), printCombo_->currentIndex(), receipts_, takenRows(payments, chart, check3_->isChecked()),
                 receiptPatient(payments, chart), QDate::currentDate());
}

}  // namespace qel::pickers
