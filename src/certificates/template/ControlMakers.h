#pragma once
// Makers of the rows of a kind's control table: boxes with their caption panels, option buttons (one at a rect,
// or a run of them side by side, each as wide as its caption), ticks and fixed captions. A kind's table then reads
// as its form does. Twips throughout.
#include <QStringList>

#include <vector>

#include "KindControls.h"
#include "platform/text/Cp949.h"

namespace qel::cert::make {

// A text, masked or date box (any control) at `rect`, with a caption panel `label` at `labelRect`.
inline ControlSpec box(Ref ref, QRect rect, const QString& label = {}, QRect labelRect = {}, const QString& mask = {}) {
    ControlSpec c;
    c.ref = ref;
    c.rect = rect;
    c.label = label;
    c.labelRect = labelRect;
    c.mask = mask;
    return c;
}

// Option button `index` of `group`.
inline ControlSpec option(int index, int group, QRect rect, const QString& caption) {
    ControlSpec c;
    c.ref = {Ctl::Option, index};
    c.group = group;
    c.rect = rect;
    c.caption = caption;
    return c;
}

// Tick `index`.
inline ControlSpec tick(int index, QRect rect, const QString& caption) {
    ControlSpec c;
    c.ref = Ref::check(index);
    c.rect = rect;
    c.caption = caption;
    return c;
}

// A fixed caption, `DiagPanel(index)`.
inline ControlSpec caption(int index, QRect rect, const QString& text, Bevel bevel = Bevel::Raised, Qt::Alignment align = {}) {
    ControlSpec c;
    c.ref = Ref::label(index);
    c.rect = rect;
    c.caption = text;
    c.bevel = bevel;
    c.align = align;
    return c;
}

// Line `index` of the clinic block: a sunken panel in the footer with its caption (setup codes "{n}").
inline ClinicLine clinicLine(int index, const char16_t* caption, QRect rect) {
    ClinicLine l;
    l.index = index;
    l.caption = QString::fromUtf16(caption);
    l.rect = rect;
    return l;
}

// How wide an option button with this caption is drawn: the round mark and the caption's characters (a Hangul
// syllable twice a Latin letter, as the code page counts them).
inline int optionWidth(const QString& caption) { return 330 + 90 * text::cp949Length(caption); }

// Option buttons `first`, `first + 1`, ... of `group` side by side from (x, y), each as wide as its caption and
// `gap` apart; `endX`, when given, receives where the row ends.
inline std::vector<ControlSpec> optionRow(int first, int group, int x, int y, const QStringList& captions, int height = 285,
                                          int gap = 60, int* endX = nullptr) {
    std::vector<ControlSpec> row;
    for (const QString& c : captions) {
        const int w = optionWidth(c);
        row.push_back(option(first++, group, {x, y, w, height}, c));
        x += w + gap;
    }
    if (endX) *endX = x;
    return row;
}

// The captions of the buttons first..last of a kind whose captions `captionOf` gives by index.
inline QStringList captionRange(QString (*captionOf)(int), int first, int last) {
    QStringList c;
    for (int i = first; i <= last; ++i) c << captionOf(i);
    return c;
}

inline void append(std::vector<ControlSpec>& into, std::vector<ControlSpec> more) {
    for (ControlSpec& c : more) into.push_back(std::move(c));
}

}  // namespace qel::cert::make
