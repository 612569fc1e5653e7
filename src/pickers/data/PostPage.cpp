/*
 * Lays out the postal-code page and connects its search row, result grid and editor. A search
 * fills the grid; a clicked row or a code confirmed with Enter goes through lookUp(), which fills
 * the editor and remembers the stored record in loaded_. Saving and deleting use loaded_ to find
 * that record again, even when the user has since changed the boxes. clearEditor() forgets it, so
 * it has to run before a new look-up.
 */
#include "PostPage.h"

#include <QLineEdit>

#include "PageKeys.h"
#include "PageLayout.h"
#include "platform/widgets/CommandButton.h"
#include "PageRecords.h"
#include "PostalCodeBox.h"
#include "core/layout/DiagLayout.h"
#include "core/startup/Startup.h"
#include "core/store/RecordStore.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"

namespace qel::pickers {

PostPage::PostPage(QProgressBar* progress, QWidget* parent) : DataPage(progress, parent) {
    maskEdBox2_ = labelled(this, QStringLiteral("우편번호"), new PostalCodeBox, 4, 2, 100);
    text2_ = labelledBox(this, QStringLiteral("주    소"), 108, 2, 300);
    text25_ = labelledBox(this, QStringLiteral("자기코드"), 412, 2, 120);
    Load_Sheet_Design(result_, QStringLiteral("datapost.ss2"));
    resultView_ = new sheet::SheetView(result_, this);
    resultView_->setGeometry(4, 56, 750, 576);

    maskEdBox1_ = labelled(this, QStringLiteral("우편번호"), new PostalCodeBox, 762, 56, 230);
    text1_ = labelledBox(this, QStringLiteral("주    소"), 762, 106, 230);
    text11_ = labelledBox(this, QStringLiteral("자기코드"), 762, 156, 230);
    addEditorFrame(762, 208, 230);

    auto* keys = new PageKeys(this);
    keys->searchBox(maskEdBox2_, [this] { search(PostalSearch::Code, maskEdBox2_->value()); });
    keys->searchBox(text2_, [this] { search(PostalSearch::Address, text2_->text()); });
    keys->searchBox(text25_, [this] { search(PostalSearch::OwnCode, text25_->text()); });
    // Entering the code box starts a new record: the other boxes and loaded_ are emptied, while
    // the code stays, selected, to be typed over.
    keys->onEntry(maskEdBox1_, [this] {
        clearEditor();
        maskEdBox1_->selectAll();
    });
    // Without an address the look-up takes the first record of the code. An empty code looks
    // nothing up, but Enter still moves on to the address.
    keys->onEnter(maskEdBox1_, [this] {
        if (!maskEdBox1_->value().isEmpty()) lookUp(maskEdBox1_->value(), {});
    });
    keys->step(maskEdBox1_, text1_);
    // Up from this box and from the next one leads to the code box, and entering that clears the
    // editor.
    keys->step(text1_, text11_, maskEdBox1_);
    keys->step(text11_, save_, maskEdBox1_);
    // A click loads the row and leaves the focus in the grid, so the user can go on from row to
    // row.
    bindResults(resultView_, {.click = [this](int row) {
                                  loadRow(row);
                                  resultView_->setFocus();
                              },
                              .doubleClick = [this](int row) { pickOrLoad(row, false); },
                              .enter = [this](int row) { pickOrLoad(row, true); }});
}

PostalRecord PostPage::shown() const { return {maskEdBox1_->value(), text::trimBlanks(text1_->text()), text::trimBlanks(text11_->text())}; }

void PostPage::search(PostalSearch by, const QString& text) {
    showFound(resultView_, searchPostalCodes(result_, by, text, progressBar()));
}

void PostPage::focusForPick() {
    text2_->setFocus();
    // Set after the focus, so that the entry action, which selects the box's text, has already run
    // on the old content. An empty name only leaves the box focused.
    text2_->setText(text::trimBlanks(Pick_Name));
    if (!text2_->text().isEmpty()) search(PostalSearch::Address, text2_->text());
}

void PostPage::clearEditor() {
    setStatus(QString());
    text1_->clear();
    text11_->clear();
    loaded_ = {};
}

void PostPage::lookUp(const QString& code, const QString& address) {
    PostalRecord r;
    // When nothing usable was read, the boxes and loaded_ stay as they are; loadRow() therefore
    // clears them beforehand.
    if (!lookedUp(readPostalCode(code, address, r))) return;
    loaded_ = r;
    text1_->setText(r.address);
    text11_->setText(r.ownCode);
}

// The row's record into the editor: the code and the address of the row, since one code serves several addresses.
void PostPage::loadRow(int row) {
    // The grid shows "123-456" while the table holds "123456", so the cell text is turned back
    // first.
    const QString code = storedPostalCode(result_.text(1, row));
    if (row < 1 || code.isEmpty()) return;
    maskEdBox1_->setValue(code);
    clearEditor();
    lookUp(code, result_.text(2, row));
}

// Enter ignores a row without a code, while a double click on one still answers a pick. The answer
// carries the code as the grid shows it, dash included.
void PostPage::pickOrLoad(int row, bool needsCode) {
    if (row < 1 || (needsCode && text::trimBlanks(result_.text(1, row)).isEmpty())) return;
    if (answersPick()) {
        answer(text::trimBlanks(result_.text(1, row)), text::trimBlanks(result_.text(2, row)));
        return;
    }
    loadRow(row);
    // The focus goes to the address and not to the code box, whose entry action would clear what
    // was just loaded.
    text1_->setFocus();
}

void PostPage::save() {
    const PostalRecord r = shown();
    if (r.code.isEmpty()) return;
    db::DbError e;
    // loaded_ says which record to change and r what to write, so a corrected code or address
    // changes the record instead of adding a second one.
    afterWrite(savePostalCode(loaded_, r, &e), QStringLiteral("데이타베이스 확인"), maskEdBox1_, &e);
}

void PostPage::remove() {
    const PostalRecord r = shown();
    if (r.code.isEmpty() || r.address.isEmpty()) return;
    if (!confirmDelete()) return;
    // With a record loaded, that one is deleted even if the boxes now read differently; otherwise
    // the typed code and address choose it.
    afterWrite(deletePostalCode(loaded_.isEmpty() ? r : loaded_), QStringLiteral("데이타베이스 확인"), maskEdBox1_);
}

}  // namespace qel::pickers
