#pragma once
// A small certificate kind written for the frame's tests: a header without the registration-number box, no
// footer, the issue date in the body, ticks, a list box, option groups coded by their buttons' indices, a fixed
// label, a button of its own, a lines grid with a design of captions, a clinic block of labels and a board cell,
// kept by field name. Each test may change the table before the screen is made.
#include <QTest>

#include <functional>
#include <memory>

#include "DemoFolderTest.h"
#include "DiagForm.h"
#include "platform/print/PrintSession.h"

namespace qel::cert::testing {

// The kind's controls by their roles.
inline const Ref kName = Ref::text(0), kSex = Ref::text(1), kAddress = Ref::text(2), kPlace = Ref::text(3), kKept = Ref::text(4),
                 kDoctor = Ref::text(5), kShapedId = Ref::text(6);
inline const Ref kRrn = Ref::mask(2), kBirth = Ref::mask(3), kAge = Ref::mask(4), kSeen = Ref::mask(5);
inline const Ref kPeriod = Ref::date(1), kIssue = Ref::date(2);
constexpr int kAutopsy = 0, kMale = 1, kFemale = 2;  // ticks
constexpr int kWard = 0;                              // the list box
constexpr int kPlaceGroup = 1, kKindGroup = 0;        // option groups: buttons 7 to 9, and 0 to 2
constexpr int kDiseases = 0, kLines = 1;              // grids
constexpr int kFetch = 5;                             // the kind's own button

KindSpec fixtureKind();

// The screen of the test kind, telling its hooks as they run.
class FixtureForm : public Diag_Form {
public:
    explicit FixtureForm(KindSpec spec) : Diag_Form(std::move(spec)) {}
    QStringList events;
    int nameFocused = 0;  // the boxes' focus-in hook, for the name box
    db::DbError extraDeleteError;

protected:
    void optionClicked(int group, int position) override { events << QStringLiteral("option %1 %2").arg(group).arg(position); }
    void checkClicked(int index) override { events << QStringLiteral("check %1").arg(index); }
    void commandClicked(int index) override { events << QStringLiteral("command %1").arg(index); }
    void chartEntered() override { events << QStringLiteral("chart entered"); }
    void textKeyUp(const Ref& box) override { events << QStringLiteral("key up %1").arg(box.index); }
    void boxFocused(const Ref& box) override { nameFocused += box == kName ? 1 : 0; }
    void calendarClosed(int date) override { events << QStringLiteral("calendar %1").arg(date); }
    void afterLoad(bool found) override { events << (found ? QStringLiteral("loaded") : QStringLiteral("new")); }
    void beforeSave() override { events << QStringLiteral("before save"); }
    void afterSave() override { events << QStringLiteral("saved"); }
    db::DbError extraDelete(const CertKey&) override {
        events << QStringLiteral("extra delete");
        return extraDeleteError;
    }
};

class FrameTest : public qel::testing::DemoFolderTest {
protected:
    void TearDown() override;
    // Makes the screen of the test kind (changed by `change`), shown and activated; `chart` is handed over.
    void open(const QString& chart = {}, const std::function<void(KindSpec&)>& change = {});
    void activate();
    void activateAnother();  // another window of the program becomes the active one
    void press(int key);
    QString text(const Ref& r) const { return form->controlText(r); }
    // Rows of `Diagnose` that match `where`, and one field of the certificate stored under `key`.
    int stored(const QString& where = QStringLiteral("1"));
    QString field(const QString& key, const char* name);
    QString key(const QString& serial = QStringLiteral("0001")) const;  // this year's number and the kind

    std::unique_ptr<FixtureForm> form;
    std::unique_ptr<QWidget> other;
    print::PrintRecorder printer;
};

}  // namespace qel::cert::testing
