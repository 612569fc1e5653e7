/*
 * Builds the entries of a certificate kind's tables as plain values: controls, clinic lines,
 * stored fields and print cells. Small makers fill a default entry, and others such as tick(),
 * flatLabel() and gridControl() build on them, so whatever a maker does not set keeps its struct's
 * default. The tables meet through Ref: the control, the stored field and the print cell of one
 * value must name the same Ref. The screen itself is touched just by the function unionNameInto()
 * returns, when that function runs.
 */
#include "KindMakers.h"

#include <algorithm>
#include <set>
#include <string>

#include "DiagForm.h"
#include "core/store/RecordStore.h"
#include "data/Unions.h"
#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

// A control showing a caption of its own.
ControlSpec captioned(Ref ref, QRect rect, const QString& caption) {
    ControlSpec c;
    c.ref = ref;
    c.rect = rect;
    c.caption = caption;
    return c;
}

}  // namespace

ControlSpec box(Ref ref, QRect rect, const QString& label, QRect labelRect, const QString& mask) {
    ControlSpec c;
    c.ref = ref;
    c.rect = rect;
    c.label = label;
    c.labelRect = labelRect;
    c.mask = mask;
    return c;
}

// Two numbers are in play: the button's own index goes into its Ref, while the group number ties
// it to its neighbours and is what optionIndexField() stores by.
ControlSpec optionButton(int index, int group, QRect rect, const QString& caption) {
    ControlSpec c;
    c.ref = {Ctl::Option, index};
    c.group = group;
    c.rect = rect;
    c.caption = caption;
    return c;
}

ControlSpec tick(int index, QRect rect, const QString& caption, NewSheet atNewSheet) {
    ControlSpec c = captioned(Ref::check(index), rect, caption);
    c.atNewSheet = atNewSheet;
    return c;
}

ControlSpec button(int index, QRect rect, const QString& caption) { return captioned(Ref::command(index), rect, caption); }

ControlSpec fixedLabel(int index, QRect rect, const QString& caption, Bevel bevel, Qt::Alignment align) {
    ControlSpec c;
    c.ref = Ref::label(index);
    c.rect = rect;
    c.caption = caption;
    c.bevel = bevel;
    c.align = align;
    return c;
}

ControlSpec flatLabel(int index, QRect rect, const QString& caption, Qt::Alignment align) {
    return fixedLabel(index, rect, caption, Bevel::None, align);
}

// Starts from box() without a mask. The grid's clear list stays empty, which means a new sheet
// empties every cell that is no caption of the design.
ControlSpec gridControl(int index, GridRole role, QRect rect, int cols, int rows, std::vector<double> widths,
                        const QString& label, QRect labelRect) {
    ControlSpec c = box(Ref::grid(index), rect, label, labelRect);
    c.grid.role = role;
    c.grid.cols = cols;
    c.grid.rows = rows;
    c.grid.colWidths = std::move(widths);
    return c;
}

// Works on its own copy and returns it, so it can wrap another maker's call inside a table.
ControlSpec placed(ControlSpec c, Place place) {
    c.place = place;
    return c;
}

std::vector<ControlSpec> optionRow(int first, int group, int x, int y, const QStringList& captions, int height, int gap,
                                   int* endX) {
    std::vector<ControlSpec> row;
    for (const QString& c : captions) {
        // With 330 twips for the button and 90 for each Latin letter, a caption of two Hangul
        // syllables counts 4 and is 330 + 360 = 690 twips wide, or 46 pixels.
        const int w = 330 + 90 * text::cp949Length(c);  // a Hangul syllable twice a Latin letter
        row.push_back(optionButton(first++, group, {x, y, w, height}, c));
        x += w + gap;
    }
    // The position handed back already includes the gap after the last button, so another row can
    // start right there.
    if (endX) *endX = x;
    return row;
}

// Both ends are included; a last below first gives an empty list.
QStringList captionRange(QString (*captionOf)(int), int first, int last) {
    QStringList c;
    for (int i = first; i <= last; ++i) c << captionOf(i);
    return c;
}

ControlSpec ItemCaptions::operator()(const QString& text, int n, int rowCount, int x, int width) {
    // Each call takes the next label index, so the order of calls decides the numbering, and a
    // call put in between shifts the labels after it. A width of 0 means the common width.
    return fixedLabel(next_++, {x, rows_.y(n), width > 0 ? width : width_, rows_.span(rowCount)}, text);
}

void append(std::vector<ControlSpec>& into, std::vector<ControlSpec> more) {
    for (ControlSpec& c : more) into.push_back(std::move(c));
}

// The place and bevel are left at the defaults of ClinicLine, a sunken panel in the footer.
ClinicLine clinicLine(int index, const char16_t* caption, QRect rect) {
    ClinicLine l;
    l.index = index;
    l.caption = QString::fromUtf16(caption);
    l.rect = rect;
    return l;
}

FieldMapEntry optionIndexField(const char* field, int group, int first, int last, const char16_t* label) {
    return FieldMapEntry{field, Ref::options(group), Conv::OptionIndex, label, Ref::none(), first, last};
}

// Row i of the grid takes its code in column 1 and its name in column 2: the second row is stored
// in tt4 and tt14. The entries point into static tables, so the names outlive the returned list.
std::vector<FieldMapEntry> diseaseFields(int grid, int rows) {
    static const char16_t* const codeLabels[] = {u"상병 코드 1", u"상병 코드 2", u"상병 코드 3", u"상병 코드 4", u"상병 코드 5", u"상병 코드 6"};
    static const char16_t* const nameLabels[] = {u"상병명 1", u"상병명 2", u"상병명 3", u"상병명 4", u"상병명 5", u"상병명 6"};
    static const char* const codeFields[] = {"tt3", "tt4", "tt5", "tt6", "tt7", "tt8"};
    static const char* const nameFields[] = {"tt13", "tt14", "tt15", "tt16", "tt17", "tt18"};
    std::vector<FieldMapEntry> fields;
    // The tables have six names each; the cap stops a taller grid from reading past them, and its
    // further rows are not mapped.
    for (int i = 0; i < std::min(rows, 6); ++i) {
        fields.push_back({codeFields[i], Ref::cell(grid, i + 1, 1), Conv::Text, codeLabels[i]});
        fields.push_back({nameFields[i], Ref::cell(grid, i + 1, 2), Conv::Text, nameLabels[i]});
    }
    return fields;
}

// Field numbers run from `field` while grid rows run from `first`: first 3, count 2, field 20 maps
// tt20 to row 3 and tt21 to row 4, with labels ending in 3줄 and 4줄.
std::vector<FieldMapEntry> lineFields(int grid, int col, int first, int count, int field, const char16_t* label) {
    // the map holds pointers to its names: each is kept once, for the program's life
    static std::set<std::string> fieldNames;
    static std::set<std::u16string> userNames;
    std::vector<FieldMapEntry> out;
    for (int i = 0; i < count; ++i) {
        // A set never moves its elements, so the c_str() pointers stay valid as more names come
        // in; a growing vector could move them. A name already there is reused.
        const std::string& name = *fieldNames.insert("tt" + std::to_string(field + i)).first;
        const QString user = QString::fromUtf16(label) + u' ' + QString::number(first + i) + u'줄';
        const std::u16string& kept = *userNames.insert(user.toStdU16String()).first;
        out.push_back({name.c_str(), Ref::cell(grid, first + i, col), Conv::Text, kept.c_str()});
    }
    return out;
}

// The two labels that differ between kinds are passed in and must live as long as the map, as
// string literals do.
std::vector<FieldMapEntry> patientBlockFields(const char16_t* nameLabel, const char16_t* numberLabel) {
    return {
        {"tt1", Ref::mask(3), Conv::Text, u"연령"},
        {"tt2", Ref::text(0), Conv::Text, nameLabel},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt11", Ref::text(2), Conv::Text, u"주소 (첫째 줄)"},
        {"tt12", Ref::text(3), Conv::Text, u"주소 (둘째 줄)"},
        {"tt36", Ref::text(4), Conv::Text, u"전화"},
        {"tt39", Ref::mask(2), Conv::Text, numberLabel},
        {"tt43", Ref::date(3), Conv::Text, u"발행 일자"},
        {"tt44", Ref::mask(4), Conv::BirthDate, u"생년월일"},
        {"tt45", Ref::text(1), Conv::Text, u"성별"},
    };
}

// Values that need composing use a function: an age of 45 prints as 만 45세, and the two address
// lines share one cell with a space between them.
std::vector<PrintCell> patientBlockCells() {
    using V = const SheetValues&;
    using C = const PrintContext&;
    return {
        textCell(3, 3, Ref::mask(0)),
        shapedCell(3, 4, Ref::mask(1), QStringLiteral("####-####")),
        shapedCell(7, 4, Ref::mask(2), QStringLiteral("&&&&&&-&&&&&&&")),
        textCell(3, 6, Ref::text(0)),
        textCell(5, 6, Ref::text(1)),
        shapedCell(7, 6, Ref::mask(4), QStringLiteral("####-##-##")),
        {9, 6, [](V v, C) { return QStringLiteral("만 ") + trimmedText(v, Ref::mask(3)) + QStringLiteral("세"); }},
        {3, 7, [](V v, C) { return trimmedText(v, Ref::text(2)) + u' ' + trimmedText(v, Ref::text(3)); }},
        textCell(9, 7, Ref::text(4)),
    };
}

std::function<void(Diag_Form&)> unionNameInto(Ref code, Ref name) {
    // The Refs are captured by value, so the function can be kept in a FocusStep after this call
    // has returned.
    return [code, name](Diag_Form& form) {
        const QString typed = form.controlText(code);
        if (typed.isEmpty()) return;
        pickers::UnionRecord found;
        const ReadResult r = pickers::readUnion(typed, found);
        showReadError(r.error);
        // The name box is written only for a code that was found; an empty or unknown code leaves
        // its text as it was.
        if (r.found) form.setControlText(name, text::trimBlanks(found.name));
    };
}

}  // namespace qel::cert
