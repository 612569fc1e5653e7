#pragma once
// A data folder of its own for each test: a temporary directory made the data folder, the globals of the
// settings emptied, and the message boxes answered by a script.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "DemoFolder.h"
#include "platform/widgets/Messages.h"

namespace qel::testing {

// Where the data folder's shared databases are: SQLite files, or schemas on a PostgreSQL server of the test's own.
enum class Backend { Files, Server };

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The backend of this test (a suite run on both takes it from its parameter, see OnBothBackends).
    virtual Backend backend() const { return Backend::Files; }
    bool onServer() const { return backend() == Backend::Server; }
    // On the server: the connection string of the test's own database there (database.ini names it).
    QString serverConnection() const { return connection_; }
    // Another program holding the database of `setting` locked (the file locked exclusively; on the server each
    // table of its schema locked by another session): neither reads nor writes get through while the handle lives.
    std::shared_ptr<void> holdLocked(const QString& setting);
    // Makes every write of `marker` into table.field of the database of `setting` fail (a trigger that aborts the
    // statement).
    void failWhenWritten(const QString& setting, const QString& table, const QString& field, const QString& marker);
    // Lets the writes into `table` through again.
    void stopFailingWrites(const QString& setting, const QString& table);

    QString root() const { return dir_.path(); }
    // The settings database with the demo clinic's values (changed by `overrides`), loaded.
    void makeSetup(const std::map<int, QString>& overrides = {});
    // One setup code changed in the settings database only: Setup_Value and the path globals keep what was loaded.
    void setSetupCode(int code, const QString& value);
    // An empty database of a setup code (yearly and monthly ones for `month`).
    void makeDatabase(int code, const QDate& month = {});
    // The settings (with their fee database) and an empty certificate database; the messages so far forgotten.
    void makeCertificateFolder();

    QTemporaryDir dir_;
    ui::ScriptedMessages messages;

private:
    QString connection_;
};

// A suite that runs on both backends: TEST_P(Suite, ...) with `class Suite : public OnBothBackends<Fixture> {}`
// and QEL_ON_BOTH_BACKENDS(Suite). Without the server programs its server half is reported skipped, with the reason.
template <class Fixture>
class OnBothBackends : public Fixture, public ::testing::WithParamInterface<Backend> {
protected:
    Backend backend() const override { return this->GetParam(); }
};

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

#define QEL_ON_BOTH_BACKENDS(suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(qel::testing::Backend::Files, qel::testing::Backend::Server), \
                             qel::testing::backendName)

// Empties Setup_Value and the path globals.
void resetSetupGlobals();

}  // namespace qel::testing
