// The field-map codec: the screen's values into field values of `Diagnose` and a stored row back, one
// conversion per entry.
#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "FieldMap.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

// Saving and loading walk the same field map in its order, so `encodeValue` and `decodeEntry` must
// stay inverse to each other for a conversion that loads. On a save `encodeFields` checks
// separators, converts an entry, fits each value to its column and stops at the first refusal. On
// a load `readingMap` picks the layout that suits the row, and `decodeFields` runs it twice: each
// entry's own value, then fallbacks for what stayed empty. What `lo`, `hi`, `ref2`, `word` and
// `more` mean depends on the entry's conversion. `fieldWidths` and `labelOf` read that map for
// byte limits and message labels.
const QString kTable = QStringLiteral("Diagnose");

QString trimmed(const QString& s) { return text::trimBlanks(s); }
// An empty value is written as one blank; the load trims it away again, so the screen still shows
// an empty box.
QString blankIfEmpty(const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; }
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
QString word(const FieldMapEntry& f) { return f.word ? QString::fromUtf16(f.word) : QString(); }
QString label(const FieldMapEntry& f) { return f.label ? QString::fromUtf16(f.label) : QString::fromLatin1(f.field); }
// The stored value as a whole number; 0 for a text whose leading digits lie beyond int (a date, a registration
// number), whose conversion would be undefined.
int number(const QVariant& v) {
    // Rounds towards minus infinity: 3.7 gives 3, and -0.5 gives -1. The range is tested on the
    // double, before the cast.
    const double d = std::floor(text::leadingNumber(v.toString()));
    return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() ? static_cast<int>(d) : 0;
}

// The fields of a split: its own, then those named in `more`.
QStringList splitFields(const FieldMapEntry& f) {
    QStringList fields{QString::fromLatin1(f.field)};
    if (f.more) fields += QString::fromLatin1(f.more).split(u' ', Qt::SkipEmptyParts);
    return fields;
}

// The width is 0 for a numeric column and for a field the table does not have, so callers read 0
// as "no text width".
int widthOf(const DiagnoseColumns& columns, const QString& field) {
    const db::FieldDef* c = columns.find(field);
    return c && c->type == db::FieldType::Text ? c->width : 0;
}

Refusal refuse(db::DbError e, const FieldMapEntry& f) { return {std::move(e), label(f)}; }

// The pieces of a split, each at most as many bytes as its field; a text left over does not fit.
Refusal splitPieces(const FieldMapEntry& f, const QString& value, const DiagnoseColumns& columns, FieldValues& out) {
    // With two fields of 10 bytes, a text of 14 ASCII letters is stored as 10 and 4.
    QString rest = trimmed(value);
    int capacity = 0;
    for (const QString& field : splitFields(f)) {
        const int width = widthOf(columns, field);
        capacity += width;
        const QString piece = text::cp949Prefix(rest, width);
        rest = rest.mid(piece.size());
        // Every field of the split gets a value, a blank once the text is used up; otherwise a
        // shorter text would leave a later field without one.
        out.push_back({field, blankIfEmpty(piece)});
    }
    if (rest.isEmpty()) return {};
    // The refusal gives the length of the whole text against the summed width of all the fields,
    // under the first field's name, since the user sees one box.
    return refuse(db::DbError::fieldTooSmall(kTable, QString::fromLatin1(f.field), text::cp949Length(trimmed(value)), capacity), f);
}

// What one entry writes, before its field's check.
QVariant encodeValue(const FieldMapEntry& f, const SheetValues& v, const DiagnoseColumns& columns) {
    const QString t = trimmed(v.text(f.ref));
    const int chosen = v.chosen(f.ref.index);
    switch (f.conv) {
        case Conv::Text: return blankIfEmpty(t);
        case Conv::TextKeepEmpty: return t;
        case Conv::BirthDate: return blankIfEmpty(dateFromDigits(t));
        case Conv::Number: return number(t);
        // Options 0 and 1 are stored as 1 and 2, which leaves 0 to mean that nothing is chosen.
        case Conv::Pair: return chosen == 0 || chosen == 1 ? chosen + 1 : 0;
        case Conv::SecondTruth: return chosen == 1 ? -1 : 0;
        case Conv::OptionIndex:
            // With `lo` 1 and `hi` 3, option 2 is stored as 3. No choice, or one past `hi`, is
            // stored as -1 when `lo` is 0, because 0 is then the first option's own value, and as
            // 0 otherwise.
            if (chosen >= 0 && f.lo + chosen <= f.hi) return f.lo + chosen;
            return f.lo == 0 ? -1 : 0;
        // One field per option of the group: `lo` is the option's position here, not an offset,
        // and only the entry of the chosen option writes 1.
        case Conv::OptionFlag: return chosen == f.lo ? 1 : 0;
        case Conv::OptionCode: return chosen >= 0 && f.lo + chosen <= f.hi ? QString::number(f.lo + chosen) : QStringLiteral(" ");
        case Conv::ComboIndex: {
            const int p = v.position(f.ref.index);
            return p >= 0 && p <= f.hi ? p : -1;
        }
        case Conv::CheckTruth: return v.checked(f.ref.index) ? -1 : 0;
        case Conv::Check01: return v.checked(f.ref.index) ? 1 : 0;
        case Conv::CheckText: return v.checked(f.ref.index) ? QStringLiteral("1") : QStringLiteral("0");
        // A ticked box stores the word alone; whatever stands in the text box is not saved.
        case Conv::UnknownOr: return v.checked(f.ref.index) ? word(f) : blankIfEmpty(trimmed(v.text(f.ref2)));
        case Conv::Suffix: {
            const QString box = trimmed(v.text(f.ref2));
            return blankIfEmpty(v.checked(f.ref.index) ? box + word(f) : box);
        }
        case Conv::Joined: return t + word(f) + trimmed(v.text(f.ref2));
        case Conv::DiseaseLine: {
            const QString name = trimmed(v.text(f.ref2));
            // With `lo` 6, the code "A01" and a name are stored as "A01", three blanks and the
            // name. There is no separator in this form, and its absence is what makes the load cut
            // at `lo`; `checkSeparator` has kept it out of both boxes.
            if (t.size() <= f.lo) return t.leftJustified(f.lo, u' ') + name;  // the code in its first lo characters
            return t + word(f) + name;  // a longer code whole, side marker included, before the separator
        }
        // Cut to the column's width here, so a long text shortens the copy instead of having the
        // save refused for it.
        case Conv::ShortCopy: return blankIfEmpty(text::cp949Prefix(t, widthOf(columns, QString::fromLatin1(f.field))));
        case Conv::Constant: return word(f);
        case Conv::Today: return today();
        case Conv::Custom: return f.custom.save ? blankIfEmpty(f.custom.save(v)) : QStringLiteral(" ");
        case Conv::Split: break;  // several fields: splitPieces
    }
    return {};
}

// A separator typed into one of the boxes it joins would make the load split elsewhere: refused.
Refusal checkSeparator(const FieldMapEntry& f, const SheetValues& v) {
    const QString sep = word(f);
    if (sep.isEmpty()) return {};
    for (const Ref& r : {f.ref, f.ref2})
        if (v.text(r).contains(sep))
            return refuse(db::DbError(db::kInvalidArgument, QStringLiteral("'%1' 문자는 쓸 수 없습니다.").arg(sep), QString::fromLatin1(f.field)), f);
    return {};
}

// -- loading

int positionFrom(const FieldMapEntry& f, int stored) { return stored >= f.lo && stored <= f.hi ? stored - f.lo : -1; }

void decodeEntry(const FieldMapEntry& f, const FieldRow& row, SheetValues& into) {
    const QString field = QString::fromLatin1(f.field);
    const QVariant stored = row.value(field);
    const QString raw = stored.toString();
    QString t = trimmed(raw);
    // The defaults are tried in turn and the first that fills `t` wins: today's date, a single
    // blank, then the setup value, where index 0 means none. They change only `t`; conversions
    // that use `raw`, `stored` or `n` still see what the row holds.
    if (t.isEmpty() && (f.flags & BlankLoadsToday)) t = today();
    if (t.isEmpty() && (f.flags & BlankLoadsBlank)) t = QStringLiteral(" ");
    if (t.isEmpty() && f.setup > 0 && f.setup < static_cast<int>(Setup_Value.size())) t = Setup_Value[static_cast<size_t>(f.setup)];
    const int n = number(stored);
    const int group = f.ref.index;
    switch (f.conv) {
        case Conv::Text:
        case Conv::TextKeepEmpty: into.set(f.ref, (f.flags & LoadsAsStored) ? raw : t); break;
        case Conv::BirthDate: {
            // Undoes `dateFromDigits`: "1990-05-17" goes into the box as "19900517". A text of
            // another shape is shown as it is.
            const bool shaped = t.size() == 10 && t[4] == u'-' && t[7] == u'-';
            into.set(f.ref, shaped ? t.left(4) + t.mid(5, 2) + t.mid(8, 2) : t);
            break;
        }
        case Conv::Number: into.set(f.ref, stored.isNull() ? QString() : QString::number(n)); break;
        case Conv::Pair: into.choose(group, n == 1 || n == 2 ? n - 1 : -1); break;
        case Conv::SecondTruth: into.choose(group, n != 0 ? 1 : 0); break;
        case Conv::OptionIndex: into.choose(group, positionFrom(f, n)); break;
        case Conv::OptionFlag:  // in the map's order; a flag of 0 leaves the group as it is
            if (n != 0) into.choose(group, f.lo);
            break;
        case Conv::OptionCode: {
            const bool code = text::isNumeric(t) && positionFrom(f, n) >= 0;
            // With `lo` 1 and `hi` 4, "2" chooses position 1. A text that is no valid code chooses
            // the last position, 3, if the entry has a text box (`ref2`); `decodeFallback` then
            // puts the text there.
            into.choose(group, code ? n - f.lo : !t.isEmpty() && f.ref2.valid() ? f.hi - f.lo : -1);
            break;
        }
        // A Null is tested apart from the number, because `number` turns it into 0, which would
        // select the first item.
        case Conv::ComboIndex: into.setPosition(group, !stored.isNull() && n >= 0 && n <= f.hi ? n : -1); break;
        case Conv::CheckTruth: into.check(group, n != 0); break;
        case Conv::Check01:
        case Conv::CheckText: into.check(group, n == 1); break;
        case Conv::UnknownOr: {
            const bool unknown = t == word(f);
            into.check(group, unknown);
            // A positive `lo` is the number of characters the box takes from the stored text; 0
            // takes all of it.
            into.set(f.ref2, unknown ? QString() : f.lo > 0 ? t.left(f.lo) : t);
            break;
        }
        case Conv::Suffix: {
            // An empty word is ruled out first: `indexOf` finds it at 0, which would tick the box
            // and empty the text.
            const qsizetype at = word(f).isEmpty() ? -1 : t.indexOf(word(f));
            into.check(group, at >= 0);
            into.set(f.ref2, at >= 0 ? trimmed(t.left(at)) : t);
            break;
        }
        case Conv::Joined:
        case Conv::DiseaseLine: {
            // The last occurrence divides the text; whatever precedes it, an earlier separator
            // included, belongs to the first box.
            const qsizetype at = t.lastIndexOf(word(f));
            if (word(f).isEmpty() || at < 0) {  // no separator: a joined pair is empty, an older disease line fixed-width
                // the code's places are the stored text's first lo characters, blanks included: a line without a
                // code is its blanks and the name
                const bool older = f.conv == Conv::DiseaseLine;
                into.set(f.ref, older ? trimmed(raw.left(f.lo)) : QString());
                into.set(f.ref2, older ? trimmed(raw.mid(f.lo)) : QString());
            } else {
                into.set(f.ref, trimmed(t.left(at)));
                into.set(f.ref2, trimmed(t.mid(at + word(f).size())));
            }
            break;
        }
        case Conv::Split: {
            QString whole;
            for (const QString& piece : splitFields(f)) {
                const QString p = row.text(piece);
                // A lone blank is the filler an empty piece was saved with, so it adds nothing.
                // Only the joined text is trimmed, not each piece, so as not to lose blanks that
                // fell at a cut.
                if (p != u" ") whole += p;
            }
            into.set(f.ref, trimmed(whole));
            break;
        }
        case Conv::Custom:
            // Both hooks run when both are set, `loadRow` last, so it can overwrite what `load`
            // set. `load` gets the untrimmed field, without the defaults above.
            if (f.custom.load) f.custom.load(raw, into);
            if (f.custom.loadRow) f.custom.loadRow(row, into);
            break;
        case Conv::ShortCopy:  // the second pass
        case Conv::Constant:
        case Conv::Today: break;
    }
}

// Values an entry loads only when no other entry has given them.
void decodeFallback(const FieldMapEntry& f, const FieldRow& row, SheetValues& into) {
    const QString t = trimmed(row.text(QString::fromLatin1(f.field)));
    // For this conversion `more` names one field, the one holding the full text; the shortened
    // copy is shown only when that field is blank.
    if (f.conv == Conv::ShortCopy && f.more && trimmed(row.text(QString::fromLatin1(f.more))).isEmpty()) into.set(f.ref, t);
    // The text behind the "last position" choice of `decodeEntry`, under the opposite test of the
    // code. It waits for the second pass because another entry may fill the same box, and that
    // text has precedence.
    if (f.conv == Conv::OptionCode && f.ref2.valid() && !t.isEmpty() && into.text(f.ref2).isEmpty() &&
        !(text::isNumeric(t) && positionFrom(f, number(t)) >= 0))
        into.set(f.ref2, t);
}

}  // namespace

QString dateFromDigits(const QString& digits) {
    // Anything but exactly eight digits comes back unchanged, so a partial date or one already
    // holding dashes is kept as typed. "19900517" becomes "1990-05-17".
    if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); })) return digits;
    const QStringView d(digits);
    QString date;
    date.reserve(10);
    date.append(d.left(4)).append(u'-').append(d.mid(4, 2)).append(u'-').append(d.mid(6));
    return date;
}

QVariant FieldRow::value(const QString& field) const {
    // Names are looked up in lower case. A field the row lacks gives an invalid QVariant, which
    // counts as null, so it loads like a stored Null.
    const auto it = values_.find(field.toLower());
    return it == values_.end() ? QVariant() : it->second;
}

DiagnoseColumns::DiagnoseColumns() {
    forEachFieldSpec(table_col::Diagnose, [this](int, const FieldSpec& s) {
        // Text is the default: a type code other than the three below is treated as text of the
        // given width.
        db::FieldDef def{s.name, db::FieldType::Text, s.width};
        if (s.type == u"INT") def.type = db::FieldType::Int16;
        else if (s.type == u"LNG") def.type = db::FieldType::Int32;
        else if (s.type == u"SIN") def.type = db::FieldType::Single;
        columns_[s.name.toLower()] = def;
    });
}

// The pointer leads into this object and must not outlive it; `BufferedStore` passes a temporary
// that lasts just for the call.
const db::FieldDef* DiagnoseColumns::find(const QString& field) const {
    const auto it = columns_.find(field.toLower());
    return it == columns_.end() ? nullptr : &it->second;
}

Refusal conformTo(const QString& table, const db::FieldDef& column, QVariant& value, const QString& label) {
    db::DbError e = db::conformValue(table, column, value);
    return e ? Refusal{std::move(e), label} : Refusal{};
}

Refusal encodeFields(const FieldMap& map, const SheetValues& values, const DiagnoseColumns& columns, FieldValues& out) {
    for (const FieldMapEntry& f : map) {
        // Such an entry adds no field to `out`, not even the value that stands for no choice.
        if ((f.flags & KeptWhenNoneChosen) && f.ref.ctl == Ctl::Option && values.chosen(f.ref.index) < 0) continue;
        FieldValues mine;
        if (f.conv == Conv::Joined || f.conv == Conv::DiseaseLine || f.conv == Conv::Custom)
            if (Refusal r = checkSeparator(f, values)) return r;
        // A split checks its own length and yields several fields; every other conversion yields
        // one.
        if (f.conv == Conv::Split) {
            if (Refusal r = splitPieces(f, values.text(f.ref), columns, mine)) return r;
        } else {
            mine.push_back({QString::fromLatin1(f.field), encodeValue(f, values, columns)});
        }
        for (FieldValue& v : mine) {
            const db::FieldDef* column = columns.find(v.field);
            if (!column) return refuse(db::DbError::itemNotFound(v.field, kTable), f);
            // A number bound for a text column becomes its digits before the width check, so an
            // option stored as 3 is written as "3".
            if (column->type == db::FieldType::Text) v.value = v.value.toString();
            // On a refusal `out` keeps the fields of the entries before it, so a caller must not
            // use it then; `fillBuffer` returns before it touches the record buffer.
            if (Refusal r = conformTo(kTable, *column, v.value, label(f))) return r;
            out.push_back(std::move(v));
        }
    }
    return {};
}

void decodeFields(const FieldMap& map, const FieldRow& row, SheetValues& into) {
    // The first pass has to finish over the whole map before the second: a fallback asks whether
    // its box is still empty, and the entry that fills it may come later in the map.
    for (const FieldMapEntry& f : map)
        if (!(f.flags & SaveOnly)) decodeEntry(f, row, into);
    for (const FieldMapEntry& f : map)
        if (!(f.flags & SaveOnly)) decodeFallback(f, row, into);
}

const FieldMap& readingMap(const FieldMap& current, const std::vector<EarlierLayout>& earlier, const FieldRow& row) {
    // The first layout that recognises the row wins, so their order matters. The result is a
    // reference to one of the arguments, which must outlive its use.
    for (const EarlierLayout& layout : earlier)
        if (layout.recognises && layout.recognises(row)) return layout.fields;
    return current;
}

std::map<Ref, int> fieldWidths(const FieldMap& map, const DiagnoseColumns& columns) {
    std::map<Ref, int> limits;
    const auto limit = [&limits](const Ref& r, int bytes) {
        if (!r.valid() || bytes <= 0) return;
        const auto it = limits.find(r);
        // A control stored by several entries gets the smallest of their widths, as its text has
        // to fit each: 20 and 12 bytes give 12.
        limits[r] = it == limits.end() ? bytes : std::min(it->second, bytes);
    };
    for (const FieldMapEntry& f : map) {
        const int width = widthOf(columns, QString::fromLatin1(f.field));
        // The word takes its bytes from the same field: a width of 50 with a one-byte separator
        // leaves 49. Each joined box gets that full limit, so two boxes within it can still be too
        // long together; the save's check of the joined value decides.
        const int shared = width - text::cp949Length(word(f));
        switch (f.conv) {
            case Conv::Text:
            case Conv::TextKeepEmpty:
            case Conv::UnknownOr: limit(f.conv == Conv::UnknownOr ? f.ref2 : f.ref, width); break;
            case Conv::Suffix: limit(f.ref2, shared); break;
            case Conv::Joined:
            case Conv::DiseaseLine:
                limit(f.ref, shared);
                limit(f.ref2, shared);
                break;
            // Here `lo` is the number of bytes of the field that are not available to the box.
            case Conv::Custom: limit(f.ref2, width - f.lo); break;
            case Conv::Split: {
                int capacity = 0;
                for (const QString& field : splitFields(f)) capacity += widthOf(columns, field);
                // A positive `hi` caps the box below the summed widths of its fields.
                limit(f.ref, f.hi > 0 ? std::min(capacity, f.hi) : capacity);
                break;
            }
            default: break;
        }
    }
    return limits;
}

QString labelOf(const FieldMap& map, const QString& field) {
    for (const FieldMapEntry& f : map) {
        if (field.compare(QLatin1String(f.field), Qt::CaseInsensitive) == 0) return label(f);
        // Only a split's `more` names fields the entry itself writes; in a short copy it names the
        // source, whose label would be the wrong one.
        if (f.conv == Conv::Split && splitFields(f).contains(field, Qt::CaseInsensitive)) return label(f);
    }
    return field;
}

}  // namespace qel::cert
