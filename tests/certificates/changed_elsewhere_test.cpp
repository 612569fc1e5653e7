// Two workstations open the same stored certificate and both edit it: the later save asks before it overwrites
// what the other stored meanwhile (Yes stores over it, No shows the stored one), and tells of a certificate the
// other deleted meanwhile (Yes stores it again, No keeps the sheet as a new one). One screen of each way of
// keeping a certificate; the other workstation is a second screen of the same kind.
#include <gtest/gtest.h>

#include <optional>

#include "FrmDIagnose18.h"
#include "FrmDiagnose10.h"
#include "FrmDiagnose14.h"
#include "FrmDiagnose2.h"
#include "FrmDiagnose25.h"
#include "KindWindowTest.h"

using namespace qel;
using namespace qel::cert;

namespace {

// The box a clerk edits on each screen.
template <class Form>
Ref editedBox();
template <>
Ref editedBox<FrmDiagnose2>() { return Ref::text(5); }  // 비고 (the record buffer)
template <>
Ref editedBox<FrmDiagnose14>() { return Ref::text(0); }  // the address (fields by name)
template <>
Ref editedBox<FrmDiagnose10>() { return Ref::text(3); }  // 마취 (pages of rows)
template <>
Ref editedBox<FrmDiagnose25>() { return Ref::text(5); }  // a row per control
template <>
Ref editedBox<FrmDIagnose18>() { return FrmDIagnose18::kPpd; }  // the vaccination certificate's own writer

const QString kChangedQuestion = QStringLiteral("그 사이에 다른 곳에서 수정되었습니다");
const QString kDeletedQuestion = QStringLiteral("그 사이에 다른 곳에서 삭제되었습니다");

template <class Form>
class ChangedElsewhere : public qel::cert::testing::KindWindowTest<Form> {
protected:
    using Base = qel::cert::testing::KindWindowTest<Form>;
    void TearDown() override {
        there.reset();
        Base::TearDown();
    }
    Ref box() const { return editedBox<Form>(); }

    // A certificate stored with "처음" in the box, then loaded into this screen and into the other workstation's.
    void loadedOnBothScreens() {
        this->open(QStringLiteral("00123"));
        Start_Chart_No.clear();  // handed over once: the screens that take it at every activation start no sheet
        this->form->setControlText(box(), QStringLiteral("처음"));
        answerPrint();
        this->press(Qt::Key_Insert);
        const QString chart = this->form->controlText(Ref::mask(0)), number = qel::cert::testing::kYear + QStringLiteral("0001");
        loadInto(*this->form, chart, number);
        ASSERT_TRUE(this->form->sheetIsStored()) << this->allMessages().toStdString();
        key = this->form->certKey();
        there = std::make_unique<Form>();
        there->show();
        showActive(there.get());
        loadInto(*there, chart, number);
        ASSERT_TRUE(there->sheetIsStored());
        ASSERT_EQ(there->controlText(box()), QStringLiteral("처음"));
    }
    // The number's Enter, or where it only moves on, the opening from the certificate list.
    static void loadInto(Form& f, const QString& chart, const QString& number) {
        if (!f.spec().numberEnterLoads) return f.loadCertificate(chart, number);
        f.setControlText(Ref::mask(0), chart);
        f.setControlText(Ref::mask(1), number);
        f.DiagMask_Enter(1);
    }
    // The other workstation saves its edit.
    void savedThere(const QString& value) {
        there->setControlText(box(), value);
        answerPrint();
        there->DiagCom_Click(0);
        ASSERT_EQ(storedValue(), value) << this->allMessages().toStdString();
    }
    void deletedThere() {
        if (there->spec().messages.askBeforeDelete) this->messages.answerYes();
        there->DiagCom_Click(2);
        ASSERT_FALSE(isStored());
    }
    // Back on this screen, the box edited and Ins pressed: `answer` to the question about the other workstation
    // (none: no question is due); `stores`: the save goes through, and its print question is answered No.
    void saveHere(const QString& value, std::optional<ui::MsgAnswer> answer, bool stores) {
        showActive(this->form.get());
        this->form->setControlText(box(), value);
        this->messages.clear();
        if (answer) this->messages.answer(*answer);
        if (stores) answerPrint();
        this->form->focusRef(box());
        this->press(Qt::Key_Insert);
    }
    // No to the print question that follows a save, where the kind asks one.
    void answerPrint() {
        const KindSpec s = Form::kindSpec();
        if (s.afterSave.print && s.print.ask) this->messages.answerNo();
    }
    void showActive(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QCoreApplication::processEvents();
    }
    bool isStored(SheetValues* values = nullptr) {
        SheetValues v;
        const LoadResult r = this->form->store().load(key, v);
        EXPECT_FALSE(r.failed()) << r.error.description.toStdString();
        if (values) *values = v;
        return r.found;
    }
    QString storedValue() {
        SheetValues v;
        return isStored(&v) ? text::trimBlanks(v.text(box())) : QStringLiteral("<none>");
    }
    QString firstMessage() const { return this->messages.shown().empty() ? QString() : this->messages.shown().front().text; }

    std::unique_ptr<Form> there;
    CertKey key;
};

using Screens = ::testing::Types<FrmDiagnose2, FrmDiagnose14, FrmDiagnose10, FrmDiagnose25, FrmDIagnose18>;
TYPED_TEST_SUITE(ChangedElsewhere, Screens);

}  // namespace

TYPED_TEST(ChangedElsewhere, YesStoresThisScreensSheetOverTheCertificateChangedElsewhere) {
    ASSERT_NO_FATAL_FAILURE(this->loadedOnBothScreens());
    ASSERT_NO_FATAL_FAILURE(this->savedThere(QStringLiteral("저쪽")));
    this->saveHere(QStringLiteral("이쪽"), ui::MsgAnswer::Yes, true);
    EXPECT_TRUE(this->firstMessage().contains(kChangedQuestion)) << this->allMessages().toStdString();
    EXPECT_TRUE(this->firstMessage().contains(QStringLiteral("연번호 %1-0001").arg(qel::cert::testing::kYear)))
        << this->firstMessage().toStdString();
    EXPECT_EQ(this->messages.shown().front().title, QStringLiteral("자료 저장"));
    EXPECT_EQ(this->storedValue(), QStringLiteral("이쪽"));
    EXPECT_EQ(this->messages.unanswered(), 0);
}

TYPED_TEST(ChangedElsewhere, NoLoadsTheCertificateAsItWasStoredElsewhere) {
    ASSERT_NO_FATAL_FAILURE(this->loadedOnBothScreens());
    ASSERT_NO_FATAL_FAILURE(this->savedThere(QStringLiteral("저쪽")));
    this->saveHere(QStringLiteral("이쪽"), ui::MsgAnswer::No, false);
    ASSERT_EQ(this->messages.shown().size(), 1u) << this->allMessages().toStdString();  // no print follows
    EXPECT_TRUE(this->firstMessage().contains(kChangedQuestion));
    EXPECT_EQ(this->storedValue(), QStringLiteral("저쪽"));
    EXPECT_EQ(this->form->controlText(this->box()), QStringLiteral("저쪽"));
    // the sheet is the stored certificate now: edited and saved again, it goes over it without a question
    this->saveHere(QStringLiteral("다시"), std::nullopt, true);
    EXPECT_EQ(this->storedValue(), QStringLiteral("다시")) << this->allMessages().toStdString();
    EXPECT_FALSE(this->allMessages().contains(kChangedQuestion));
}

TYPED_TEST(ChangedElsewhere, YesStoresACertificateDeletedElsewhereAgain) {
    ASSERT_NO_FATAL_FAILURE(this->loadedOnBothScreens());
    ASSERT_NO_FATAL_FAILURE(this->deletedThere());
    this->saveHere(QStringLiteral("이쪽"), ui::MsgAnswer::Yes, true);
    EXPECT_TRUE(this->firstMessage().contains(kDeletedQuestion)) << this->allMessages().toStdString();
    EXPECT_EQ(this->storedValue(), QStringLiteral("이쪽"));
}

TYPED_TEST(ChangedElsewhere, NoKeepsTheSheetOfACertificateDeletedElsewhereAsANewOne) {
    ASSERT_NO_FATAL_FAILURE(this->loadedOnBothScreens());
    ASSERT_NO_FATAL_FAILURE(this->deletedThere());
    this->saveHere(QStringLiteral("이쪽"), ui::MsgAnswer::No, false);
    ASSERT_EQ(this->messages.shown().size(), 1u) << this->allMessages().toStdString();
    EXPECT_TRUE(this->firstMessage().contains(kDeletedQuestion));
    EXPECT_FALSE(this->isStored());
    EXPECT_EQ(this->form->controlText(this->box()), QStringLiteral("이쪽"));
    EXPECT_FALSE(this->form->sheetIsStored());
    if (this->form->spec().captionMarks) {
        EXPECT_TRUE(this->form->windowTitle().endsWith(QStringLiteral("     신규")));
    }
    // a sheet marked new: the next save stores it under its number, asked nothing more
    this->saveHere(QStringLiteral("이쪽"), std::nullopt, true);
    EXPECT_EQ(this->storedValue(), QStringLiteral("이쪽")) << this->allMessages().toStdString();
    EXPECT_FALSE(this->allMessages().contains(kDeletedQuestion));
}
