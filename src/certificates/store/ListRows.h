#pragma once
// The rows of the List tab: four columns (issue date, chart number, name, "YYYY-NNNN" for most kinds) and the text
// colour of each row (kDefaultColour, or blue for the per-control certificates); a spare row is empty.
//
// The texts are kept as UTF-8 in one buffer that a refill reuses: a list of thousands of certificates is read from
// the database and set against the list sheet without a string made for each cell.
#include <QByteArray>
#include <QString>
#include <QUtf8StringView>

#include <array>
#include <string>
#include <vector>

#include "platform/sheet/CellFormat.h"

namespace qel::cert {

class ListRows {
public:
    static constexpr int kColumns = 4;

    void clear();
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    // Appends a row of UTF-8 texts.
    void append(const std::array<QByteArrayView, kColumns>& cells, qint64 fore = sheet::kDefaultColour);
    void append(const std::array<QString, kColumns>& cells, qint64 fore = sheet::kDefaultColour);
    void appendSpare(size_t count);

    // Column 0 to 3 of a row.
    QUtf8StringView cell(size_t row, int col) const;
    QString text(size_t row, int col) const { return cell(row, col).toString(); }
    QString number(size_t row) const { return text(row, 3); }
    std::array<QString, kColumns> texts(size_t row) const;
    qint64 fore(size_t row) const { return rows_[row].fore; }

private:
    struct Row {
        std::array<size_t, kColumns + 1> at{};  // where each cell starts in bytes_, and where the row ends
        qint64 fore = sheet::kDefaultColour;
    };
    std::string bytes_;
    std::vector<Row> rows_;
};

}  // namespace qel::cert
