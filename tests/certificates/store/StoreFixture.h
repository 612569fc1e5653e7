#pragma once
// A certificate database of its own for each store test: the settings, the certificate tables and the
// per-control tables with the supporting indexes; helpers to count and read what is stored, to make a write fail
// in the middle and to hold the database locked.
#include <gtest/gtest.h>

#include <QVariantList>

#include <string>
#include <tuple>

#include "DataFolderTest.h"
#include "SheetValues.h"
#include "platform/db/Database.h"

namespace qel::testing {

class StoreTest : public DataFolderTest {
protected:
    void SetUp() override;

    db::Database open();
    void exec(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});
    int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }
    // The first column of every row the query gives, joined by `separator`.
    QString joined(const QString& sql, const QString& separator = QStringLiteral(","));
    // The rows of a certificate number in every table: `Diagnose` by kind, year and serial, the per-control
    // tables by kind as a number, year and serial.
    int rowsOfNumber(const QString& sw, const QString& number);
    // Makes every write of `marker` into table.field fail (a trigger that aborts the statement).
    void failWhenWritten(const QString& table, const QString& field, const QString& marker = QStringLiteral("고장"));
    // Another workstation holding the certificate database: neither reads nor writes get through.
    std::shared_ptr<void> lockDatabase();
};

// A store suite run over its cases on both backends.
template <class P>
class StoreCasesOnBothBackends : public StoreTest, public ::testing::WithParamInterface<std::tuple<P, Backend>> {
protected:
    Backend backend() const override { return std::get<1>(this->GetParam()); }
    const P& param() const { return std::get<0>(this->GetParam()); }
};

// A case's name on a backend: "name_Files", "name_Server".
template <class P>
std::string caseOnBackendName(const ::testing::TestParamInfo<std::tuple<P, Backend>>& p) {
    return std::get<0>(p.param).name + std::string(std::get<1>(p.param) == Backend::Server ? "_Server" : "_Files");
}

// A parameterised case's name: its `name`.
template <class P>
std::string caseName(const ::testing::TestParamInfo<P>& p) {
    return p.param.name;
}

// Every value `expected` holds is held by `actual` (texts compared trimmed; row counts not compared).
void expectHolds(const cert::SheetValues& actual, const cert::SheetValues& expected);

}  // namespace qel::testing
