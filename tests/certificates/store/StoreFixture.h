#pragma once
// A certificate database of its own for each store test: the settings, the certificate tables and the
// per-control tables with the supporting indexes; helpers to count and read what is stored, to make a write fail
// in the middle and to hold the database locked.
#include <gtest/gtest.h>

#include <QVariantList>

#include <string>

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
    // The rows of a certificate number in every table: `Diagnose` by kind, year and serial, the per-control
    // tables by kind as a number, year and serial.
    int rowsOfNumber(const QString& sw, const QString& number);
    // Makes every write of `marker` into table.field fail (a trigger that aborts the statement).
    void failWhenWritten(const QString& table, const QString& field, const QString& marker = QStringLiteral("고장"));
    // Another workstation holding the certificate database: neither reads nor writes get through.
    db::Database lockDatabase();
};

// A parameterised case's name: its `name`.
template <class P>
std::string caseName(const ::testing::TestParamInfo<P>& p) {
    return p.param.name;
}

// Every value `expected` holds is held by `actual` (texts compared trimmed; row counts not compared).
void expectHolds(const cert::SheetValues& actual, const cert::SheetValues& expected);

}  // namespace qel::testing
