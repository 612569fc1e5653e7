// F12 deletes only the certificate the sheet shows, on every kind's screen: a certificate stored under a number
// typed into the number box and not opened (in kinds 18, 98 and 99 the number's Enter opens nothing), or named
// while the chart box holds another patient's number, is kept and the user is told to open it first; opened, it
// is deleted with the kind's own question.
#include "ClaimForm.h"
#include "FrmDIagnose17.h"
#include "FrmDIagnose18.h"
#include "FrmDIagnose19.h"
#include "FrmDiagnose0.h"
#include "FrmDiagnose1.h"
#include "FrmDiagnose10.h"
#include "FrmDiagnose11.h"
#include "FrmDiagnose12.h"
#include "FrmDiagnose13.h"
#include "FrmDiagnose14.h"
#include "FrmDiagnose15.h"
#include "FrmDiagnose16.h"
#include "FrmDiagnose2.h"
#include "FrmDiagnose25.h"
#include "FrmDiagnose26.h"
#include "FrmDiagnose3.h"
#include "FrmDiagnose4.h"
#include "FrmDiagnose5.h"
#include "FrmDiagnose6.h"
#include "FrmDiagnose7.h"
#include "FrmDiagnose80.h"
#include "FrmDiagnose9.h"
#include "KindWindowTest.h"
#include "platform/sheet/SheetView.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

struct Kind {
    const char* name;
    std::function<std::unique_ptr<Diag_Form>()> make;
    const char* chart;  // the patient whose certificate is stored; empty for a kind without a patient
    const char* other;  // the patient the sheet shows next
    bool chartInKey = false;  // the chart number is part of the certificate's key (one row per control)
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

template <class F>
std::function<std::unique_ptr<Diag_Form>()> maker() {
    return [] { return std::make_unique<F>(); };
}

const Kind kKinds[] = {
    {"k00", maker<FrmDiagnose0>(), "00123", "00124"},  {"k01", maker<FrmDiagnose1>(), "00123", "00124"},
    {"k02", maker<FrmDiagnose2>(), "00123", "00124"},  {"k03", maker<FrmDiagnose3>(), "00123", "00124"},
    {"k04", maker<FrmDiagnose4>(), "00127", "00123"},  {"k05", maker<FrmDiagnose5>(), "00124", "00123"},
    {"k06", maker<FrmDiagnose6>(), "00123", "00124"},  {"k07", maker<FrmDiagnose7>(), "00124", "00123"},
    {"k08", maker<FrmDiagnose80>(), "00123", "00124"}, {"k09", maker<FrmDiagnose9>(), "00123", "00124"},
    {"k10", maker<FrmDiagnose10>(), "00123", "00124"}, {"k11", maker<FrmDiagnose11>(), "00131", "00123", true},
    {"k12", maker<FrmDiagnose12>(), "00131", "00123"}, {"k13", maker<FrmDiagnose13>(), "00124", "00123"},
    {"k14", maker<FrmDiagnose14>(), "00123", "00124"}, {"k17", maker<FrmDIagnose17>(), "00131", "00123"},
    {"k18", maker<FrmDIagnose18>(), "00125", "00123"}, {"k19", maker<FrmDIagnose19>(), "00131", "00123"},
    {"k20", maker<FrmSin>(), "", ""},                  {"k21", maker<FrmJae>(), "", ""},
    {"k25", maker<FrmDiagnose25>(), "00131", "00123", true}, {"k26", maker<FrmDiagnose26>(), "00123", "00124"},
    {"k98", maker<FrmDiagnose15>(), "00123", "00124"}, {"k99", maker<FrmDiagnose16>(), "00125", "00123"},
};

class DeleteGuardTest : public KindWindowTest<Diag_Form>, public ::testing::WithParamInterface<Kind> {
protected:
    QString chart() const { return QString::fromLatin1(GetParam().chart); }
    QString other() const { return QString::fromLatin1(GetParam().other); }
    bool stored(const CertKey& k) const {
        bool found = false;
        EXPECT_FALSE(certificateStored(form->store(), k, found));
        return found;
    }
    // Ins; a print question, where the kind asks one, answered No.
    void save() {
        if (form->spec().afterSave.print && form->spec().print.ask) messages.answerNo();
        press(Qt::Key_Insert);
    }
    // F12 with Yes ready for a question: the delete runs whatever the kind asks.
    void deleteKey() {
        if (form->spec().messages.askBeforeDelete) messages.answerYes();
        press(Qt::Key_F12);
    }
    bool toldToOpenFirst() const { return allMessages().contains(QStringLiteral("먼저 불러온 뒤 지우세요")); }
    // The certificate opened by a double-click on its row of the kind's own List tab.
    void openFromOwnList(const CertKey& k) {
        const sheet::Sheet& list = form->DiagListSpread();
        const QString number = k.year() + u'-' + k.serial();
        for (int row = 1; row <= list.maxRows(); ++row) {
            const bool mine = form->spec().numbered ? list.text(4, row).trimmed() == number : list.text(2, row).trimmed() == k.chart;
            if (!mine) continue;
            Q_EMIT form->DiagListView()->cellDoubleClicked(1, row);
            return;
        }
        ADD_FAILURE() << "not listed";
    }
};

}  // namespace

TEST_P(DeleteGuardTest, OnlyTheCertificateTheSheetShowsIsDeleted) {
    open(GetParam().make(), chart());
    const CertKey saved = form->certKey();
    save();
    ASSERT_TRUE(stored(saved)) << allMessages().toStdString();
    const bool numbered = form->spec().numbered;

    // another sheet on the screen (another patient's, or a new number), and the stored one named in a box, not opened
    if (other().isEmpty()) form->focusChartBox();
    else enterChart(other());
    if (!numbered || GetParam().chartInKey) form->setControlText(Ref::mask(0), saved.chart);
    if (numbered) form->setControlText(Ref::mask(1), saved.number);
    messages.clear();
    deleteKey();
    EXPECT_TRUE(stored(saved)) << "deleted while the sheet showed another";
    EXPECT_TRUE(toldToOpenFirst()) << allMessages().toStdString();

    // opened, then another patient's number typed into the chart box and not looked up (where the chart number is
    // part of the key, the boxes then name a certificate that is not stored: the delete removes nothing)
    openFromOwnList(saved);
    ASSERT_TRUE(form->sheetIsStored());
    if (numbered && !other().isEmpty()) {
        form->setControlText(Ref::mask(0), other());
        messages.clear();
        deleteKey();
        EXPECT_TRUE(stored(saved)) << "deleted while the chart box named another patient";
        EXPECT_EQ(toldToOpenFirst(), !GetParam().chartInKey) << allMessages().toStdString();
        openFromOwnList(saved);
    }

    // the certificate the sheet shows goes, with the kind's own question
    messages.clear();
    deleteKey();
    EXPECT_FALSE(stored(saved)) << allMessages().toStdString();
    EXPECT_FALSE(toldToOpenFirst());
    if (form->spec().messages.askBeforeDelete) {
        EXPECT_TRUE(messages.texts().contains(form->spec().messages.deleteQuestion)) << allMessages().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DeleteGuardTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& i) { return std::string(i.param.name); });
