/*
 * Holds the master-data pages in one dialog and passes tab changes and window keys on to them. The
 * constructor builds the pages in tab order; the first show then schedules Form_Activate, which
 * picks the starting tab from Pick_Kind. Until activated_ is set, tab changes are ignored, so no
 * page is told it was chosen while the window is being set up. A page's picked signal closes the
 * dialog as accepted, while Esc and the last tab reject it.
 */
#include "FrmData.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "DataPage.h"
#include "DisCollectionPage.h"
#include "DiseasePage.h"
#include "HolidayPage.h"
#include "JohapPage.h"
#include "MediCollectionPage.h"
#include "MediPage.h"
#include "OwnFeePage.h"
#include "PostPage.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/WindowKeys.h"

namespace qel::pickers {

namespace {

// In the order of the Tab enum, whose values index this array.
const char16_t* const kTabs[] = {u"우편번호", u"조합기호", u"병명자료", u"수가약품", u"공휴일", u"병명모음", u"수가모음", u"자기수가등록", u"종  료"};

}  // namespace

DataPage* FrmData::makePage(int tab) {
    switch (tab) {
        case PostTab: return new PostPage(progress_);
        case JohapTab: return new JohapPage(progress_);
        case DiseaseTab: return new DiseasePage(progress_, blocks_);
        case MediTab: return new MediPage(progress_);
        case HolidayTab: return new HolidayPage(progress_);
        case DisCollectionTab: return new DisCollectionPage(progress_, blocks_);
        case MediCollectionTab: return new MediCollectionPage(progress_);
        // The fee page must already stand in pages_ here, which holds because the constructor
        // makes tabs 0 to 7 in rising order and stores each page before making the next.
        default: return new OwnFeePage(progress_, *mediPage());  // saves through the fee page's editor
    }
}

FrmData::FrmData(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Qel_Chart 98' 자료관리"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(1010, 700);
    move(0, 0);
    tabs_ = new QTabWidget(this);
    tabs_->setGeometry(0, 0, width(), height() - 22);
    progress_ = new QProgressBar(this);
    progress_->setGeometry(0, height() - 20, width(), 18);
    progress_->setValue(0);
    Load_Setup_Value();  // every opening sees the current settings
    for (int t = 0; t < 8; ++t) {
        DataPage* page = makePage(t);
        pages_[static_cast<size_t>(t)] = page;
        tabs_->addTab(page, QString::fromUtf16(kTabs[t]));
        connect(page, &DataPage::picked, this, &QDialog::accept);
    }
    // The closing tab is an empty widget with no entry in pages_; choosing it is handled in
    // SSTab1_Click.
    tabs_->addTab(new QWidget, QString::fromUtf16(kTabs[CloseTab]));
    // no button of this window is pressed by an Enter that another control leaves (keyPressEvent)
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(tabs_, &QTabWidget::currentChanged, this, &FrmData::SSTab1_Click);
    // Esc closes the window from any control, a cell being edited included
    new ui::WindowKeys(this, {Qt::Key_Escape, Qt::Key_Insert, Qt::Key_F12}, [this](int key) {
        if (key == Qt::Key_Escape) reject();
        else keyAction(key);
        return true;
    });
}

// The casts in these accessors are unchecked: they rely on makePage returning the matching class
// for each tab index.
PostPage* FrmData::postPage() const { return static_cast<PostPage*>(pages_[PostTab]); }
JohapPage* FrmData::johapPage() const { return static_cast<JohapPage*>(pages_[JohapTab]); }
DiseasePage* FrmData::diseasePage() const { return static_cast<DiseasePage*>(pages_[DiseaseTab]); }
MediPage* FrmData::mediPage() const { return static_cast<MediPage*>(pages_[MediTab]); }
HolidayPage* FrmData::holidayPage() const { return static_cast<HolidayPage*>(pages_[HolidayTab]); }
DisCollectionPage* FrmData::disCollectionPage() const { return static_cast<DisCollectionPage*>(pages_[DisCollectionTab]); }
MediCollectionPage* FrmData::mediCollectionPage() const { return static_cast<MediCollectionPage*>(pages_[MediCollectionTab]); }
OwnFeePage* FrmData::ownFeePage() const { return static_cast<OwnFeePage*>(pages_[OwnFeeTab]); }

void FrmData::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The zero timer lets the show event finish before the first tab is loaded. Once activated, a
    // window that is hidden and shown again keeps its tab.
    if (!activated_) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void FrmData::Form_Activate() {
    QCoreApplication::processEvents();
    // Kinds 1 to 4 lead to their own tabs; 0 and other values start on the postal codes.
    const int tab = Pick_Kind == 1 ? PostTab : Pick_Kind == 2 ? JohapTab : Pick_Kind == 3 ? DiseaseTab : Pick_Kind == 4 ? MediTab : PostTab;
    tabs_->setCurrentIndex(tab);  // quietly: the tab is chosen once, below
    // Set after the index and before the call below. Set earlier, a changed index would choose the
    // page twice; relying on the signal alone would miss the postal tab, which is already current
    // and so sends none.
    activated_ = true;
    SSTab1_Click(tab);
    if (Pick_Kind >= 1 && Pick_Kind <= 4) pages_[static_cast<size_t>(tab)]->focusForPick();
}

void FrmData::SSTab1_Click(int tab) {
    if (!activated_) return;
    // Has to come before the lookup below: CloseTab is 8, and pages_ has eight entries, 0 to 7.
    if (tab == CloseTab) {
        if (Pick_Kind == 0) QCoreApplication::exit(0);  // upkeep: the program ends at once
        reject();
        return;
    }
    pages_[static_cast<size_t>(tab)]->chosen();
}

void FrmData::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter presses a button only when the button itself has the focus (the editors' order ends on "저장(Ins)")
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled()) b->click();
        // Accepted even when no button has the focus, so QDialog never gets to see Enter.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmData::keyAction(int key) {
    const int tab = tabs_->currentIndex();
    // Insert saves and F12 deletes on the first four tabs, 0 to 3; on later tabs both keys do
    // nothing here.
    if (tab > MediTab) return;
    if (key == Qt::Key_Insert) pages_[static_cast<size_t>(tab)]->save();
    else pages_[static_cast<size_t>(tab)]->remove();
}

}  // namespace qel::pickers
