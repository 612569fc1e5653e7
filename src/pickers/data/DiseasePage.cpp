/*
 * Lets the user search the disease dictionary, edit one disease, browse the classification and
 * answer a pick. Searches fill result_; a click on a row loads its code into the editor through
 * loadEditor, which reads the record again from the dictionary instead of copying the cells. A
 * double-click or Enter goes to resultPick, which answers the pick or moves on to the editor.
 * Saving and deleting take their key from the code box and hand the outcome to afterWrite.
 */
#include "DiseasePage.h"

#include <QCheckBox>
#include <QLineEdit>

#include "ClassificationBrowser.h"
#include "DiseaseDictionary.h"
#include "PageKeys.h"
#include "PageLayout.h"
#include "PageRecords.h"
#include "PositionList.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"

namespace qel::pickers {

DiseasePage::DiseasePage(QProgressBar* progress, BlockIndex& blocks, QWidget* parent) : DataPage(progress, parent), blocks_(blocks) {
    auto* keys = new PageKeys(this);
    search_ = std::make_unique<DiseaseSearchRow>(this, keys, 2, true, [this](DiseaseTrigger t) { search(t); });

    Load_Sheet_Design(result_, QStringLiteral("datadis.ss2"));
    resultView_ = new sheet::SheetView(result_, this);
    resultView_->setGeometry(4, 56, 750, 330);
    browser_ = new ClassificationBrowser(blocks_, 0, resultView_, progressBar(), this);
    browser_->setGeometry(4, 392, 988, 240);

    // the editor
    text7_ = labelledBox(this, QStringLiteral("병명코드"), 762, 56, 230);
    text8_ = labelledBox(this, QStringLiteral("영문명칭"), 762, 106, 230);
    text9_ = labelledBox(this, QStringLiteral("한글명칭"), 762, 156, 230);
    text10_ = labelledBox(this, QStringLiteral("자기코드"), 762, 206, 230);
    combo3_ = labelled(this, QStringLiteral("진 료 과"), new PositionList(editorDepartments()), 762, 256, 230);
    addEditorFrame(762, 308, 230);
    index_ = new ui::CommandButton(QStringLiteral("색인(F1)"), this);  // shown, without a function on this page
    index_->setGeometry(918, 338, 74, 44);

    // Coming back to the code box empties the other fields, so that the details of the previous
    // disease do not stand beside a newly typed code. The code itself stays, selected, ready to be
    // typed over.
    keys->onEntry(text7_, [this] {
        clearEditor();
        text7_->selectAll();
    });
    keys->onEnter(text7_, [this] { enterCode(); });
    keys->chain({text7_, text8_, text9_, text10_, combo3_, save_});
    bindResults(resultView_, {.click = [this](int row) { resultClick(row); },
                              .doubleClick = [this](int row) { resultPick(row); },
                              .enter = [this](int row) { resultPick(row); },
                              .rightClick = true});
}

void DiseasePage::search(DiseaseTrigger trigger) {
    showFound(resultView_, searchDiseases(result_, trigger, search_->values(), progressBar()));
}

// Leaves the code box alone, since its callers need the code to survive: loadEditor looks it up
// right afterwards.
void DiseasePage::clearEditor() {
    setStatus(QString());
    text8_->clear();
    text9_->clear();
    text10_->clear();
    combo3_->setCurrentIndex(0);
}

// Clearing before the lookup matters because enterCode leaves the fields unchanged when it finds
// nothing; without it the previous disease's names would remain under the new code.
void DiseasePage::loadEditor(const QString& code) {
    text7_->setText(code);
    clearEditor();
    enterCode();
}

void DiseasePage::enterCode() {
    const QString code = text::trimBlanks(text7_->text());
    if (code.isEmpty()) return;
    DiseaseRecord r;
    if (!lookedUp(readDisease(code, r))) return;
    text8_->setText(r.english);
    text9_->setText(r.korean);
    text10_->setText(r.myCode);
    combo3_->setPosition(r.department);
}

// Without a code or an English name nothing is written and no message is given here. The other
// texts go on as typed, and saveDisease trims them.
void DiseasePage::save() {
    const QString code = text::trimBlanks(text7_->text());
    if (code.isEmpty() || text::trimBlanks(text8_->text()).isEmpty()) return;
    const DiseaseRecord r{code, text8_->text(), text9_->text(), text10_->text(), combo3_->position()};
    afterWrite(saveDisease(r), Dis_Db_Path + QStringLiteral(" 데이타베이스 확인"), text7_);
}

// Requires an English name as well as a code, like save, and asks for confirmation before
// deleting.
void DiseasePage::remove() {
    const QString code = text::trimBlanks(text7_->text());
    if (code.isEmpty() || text::trimBlanks(text8_->text()).isEmpty()) return;
    if (confirmDelete()) afterWrite(deleteDisease(code), QStringLiteral("데이타베이스 확인"), text7_);
}

void DiseasePage::chosen() { blocks_.Build_Dis_Block_Index(); }

// Setup code 110 also decides which name diseasePickAnswer returns, so the cursor starts in the
// box of the language that the answer will use.
void DiseasePage::focusForPick() { (setupIsYes(110) ? search_->korean : search_->english)->setFocus(); }

// Ignores rows below 1 and rows without a code, so a click on an empty line leaves the editor as
// it is. The focus is put back on the grid after loading, so that Enter can still pick the row.
void DiseasePage::resultClick(int row) {
    if (row < 1 || text::trimBlanks(result_.text(1, row)).isEmpty()) return;
    loadEditor(text::trimBlanks(result_.text(1, row)));
    resultView_->setFocus();
}

// When no pick is to be answered, this only moves the focus to the English name; filling the
// editor is the work of resultClick.
void DiseasePage::resultPick(int row) {
    if (row < 1) return;
    if (!answersPick()) {
        text8_->setFocus();
        return;
    }
    const PickAnswer a = diseasePickAnswer(result_, row);
    answer(a.code, a.name);
}

}  // namespace qel::pickers
