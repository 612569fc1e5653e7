#include "platform/print/TextFit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <optional>

namespace qel::print {

namespace {

constexpr int kWrapFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere;
constexpr double kStep = 0.25;  // points: the sizes tried are this far apart at most
constexpr double kSlack = 0.5;  // device units a measured extent may exceed its room by rounding

QFont sized(QFont f, double points) {
    f.setPointSizeF(points);
    return f;
}

}  // namespace

TextFit fitText(const QString& text, const QFont& font, int flags, const QRectF& room, QPaintDevice* device) {
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    const double floor = std::min(kFloorPointSize, size);
    const int align = flags & ~kWrapFlags;
    // How far one line taller than the room is moved for its glyphs to stand inside it, placed as drawText places
    // the line by the alignment; none when its glyphs are taller than the room.
    auto glyphShift = [&](const QFontMetricsF& m, int f) -> std::optional<double> {
        const QRectF ink = m.tightBoundingRect(text);
        if (ink.height() > room.height() + kSlack) return std::nullopt;
        const double line = m.ascent() + m.descent();
        const double top = f & Qt::AlignTop ? 0 : f & Qt::AlignBottom ? room.height() - line : (room.height() - line) / 2;
        const double inkTop = top + m.ascent() + ink.top(), inkBottom = top + m.ascent() + ink.bottom();
        if (inkTop < 0) return -inkTop;
        if (inkBottom > room.height()) return room.height() - inkBottom;
        return 0.0;
    };
    // the flags that fit the text at `points` on one line or wrapped, if any do
    auto attempt = [&](double points, bool wrap) -> std::optional<int> {
        const QFontMetricsF m(sized(font, points), device);
        auto extent = [&](int f) { return m.boundingRect(QRectF(0, 0, room.width(), room.height()), f, text).size(); };
        int f = wrap ? align | Qt::TextWordWrap : align;
        QSizeF e = extent(f);
        if (wrap && e.width() > room.width() + kSlack) {  // a word wider than the cell: it breaks between letters
            f = align | Qt::TextWrapAnywhere;
            e = extent(f);
        }
        if (e.width() > room.width() + kSlack) return std::nullopt;
        if (e.height() > room.height() + kSlack && (wrap || !glyphShift(m, f))) return std::nullopt;
        return f;
    };
    // the largest size from the floor up to the cell's that fits, 0 when none does
    auto largest = [&](bool wrap) {
        if (attempt(size, wrap)) return size;
        if (!attempt(floor, wrap)) return 0.0;
        double fits = floor, fails = size;
        while (fails - fits > kStep) {
            const double mid = (fits + fails) / 2;
            (attempt(mid, wrap) ? fits : fails) = mid;
        }
        return fits;
    };
    // one line at `points`, moved for its glyphs where the font's line is taller than the room
    auto onLine = [&](double points) {
        const QFont f = points == size ? font : sized(font, points);
        const QFontMetricsF m(f, device);
        const double shift = m.ascent() + m.descent() > room.height() + kSlack ? glyphShift(m, align).value_or(0) : 0;
        return TextFit{f, align, true, shift};
    };
    const bool cellWraps = (flags & kWrapFlags) != 0;
    const double oneLine = cellWraps ? 0.0 : largest(false);
    if (oneLine == size) return onLine(size);
    const double wrapped = largest(true);
    if (oneLine == 0 && wrapped == 0) return {sized(font, floor), align | Qt::TextWrapAnywhere, false};
    const bool wrap = wrapped > oneLine;
    const double points = wrap ? wrapped : oneLine;
    if (!wrap) return onLine(points);
    return {sized(font, points), *attempt(points, wrap), true};
}

}  // namespace qel::print
