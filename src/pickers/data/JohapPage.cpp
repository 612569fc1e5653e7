/*
 * Lets the user search the unions on the left and edit one of them on the right. A search fills
 * the result grid; a row taken from it puts its code into the editor, and enterCode reads the rest
 * from the store, so a row and a typed code are looked up the same way. Opened as a picker, the
 * page answers a double click with the row's code and name instead of loading it. Saving and
 * deleting work on what the editor holds.
 */
#include "JohapPage.h"

#include <QCheckBox>
#include <QLineEdit>

#include "PageKeys.h"
#include "PageLayout.h"
#include "platform/widgets/CommandButton.h"
#include "PageRecords.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

JohapPage::JohapPage(QProgressBar* progress, QWidget* parent) : DataPage(progress, parent) {
    check1_ = new QCheckBox(QStringLiteral("복합조건"), this);
    check1_->setGeometry(4, 26, 80, 24);
    text5_ = labelledBox(this, QStringLiteral("조합기호"), 88, 2, 130);
    text6_ = labelledBox(this, QStringLiteral("조합명칭"), 222, 2, 250);
    combo2_ = labelled(this, QStringLiteral("조합분류"), new QComboBox, 476, 2, 140);
    combo2_->addItems(unionClassFilter());
    combo2_->setCurrentIndex(kAllUnionClasses);  // no search: connected below
    Load_Sheet_Design(result_, QStringLiteral("datajohap.ss2"));
    resultView_ = new sheet::SheetView(result_, this);
    resultView_->setGeometry(4, 56, 750, 576);

    text3_ = labelledBox(this, QStringLiteral("조합기호"), 762, 56, 230);
    text4_ = labelledBox(this, QStringLiteral("조합명칭"), 762, 106, 230);
    combo1_ = labelled(this, QStringLiteral("조합분류"), new PositionList(unionClasses()), 762, 156, 230);
    combo1_->setPosition(0);
    addEditorFrame(762, 208, 230);

    auto* keys = new PageKeys(this);
    keys->searchBox(text5_, [this] { search(UnionTrigger::Code); });
    keys->searchBox(text6_, [this] { search(UnionTrigger::Name); });
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this] { search(UnionTrigger::Class); });
    // Entering the code box empties the other fields, so the name of the previous union cannot be
    // saved under a newly typed code. The code itself stays, selected for overwriting.
    keys->onEntry(text3_, [this] {
        clearEditor();
        text3_->selectAll();
    });
    keys->onEnter(text3_, [this] { enterCode(); });
    keys->chain({text3_, text4_, combo1_, save_});
    bindResults(resultView_, {.click = [this](int row) {
                                  loadRow(row);
                                  // A click keeps the focus in the grid so that the user can go on
                                  // through the rows; Enter and a double click that loads move on
                                  // to the name.
                                  resultView_->setFocus();
                              },
                              .doubleClick = [this](int row) { pickOrLoad(row); },
                              .enter = [this](int row) {  // Enter answers no pick on this page
                                  if (row < 1 || text::trimBlanks(result_.text(1, row)).isEmpty()) return;
                                  loadRow(row);
                                  text4_->setFocus();
                              }});
}

void JohapPage::search(UnionTrigger trigger) {
    // The lists and boxes are all read, whichever control started the search; `trigger` tells
    // searchUnions which one it was.
    const UnionSearch s{check1_->isChecked(), text5_->text(), text6_->text(), combo2_->currentIndex()};
    showFound(resultView_, searchUnions(result_, trigger, s, progressBar()));
}

void JohapPage::focusForPick() { text6_->setFocus(); }

void JohapPage::clearEditor() {
    setStatus(QString());
    // The code box is left alone, because this also runs on entering it and after loadRow has set
    // it.
    text4_->clear();
    combo1_->setPosition(0);
}

void JohapPage::enterCode() {
    const QString code = text::trimBlanks(text3_->text());
    if (code.isEmpty()) return;
    UnionRecord r;
    const ReadResult read = readUnion(code, r);
    // Three outcomes: a stored union fills name and class; a code that is not stored gets a
    // proposed class and leaves the name as it is; a failed read changes neither field.
    if (lookedUp(read)) {
        text4_->setText(r.name);
        combo1_->setPosition(r.unionClass);
    } else if (!read.failed()) {
        combo1_->setPosition(proposedUnionClass(code, combo1_->position()));
    }
}

void JohapPage::loadRow(int row) {
    const QString code = text::trimBlanks(result_.text(1, row));
    if (row < 1 || code.isEmpty()) return;
    text3_->setText(code);
    // Must come before the lookup, which does not clear the name when the code is no longer
    // stored.
    clearEditor();
    enterCode();
}

void JohapPage::pickOrLoad(int row) {
    if (row < 1) return;
    // Column 1 is the code and column 2 the name. After an answer the editor is not touched.
    if (answersPick()) {
        answer(text::trimBlanks(result_.text(1, row)), text::trimBlanks(result_.text(2, row)));
        return;
    }
    loadRow(row);
    text4_->setFocus();
}

void JohapPage::save() {
    const UnionRecord r{text::trimBlanks(text3_->text()), text::trimBlanks(text4_->text()), combo1_->position()};
    // Without both code and name nothing is written and no message is given here.
    if (!r.code.isEmpty() && !r.name.isEmpty()) afterWrite(saveUnion(r), QStringLiteral("데이타베이스 확인"), text3_);
}

void JohapPage::remove() {
    const QString code = text::trimBlanks(text3_->text());
    // The name is required too, although only the code is used for deleting: a code that was typed
    // but not yet looked up has an empty name and so deletes nothing.
    if (code.isEmpty() || text::trimBlanks(text4_->text()).isEmpty()) return;
    if (confirmDelete()) afterWrite(deleteUnion(code), QStringLiteral("데이타베이스 확인"), text3_);
}

}  // namespace qel::pickers
