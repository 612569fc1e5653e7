#pragma once
// The controls of a certificate kind as data: where each stands, what it shows, what a new sheet does with it,
// the option groups, the grids with their designs and roles, the header boxes, the clinic block, the calendars
// laid under masked boxes and the board behind the controls. Twips throughout (15 a pixel); a rect is in its
// place's coordinates (the window, the header panel or the footer panel).
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

#include "SheetValues.h"

namespace qel::cert {

enum class Place { Body, Header, Footer };
enum class Bevel { Raised, Sunken, None };

// What a new sheet does with a control. Nothing of one certificate reaches the next: by default a box is emptied
// (the chart-number box keeps its chart number), a date box takes today (a calendar laid under a masked box holds
// no value and is emptied), an option group is cleared, a tick taken off, a list box set to none, a grid emptied
// of what a user types; labels keep their captions. A control kept for its patient outlives the new sheets of the
// same patient; the sheet of another patient treats it as one of no rule.
struct NewSheet {
    enum Rule { Default, Empty, Today, Keep, KeepForPatient, Value };
    Rule rule = Default;
    // Value: a text with setup codes written "{n}" (the trimmed setup value n); for a tick "1" or "0"; for a list
    // box or an option group the position chosen
    QString value{};

    static NewSheet empty() { return {Empty, {}}; }
    static NewSheet today() { return {Today, {}}; }  // a masked box takes the eight digits
    static NewSheet keep() { return {Keep, {}}; }
    // another patient's sheet: as the default, or with `elseEmpty` emptied (a date box too)
    static NewSheet keepForPatient(bool elseEmpty = false) { return {KeepForPatient, elseEmpty ? QStringLiteral("empty") : QString()}; }
    static NewSheet text(const QString& withSetupCodes) { return {Value, withSetupCodes}; }
    static NewSheet position(int p) { return {Value, QString::number(p)}; }
    static NewSheet ticked() { return {Value, QStringLiteral("1")}; }
};

// A block of cells, (col1, row1) to (col2, row2); -1 runs to the grid's last column or row.
struct CellRange {
    int col1 = 1, row1 = 1, col2 = -1, row2 = -1;
};

// A cell typed through a picture ("9" a digit, "n" a digit or blank, every other character a literal); a kind
// may change the picture at run time (the sheet's cell format).
struct PictureCell {
    int col{}, row{};
    QString mask{};
};

enum class GridRole {
    Other,
    Disease,  // codes in column 1 looked up on Enter (the chart's diagnoses go here); Enter in column 5 moves on
    Lines,    // lines of text: where the phrase book writes; Enter and Down expand a line's phrase codes and go on to
              // the next line, from the last to the control after the grid (a focus step from the grid, else the
              // next in the screen's order)
};

struct GridSpec {
    int cols = 0, rows = 0;
    std::vector<double> colWidths{};  // the sheet's units
    QString design{};                 // a design compiled into the program (captions, labels, pictures); no file replaces it
    std::vector<CellRange> clear{};   // what a new sheet empties; none given: every cell that is no caption of the design
    int rowsAtNewSheet = 0;           // a new sheet gives the grid this many rows (0: the count stays)
    GridRole role = GridRole::Other;
    std::vector<int> expandCols{};    // columns where Enter turns a line of phrase codes into the phrases
    bool growOnEnter = false;         // Enter in the last line adds a line
    bool enterCrossesLine = false;    // Enter goes through a line's cells before the next line (Down goes down)
    int maxRows = 0;                  // lines the grid may grow to (0: no limit)
    std::vector<int> latinCols{};     // columns typed in Latin letters (codes): no Hangul composition there
    std::vector<PictureCell> pictures{};
    QPoint entry{1, 1};               // the cell a focus move into the grid activates
    bool entryOnTab = false;          // Tab and Shift+Tab into the grid activate `entry` too (else the cell it last had)
};

// One control of the kind.
struct ControlSpec {
    // Ctl::Text, Mask, Date, Check, Combo, Grid by their arrays; Ctl::Option is an option button by its own index
    // (its group below); Ctl::Label a fixed caption (also a clinic panel: DiagPanel(i)); Ctl::Command a button of
    // the body (indices from 5; 0 to 4 are the command bar)
    Ref ref{};
    QRect rect{};
    Place place = Place::Body;
    QString label{};              // a caption panel beside the control
    QRect labelRect{};
    QString mask{};               // a masked box's mask; a date box's "DD-MM-YYYY" shows the day first
    QString caption{};            // an option button's, a tick's, a label's, a button's text
    int group = 0;                // an option button's group
    NewSheet atNewSheet{};
    QString atLoad{};             // set when the screen loads (setup codes "{n}")
    bool hidden = false;
    Qt::Alignment align = {};     // a box's or a label's alignment (none: as the control has it)
    Bevel bevel = Bevel::Raised;  // a label's look; its caption breaks into lines where it must
    QColor fill{};                // a label's background (none: the window's)
    QStringList items{};          // a list box's entries
    GridSpec grid{};
};

struct OptionGroupSpec {
    int group = 0;
    NewSheet atNewSheet{};   // Default: none chosen; position(p); keep()
    int atLoad = -1;         // the position chosen when the screen loads (-1: none)
    bool rightClickClears = false;  // a right click on the chosen button turns it off (the group left empty)
};

// A box of the header: the chart-number box (0), the number box (1), the registration-number box (2), ...
struct HeaderBox {
    int index = 0;
    QString label{};
    QString mask{};
    QRect box{}, labelRect{};  // in the header panel (in the window when the kind has no header panel)
    NewSheet atNewSheet{};
};

struct HeaderSpec {
    QRect rect{0, 600, 9360, 1290};  // the header panel; empty: none
    QRect titleRect{3150, 120, 2760, 1050};
    std::vector<HeaderBox> boxes = standardBoxes();
    bool diseaseNameMode = true;  // `Option_Mode`: English or Korean names of the chart's diagnoses
    // where `Option_Mode` stands: its label and its two buttons (English, Korean), in the header panel
    QRect modeLabel{6900, 180, 1365, 255}, modeEnglish{8280, 180, 1050, 255}, modeKorean{8280, 420, 1050, 255};
    QRect noteRect{};  // the note line, for a box that takes no more typing (empty: the header's foot, or beside the chart box)
    static std::vector<HeaderBox> standardBoxes();
};

// A line of the clinic block: a panel or a label (`DiagPanel(index)`), or a cell of the board.
struct ClinicLine {
    int index = 0;         // the label's index; -1: the board cell below
    QString caption{};       // setup codes "{n}"
    QRect rect{};            // in its place
    Place place = Place::Footer;
    Bevel bevel = Bevel::Sunken;
    QPoint boardCell{};    // (col, row) of the board
    bool hidden = false;
};
// The clinic block most kinds have: institution, address, phone and fax, licence and doctor.
std::vector<ClinicLine> standardClinic();

// A calendar drop-down laid under a masked box: only its button shows; it opens at the box's date and a picked
// date goes into the box.
struct CalendarPair {
    int date{};  // the date box's index
    Ref box{};
};

// A limit the kind's form sets on what a user types into a box or a grid's cells: bytes of code page 949 (a Hangul
// character two), characters, or both (0: none of that kind). A field's width is no such limit: a text its field
// cannot hold is refused at the save, naming the box.
struct TypingLimitSpec {
    Ref at{};  // a text or masked box; a grid column Ref::cell(grid, 0, col), a cell, or a whole grid Ref::grid(i)
    int bytes = 0;
    int characters = 0;
};

// A read-only sheet behind the controls, designed into the program.
struct BoardSpec {
    QString design{};  // empty: no board
    QRect rect{};
};

// A text with setup codes "{n}" replaced by the trimmed setup values.
QString withSetupValues(const QString& text);

}  // namespace qel::cert
