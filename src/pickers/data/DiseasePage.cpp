#include "DiseasePage.h"

#include <QCheckBox>
#include <QLineEdit>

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

DiseasePage::DiseasePage(QProgressBar* progress, QWidget* parent) : DataPage(progress, 3, parent) {
    check2_ = new QCheckBox(QStringLiteral("복합조건"), this);
    check2_->setGeometry(4, 26, 80, 24);
    text23_ = labelledBox(this, QStringLiteral("병명코드"), 88, 2, 90, true);
    text22_ = labelledBox(this, QStringLiteral("자기코드"), 182, 2, 90, true);
    text21_ = labelledBox(this, QStringLiteral("한글명칭"), 276, 2, 170);
    text20_ = labelledBox(this, QStringLiteral("영문명칭"), 450, 2, 170);
    combo8_ = labelled(this, QStringLiteral("진 료 과"), new QComboBox, 624, 2, 130);
    combo8_->addItems(searchDepartments());

    for (auto [sheet, file] : {std::pair{&result_, "datadis.ss2"}, {&chapters_, "datadissel0.ss2"},
                               {&subchapters_, "datadissel1.ss2"}, {&blocks_, "datadissel2.ss2"}})
        Load_Sheet_Design(*sheet, QString::fromLatin1(file));
    blockIndex_ = sheet::Sheet(4, 0);
    resultView_ = new sheet::SheetView(result_, this);
    resultView_->setGeometry(4, 56, 750, 330);
    chapterView_ = new sheet::SheetView(chapters_, this);
    chapterView_->setGeometry(4, 392, 330, 240);
    subchapterView_ = new sheet::SheetView(subchapters_, this);
    subchapterView_->setGeometry(338, 392, 300, 240);
    blockView_ = new sheet::SheetView(blocks_, this);
    blockView_->setGeometry(642, 392, 350, 240);

    // the editor
    text7_ = labelledBox(this, QStringLiteral("병명코드"), 762, 56, 230, true);
    text8_ = labelledBox(this, QStringLiteral("영문명칭"), 762, 106, 230);
    text9_ = labelledBox(this, QStringLiteral("한글명칭"), 762, 156, 230);
    text10_ = labelledBox(this, QStringLiteral("자기코드"), 762, 206, 230, true);
    combo3_ = labelled(this, QStringLiteral("진 료 과"), new PositionList(editorDepartments()), 762, 256, 230);
    addEditorFrame(762, 308, 230);
    index_ = new ui::CommandButton(QStringLiteral("색인(F1)"), this);  // shown, without a function on this page
    index_->setGeometry(918, 338, 74, 44);

    auto* keys = new PageKeys(this);
    const std::pair<QLineEdit*, DiseaseTrigger> searches[] = {{text23_, DiseaseTrigger::Code}, {text22_, DiseaseTrigger::MyCode},
                                                              {text21_, DiseaseTrigger::Korean}, {text20_, DiseaseTrigger::English}};
    for (const auto& [b, trigger] : searches) keys->searchBox(b, [this, t = trigger] { search(static_cast<int>(t)); });
    keys->onEntry(text7_, [this] {
        clearEditor();
        text7_->selectAll();
    });
    keys->onEnter(text7_, [this] { enterCode(); });
    keys->chain({text7_, text8_, text9_, text10_, combo3_, save_});
    connect(combo8_, &QComboBox::currentIndexChanged, this, [this] { search(static_cast<int>(DiseaseTrigger::Department)); });
    bindResults(resultView_, {.click = [this](int row) { resultClick(row); },
                              .doubleClick = [this](int row) { resultPick(row); },
                              .enter = [this](int row) { resultPick(row); },
                              .rightClick = true});
    connect(chapterView_, &sheet::SheetView::cellClicked, this, [this](int, int row) { chapterClick(row); });
    connect(subchapterView_, &sheet::SheetView::cellClicked, this, [this](int, int row) { subchapterClick(row); });
    connect(blockView_, &sheet::SheetView::cellClicked, this, [this](int, int row) { blockClick(row); });
}

void DiseasePage::search(int trigger) {
    const DiseaseSearch s{check2_->isChecked(), text23_->text(), text22_->text(), text21_->text(), text20_->text(),
                          combo8_->currentIndex()};
    showFound(resultView_, searchDiseases(result_, static_cast<DiseaseTrigger>(trigger), s, progressBar()));
}

void DiseasePage::clearEditor() {
    setStatus(QString());
    text8_->clear();
    text9_->clear();
    text10_->clear();
    combo3_->setCurrentIndex(0);
}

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

void DiseasePage::save() {
    const QString code = text::trimBlanks(text7_->text());
    if (code.isEmpty() || text::trimBlanks(text8_->text()).isEmpty()) return;
    const DiseaseRecord r{code, text8_->text(), text9_->text(), text10_->text(), combo3_->position()};
    afterWrite(saveDisease(r), Dis_Db_Path + QStringLiteral(" 데이타베이스 확인"), text7_);
}

void DiseasePage::remove() {
    const QString code = text::trimBlanks(text7_->text());
    if (code.isEmpty() || text::trimBlanks(text8_->text()).isEmpty()) return;
    if (confirmDelete()) afterWrite(deleteDisease(code), QStringLiteral("데이타베이스 확인"), text7_);
}

void DiseasePage::chosen() { Build_Dis_Block_Index(); }

void DiseasePage::Build_Dis_Block_Index() {
    if (blockIndexBuilt_) return;
    blockIndexBuilt_ = true;
    showReadError(buildBlockIndex(blockIndex_));
}

void DiseasePage::focusForPick() { (setupIsYes(110) ? text21_ : text20_)->setFocus(); }

void DiseasePage::resultClick(int row) {
    if (row < 1 || text::trimBlanks(result_.text(1, row)).isEmpty()) return;
    loadEditor(text::trimBlanks(result_.text(1, row)));
    resultView_->setFocus();
}

void DiseasePage::resultPick(int row) {
    if (row < 1) return;
    if (!answersPick()) {
        text8_->setFocus();
        return;
    }
    const PickAnswer a = diseasePickAnswer(result_, row);
    if (a.answers) answer(a.code, a.name);  // a block of the classification is no disease
}

void DiseasePage::chapterClick(int row) {
    if (row < 1) return;
    const int s = static_cast<int>(text::leadingNumber(QStringView(chapters_.text(2, row)).left(2)));
    if (s < 1 || s > subchapters_.maxRows()) return;
    subchapters_.setActiveCell(1, subchapters_.maxRows());
    subchapterView_->showActiveCell();
    subchapters_.setActiveCell(1, s);
    subchapterView_->showActiveCell();
    subchapterClick(s);
}

void DiseasePage::subchapterClick(int row) {
    if (row < 1) return;
    Build_Dis_Block_Index();
    showSubchapterBlocks(subchapters_, row, blockIndex_, blocks_);
    blockView_->showActiveCell();
}

void DiseasePage::blockClick(int row) {
    if (row < 1) return;
    db::DbError e;
    if (!listBlock(result_, blocks_.text(3, row), &e, progressBar()))
        return;
    showReadError(e);
    resultView_->showActiveCell();
}

}  // namespace qel::pickers
