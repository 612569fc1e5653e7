// The certificate screen built from its kind's table: the command bar and the copies list, the board behind the
// controls, the header, the footer, the clinic block and the calendars under masked boxes (the body:
// DiagFormBody.cpp; the typing limits: DiagFormTyping.cpp).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "DiagForm.h"
#include "FormParts.h"
#include "KindStores.h"
#include "core/layout/DiagLayout.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/Activation.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"
#include "platform/widgets/WindowKeys.h"

namespace qel::cert {

namespace {

// The order is the button number handed to DiagCom_Click. The key table in the constructor uses
// the same numbers, so a change of order here has to be made there too.
const char16_t* const kCommandCaptions[] = {u"저장       (Ins)", u"색인      (F1)", u"삭제       (F12)", u"출력      (F7)",
                                           u"종료     (Esc)"};
// Left edges in twips for buttons 1605 wide. The third ends at 4815 and the fourth starts at 6105;
// the copies list, from 4890 to 6045, stands in that gap.
const int kCommandX[] = {0, 1605, 3210, 6105, 7710};

}  // namespace

// The build steps depend on their order: panels before the controls placed on them, all boxes
// before the calendars that are paired with them, and Form_Load last, when the widgets and the
// store exist.
Diag_Form::Diag_Form(KindSpec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)) {
    opening_.action.emplace();  // ends with the first activation
    setWindowTitle(spec_.caption);
    setFixedSize(ui::px(spec_.widthTwips), ui::px(spec_.heightTwips));
    if (spec_.fixedBorder) setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE7, 0xE7, 0xDA));  // &H00DAE7E7&
    setPalette(pal);
    buildFrame();
    buildHeader();
    buildFooter();
    buildClinic();  // below the controls a clinic panel may hold
    // placeOf gives the form itself while a panel is not yet made, so a body built before the
    // header and footer would put their controls on the wrong parent.
    buildBody();
    // Both halves of a calendar pair are looked up among the finished controls, so this cannot run
    // before the body.
    buildCalendars();
    buildTabs();
    // A kind may bring its own way of making a store; one that brings none gets the buffered
    // store. Both are given the form's own spec_, as the constructor's argument has been moved
    // from.
    store_ = spec_.store ? spec_.store(spec_) : bufferedStore()(spec_);
    limitTyping();
    activation_ = new ui::ActivationWatcher(this);
    connect(activation_, &ui::ActivationWatcher::activated, this, [this] {
        Form_Activate();
        opening_.action.reset();
    });
    // Each key runs the same code as its button, so F7 gives 3 just as a click on the fourth
    // button does. Escape has no test of its own and is what remains, 4; a key added to the list
    // without a test would therefore act as Escape.
    new ui::WindowKeys(this, {Qt::Key_Escape, Qt::Key_Insert, Qt::Key_F1, Qt::Key_F7, Qt::Key_F12}, [this](int key) {
        const int button = key == Qt::Key_Insert ? 0 : key == Qt::Key_F1 ? 1 : key == Qt::Key_F12 ? 2 : key == Qt::Key_F7 ? 3 : 4;
        DiagCom_Click(button);
        return true;
    });
    Form_Load();
}

Diag_Form::~Diag_Form() = default;

// A kind without a header or footer panel has its controls for that place put straight on the
// form, so callers need not test for the panel.
QWidget* Diag_Form::placeOf(Place p) {
    if (p == Place::Header && header_) return header_;
    if (p == Place::Footer && footer_) return footer_;
    return this;
}

void Diag_Form::buildFrame() {
    QFont tahoma(QStringLiteral("Tahoma"));
    // Characters Tahoma lacks, such as the Hangul of the captions, are taken from the second
    // family.
    tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("NanumGothic")});
    tahoma.setPointSize(9);
    for (int i = 0; i < 5; ++i) {
        auto* b = new ui::CommandButton(QString::fromUtf16(kCommandCaptions[i]), this);
        b->setFont(tahoma);
        b->setGeometry(ui::twipsRect(kCommandX[i], 0, 1605, 585));
        b->setFocusPolicy(Qt::NoFocus);  // a click leaves the focus where the typing is
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { DiagCom_Click(i); });
        diagCom_[static_cast<size_t>(i)] = b;
    }
    (new ui::Panel3D(QStringLiteral("출 력 매 수"), this))->setGeometry(ui::twipsRect(4890, 30, 1155, 255));
    copies_ = new QComboBox(this);
    copies_->setEditable(true);
    copies_->setInsertPolicy(QComboBox::NoInsert);  // a typed text is never added to the list
    copies_->setGeometry(ui::twipsRect(4890, 270, 1155, 330));
    printSheet_ = sheet::Sheet(9, 44);
    visitSheet_ = sheet::Sheet(17, 20);
    // A kind without a board design gets no board view. The view shows boardSheet_, a member of
    // the form, so later changes to that sheet are what the board displays.
    if (!spec_.board.design.isEmpty()) {
        Load_Screen_Design(boardSheet_, spec_.board.design);
        boardSheet_.setOperationMode(sheet::OperationMode::ReadOnly);
        boardView_ = new sheet::SheetView(boardSheet_, this);
        boardView_->setGeometry(pixels(spec_.board.rect));
        boardView_->setFocusPolicy(Qt::NoFocus);
        boardView_->setFrameShape(QFrame::NoFrame);  // its cells where the kind's table lays the controls (BoardCells)
        boardView_->lower();  // behind every control
    }
}

// With an empty header rectangle neither the panel nor the title is made, and the boxes go
// straight on the form. Code that uses header_ or title_ must allow for null.
void Diag_Form::buildHeader() {
    const HeaderSpec& h = spec_.header;
    if (!h.rect.isEmpty()) {
        header_ = new ui::Panel3D(QString(), this);
        header_->setGeometry(pixels(h.rect));
        title_ = new QLabel(spec_.formTitle, header_);
        title_->setGeometry(pixels(h.titleRect));
        title_->setAlignment(Qt::AlignCenter);
        QFont titleFont = title_->font();
        titleFont.setPointSize(20);
        titleFont.setBold(true);
        title_->setFont(titleFont);
        title_->lower();  // a title wider than the gap between the boxes stands behind them
    }
    QWidget* in = placeOf(Place::Header);
    for (const HeaderBox& b : h.boxes) {
        auto* label = new ui::Panel3D(b.label, in);
        label->setGeometry(pixels(b.labelRect));
        auto* m = new ui::MaskedEdit(b.mask, in);
        m->setGeometry(pixels(b.box));
        m->setAttribute(Qt::WA_InputMethodEnabled, b.mask.contains(u'&'));  // digits only: no Hangul input
        m->installEventFilter(this);
        // Header boxes share masks_ with the body's masked controls, so an index used in both
        // would leave only the later one reachable. Index 0 is the chart box and index 1 the
        // certificate number.
        masks_[b.index] = m;
        if (b.atNewSheet.rule != NewSheet::Default) newSheet_[Ref::mask(b.index)] = b.atNewSheet;
    }
    chartNote_ = new QLabel(in);
    // This is the first of three placings, and the last that applies wins: this fixed spot, then
    // the spot beside box 0 when there is no header panel, then the table's own rectangle if it
    // has one.
    chartNote_->setGeometry(ui::twipsRect(60, 1110, 5900, 180));
    // without a header panel the note stands beside the chart box
    for (const HeaderBox& b : h.boxes)
        if (b.index == 0 && !header_) chartNote_->setGeometry(ui::twipsRect(b.box.right() + 60, b.box.y(), 4500, b.box.height()));
    if (!h.noteRect.isEmpty()) {
        chartNote_->setGeometry(pixels(h.noteRect));
        chartNote_->setWordWrap(true);
    }
    chartNote_->setStyleSheet(QStringLiteral("color: #800000"));
    if (h.diseaseNameMode) {
        auto* modeLabel = new ui::Panel3D(QStringLiteral("병명 출력조건:"), in, ui::Panel3D::Bevel::None);
        modeLabel->setGeometry(pixels(h.modeLabel));
        // The English button is added first and the Korean second, which fixes their positions in
        // the group.
        optionMode_ = new ui::OptionGroup(this);
        for (const auto& [rect, caption] : {std::pair{h.modeEnglish, u"영문명칭"}, {h.modeKorean, u"한글명칭"}}) {
            auto* r = new QRadioButton(QString::fromUtf16(caption), in);
            r->setGeometry(pixels(rect));
            r->setFocusPolicy(Qt::NoFocus);
            optionMode_->add(r);
        }
    }
}

// Without a footer rectangle there is no panel, no caption and no issue date from here; controls
// meant for the footer then fall to the form through placeOf.
void Diag_Form::buildFooter() {
    if (spec_.footerRect.isEmpty()) return;
    footer_ = new ui::Panel3D(QString(), this);
    footer_->setGeometry(pixels(spec_.footerRect));
    auto* caption = new ui::Panel3D(spec_.footerCaption, footer_, ui::Panel3D::Bevel::None);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setGeometry(ui::twipsRect(60, 120, spec_.footerRect.width() - 120, 420));
    const QRect& at = spec_.issueDateRect;
    if (at.isEmpty() || !spec_.issueDate.valid()) return;  // the issue date is one of the kind's controls, or none
    auto* label = new ui::Panel3D(spec_.issueLabel, footer_);
    // The label starts at 300 and ends 15 twips short of the date box: with the box at 1800 it is
    // 1485 wide and ends at 1785.
    label->setGeometry(ui::twipsRect(300, at.y(), at.x() - 315, at.height()));
    auto* issue = new ui::DateBox(footer_);
    issue->setGeometry(pixels(at));
    issue->lineEdit()->installEventFilter(this);
    // Filed among the dates of the body, so it is found by index like them. The body is built
    // later, and a date control there with the same index would take this entry over.
    dates_[spec_.issueDate.index] = issue;
}

// The lines start empty and are filed in labels_, which the body's label controls use as well, so
// the indices of the two must not overlap.
void Diag_Form::buildClinic() {
    for (const ClinicLine& line : spec_.clinic) {
        if (line.index < 0) continue;  // a board cell: captioned at load
        auto* p = new ui::Panel3D(QString(), placeOf(line.place), panelBevel(line.bevel));
        p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        p->setGeometry(pixels(line.rect));
        p->setVisible(!line.hidden);
        labels_[line.index] = p;
    }
}

void Diag_Form::buildCalendars() {
    // a calendar lies under its masked box; only its drop-down button shows, and it opens at the box's date
    for (const CalendarPair& pair : spec_.calendars) {
        ui::DateBox* cal = DiagCombo(pair.date);
        QWidget* box = widgetOf(pair.box);
        // A pair is passed over when either its date box or its masked box is not on this screen.
        if (!cal || !box) continue;
        box->raise();
        // Neither part of the calendar takes the focus, so Tab passes it by and typing stays in
        // the masked box.
        cal->lineEdit()->setFocusPolicy(Qt::NoFocus);
        cal->setFocusPolicy(Qt::NoFocus);
        const Ref target = pair.box;
        // The box's text is read as eight digits: 20240305 opens the calendar at 5 March 2024,
        // while an empty or partial date gives an invalid QDate. A picked day is written back with
        // dashes, as 2024-03-05.
        cal->setOpening([this, target] { return QDate::fromString(controlText(target), QStringLiteral("yyyyMMdd")); });
        connect(cal, &ui::DateBox::datePicked, this,
                [this, target](const QDate& d) { setControlText(target, d.toString(QStringLiteral("yyyy-MM-dd"))); });
    }
}

// Does nothing on a kind without a header panel, as there is no title label; formTitle then
// returns an empty string.
void Diag_Form::setFormTitle(const QString& title) {
    if (title_) title_->setText(title);
}

QString Diag_Form::formTitle() const { return title_ ? title_->text() : QString(); }

}  // namespace qel::cert
