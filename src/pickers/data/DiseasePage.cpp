#include "DiseasePage.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>

#include "DiseaseDictionary.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "core/store/RecordStore.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Messages.h"

namespace qel::pickers {

namespace {

QLineEdit* box(QWidget* parent, const QString& label, const QRect& at) {
    auto* p = new ui::Panel3D(label, parent);
    p->setGeometry(at.x(), at.y(), at.width(), 22);
    auto* e = new QLineEdit(parent);
    e->setGeometry(at.x(), at.y() + 23, at.width(), 24);
    return e;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

DiseasePage::DiseasePage(QProgressBar* progress, QWidget* parent) : DataPage(progress, parent) {
    check2_ = new QCheckBox(QStringLiteral("복합조건"), this);
    check2_->setGeometry(4, 26, 80, 24);
    text23_ = box(this, QStringLiteral("병명코드"), {88, 2, 90, 0});
    text22_ = box(this, QStringLiteral("자기코드"), {182, 2, 90, 0});
    text21_ = box(this, QStringLiteral("한글명칭"), {276, 2, 170, 0});
    text20_ = box(this, QStringLiteral("영문명칭"), {450, 2, 170, 0});
    auto* deptLabel = new ui::Panel3D(QStringLiteral("진 료 과"), this);
    deptLabel->setGeometry(624, 2, 130, 22);
    combo8_ = new QComboBox(this);
    combo8_->setGeometry(624, 25, 130, 24);
    combo8_->addItems(searchDepartments());
    for (QLineEdit* e : {text23_, text22_}) e->setAttribute(Qt::WA_InputMethodEnabled, false);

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
    text7_ = box(this, QStringLiteral("병명코드"), {762, 56, 230, 0});
    text8_ = box(this, QStringLiteral("영문명칭"), {762, 106, 230, 0});
    text9_ = box(this, QStringLiteral("한글명칭"), {762, 156, 230, 0});
    text10_ = box(this, QStringLiteral("자기코드"), {762, 206, 230, 0});
    text7_->setAttribute(Qt::WA_InputMethodEnabled, false);
    text10_->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* dept = new ui::Panel3D(QStringLiteral("진 료 과"), this);
    dept->setGeometry(762, 256, 230, 22);
    combo3_ = new QComboBox(this);
    combo3_->setGeometry(762, 279, 230, 24);
    combo3_->addItems(editorDepartments());
    status_ = new ui::Panel3D(QString(), this, ui::Panel3D::Bevel::Sunken);
    status_->setGeometry(762, 308, 230, 24);
    save_ = new ui::CommandButton(QStringLiteral("저장(Ins)"), this);
    save_->setGeometry(762, 338, 74, 44);
    delete_ = new ui::CommandButton(QStringLiteral("삭제(F12)"), this);
    delete_->setGeometry(840, 338, 74, 44);
    index_ = new ui::CommandButton(QStringLiteral("색인(F1)"), this);  // shown, without a function on this page
    index_->setGeometry(918, 338, 74, 44);
    connect(save_, &QPushButton::clicked, this, &DiseasePage::save);
    connect(delete_, &QPushButton::clicked, this, &DiseasePage::remove);

    for (QWidget* w : std::initializer_list<QWidget*>{text23_, text22_, text21_, text20_, text7_, text8_, text9_, text10_, combo3_})
        w->installEventFilter(this);
    connect(combo8_, &QComboBox::currentIndexChanged, this, [this] {
        if (!loadingCombo_) search(static_cast<int>(DiseaseTrigger::Department));
    });
    connect(resultView_, &sheet::SheetView::cellClicked, this, [this](int, int row) { resultClick(row); });
    connect(resultView_, &sheet::SheetView::cellDoubleClicked, this, [this](int, int row) { resultPick(row); });
    connect(resultView_, &sheet::SheetView::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool* consumed) {
        if (!isEnter(key)) return;
        *consumed = true;
        resultPick(result_.activeRow());
    });
    connect(chapterView_, &sheet::SheetView::cellClicked, this, [this](int, int row) { chapterClick(row); });
    connect(subchapterView_, &sheet::SheetView::cellClicked, this, [this](int, int row) { subchapterClick(row); });
    connect(blockView_, &sheet::SheetView::cellClicked, this, [this](int, int row) { blockClick(row); });
    loadingCombo_ = false;
}

QString DiseasePage::status() const { return status_->caption(); }

void DiseasePage::report(const db::DbError& e) {
    showReadError(e);
}

void DiseasePage::search(int trigger) {
    const DiseaseSearch s{check2_->isChecked(), text23_->text(), text22_->text(), text21_->text(), text20_->text(),
                          combo8_->currentIndex()};
    report(searchDiseases(result_, static_cast<DiseaseTrigger>(trigger), s, [this](int v, int max) {
        progress_->setMaximum(max);
        progress_->setValue(v);
    }));
    resultView_->showActiveCell();
    resultView_->setFocus();
}

void DiseasePage::clearEditor() {
    status_->setCaption(QString());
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
    const ReadResult read = readDisease(code, r);
    if (read.failed()) {
        report(read.error);
        return;
    }
    if (!read.found) {
        status_->setCaption(QStringLiteral("신규"));
        return;
    }
    text8_->setText(r.english);
    text9_->setText(r.korean);
    text10_->setText(r.myCode);
    combo3_->setCurrentIndex(r.department >= 0 && r.department < combo3_->count() ? r.department : -1);
    status_->setCaption(QStringLiteral("수정"));
}

void DiseasePage::save() {
    const QString code = text::trimBlanks(text7_->text());
    if (code.isEmpty() || text::trimBlanks(text8_->text()).isEmpty()) return;
    const DiseaseRecord r{code, text8_->text(), text9_->text(), text10_->text(), std::max(0, combo3_->currentIndex())};
    if (saveDisease(r) > 0) {
        ui::showMessage(Dis_Db_Path + QStringLiteral(" 데이타베이스 확인"));
        return;
    }
    text7_->setFocus();
}

void DiseasePage::remove() {
    const QString code = text::trimBlanks(text7_->text());
    if (code.isEmpty() || text::trimBlanks(text8_->text()).isEmpty()) return;
    if (!ui::askYesNo(QStringLiteral("자료를 지웁니다."), QStringLiteral("자료 삭제"))) return;
    if (deleteDisease(code) > 0) {
        ui::showMessage(QStringLiteral("데이타베이스 확인"));
        return;
    }
    text7_->setFocus();
}

void DiseasePage::chosen() { Build_Dis_Block_Index(); }

void DiseasePage::Build_Dis_Block_Index() {
    if (blockIndexBuilt_) return;
    blockIndexBuilt_ = true;
    report(buildBlockIndex(blockIndex_));
}

void DiseasePage::focusForPick() { (setupIsYes(110) ? text21_ : text20_)->setFocus(); }

void DiseasePage::resultClick(int row) {
    if (row < 1 || text::trimBlanks(result_.text(1, row)).isEmpty()) return;
    loadEditor(text::trimBlanks(result_.text(1, row)));
    resultView_->setFocus();
}

void DiseasePage::resultPick(int row) {
    if (row < 1) return;
    if (Pick_Kind == 0) {
        text8_->setFocus();
        return;
    }
    const PickAnswer a = diseasePickAnswer(result_, row);
    if (!a.answers) return;  // a block of the classification is no disease
    Pick_Code = a.code;
    Pick_Name = a.name;
    Q_EMIT picked();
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
    if (!listBlock(result_, blocks_.text(3, row), &e, [this](int v, int max) {
            progress_->setMaximum(max);
            progress_->setValue(v);
        }))
        return;
    report(e);
    resultView_->showActiveCell();
}

bool DiseasePage::eventFilter(QObject* watched, QEvent* event) {
    const bool entered = event->type() == QEvent::FocusIn &&
                         static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                         static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    if (entered && watched == text7_) {
        clearEditor();
        text7_->selectAll();
    } else if (entered) {
        if (auto* e = qobject_cast<QLineEdit*>(watched)) e->setSelection(0, static_cast<int>(text::trimBlanks(e->text()).size()));
    }
    if (event->type() != QEvent::KeyPress) return DataPage::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const std::pair<QLineEdit*, DiseaseTrigger> searches[] = {{text23_, DiseaseTrigger::Code}, {text22_, DiseaseTrigger::MyCode},
                                                              {text21_, DiseaseTrigger::Korean}, {text20_, DiseaseTrigger::English}};
    for (const auto& [b, trigger] : searches) {
        if (watched != b || !isEnter(key)) continue;
        if (!text::trimBlanks(b->text()).isEmpty()) search(static_cast<int>(trigger));
        return true;
    }
    // the editor's order: code, English, Korean, own code, department, save
    const std::vector<QWidget*> order{text7_, text8_, text9_, text10_, combo3_, save_};
    const auto at = std::find(order.begin(), order.end(), watched);
    if (at == order.end()) return DataPage::eventFilter(watched, event);
    const bool next = isEnter(key) || key == Qt::Key_Down;
    if (watched == text7_ && isEnter(key)) enterCode();
    if (next && at + 1 != order.end()) {
        (*(at + 1))->setFocus();
        return true;
    }
    if (key == Qt::Key_Up && at != order.begin() && watched != combo3_) {
        (*(at - 1))->setFocus();
        return true;
    }
    return DataPage::eventFilter(watched, event);
}

}  // namespace qel::pickers
