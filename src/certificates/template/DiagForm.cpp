/*
 * Builds a certificate screen from a KindSpec table and runs its header, activation, new-sheet and
 * focus steps. The constructor makes the fixed frame, the kind's own body controls and the
 * right-hand tabs, then Form_Load fills them. Controls are kept in maps by kind and index, and
 * controlText, setControlText, widgetOf and focusRef reach them through a Ref, so the flows need
 * not know which controls a kind has. Activation and Enter in the chart or number box meet in
 * DiagMask_Enter, which fills the patient, proposes a number or looks a certificate up. New_Sheet
 * must come before a chart is filled in, since it empties everything but the chart number.
 */
#include "DiagForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "core/layout/DiagLayout.h"
#include "core/numbering/Numbering.h"
#include "core/phrases/PhraseBook.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "core/store/RecordStore.h"
#include "core/visits/VisitList.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Activation.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"
#include "platform/widgets/WindowKeys.h"

namespace qel::cert {

using ui::twipsRect;

namespace {

// The position in this array is the command's index: kCommandX, the shortcut keys and
// DiagCom_Click all count the same way, so a change of order must be made in all of them.
const char16_t* const kCommandCaptions[] = {u"저장       (Ins)", u"색인      (F1)", u"삭제       (F12)", u"출력      (F7)",
                                           u"종료     (Esc)"};
// Left edges in twips, each button being 1605 wide. The third ends at 3210 + 1605 = 4815 and the
// fourth starts at 6105; the gap holds the copies caption and list, from 4890 to 6045.
const int kCommandX[] = {0, 1605, 3210, 6105, 7710};

const QString& setup(int code) { return Setup_Value.at(static_cast<size_t>(code)); }

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both must count as
// Enter on this screen.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// The build order matters: buildTabs hands the layout loader the print and visit sheets that
// buildFrame has sized, and Form_Load writes into controls made by all three build steps.
Diag_Form::Diag_Form(KindSpec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)) {
    setWindowTitle(spec_.caption);
    setFixedSize(ui::px(spec_.widthTwips), ui::px(spec_.heightTwips));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE7, 0xE7, 0xDA));  // &H00DAE7E7&
    setPalette(pal);
    buildFrame();
    buildBody();
    buildTabs();
    auto* watcher = new ui::ActivationWatcher(this);
    connect(watcher, &ui::ActivationWatcher::activated, this, &Diag_Form::Form_Activate);
    new ui::WindowKeys(this, {Qt::Key_Escape, Qt::Key_Insert, Qt::Key_F1, Qt::Key_F7, Qt::Key_F12}, [this](int key) {
        // Turns the key into the button index of the command bar; Escape is the one key left over
        // and so falls through to 4. A key added to the list above without a case here would act
        // as close.
        const int button = key == Qt::Key_Insert ? 0 : key == Qt::Key_F1 ? 1 : key == Qt::Key_F12 ? 2 : key == Qt::Key_F7 ? 3 : 4;
        DiagCom_Click(button);
        return true;
    });
    Form_Load();
}

Diag_Form::~Diag_Form() = default;

// -- construction

void Diag_Form::buildFrame() {
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("NanumGothic")});
    tahoma.setPointSize(9);
    for (int i = 0; i < 5; ++i) {
        auto* b = new ui::CommandButton(QString::fromUtf16(kCommandCaptions[i]), this);
        b->setFont(tahoma);
        b->setGeometry(twipsRect(kCommandX[i], 0, 1605, 585));
        // Without focus of its own, a clicked command button leaves the cursor in the box the user
        // was in.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { DiagCom_Click(i); });
        diagCom_[static_cast<size_t>(i)] = b;
    }
    (new ui::Panel3D(QStringLiteral("출 력 매 수"), this))->setGeometry(twipsRect(4890, 30, 1155, 255));
    copies_ = new QComboBox(this);
    copies_->setEditable(true);
    copies_->setInsertPolicy(QComboBox::NoInsert);  // a typed text is never added to the list
    copies_->setGeometry(twipsRect(4890, 270, 1155, 330));

    header_ = new ui::Panel3D(QString(), this);
    header_->setGeometry(twipsRect(0, 600, 9360, 1290));
    auto* title = new QLabel(spec_.formTitle, header_);
    title->setGeometry(twipsRect(3150, 120, 2760, 1050));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    const struct {
        int index;
        const char16_t* label;
        QRect box, labelRect;
        QString mask;
    } boxes[] = {
        {0, u"병록번호", twipsRect(1050, 480, 2025, 315), twipsRect(60, 480, 975, 315), QStringLiteral("&&&&&&-&&&&&&&")},
        {1, u"년 번호", twipsRect(1050, 780, 2025, 315), twipsRect(60, 780, 975, 315), QStringLiteral("####-####")},
        {2, u"주민등록번호", twipsRect(7290, 810, 2025, 315), twipsRect(5985, 810, 1290, 315), QStringLiteral("&&&&&&-&&&&&&&")},
    };
    // These three boxes go into the same map as the kind's masked boxes, so a body control of type
    // Mask that used index 0, 1 or 2 would replace the header's entry.
    for (const auto& b : boxes) {
        auto* label = new ui::Panel3D(QString::fromUtf16(b.label), header_);
        label->setGeometry(b.labelRect);
        auto* m = new ui::MaskedEdit(b.mask, header_);
        m->setGeometry(b.box);
        // The number box takes digits alone, so the input method is off there and on in the other
        // two.
        m->setAttribute(Qt::WA_InputMethodEnabled, b.index != 1);
        m->installEventFilter(this);
        masks_[b.index] = m;
    }
    chartNote_ = new QLabel(header_);
    chartNote_->setGeometry(twipsRect(60, 1110, 5900, 180));
    chartNote_->setStyleSheet(QStringLiteral("color: #800000"));
    auto* modeLabel = new ui::Panel3D(QStringLiteral("병명 출력조건:"), header_, ui::Panel3D::Bevel::None);
    modeLabel->setGeometry(twipsRect(6900, 180, 1365, 255));
    optionMode_ = new ui::OptionGroup(this);
    for (const auto& [i, caption] : {std::pair{0, u"영문명칭"}, {1, u"한글명칭"}}) {
        auto* r = new QRadioButton(QString::fromUtf16(caption), header_);
        r->setGeometry(twipsRect(8280, i == 0 ? 180 : 420, 1050, 255));
        r->setFocusPolicy(Qt::NoFocus);
        optionMode_->add(r);
    }

    footer_ = new ui::Panel3D(QString(), this);
    footer_->setGeometry(twipsRect(0, 8310, 9345, 2820));
    auto* footerCaption = new ui::Panel3D(spec_.footerCaption, footer_, ui::Panel3D::Bevel::None);
    footerCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    footerCaption->setGeometry(twipsRect(60, 120, 9225, 420));
    auto* issueLabel = new ui::Panel3D(QStringLiteral("발 행 일 자"), footer_);
    // The spec's rectangles are in twips. The caption starts at 300 and its width ends it 15 short
    // of the date box: with the box at x = 1500 the width is 1185 and the right edge 1485.
    issueLabel->setGeometry(twipsRect(300, spec_.issueDateRect.y(), spec_.issueDateRect.x() - 315, spec_.issueDateRect.height()));
    auto* issue = new ui::DateBox(footer_);
    issue->setGeometry(twipsRect(spec_.issueDateRect.x(), spec_.issueDateRect.y(), spec_.issueDateRect.width(), spec_.issueDateRect.height()));
    issue->lineEdit()->installEventFilter(this);
    // Filed under the kind's own index, not a fixed one, so that issueDateText and the loop that
    // sets today's date find it like a date box of the body.
    dates_[spec_.issueDate.index] = issue;
    const QPoint panels[] = {{300, 1080}, {300, 1500}, {300, 1920}, {330, 2340}};
    for (int i = 0; i < 4; ++i) {
        auto* p = new ui::Panel3D(QString(), footer_, ui::Panel3D::Bevel::Sunken);
        p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        p->setGeometry(twipsRect(panels[i].x(), panels[i].y(), 8985, 375));
        diagPanel_[static_cast<size_t>(i)] = p;
    }
    // Both sheets get their size here, before buildTabs passes their addresses to
    // Load_Diag_Layout; assigning them later would throw away what the layout set.
    printSheet_ = sheet::Sheet(9, 44);
    visitSheet_ = sheet::Sheet(17, 20);
}

void Diag_Form::buildBody() {
    for (const ControlSpec& c : spec_.controls) {
        if (!c.label.isEmpty()) {
            auto* label = new ui::Panel3D(c.label, this);
            label->setGeometry(twipsRect(c.labelRect.x(), c.labelRect.y(), c.labelRect.width(), c.labelRect.height()));
            // a label beside several rows has its caption at its top, clear of what lies on it
            if (c.labelRect.height() > 800) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        const QRect r = twipsRect(c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
        switch (c.ref.ctl) {
            case Ctl::Text: {
                auto* e = new QLineEdit(this);
                e->setGeometry(r);
                e->installEventFilter(this);
                texts_[c.ref.index] = e;
                break;
            }
            case Ctl::Mask: {
                auto* m = new ui::MaskedEdit(c.mask, this);
                m->setGeometry(r);
                m->installEventFilter(this);
                masks_[c.ref.index] = m;
                break;
            }
            case Ctl::Date: {
                auto* d = new ui::DateBox(this);
                d->setGeometry(r);
                d->lineEdit()->installEventFilter(this);
                dates_[c.ref.index] = d;
                break;
            }
            case Ctl::Option: {
                auto* o = new QRadioButton(c.caption, this);
                o->setGeometry(r);
                // The first button of a group creates it and later ones join it, so the order of
                // the controls in the table is the order in which buttons enter the group.
                if (!groups_.count(c.group)) groups_[c.group] = new ui::OptionGroup(this);
                groups_[c.group]->add(o);
                // Buttons are found by their own index in options_, while groups_ goes by group
                // number. A Ref of type Option is read by controlText and setControlText as a
                // group number.
                options_[c.ref.index] = o;
                break;
            }
            case Ctl::Grid: {
                auto sheet = std::make_unique<sheet::Sheet>(c.cols, c.rows);
                sheet->setHeadersVisible(false, false);
                // the rows share the grid's height; rows too low to read scroll instead
                const double rowHeight = c.rect.height() / 20.0 / std::max(1, c.rows);
                // Twips divided by 20 are points. A grid 2400 twips high with 8 rows gives 120 / 8
                // = 15 points and no scrolling; with 12 rows it gives 10, below the limit, so the
                // rows become 13.5 points high and a scroll bar may appear. A row count of 0 is
                // divided as 1.
                const bool scrolls = rowHeight < 12;
                sheet->setDefaultRowHeight(scrolls ? 13.5 : rowHeight);
                // The widths count from 0 and the sheet's columns from 1, hence the shift.
                for (size_t i = 0; i < c.colWidths.size(); ++i) sheet->setColWidth(static_cast<int>(i) + 1, c.colWidths[i]);
                for (int col : c.latinCols) sheet->colFormat(col).latinInput = 1;
                // The view works on the sheet by reference. Moving the unique_ptr into grids_
                // below does not move the sheet itself, so the reference stays good as long as the
                // map entry lives.
                auto* view = new sheet::SheetView(*sheet, this);
                view->setGeometry(r);
                view->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
                view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                // Copied out because the lambda outlives the loop variable c.
                const int index = c.ref.index;
                connect(view, &sheet::SheetView::keyDown, this,
                        [this, index](int key, Qt::KeyboardModifiers, bool* consumed) { grid_KeyDown(index, key, consumed); });
                grids_[index] = std::move(sheet);
                gridViews_[index] = view;
                break;
            }
            case Ctl::Check:
            case Ctl::Combo:
            case Ctl::Label: break;  // no kind on this frame has them yet
        }
    }
    // a birth-date calendar lies under its masked box; only its drop-down button shows, and it opens at the box's date
    if (ui::DateBox* cal = DiagCombo(spec_.birthCalendar.index); cal && spec_.birthCalendar.index >= 0 && widgetOf(spec_.birthBox)) {
        // The masked box is raised so that it covers the calendar's own text; the two share one
        // place on the screen.
        widgetOf(spec_.birthBox)->raise();
        cal->lineEdit()->setFocusPolicy(Qt::NoFocus);
        cal->setFocusPolicy(Qt::NoFocus);
        // The box is read without its mask's dashes but written with them: a picked 5 March 1980
        // is set as "1980-03-05" and read back as "19800305". An empty or partial entry gives an
        // invalid date here.
        cal->setOpening([this] { return QDate::fromString(controlText(spec_.birthBox), QStringLiteral("yyyyMMdd")); });
        connect(cal, &ui::DateBox::datePicked, this,
                [this](const QDate& d) { setControlText(spec_.birthBox, d.toString(QStringLiteral("yyyy-MM-dd"))); });
    }
}

void Diag_Form::buildTabs() {
    tabs_ = new QTabWidget(this);
    tabs_->setGeometry(twipsRect(9330, 0, 5955, 11145));
    auto* phrases = new QWidget;
    auto* list = new QWidget;
    auto* chart = new QWidget;
    tabs_->addTab(phrases, QStringLiteral("모음장"));
    tabs_->addTab(list, QStringLiteral("List"));
    tabs_->addTab(chart, QStringLiteral("Chart"));
    // The layout is applied to all five sheets before the views for the tabs are made on them. The
    // kind goes in as a number; toInt gives 0 for a text that is not one.
    Load_Diag_Layout({&printSheet_, &visitSheet_, &selSheet_, &listSheet_, &chartSheet_}, spec_.sw.toInt());

    selView_ = new sheet::SheetView(selSheet_, phrases);
    selView_->setGeometry(twipsRect(30, 30, 5865, 10755));
    connect(selView_, &sheet::SheetView::cellClicked, this, &Diag_Form::DiagSelSpread_Click);
    // Each change of a phrase cell is handed on for saving at once, row by row; the phrase book
    // has no save step of its own here.
    connect(selView_, &sheet::SheetView::cellChanged, this, [this](int col, int row) { Save_Sel_Row(selSheet_, col, row); });

    chkList_ = new QCheckBox(QStringLiteral("개인별 List 보기"), list);
    chkList_->setGeometry(twipsRect(30, 30, 2500, 300));
    connect(chkList_, &QCheckBox::clicked, this, &Diag_Form::ChkList_Click);
    listView_ = new sheet::SheetView(listSheet_, list);
    listView_->setGeometry(twipsRect(30, 390, 5895, 10365));
    connect(listView_, &sheet::SheetView::cellClicked, this, [this](int col, int row) { Sort_By_Header(listSheet_, col, row); });
    connect(listView_, &sheet::SheetView::cellDoubleClicked, this, [this](int, int row) { DiagListSpread_Open(row); });
    connect(listView_, &sheet::SheetView::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool* consumed) {
        if (!isEnter(key)) return;
        *consumed = true;
        DiagListSpread_Open(listSheet_.activeRow());
    });

    // Two rows of twelve months, with column 13 left for the year of each row. The month number
    // equals the column number, so a clicked column from 1 to 12 is the month.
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
    connect(monthView_, &sheet::SheetView::cellClicked, this, &Diag_Form::chtmonth_Click);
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
    // Reads the chart tab again for the month already chosen, so that a change in the three lists
    // takes effect; without a chart number there is nothing to read.
    connect(reload_, &QPushButton::clicked, this, [this] {
        const QString chartNo = controlText(Ref::mask(0));
        if (!chartNo.isEmpty()) loadHistory(Chart_Month);
    });
    missing_ = new QLabel(chart);
    missing_->setGeometry(twipsRect(30, 1050, 5865, 270));
    missing_->setStyleSheet(QStringLiteral("color: #800000"));
    chartView_ = new sheet::SheetView(chartSheet_, chart);
    chartView_->setGeometry(twipsRect(30, 1350, 5865, 9405));
    // Connected after the tabs are added, because QTabWidget already reports a change of page when
    // it gets its first one, and SSTab1_Click would then run during construction.
    connect(tabs_, &QTabWidget::currentChanged, this, &Diag_Form::SSTab1_Click);
}

// -- A. Load

void Diag_Form::Form_Load() {
    // The chart number handed over at startup is taken once. This marks it as still due until
    // Form_Activate uses it.
    firstActivate_ = true;
    move(0, 0);
    optionMode_->choose(1);
    diagPanel_[0]->setCaption(QStringLiteral("의 료  기 관 : ") + setup(2) + QStringLiteral("  ") + setup(6));
    diagPanel_[1]->setCaption(QStringLiteral("주소 및 명칭 : ") + setup(8) + u' ' + setup(9));
    diagPanel_[2]->setCaption(QStringLiteral("전화 및 Fax  : ") + setup(10) + QStringLiteral(", ") + setup(355));
    diagPanel_[3]->setCaption(QStringLiteral("면 허 번 호  : 제 ") + setup(3) + QStringLiteral("호     의사성명 : ") + setup(11) +
                              QStringLiteral("  (인)"));
    // Kept so that New_Sheet can put the window's title back after a flow has changed it.
    baseCaption_ = windowTitle();
    showReadError(Load_Sel_List(selSheet_));
    copies_->addItems({QStringLiteral(" 1 매"), QStringLiteral(" 2 매"), QStringLiteral(" 3 매"), QStringLiteral(" 4 매"), QStringLiteral(" 5 매")});
    copies_->setCurrentIndex(0);
    // buildTabs gave this list positions 0 to 4; these two become 5 and 6. They must be in before
    // setSheetDefaults, which may choose any position up to 6.
    slipCombo_[0]->addItems({QStringLiteral("5. 3개월"), QStringLiteral("6. 6개월")});
    setSheetDefaults();  // a save before any new sheet still has its dates
}

// -- B. Activation

void Diag_Form::Form_Activate() {
    BusyScope busy(*this);  // a key queued meanwhile does not run against the half-built sheet
    // The steps below let pending events run, so a second activation can arrive inside the first.
    // It stops here, and as firstActivate_ has not been touched, a hand-over not yet made stays
    // due.
    if (!busy.entered()) return;
    bool handedOver = false;
    if (!Start_Chart_No.isEmpty() && firstActivate_) {
        // Cleared before events are processed, so the hand-over cannot start twice. While
        // Start_Chart_No is empty the flag stays set, and a number given later is still taken at
        // the next activation.
        firstActivate_ = false;
        New_Sheet();
        QCoreApplication::processEvents();
        setControlText(Ref::mask(0), Start_Chart_No);
        DiagMask_Enter(0);
        handedOver = true;
    }
    // Read only now because the hand-over may have filled both boxes: the chart number directly,
    // the certificate number through the proposal in DiagMask_Enter. On later activations this
    // reloads whatever certificate the boxes name.
    const QString chart = controlText(Ref::mask(0));
    const QString number = controlText(Ref::mask(1));
    if (!chart.isEmpty() && !number.isEmpty()) loadCertificate(chart, number, handedOver);
}

void Diag_Form::loadCertificate(const QString& chart, const QString& number, bool chartEntered) {
    // right after a hand-over the sheet is already the chart's: reading it all again would change nothing
    if (!chartEntered) {
        New_Sheet();
        setControlText(Ref::mask(0), chart);
        QCoreApplication::processEvents();
        DiagMask_Enter(0);
        QCoreApplication::processEvents();
    }
    // Set last on purpose: New_Sheet empties the number box, and the Enter on the chart number
    // puts the next free number there. Set any earlier, the wanted number would be lost and
    // another one looked up.
    setControlText(Ref::mask(1), number);
    DiagMask_Enter(1);
    QCoreApplication::processEvents();
    focusRef(spec_.firstField);
}

// -- C. New sheet

void Diag_Form::New_Sheet() {
    // What was known of the previous sheet is forgotten first: which certificate was loaded,
    // whether the chart was read, and which read failure was already told.
    chartLoaded_ = false;
    loadedKey_.clear();
    chartFailureShown_.clear();
    for (auto& [i, m] : masks_)
        if (i != 0) m->clearValue();
    for (auto& [i, t] : texts_) t->clear();
    // Must follow the clearing above, as it fills in today's dates and the kind's preset options.
    setSheetDefaults();
    showTab(0);
    for (auto& [i, g] : grids_) {
        g->blockAction(-1, -1, -1, -1, sheet::Sheet::ActionClearText);
        g->setActiveCell(1, 1);
    }
    missing_->clear();
    chartNote_->clear();
    setWindowTitle(baseCaption_);
    refillList();
}

void Diag_Form::setSheetDefaults() {
    // The birth calendar is left out, since today is no sensible birth date.
    for (auto& [i, d] : dates_)
        if (i != spec_.birthCalendar.index) d->setToday();
    // All groups are emptied before the presets are chosen, so a group without a preset ends with
    // no choice. A preset for a group the kind lacks is passed over.
    for (auto& [g, group] : groups_) group->clear();
    for (const auto& [group, position] : spec_.optionDefaults)
        if (ui::OptionGroup* g = optionGroup(group)) g->choose(position);
    // The setup value is used as a list position, 1 when none is given, and is held within the
    // seven entries: 3 chooses "3. All", while 9 becomes 6, "6. 6개월".
    slipCombo_[0]->setCurrentIndex(std::clamp(setupNumber(136, 1), 0, 6));
    slipCombo_[1]->setCurrentIndex(0);
    slipCombo_[2]->setCurrentIndex(std::clamp(setupNumber(137, 1), 0, 6));
}

void Diag_Form::focusChartBox() {
    ui::MaskedEdit* box = Diagmask(0);
    // A box that already has the focus gets no new FocusIn from setFocus, so the sheet is started
    // here. Otherwise the FocusIn reaches eventFilter, which starts it. Each case ends in one new
    // sheet.
    if (box->hasFocus()) New_Sheet();
    box->setFocus();
    if (!box->hasFocus()) New_Sheet();  // an inactive window gets its focus later: the new sheet is due now
}

void Diag_Form::showTab(int tab) {
    // With the signals blocked, a change of tab made by the program does not run SSTab1_Click as a
    // user's click would.
    QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(tab);
}

// -- D. Header keys

void Diag_Form::DiagMask_Enter(int index) {
    if (index == 0) {
        const QString chart = controlText(Ref::mask(0));
        chartNote_->clear();
        if (!chart.isEmpty()) {
            // a number the register lacks is still numbered; the note says why the patient block stays empty
            if (!Fill_Person(chart)) chartNote_->setText(QStringLiteral("병록번호 %1은(는) 환자 명부에 없습니다.").arg(chart));
            showReadError(Load_Visit_List(visitSheet_, chart));
        }
        // Runs for an empty chart number too, and depends on the issue date, so the date box must
        // be filled before; setSheetDefaults sees to that.
        const NextNumber n = Set_Next_Diag_No(issueDateText(), spec_.sw);
        showReadError(n.error);
        // A failed read leaves the box as it was. When the numbers are used up the box takes the
        // result even if empty, so no stale number remains.
        if (!n.yearNo.isEmpty() || n.exhausted) Diagmask(1)->setValue(n.yearNo);
        if (spec_.hasDiseaseGrid) Fill_Dis_Chart();
        focusRef(spec_.firstField);
    } else if (index == 1) {
        // The look-up key is the number without its dash followed by the kind: "2026-0001" with a
        // kind of "07" is looked up as "2026000107".
        Find_Diag_Buffer(controlText(Ref::mask(1)) + spec_.sw);
        focusRef(Ref::mask(2));
    } else if (index == 2) {
        focusRef(spec_.nameBox);
    } else if (Ref::mask(index) == spec_.ageBox) {
        focusRef(spec_.addr1Box);
    }
}

// -- controls

ui::MaskedEdit* Diag_Form::Diagmask(int i) const {
    // A null result means that the kind has no such box. Callers test for it, which lets one flow
    // serve kinds with different controls.
    const auto it = masks_.find(i);
    return it == masks_.end() ? nullptr : it->second;
}
QLineEdit* Diag_Form::DiagText(int i) const {
    const auto it = texts_.find(i);
    return it == texts_.end() ? nullptr : it->second;
}
ui::DateBox* Diag_Form::DiagCombo(int i) const {
    const auto it = dates_.find(i);
    return it == dates_.end() ? nullptr : it->second;
}
QRadioButton* Diag_Form::DiagOption(int i) const {
    const auto it = options_.find(i);
    return it == options_.end() ? nullptr : it->second;
}
ui::OptionGroup* Diag_Form::optionGroup(int group) const {
    const auto it = groups_.find(group);
    return it == groups_.end() ? nullptr : it->second;
}
// Unlike the other accessors this returns a reference, so an absent index throws std::out_of_range
// from at(). Check grids_.count first, as controlText, setControlText and focusRef do.
sheet::Sheet& Diag_Form::DiagSpread(int i) { return *grids_.at(i); }
const sheet::Sheet& Diag_Form::DiagSpread(int i) const { return *grids_.at(i); }
sheet::SheetView* Diag_Form::DiagSpreadView(int i) const {
    const auto it = gridViews_.find(i);
    return it == gridViews_.end() ? nullptr : it->second;
}

// A control the kind lacks reads as empty, the same as an empty one. Texts, masked values and
// cells are trimmed; a date box's text is returned as it stands.
QString Diag_Form::controlText(const Ref& r) const {
    switch (r.ctl) {
        case Ctl::Text: return DiagText(r.index) ? text::trimBlanks(DiagText(r.index)->text()) : QString();
        case Ctl::Mask: return Diagmask(r.index) ? text::trimBlanks(Diagmask(r.index)->value()) : QString();
        case Ctl::Date: return DiagCombo(r.index) ? DiagCombo(r.index)->text() : QString();
        case Ctl::Option: return optionGroup(r.index) ? QString::number(optionGroup(r.index)->pairValue()) : QString();
        case Ctl::Grid: return grids_.count(r.index) ? text::trimBlanks(DiagSpread(r.index).text(r.col, r.row)) : QString();
        case Ctl::Check:
        case Ctl::Combo:
        case Ctl::Label: break;
    }
    return {};
}

void Diag_Form::setControlText(const Ref& r, const QString& value) {
    // The counterpart of controlText with the same meaning of Ref for each type; a value for a
    // control the kind lacks is dropped silently.
    switch (r.ctl) {
        case Ctl::Text:
            if (QLineEdit* e = DiagText(r.index)) e->setText(value);
            break;
        case Ctl::Mask:
            if (ui::MaskedEdit* m = Diagmask(r.index)) m->setValue(value);
            break;
        case Ctl::Date:
            if (ui::DateBox* d = DiagCombo(r.index)) d->setText(value);
            break;
        case Ctl::Option:
            if (ui::OptionGroup* g = optionGroup(r.index)) g->setPairValue(text::leadingInt(value));
            break;
        case Ctl::Grid:
            if (grids_.count(r.index)) DiagSpread(r.index).setText(r.col, r.row, value);
            break;
        case Ctl::Check:
        case Ctl::Combo:
        case Ctl::Label: break;
    }
}

QString Diag_Form::issueDateText() const { return controlText(spec_.issueDate); }

QWidget* Diag_Form::widgetOf(const Ref& r) const {
    switch (r.ctl) {
        case Ctl::Text: return DiagText(r.index);
        case Ctl::Mask: return Diagmask(r.index);
        case Ctl::Date: return DiagCombo(r.index);
        // The Ref's index is a group here, so the focus goes to the group's first button whatever
        // is chosen.
        case Ctl::Option: return optionGroup(r.index) ? optionGroup(r.index)->button(0) : nullptr;
        case Ctl::Grid: return DiagSpreadView(r.index);
        case Ctl::Check:
        case Ctl::Combo:
        case Ctl::Label: break;
    }
    return nullptr;
}

void Diag_Form::focusRef(const Ref& r) {
    // A negative index in the kind's table means no target, and the focus stays where it is.
    if (r.index < 0) return;
    if (r.ctl == Ctl::Grid && grids_.count(r.index)) {
        // Cells count from 1. A Ref that names a grid without a cell, with column and row 0, lands
        // on the first cell.
        DiagSpread(r.index).setActiveCell(std::max(1, r.col), std::max(1, r.row));
        DiagSpreadView(r.index)->showActiveCell();
    }
    if (QWidget* w = widgetOf(r)) w->setFocus();
}

// -- keys of the header and the body

bool Diag_Form::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn && widget == Diagmask(0)) {
        // entering the box (by mouse, Tab or code) starts a new sheet; the window's own return to the front does not
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // The event is not consumed: it goes on to the base class below, so the box still gets its
        // focus in the normal way.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) New_Sheet();
    }
    if (event->type() != QEvent::KeyPress || !widget) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    for (const auto& [i, m] : masks_) {
        if (m != widget) continue;
        // Down works like Enter in the masked boxes except the chart box, where it would start the
        // patient look-up and replace the number. In the number box Down does run the look-up of
        // the certificate.
        if (isEnter(key) || (key == Qt::Key_Down && i != 0)) {
            DiagMask_Enter(i);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // True only for text boxes placed directly on the form. The editor inside a date box has
    // another parent, so Down is left to the date box and only Enter moves on from it.
    const bool isText = qobject_cast<QLineEdit*>(widget) != nullptr && widget->parentWidget() == this;
    if (isEnter(key) || (key == Qt::Key_Down && isText)) {
        bodyEnter(widget);
        // Enter is consumed even when the kind's table has no step from this box; the focus then
        // simply stays.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Diag_Form::bodyEnter(QWidget* from) {
    // The first step whose source matches wins, so a second entry for the same box would have no
    // effect.
    for (const FocusStep& s : spec_.focus) {
        QWidget* w = widgetOf(s.from);
        // The key arrives from the line edit inside the date box, while widgetOf names the date
        // box itself; without this swap no step from a date would ever match.
        if (s.from.ctl == Ctl::Date && DiagCombo(s.from.index)) w = DiagCombo(s.from.index)->lineEdit();
        if (w != from) continue;
        focusRef(s.to);
        return;
    }
}

}  // namespace qel::cert
