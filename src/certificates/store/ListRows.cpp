/*
 * Packs the cell texts of all rows end to end in one UTF-8 buffer, with each row keeping only
 * offsets into it. Appending adds at the end, and reading cuts a cell out between two neighbouring
 * offsets.
 */
#include "ListRows.h"

namespace qel::cert {

void ListRows::clear() {
    bytes_.clear();  // the buffer's room stays for the next fill
    rows_.clear();
}

void ListRows::append(const std::array<QByteArrayView, kColumns>& cells, qint64 fore) {
    Row& row = rows_.emplace_back();
    row.fore = fore;
    // Cells "ab", "", "xyz", "c" in an empty buffer give the offsets 0, 2, 2, 5, 6.
    for (int c = 0; c < kColumns; ++c) {
        row.at[static_cast<size_t>(c)] = bytes_.size();
        const QByteArrayView t = cells[static_cast<size_t>(c)];
        bytes_.append(t.data(), static_cast<size_t>(t.size()));
    }
    row.at[kColumns] = bytes_.size();
}

void ListRows::append(const std::array<QString, kColumns>& cells, qint64 fore) {
    // Owns the bytes the views point at until the other append has copied them.
    std::array<QByteArray, kColumns> utf8;
    std::array<QByteArrayView, kColumns> views;
    for (size_t c = 0; c < utf8.size(); ++c) views[c] = utf8[c] = cells[c].toUtf8();
    append(views, fore);
}

void ListRows::appendSpare(size_t count) {
    Row spare;
    // Equal offsets make each cell zero bytes long.
    spare.at.fill(bytes_.size());
    rows_.insert(rows_.end(), count, spare);
}

// The view points into bytes_, so use it before the next append or clear; row and col are not
// range-checked.
QUtf8StringView ListRows::cell(size_t row, int col) const {
    const Row& r = rows_[row];
    const auto c = static_cast<size_t>(col);
    return QUtf8StringView(bytes_.data() + r.at[c], static_cast<qsizetype>(r.at[c + 1] - r.at[c]));
}

std::array<QString, ListRows::kColumns> ListRows::texts(size_t row) const {
    std::array<QString, kColumns> t;
    for (int c = 0; c < kColumns; ++c) t[static_cast<size_t>(c)] = text(row, c);
    return t;
}

}  // namespace qel::cert
