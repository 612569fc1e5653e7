/*
 * Edits one fee at a time and finds fees through a search whose grid feeds the editor or answers a
 * pick. A code typed, looked up or taken from a result row goes through enterCode(), which clears
 * the editor, reads the record and hands it to showFee(). Saving goes the other way: shownFee()
 * collects the widgets into a record for saveFee(). The code box alone decides which record is
 * written or deleted, and the own-fee page relies on that when it loads a base fee and saves it
 * under another code.
 */
#include "MediPage.h"

#include <QCheckBox>
#include <QLineEdit>

#include "FeeClasses.h"
#include "FeeGrids.h"
#include "PageKeys.h"
#include "PageLayout.h"
#include "PageRecords.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Messages.h"

namespace qel::pickers {

namespace {

// These four tables run in parallel, and their index is also the index into FeeRecord::classes, so
// an entry moved in one table must move in the others and in the stored order.
constexpr FeeList kEditorLists[] = {FeeList::A, FeeList::B, FeeList::C, FeeList::D, FeeList::E};
const char16_t* const kEditorCaptions[] = {u"분류", u"확장", u"일반", u"추가", u"마약구분"};
constexpr int kEditorListX[] = {172, 346, 520, 654, 808};
constexpr int kEditorListWidth[] = {170, 170, 130, 150, 100};

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

MediPage::MediPage(QProgressBar* progress, QWidget* parent) : DataPage(progress, parent) {
    // the editor
    text16_ = labelledBox(this, QStringLiteral("약가코드"), 4, 2, 90);
    text12_ = labelledBox(this, QStringLiteral("단위"), 98, 2, 70);
    for (size_t i = 0; i < classes_.size(); ++i) {
        classes_[i] = labelled(this, QString::fromUtf16(kEditorCaptions[i]), new PositionList(feeList(kEditorLists[i])), kEditorListX[i],
                               2, kEditorListWidth[i]);
        classes_[i]->setPosition(0);
    }
    Load_Sheet_Design(prices_, QStringLiteral("medisp0.ss2"));
    Load_Sheet_Design(rules_, QStringLiteral("medisp1.ss2"));
    // The heading of the limit column reads weight when setup value 155 starts with 1, and age
    // otherwise.
    rules_.setText(rule_col::Limit, 0, Setup_Value[155].startsWith(u'1') ? QStringLiteral("체중(까지)") : QStringLiteral("나이(까지)"));
    pricesView_ = new sheet::SheetView(prices_, this);
    pricesView_->setGeometry(4, 54, 730, 126);
    rulesView_ = new sheet::SheetView(rules_, this);
    rulesView_->setGeometry(4, 186, 530, 126);
    for (sheet::SheetView* v : {pricesView_, rulesView_}) v->setReadOnlyWithoutFocus(true);
    check7_ = new QCheckBox(QStringLiteral("자기수가 만들기"), this);
    check7_->setGeometry(742, 54, 130, 24);
    text28_ = new QLineEdit(this);
    text28_->setGeometry(876, 54, 100, 24);
    // The base code is not typed here: it comes from the loaded record or is set by the own-fee
    // page.
    text28_->setReadOnly(true);
    check10_ = new QCheckBox(QStringLiteral("관행가 처리"), this);
    check10_->setGeometry(742, 82, 130, 24);
    text13_ = labelledBox(this, QStringLiteral("청구 적용 유효 일자"), 540, 186, 165);
    text14_ = labelledBox(this, QStringLiteral("청구 1주내 적용 숫자"), 540, 236, 165);
    text15_ = labelledBox(this, QStringLiteral("청구 1월내 적용 숫자"), 540, 286, 165);
    addEditorFrame(742, 186, 230);
    auto* clear = new ui::CommandButton(QStringLiteral("Clear"), this);
    clear->setGeometry(898, 216, 74, 44);
    connect(clear, &QPushButton::clicked, this, [this] {
        clearEditor();
        text16_->setFocus();
    });

    // the search row and the results
    auto* keys = new PageKeys(this);
    search_ = std::make_unique<FeeSearchRow>(this, keys, 340, QStringLiteral("자기수가만"), [this](int mode) { search(mode); });
    Load_Sheet_Design(result_, QStringLiteral("datamedi.ss2"));
    resultView_ = new sheet::SheetView(result_, this);
    resultView_->setGeometry(4, 392, 996, 240);

    keys->selectOnEntry(text16_);
    keys->onEnter(text16_, [this] { enterCode(); });
    // Enter in the code box loads the fee and also moves on. The path then runs through the first
    // four class lists, the price grid, the fifth list, the unit, the three claim boxes and the
    // save button.
    keys->step(text16_, classes_[0], nullptr, PageKeys::Moves::EnterOnly);
    for (size_t i = 0; i < 3; ++i) keys->step(classes_[i], classes_[i + 1], nullptr, PageKeys::Moves::EnterOnly);
    keys->step(classes_[3], pricesView_, nullptr, PageKeys::Moves::EnterOnly);
    keys->step(classes_[4], text12_, nullptr, PageKeys::Moves::EnterOnly);
    keys->chain({text12_, text13_, text14_, text15_, save_});
    // Comes after the chain because the chain starts at the unit box and so cannot name the fifth
    // class list as the widget before it.
    keys->step(text12_, text13_, classes_[4]);
    leaveAtEdges(pricesView_, classes_[3], classes_[4]);
    leaveAtEdges(rulesView_, text15_, save_);
    connect(pricesView_, &sheet::SheetView::cellChanged, this, [this](int col, int row) { fillGeneration(prices_, col, row); });
    // Only the two code columns start a look-up of names; a change elsewhere in the row leaves
    // them alone.
    connect(rulesView_, &sheet::SheetView::cellChanged, this, [this](int col, int row) {
        if (col == rule_col::FeeCode || col == rule_col::DiseaseCode) lookUpRelatedNames(rules_, row);
    });
    bindResults(resultView_, {.click = [this](int row) {
                                  loadRow(row);
                                  text16_->setFocus();
                              },
                              .doubleClick = [this](int row) { pickOrLoad(row); },
                              .enter = [this](int row) { pickOrLoad(row); }});
}

// Enter moves on through a grid's cells; Enter on its last cell and Down on its last row lead to `after`, Up on its
// first row to `before`.
void MediPage::leaveAtEdges(sheet::SheetView* view, QWidget* before, QWidget* after) {
    // In a grid of 5 rows, Enter in row 5 leaves only from the last column, while Down leaves row
    // 5 from whichever column is active, and Up leaves row 1 likewise.
    connect(view, &sheet::SheetView::keyDown, this, [view, before, after](int key, Qt::KeyboardModifiers, bool* consumed) {
        const sheet::Sheet& s = view->sheet();
        const bool last = s.activeRow() == s.maxRows();
        QWidget* to = nullptr;
        if ((isEnter(key) && last && s.activeCol() == s.maxCols()) || (key == Qt::Key_Down && last)) to = after;
        else if (key == Qt::Key_Up && s.activeRow() == 1) to = before;
        // Other keys stay unconsumed, so the grid still handles them itself.
        if (!to) return;
        *consumed = true;
        to->setFocus();
    });
}

void MediPage::search(int mode) {
    showFound(resultView_, Search_Fees(mode, search_->values(), result_, fee_target::Fees, progressBar()));
}

void MediPage::focusForPick() { (setupIsYes(111) ? search_->korean : search_->english)->setFocus(); }

// Leaves the code box, the base code and both ticks as they are. The code has to stay, since
// enterCode() calls this while the entered code is on show and a later save reads it from the box.
void MediPage::clearEditor() {
    for (QLineEdit* b : {text12_, text13_, text14_, text15_}) b->clear();
    // Open cell editors are closed before the grids are emptied, so that a half-typed text cannot
    // land in a cleared cell.
    for (sheet::SheetView* v : {pricesView_, rulesView_}) v->finishEdit();
    prices_.blockAction(-1, -1, -1, -1, sheet::Sheet::ActionClearText);
    rules_.blockAction(-1, -1, -1, -1, sheet::Sheet::ActionClearText);
    for (PositionList* c : classes_) c->setPosition(0);
}

// Does not set the code box; the caller has already put the code there.
void MediPage::showFee(const FeeRecord& r) {
    text12_->setText(r.unit);
    for (size_t i = 0; i < classes_.size(); ++i) classes_[i]->setPosition(r.classes[i]);
    check7_->setChecked(r.own);
    check10_->setChecked(r.customary);
    text13_->setText(r.claimFrom);
    text14_->setText(r.claimWeek);
    text15_->setText(r.claimMonth);
    text28_->setText(r.baseCode);
    loadFeeGrids(r, prices_, rules_);
    // The names depend on the codes, so they are looked up once the grids hold the record's codes.
    for (int row = 1; row <= kGenerations; ++row) lookUpRelatedNames(rules_, row);
    prices_.setActiveCell(1, 1);
}

// The counterpart of showFee(): a field added to one has to be added to the other, or a save after
// loading would lose it.
FeeRecord MediPage::shownFee() const {
    FeeRecord r;
    r.code = text::trimBlanks(text16_->text());
    r.unit = text::trimBlanks(text12_->text());
    for (size_t i = 0; i < classes_.size(); ++i) r.classes[i] = classes_[i]->position();
    readFeeGrids(prices_, rules_, r);
    r.own = check7_->isChecked();
    r.customary = check10_->isChecked();
    r.claimFrom = text::trimBlanks(text13_->text());
    r.claimWeek = text::trimBlanks(text14_->text());
    r.claimMonth = text::trimBlanks(text15_->text());
    r.baseCode = text::trimBlanks(text28_->text());
    return r;
}

bool MediPage::enterCode() {
    const QString code = text::trimBlanks(text16_->text());
    // An empty code returns before the clearing, so what is on show stays.
    if (code.isEmpty()) return false;
    // Clearing before the read means that a code with no stored fee does not keep the former fee's
    // prices and rules on show.
    clearEditor();
    FeeRecord r;
    if (!lookedUp(readFee(code, r))) return false;
    showFee(r);
    return true;
}

// Setting the text sends no Enter key, so the look-up is called directly. The own-fee page goes on
// to save only when this returns true.
bool MediPage::lookUp(const QString& code) {
    text16_->setText(code);
    return enterCode();
}

void MediPage::loadRow(int row) {
    const QString code = text::trimBlanks(result_.text(1, row));
    if (row < 1 || code.isEmpty()) return;
    text16_->setText(code);
    enterCode();
}

void MediPage::pickOrLoad(int row) {
    if (row < 1) return;
    if (answersPick()) {
        // The second value is the name: column 3, the Korean one, when setup code 111 says yes,
        // else column 4, the English one. focusForPick() follows the same setting. A pick leaves
        // the editor untouched.
        answer(text::trimBlanks(result_.text(1, row)), text::trimBlanks(result_.text(setupIsYes(111) ? 3 : 4, row)));
        return;
    }
    loadRow(row);
    text16_->setFocus();
}

void MediPage::save() {
    // A cell still being edited is committed first, otherwise its text would be missing from the
    // checks and the record.
    for (sheet::SheetView* v : {pricesView_, rulesView_}) v->finishEdit();
    if (text::trimBlanks(text16_->text()).isEmpty()) return;
    const SaveReady ready = readyForSave(prices_, rules_);
    // A problem is told but does not by itself stop the save; only a result that is not `dated`
    // does.
    if (!ready.problem.isEmpty()) ui::showMessage(ready.problem);
    if (!ready.dated) return;
    const int result = saveFee(shownFee());
    // The editor is emptied only on success (0), so after a failure the entries remain for another
    // try.
    if (result == 0) clearEditor();
    afterWrite(result, Medi_Db_Path + QStringLiteral(" 데이타베이스 확인"), text16_);
}

void MediPage::remove() {
    const QString code = text::trimBlanks(text16_->text());
    // A code alone is not enough: the first class list must also stand on an entry past position
    // 0, which is where clearEditor() puts it.
    if (code.isEmpty() || classes_[0]->position() <= 0) return;
    if (!confirmDelete()) return;
    const int result = deleteFee(code);
    if (result == 0) clearEditor();
    afterWrite(result, QStringLiteral("데이타베이스 확인"), text16_);
}

}  // namespace qel::pickers
