#pragma once
// How a certificate kind's screen behaves, as data: the focus order, the activation, the chart-number Enter, the
// chart's diagnoses, the patient block from the register, the phrase book, the list, the messages, what follows a
// save and what a delete asks. Every member's default is what the general diagnosis certificate does.
#include <QString>

#include <functional>
#include <vector>

#include "CertificateStore.h"
#include "SheetValues.h"

namespace qel::cert {

class Diag_Form;

// The keys a focus step answers.
enum FocusKey : unsigned { Enter = 1, Down = 2, Up = 4 };

// Where a key moves the focus from a control of the kind.
struct FocusStep {
    Ref from{};  // a box, a date box, a tick, a list box; a grid: Enter and Down past its last line of text
    Ref to{};    // any control: a box, an option button by its own index, a tick, a list box, a grid (its entry
               // cell) or a grid cell, a command button (Enter then clicks it); Ref::none(): the focus stays
    unsigned keys = 0;  // FocusKey flags; 0: Enter, and Down in text and masked boxes and grids
    std::function<void(Diag_Form&)> action = {};  // runs before the move (a look-up, an age)
};

// Enter and Down from each control to the next, Up back to the one before.
std::vector<FocusStep> focusChain(const std::vector<Ref>& controls);

struct ActivationSpec {
    enum class HandOver { None, First };
    enum class Reload { None, ChartAndNumber, Chart };
    enum class ChartFocus {
        Never,
        FirstActivation,  // the screen's first activation gives the chart box the focus
        Always,
    };
    HandOver handOver = HandOver::First;  // the chart number handed over at start, on the first activation
    Reload reload = Reload::ChartAndNumber;  // a screen activated with its boxes filled shows the stored certificate
    ChartFocus chartFocus = ChartFocus::FirstActivation;  // a screen opens with the cursor in the chart box
    bool chartFocusStartsSheet = true;    // false: the focus goes to the chart box without a new sheet
    bool refillList = false;              // the whole list again at every activation
};

// The chart-number Enter, step by step; a kind's own step is the hook chartEntered().
struct ChartEnterSpec {
    bool person = true;        // the patient block from the register
    bool visits = true;        // the visit list
    bool nextNumber = true;    // the next number proposed into the number box
    bool loadByChart = false;  // the certificate of the chart number loaded (a kind kept by chart number)
    bool personOnReload = true;  // false: a reload and a list open take the patient block from the certificate
};

// The diagnoses of the issue month's chart record, into the disease grid.
struct ChartDiseaseSpec {
    // ByMode: the dictionary's Korean name, or the record's own where `Option_Mode` says English; Record: the record's
    enum class Names { ByMode, Record };
    int rows = 6;
    bool stopAtEmpty = true;  // a row without a code ends the fill
    Names names = Names::ByMode;
    QString suffix = QStringLiteral("^01");
    bool latestDay = true;    // the latest day of the month with a record
    bool onChartEnter = true;
    bool onNewNumber = true;  // also when a number is looked up and nothing is stored under it
};

// One box of the patient block and what of the register's `Person` record it takes.
struct PersonEntry {
    enum class What {
        Field,   // `source` a field, trimmed
        Joined,  // `source` fields ("Addr1 Addr2"), each trimmed, joined by `sep`
        Text,    // `source` a text with setup codes "{n}"
        Shaped,  // the registration number laid into the picture `source` ("######-#######"), its literals always
                 // shown (numberInPicture, PersonValues.h)
        Sex,     // "남" or "여" from the number's seventh digit; nothing when it is no digit. Into a tick: ticked
                 // when that is `source`, else unticked
        Birth,   // the birth date, century from the seventh digit, as `source` ("yyyyMMdd" by default); nothing
                 // when the seventh character is no digit or the date is none
        Age,     // whole years at the issue date from that birth date; nothing without one
    };
    Ref to{};
    What what = What::Field;
    QString source{};
    QString sep = QStringLiteral(" ");
    bool fullNumberOnly = false;  // only from a registration number of thirteen characters
    // Sex, Birth, Age: the registration number as this box holds it once the map has filled it, its mask's literals
    // left out (none: the register's `Id` as stored)
    Ref numberBox = Ref::none();
};
// The patient block of the general diagnosis certificate.
std::vector<PersonEntry> standardPersonMap();

// Where a phrase picked in the phrase book goes.
struct PhrasePick {
    enum class Rule {
        None,       // a click in the phrase book writes nothing
        AfterLast,  // the line below the last one holding text (line 1 when all are empty)
        FirstEmpty, // the first empty line, or the first empty of `boxes`
    };
    enum class Cursor { Written, Next, First };  // the line written, the one after it, the grid's first cell
    Rule rule = Rule::AfterLast;
    Ref target = Ref::cell(1, 0, 1);  // the grid and its input column
    std::vector<Ref> boxes{};           // FirstEmpty into boxes instead of a grid
    bool groups = true;    // the group column writes a whole group, a group head scrolls to its members, the code
                           // column scrolls back; false: a click anywhere on a phrase's row writes the phrase
    bool trim = true;      // false: the phrase as stored
    bool grow = false;     // a phrase for the line after the last adds a line (up to the grid's maxRows)
    Cursor cursor = Cursor::Written;
    bool headingToggles = true;  // a click on the heading switches between picking and editing
    bool editsStored = true;     // an edited row is stored at once
    bool rowAtEveryEdit = false; // every change of an edited row adds an empty row, stored or not (else a stored row only)
    bool byCode = false;     // without groups too, a row picks only when its code (column 1) is filled, not its phrase
    bool tellsFull = true;   // a phrase that finds no free line is told; false: nothing is added and nothing said
};

struct ListOpenSpec {
    enum class Key { ChartAndNumber, Chart, Number };  // what a listed certificate is opened by
    Key key = Key::ChartAndNumber;
    Ref focus = Ref::none();  // none: the kind's first field
    // after the load the visit list comes from the register, and the patient block too where nothing was found
    bool personAfter = false;
    bool needsColumn2 = false;  // a row opened by its number alone opens only when its column 2 is filled too
};

struct TabsSpec {
    enum class MonthEvent { Click, Advance, None };  // what of the month strip shows a month's chart
    bool chart = true;       // the "Chart" tab
    MonthEvent monthEvent = MonthEvent::Click;
    bool listSorts = true;   // a click on the list's heading sorts it
};

struct KindMessages {
    QString badNumber = QStringLiteral("년번호를 정확히 입력하세요");  // empty: a short number is refused silently
    QString badNumberTitle{};
    bool badNumberWarns = false;  // the warning icon
    bool askBeforeDelete = true;
    QString deleteQuestion = QStringLiteral("자료를 지웁니다.");
    QString deleteTitle = QStringLiteral("자료 삭제");
    QString deleteFailed = QStringLiteral("데이타베이스 확인");
    QString nothingToDelete{};  // told when the boxes name no certificate to delete (empty: nothing happens)
    QString shortNumberToDelete{};  // DeleteRule::WholeNumber: told for a number that is not the year and serial whole
    enum class SaveFailure { StoreAndPath, Description, Path };  // the database's message and the path line; the
    SaveFailure saveFailure = SaveFailure::StoreAndPath;          // description alone; the path line alone
    QString saved{};            // told after a successful save (empty: nothing)
};

// What names the certificate a delete (F12) takes. Whatever the rule, a number that is not the year and the serial
// whole was never stored: where the rule lets it through, nothing is deleted and a new sheet starts.
enum class DeleteRule {
    // The boxes that name the certificate, the chart number (where the kind has the box) and the number, both hold
    // something, trimmed, whatever the sheet shows; else `nothingToDelete`, or nothing
    BothBoxes,
    // As BothBoxes, after a number that is not the year and the serial whole is told (`shortNumberToDelete`)
    // before anything else, and nothing is asked or deleted (a patient to be chosen first)
    WholeNumber,
    // The number alone names the certificate: `nothingToDelete` only when both boxes are empty, and the chart number
    // alone deletes nothing
    NumberAlone,
};
// What the boxes name for a delete by the kind's rule.
enum class DeleteTarget {
    ShortNumber,  // WholeNumber's refusal: told, nothing else happens
    None,         // nothing named: told by `nothingToDelete`, then afterDelete()
    NeverStored,  // a number that is not the year and the serial whole: nothing to delete, a new sheet
    Certificate,  // the certificate of the key, once it is the one the sheet shows
};
DeleteTarget deleteTarget(DeleteRule rule, const CertKey& key, bool numbered, bool chartBox);

struct AfterSave {
    bool print = true;          // the print (which asks first, as the kind's print does)
    bool refreshList = false;   // every certificate of the kind listed again, the tick aside
    bool toChartBox = true;     // a new sheet for the same chart number; false: the focus stays
};

struct PatientIndexSpec {
    bool enabled = true;        // F1 opens the patient finder
    bool findsListRow = false;  // with the List tab showing, the list moves to the picked patient's first row
};

}  // namespace qel::cert
