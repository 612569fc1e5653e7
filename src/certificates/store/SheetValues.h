#pragma once
// The values of a certificate screen as plain data: what a save writes, what a load gives back and what print
// cells read. The screen takes a snapshot of its controls into SheetValues and applies loaded values back; the
// stores and the field-map codec see only this (Qt Core, no widgets).
#include <QString>

#include <compare>
#include <map>
#include <set>

namespace qel::cert {

// The body's control arrays of the original.
enum class Ctl {
    Text,    // text boxes `DiagText(i)`
    Mask,    // masked boxes `Diagmask(i)`
    Date,    // date boxes
    Option,  // in a control list: option button i; in a field map or a value: option group i
    Grid,    // grids `DiagSpread(i)`; with a row and column: a cell
    Check,   // check boxes
    Combo,   // list boxes (a position in the list)
    Label,   // captions and fixed texts (never stored)
    Command, // command buttons (a focus target; never stored)
};

// A control, or a cell of a grid, by its array and index.
struct Ref {
    Ctl ctl = Ctl::Text;
    int index = 0;
    int row = 0, col = 0;  // a grid cell
    static Ref text(int i) { return {Ctl::Text, i}; }
    static Ref mask(int i) { return {Ctl::Mask, i}; }
    static Ref date(int i) { return {Ctl::Date, i}; }
    static Ref options(int group) { return {Ctl::Option, group}; }  // an option group, by its number
    static Ref check(int i) { return {Ctl::Check, i}; }
    static Ref combo(int i) { return {Ctl::Combo, i}; }
    static Ref label(int i) { return {Ctl::Label, i}; }
    static Ref command(int i) { return {Ctl::Command, i}; }
    static Ref grid(int i) { return {Ctl::Grid, i}; }  // the grid as a whole
    static Ref cell(int grid, int row, int col) { return {Ctl::Grid, grid, row, col}; }
    static Ref none() { return {Ctl::Text, -1}; }
    bool valid() const { return index >= 0; }
    bool isCell() const { return ctl == Ctl::Grid && (row > 0 || col > 0); }
    bool operator==(const Ref&) const = default;
    auto operator<=>(const Ref&) const = default;
};

// The screen's values. Texts are held as the controls give them (a masked box's value without the mask's
// literals, a date box's "YYYY-MM-DD", a cell's text); what is not held reads as empty, -1 or unticked.
//
// A load records in touched() every control it set. The screen clears each of them and applies the value; a
// grid named as a whole (Ref::grid) was given whole: the screen empties its input cells, sets its row count to
// rows() and then applies its cells.
class SheetValues {
public:
    QString text(const Ref& r) const;  // texts, masked boxes, date boxes, labels, cells
    void set(const Ref& r, const QString& value);

    int chosen(int group) const;  // the chosen button's position in the group, -1 none
    void choose(int group, int position);

    bool checked(int check) const;
    void check(int check, bool on);

    int position(int combo) const;  // -1 none
    void setPosition(int combo, int position);

    // A grid's row count as the screen has it (a snapshot) or as a load gives it (the grid given whole).
    int rows(int grid) const;  // 0 when not known
    void setRows(int grid, int rows);
    // Static cells (captions of a grid's design): the per-control store keeps none of them.
    bool isStatic(int grid, int row, int col) const;
    void markStatic(int grid, int row, int col);

    const std::set<Ref>& touched() const { return touched_; }
    bool wasSet(const Ref& r) const { return touched_.count(r) > 0; }

private:
    std::map<Ref, QString> texts_;
    std::map<int, int> groups_, combos_, rows_;
    std::map<int, bool> checks_;
    std::set<Ref> static_;
    std::set<Ref> touched_;
};

}  // namespace qel::cert
