// The certificate screen built from its kind's table: the command bar and the copies list, the header, the
// footer, the body's controls, the clinic block, the calendars under masked boxes, the board behind the controls,
// and the typing limits of the kind's store.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "DiagForm.h"
#include "KindStores.h"
#include "core/layout/DiagLayout.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/Activation.h"
#include "platform/widgets/ByteLengthValidator.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"
#include "platform/widgets/WindowKeys.h"

namespace qel::cert {

namespace {

const char16_t* const kCommandCaptions[] = {u"저장       (Ins)", u"색인      (F1)", u"삭제       (F12)", u"출력      (F7)",
                                           u"종료     (Esc)"};
const int kCommandX[] = {0, 1605, 3210, 6105, 7710};

QRect px(const QRect& twips) { return ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

ui::Panel3D::Bevel bevelOf(Bevel b) {
    switch (b) {
        case Bevel::Sunken: return ui::Panel3D::Bevel::Sunken;
        case Bevel::None: return ui::Panel3D::Bevel::None;
        case Bevel::Raised: break;
    }
    return ui::Panel3D::Bevel::Raised;
}

}  // namespace

Diag_Form::Diag_Form(KindSpec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)) {
    setWindowTitle(spec_.caption);
    setFixedSize(ui::px(spec_.widthTwips), ui::px(spec_.heightTwips));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE7, 0xE7, 0xDA));  // &H00DAE7E7&
    setPalette(pal);
    buildFrame();
    buildHeader();
    buildFooter();
    buildBody();
    buildClinic();
    buildCalendars();
    buildTabs();
    store_ = spec_.store ? spec_.store(spec_) : bufferedStore()(spec_);
    limitTyping();
    auto* watcher = new ui::ActivationWatcher(this);
    connect(watcher, &ui::ActivationWatcher::activated, this, &Diag_Form::Form_Activate);
    new ui::WindowKeys(this, {Qt::Key_Escape, Qt::Key_Insert, Qt::Key_F1, Qt::Key_F7, Qt::Key_F12}, [this](int key) {
        const int button = key == Qt::Key_Insert ? 0 : key == Qt::Key_F1 ? 1 : key == Qt::Key_F12 ? 2 : key == Qt::Key_F7 ? 3 : 4;
        DiagCom_Click(button);
        return true;
    });
    Form_Load();
}

Diag_Form::~Diag_Form() = default;

QWidget* Diag_Form::placeOf(Place p) {
    if (p == Place::Header && header_) return header_;
    if (p == Place::Footer && footer_) return footer_;
    return this;
}

void Diag_Form::buildFrame() {
    QFont tahoma(QStringLiteral("Tahoma"));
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
    if (!spec_.board.design.isEmpty()) {
        Load_Screen_Design(boardSheet_, spec_.board.design);
        boardSheet_.setOperationMode(sheet::OperationMode::ReadOnly);
        boardView_ = new sheet::SheetView(boardSheet_, this);
        boardView_->setGeometry(px(spec_.board.rect));
        boardView_->setFocusPolicy(Qt::NoFocus);
        boardView_->lower();  // behind every control
    }
}

void Diag_Form::buildHeader() {
    const HeaderSpec& h = spec_.header;
    if (!h.rect.isEmpty()) {
        header_ = new ui::Panel3D(QString(), this);
        header_->setGeometry(px(h.rect));
        title_ = new QLabel(spec_.formTitle, header_);
        title_->setGeometry(px(h.titleRect));
        title_->setAlignment(Qt::AlignCenter);
        QFont titleFont = title_->font();
        titleFont.setPointSize(20);
        titleFont.setBold(true);
        title_->setFont(titleFont);
    }
    QWidget* in = placeOf(Place::Header);
    for (const HeaderBox& b : h.boxes) {
        auto* label = new ui::Panel3D(b.label, in);
        label->setGeometry(px(b.labelRect));
        auto* m = new ui::MaskedEdit(b.mask, in);
        m->setGeometry(px(b.box));
        m->setAttribute(Qt::WA_InputMethodEnabled, b.mask.contains(u'&'));  // digits only: no Hangul input
        m->installEventFilter(this);
        masks_[b.index] = m;
        if (b.atNewSheet.rule != NewSheet::Default) newSheet_[Ref::mask(b.index)] = b.atNewSheet;
    }
    chartNote_ = new QLabel(in);
    chartNote_->setGeometry(ui::twipsRect(60, 1110, 5900, 180));
    chartNote_->setStyleSheet(QStringLiteral("color: #800000"));
    if (h.diseaseNameMode) {
        auto* modeLabel = new ui::Panel3D(QStringLiteral("병명 출력조건:"), in, ui::Panel3D::Bevel::None);
        modeLabel->setGeometry(ui::twipsRect(6900, 180, 1365, 255));
        optionMode_ = new ui::OptionGroup(this);
        for (const auto& [i, caption] : {std::pair{0, u"영문명칭"}, {1, u"한글명칭"}}) {
            auto* r = new QRadioButton(QString::fromUtf16(caption), in);
            r->setGeometry(ui::twipsRect(8280, i == 0 ? 180 : 420, 1050, 255));
            r->setFocusPolicy(Qt::NoFocus);
            optionMode_->add(r);
        }
    }
}

void Diag_Form::buildFooter() {
    if (spec_.footerRect.isEmpty()) return;
    footer_ = new ui::Panel3D(QString(), this);
    footer_->setGeometry(px(spec_.footerRect));
    auto* caption = new ui::Panel3D(spec_.footerCaption, footer_, ui::Panel3D::Bevel::None);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setGeometry(ui::twipsRect(60, 120, spec_.footerRect.width() - 120, 420));
    const QRect& at = spec_.issueDateRect;
    if (at.isEmpty() || !spec_.issueDate.valid()) return;  // the issue date is one of the kind's controls, or none
    auto* label = new ui::Panel3D(spec_.issueLabel, footer_);
    label->setGeometry(ui::twipsRect(300, at.y(), at.x() - 315, at.height()));
    auto* issue = new ui::DateBox(footer_);
    issue->setGeometry(px(at));
    issue->lineEdit()->installEventFilter(this);
    dates_[spec_.issueDate.index] = issue;
}

void Diag_Form::buildBody() {
    for (const ControlSpec& c : spec_.controls) buildControl(c);
    // an option group's buttons in the order of their indices: a button's position is its index within the group
    std::map<int, int> groupOf;
    for (const ControlSpec& c : spec_.controls)
        if (c.ref.ctl == Ctl::Option) groupOf[c.ref.index] = c.group;
    for (const auto& [i, button] : options_) {
        const int g = groupOf[i];
        if (!groups_.count(g)) {
            groups_[g] = new ui::OptionGroup(this);
            connect(groups_[g], &ui::OptionGroup::clicked, this, [this, g](int position) { optionClicked(g, position); });
        }
        groups_[g]->add(button);
    }
    for (const OptionGroupSpec& g : spec_.optionGroups)
        if (g.atNewSheet.rule != NewSheet::Default) newSheet_[Ref::options(g.group)] = g.atNewSheet;
    for (const auto& [a, b] : spec_.exclusiveChecks) {
        QCheckBox* first = DiagCheck(a);
        QCheckBox* second = DiagCheck(b);
        if (!first || !second) continue;
        connect(first, &QCheckBox::toggled, second, [second](bool on) { if (on) second->setChecked(false); });
        connect(second, &QCheckBox::toggled, first, [first](bool on) { if (on) first->setChecked(false); });
    }
}

void Diag_Form::buildControl(const ControlSpec& c) {
    QWidget* in = placeOf(c.place);
    if (!c.label.isEmpty()) {
        auto* label = new ui::Panel3D(c.label, in);
        label->setGeometry(px(c.labelRect));
        // a label beside several rows has its caption at its top, clear of what lies on it
        if (c.labelRect.height() > 800) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    if (c.atNewSheet.rule != NewSheet::Default) newSheet_[c.ref] = c.atNewSheet;
    const QRect r = px(c.rect);
    const int i = c.ref.index;
    QWidget* made = nullptr;
    switch (c.ref.ctl) {
        case Ctl::Text: {
            auto* e = new QLineEdit(in);
            if (c.align.toInt() != 0) e->setAlignment(c.align);
            connect(e, &QLineEdit::textEdited, this, [this, i] { textEdited(Ref::text(i)); });
            texts_[i] = e;
            made = e;
            break;
        }
        case Ctl::Mask: {
            auto* m = new ui::MaskedEdit(c.mask, in);
            connect(m, &QLineEdit::textEdited, this, [this, i] { textEdited(Ref::mask(i)); });
            masks_[i] = m;
            made = m;
            break;
        }
        case Ctl::Date: {
            auto* d = new ui::DateBox(in);
            d->lineEdit()->installEventFilter(this);
            connect(d, &ui::DateBox::calendarClosed, this, [this, i] { calendarClosed(i); });
            dates_[i] = d;
            d->setGeometry(r);
            d->setVisible(!c.hidden);
            return;
        }
        case Ctl::Option: {
            auto* o = new QRadioButton(c.caption, in);
            options_[i] = o;
            made = o;
            break;
        }
        case Ctl::Check: {
            auto* b = new QCheckBox(c.caption, in);
            connect(b, &QCheckBox::clicked, this, [this, i] { checkClicked(i); });
            checks_[i] = b;
            made = b;
            break;
        }
        case Ctl::Combo: {
            auto* b = new QComboBox(in);
            b->addItems(c.items);
            b->setCurrentIndex(-1);
            combos_[i] = b;
            made = b;
            break;
        }
        case Ctl::Label: {
            auto* p = new ui::Panel3D(c.caption, in, bevelOf(c.bevel));
            p->setAlignment(c.align.toInt() != 0 ? c.align : Qt::AlignCenter);
            labels_[i] = p;
            p->setGeometry(r);
            p->setVisible(!c.hidden);
            return;
        }
        case Ctl::Command: {
            auto* b = new ui::CommandButton(c.caption, in);
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, i] { commandClicked(i); });
            commands_[i] = b;
            made = b;
            break;
        }
        case Ctl::Grid: buildGrid(c); return;
    }
    made->installEventFilter(this);
    made->setGeometry(r);
    made->setVisible(!c.hidden);
}

void Diag_Form::buildGrid(const ControlSpec& c) {
    const GridSpec& g = c.grid;
    auto sheet = std::make_unique<sheet::Sheet>(g.cols, g.rows);
    sheet->setHeadersVisible(false, false);
    // the rows share the grid's height; rows too low to read scroll instead
    const double rowHeight = c.rect.height() / 20.0 / std::max(1, g.rows);
    const bool scrolls = rowHeight < 12 || g.growOnEnter;
    sheet->setDefaultRowHeight(rowHeight < 12 ? 13.5 : rowHeight);
    for (size_t i = 0; i < g.colWidths.size(); ++i) sheet->setColWidth(static_cast<int>(i) + 1, g.colWidths[i]);
    if (!g.design.isEmpty()) Load_Screen_Design(*sheet, g.design);  // captions and labels of the grid's design
    for (int col : g.latinCols) sheet->colFormat(col).latinInput = 1;
    for (const PictureCell& p : g.pictures) {
        sheet->setCellType(p.col, p.row, sheet::CellType::Pic);
        sheet->formatOf(p.col, p.row)->mask = p.mask;
    }
    auto* view = new sheet::SheetView(*sheet, placeOf(c.place));
    view->setGeometry(px(c.rect));
    view->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVisible(!c.hidden);
    const int index = c.ref.index;
    connect(view, &sheet::SheetView::keyDown, this,
            [this, index](int key, Qt::KeyboardModifiers, bool* consumed) { grid_KeyDown(index, key, consumed); });
    grids_[index] = std::move(sheet);
    gridViews_[index] = view;
    gridSpecs_[index] = &g;
}

void Diag_Form::buildClinic() {
    for (const ClinicLine& line : spec_.clinic) {
        if (line.index < 0) continue;  // a board cell: captioned at load
        auto* p = new ui::Panel3D(QString(), placeOf(line.place), bevelOf(line.bevel));
        p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        p->setGeometry(px(line.rect));
        p->setVisible(!line.hidden);
        labels_[line.index] = p;
    }
}

void Diag_Form::buildCalendars() {
    // a calendar lies under its masked box; only its drop-down button shows, and it opens at the box's date
    for (const CalendarPair& pair : spec_.calendars) {
        ui::DateBox* cal = DiagCombo(pair.date);
        QWidget* box = widgetOf(pair.box);
        if (!cal || !box) continue;
        box->raise();
        cal->lineEdit()->setFocusPolicy(Qt::NoFocus);
        cal->setFocusPolicy(Qt::NoFocus);
        const Ref target = pair.box;
        cal->setOpening([this, target] { return QDate::fromString(controlText(target), QStringLiteral("yyyyMMdd")); });
        connect(cal, &ui::DateBox::datePicked, this,
                [this, target](const QDate& d) { setControlText(target, d.toString(QStringLiteral("yyyy-MM-dd"))); });
    }
}

void Diag_Form::limitTyping() {
    // nothing is cut silently: a box takes no more than its field holds, in bytes of the code page
    for (const auto& [ref, bytes] : store_->typingLimits()) {
        if (ref.ctl == Ctl::Text) {
            if (QLineEdit* e = DiagText(ref.index)) e->setValidator(new ui::ByteLengthValidator(bytes, e));
        } else if (ref.ctl == Ctl::Grid && grids_.count(ref.index)) {
            sheet::Sheet& s = DiagSpread(ref.index);
            if (!ref.isCell()) s.sheetFormat().maxLength = bytes;
            else if (ref.row == 0) s.colFormat(ref.col).maxLength = bytes;
            else s.setMaxEditLength(ref.col, ref.row, bytes);
        }
    }
}

void Diag_Form::setFormTitle(const QString& title) {
    if (title_) title_->setText(title);
}

}  // namespace qel::cert
