#pragma once
// A kind's field map onto the certificate table `Diagnose`, and the codec between the screen's values and the
// fields: encodeFields (values to field values, every value checked against its field's width in the schema
// sheet) and decodeFields (a stored row to values). Each entry is one row of the kind's table; its conversion
// says how the value is coded.
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

#include "SheetValues.h"
#include "platform/db/DbError.h"
#include "platform/db/TableSchema.h"

namespace qel::cert {

// How a field's value is taken from its control and put back. Parameters are the entry's members (below).
enum class Conv {
    Text,           // trimmed; an empty value is stored as one blank; a load trims
    TextKeepEmpty,  // trimmed; an empty value is stored empty
    BirthDate,      // a masked box's eight digits, stored "YYYY-MM-DD"; loaded back as the digits
    Number,         // the number at the start of a box's text, in an integer field; loaded as its digits
    Pair,           // an option pair: 1 the first, 2 the second, 0 neither (an integer field)
    SecondTruth,    // a pair's second button: -1 when chosen, else 0; a load chooses the second on non-zero, else the first
    OptionIndex,    // the chosen button's own index lo..hi (its position + lo); none: -1 when lo is 0, else 0; a load
                    // of a value outside lo..hi clears the group
    OptionFlag,     // button lo (a position) of the group: 1 when chosen, else 0; a load chooses the button of each
                    // non-zero flag in the map's order (the last one wins) and leaves the group as it is for a 0
    OptionCode,     // a text code lo..hi, one per button in order; one blank for none. With ref2: other non-blank text
                    // (an older record) chooses the last button and is loaded into ref2 when that is empty
    ComboIndex,     // a list box's position 0..hi, -1 none; a load of another value clears it
    CheckTruth,     // a tick: -1 ticked, 0 not; a load ticks on any non-zero value
    Check01,        // a tick: 1 ticked, 0 not; a load ticks on 1
    CheckText,      // a tick in a text field: "1" ticked, "0" not; a load ticks on 1
    UnknownOr,      // a tick (ref) with its box (ref2): the word when ticked, else the box; a load of the word ticks
                    // and empties the box, else the box gets the field (its first lo characters when lo > 0)
    Suffix,         // a tick (ref) with its box (ref2): the box followed by the word when ticked; a load of a text
                    // holding the word ticks and gives the box what stands before it
    Joined,         // two boxes (ref, ref2) joined by the separator `word`, which neither may hold; a load splits at
                    // the last separator (both empty without one)
    Split,          // one box over `field` and the fields named in `more` ("tt6 tt7"), each piece as many bytes as
                    // its field holds, never half a character; the whole trimmed once, the pieces stored untrimmed;
                    // a load joins them (a piece of one blank counts as empty) and trims. `hi` > 0: the box takes
                    // that many bytes typed, fewer than its fields hold
    DiseaseLine,    // a code cell (ref) and its name cell (ref2) in one field: the code padded with blanks to lo
                    // characters, then the name; a longer code whole, the separator `word`, the name. A load splits
                    // at the separator, else takes the code from the first lo characters
    ShortCopy,      // the box's text cut to the field's width: a short copy of what the field in `more` holds
                    // whole; loaded only when that field is blank (records written before it existed)
    Constant,       // the text `word` (in a number field its number); nothing is loaded
    Today,          // today's date "YYYY-MM-DD"; nothing is loaded
    Custom,         // the entry's own functions. A box whose text they write among other text is `ref2`: typed up to
                    // the field's width less `lo` bytes, and the separator `word` they join with is refused in it
};

class FieldRow;

enum FieldFlag : unsigned {
    SaveOnly = 1,         // written, never loaded back
    BlankLoadsToday = 2,  // a blank field loads as today's date "YYYY-MM-DD"
    BlankLoadsBlank = 4,  // a blank or missing text field loads as one blank
    // An option group's field (the entry's ref names the group) is not written while no button of the group is
    // chosen: an edited record keeps what it held, a new one has nothing there.
    KeptWhenNoneChosen = 8,
    LoadsAsStored = 16,  // a text field loads untrimmed, as stored (a line its writer ends with one blank)
};

struct CustomConv {
    QString (*save)(const SheetValues&) = nullptr;
    void (*load)(const QString& stored, SheetValues& into) = nullptr;
    // a load that reads other fields of the stored row as well (texts as the store gives them, untrimmed)
    void (*loadRow)(const FieldRow& row, SheetValues& into) = nullptr;
    // The field is written only over a stored row this holds true of (never into a new one); null: always.
    bool (*writesOver)(const FieldRow& stored) = nullptr;
};

struct FieldMapEntry {
    const char* field;      // the field of `Diagnose`
    Ref ref;
    Conv conv;
    const char16_t* label;  // what the user calls the value, for a message that names it
    Ref ref2 = Ref::none();             // the second control of a conversion that takes two
    int lo = 0, hi = 0;                 // the range or first code of an option coding, a combo's last position, a cut
    const char16_t* word = nullptr;     // "미상", "추정", a separator, a constant
    const char* more = nullptr;         // further fields: a split's, the whole field of a short copy
    int setup = 0;                      // a blank field loads as this setup code's value (0: no default)
    unsigned flags = 0;                 // FieldFlag
    CustomConv custom{};
};
using FieldMap = std::vector<FieldMapEntry>;

// One field's value for a write: a text, or an integer for a number field.
struct FieldValue {
    QString field;
    QVariant value;
};
using FieldValues = std::vector<FieldValue>;

// A stored row by field name (any case); an absent field reads as null.
class FieldRow {
public:
    void set(const QString& field, const QVariant& value) { values_[field.toLower()] = value; }
    QVariant value(const QString& field) const;
    QString text(const QString& field) const { return value(field).toString(); }
    const std::map<QString, QVariant>& values() const { return values_; }  // by field name in lower case

private:
    std::map<QString, QVariant> values_;
};

// A layout a kind's records were written in before: a stored row it recognises is read by its own map. A save
// always writes the current map.
struct EarlierLayout {
    bool (*recognises)(const FieldRow& row) = nullptr;
    FieldMap fields{};
};

// A value a save cannot store, with what the user calls it; nothing is written then.
struct Refusal {
    db::DbError error;  // kFieldTooSmall, kNumericOverflow, kTypeMismatch, kInvalidArgument (a separator typed)
    QString label;
    bool failed() const { return error.failed(); }
    explicit operator bool() const { return failed(); }
};

// The columns of `Diagnose` as the schema sheet defines them (read once per use).
class DiagnoseColumns {
public:
    DiagnoseColumns();
    const db::FieldDef* find(const QString& field) const;  // null for a field the table has not

private:
    std::map<QString, db::FieldDef> columns_;
};

// A value conformed to its column (text or integer as the column holds; width and range checked); a refusal
// names the value by `label`.
Refusal conformTo(const QString& table, const db::FieldDef& column, QVariant& value, const QString& label);

// The field values of a map for the screen's values, each checked against its field. Stops at the first value
// that its field cannot hold.
Refusal encodeFields(const FieldMap& map, const SheetValues& values, const DiagnoseColumns& columns, FieldValues& out);
// A stored row into values: every entry that is loaded back sets its controls (a blank field empties them).
void decodeFields(const FieldMap& map, const FieldRow& row, SheetValues& into);
// The map a stored row is read by: that of the first earlier layout that recognises it, else the current one.
const FieldMap& readingMap(const FieldMap& current, const std::vector<EarlierLayout>& earlier, const FieldRow& row);

// How many bytes each mapped control can hold, from its field's width.
std::map<Ref, int> fieldWidths(const FieldMap& map, const DiagnoseColumns& columns);

// The user's label of the entry that writes `field` (the field itself when none does).
QString labelOf(const FieldMap& map, const QString& field);

// "YYYY-MM-DD" of eight digits "YYYYMMDD"; anything else as it is.
QString dateFromDigits(const QString& digits);

}  // namespace qel::cert
